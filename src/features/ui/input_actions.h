#pragma once
// The named input actions the world, the HUD and the dialogs share, and the keys bound to them. Code
// asks for an action by name, never for a key, so every screen agrees on what Esc or L means.
#include <QKeyEvent>
#include <QString>
#include <vector>

namespace brotelia {

class InputActions {
 public:
  InputActions() = delete;

  static constexpr const char* CLEAR_SELECTION = "clear_selection";
  static constexpr const char* ROTATE_BUILDING = "rotate_building";
  static constexpr const char* OPEN_SHOP = "open_shop";
  static constexpr const char* OPEN_BUILD = "open_build";
  static constexpr const char* OPEN_ORDERS = "open_orders";
  static constexpr const char* TOGGLE_PAUSE = "toggle_pause";
  static constexpr const char* ACCEPT = "ui_accept";
  static constexpr const char* CAMERA_UP = "camera_up";
  static constexpr const char* CAMERA_DOWN = "camera_down";
  static constexpr const char* CAMERA_LEFT = "camera_left";
  static constexpr const char* CAMERA_RIGHT = "camera_right";
  static constexpr const char* CAMERA_ROTATE_LEFT = "camera_rotate_left";
  static constexpr const char* CAMERA_ROTATE_RIGHT = "camera_rotate_right";
  static constexpr const char* CAMERA_CENTER = "camera_center";

  struct Binding {
    const char* action;
    int key;
  };
  static const std::vector<Binding>& bindings();
  // The actions a key press stands for (a key may serve more than one, such as Space).
  static std::vector<QString> actions_for(int key);
  static bool matches(const QKeyEvent& event, const char* action);
};

}  // namespace brotelia
