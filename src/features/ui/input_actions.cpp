/*
 * Holds the one table of key bindings and answers lookups in both directions, from a key to its
 * actions and from an event to a named action. Both walk the table from the start, so a key or an
 * action may appear in several rows.
 */
#include "features/ui/input_actions.h"

namespace brotelia {

const std::vector<InputActions::Binding>& InputActions::bindings() {
  static const std::vector<Binding> table = {
      {CLEAR_SELECTION, Qt::Key_Escape}, {OPEN_SHOP, Qt::Key_L},          {OPEN_BUILD, Qt::Key_C},
      {OPEN_ORDERS, Qt::Key_O},          {TOGGLE_PAUSE, Qt::Key_Space},   {ACCEPT, Qt::Key_Return},
      {ACCEPT, Qt::Key_Enter},           {ACCEPT, Qt::Key_Space},         {CAMERA_UP, Qt::Key_W},
      {CAMERA_UP, Qt::Key_Up},           {CAMERA_DOWN, Qt::Key_S},        {CAMERA_DOWN, Qt::Key_Down},
      {CAMERA_LEFT, Qt::Key_A},          {CAMERA_LEFT, Qt::Key_Left},     {CAMERA_RIGHT, Qt::Key_D},
      {CAMERA_RIGHT, Qt::Key_Right},     {CAMERA_ROTATE_LEFT, Qt::Key_Q}, {CAMERA_ROTATE_RIGHT, Qt::Key_E},
      {CAMERA_CENTER, Qt::Key_R},        {ROTATE_BUILDING, Qt::Key_T},
  };
  return table;
}

// Results follow the table's order: Space gives "toggle_pause" and then "ui_accept". An unbound
// key gives an empty list.
std::vector<QString> InputActions::actions_for(int key) {
  std::vector<QString> out;
  for (const Binding& binding : bindings()) {
    if (binding.key == key) out.push_back(QString::fromLatin1(binding.action));
  }
  return out;
}

// Modifiers are not looked at, so Ctrl+L matches "open_shop" just as L does.
bool InputActions::matches(const QKeyEvent& event, const char* action) {
  for (const Binding& binding : bindings()) {
    if (binding.key == event.key() && qstrcmp(binding.action, action) == 0) return true;
  }
  return false;
}

}  // namespace brotelia
