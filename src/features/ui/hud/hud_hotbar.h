#pragma once
// The hotbar: the dock "Hotbar" at the bottom centre with the status line above a grid of tool
// buttons and four seed slots. It shows which tool is active, lets the player pick a tool or a seed
// (click, digit key, wheel, touch arrows), takes seeds and fertiliser dragged from the barn into its
// slots, and writes the active tool's one-line instruction to the status line. Its controls and
// selection live in the HUD's fields; the slot contents are the session's hotbar slots.
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/ref.h"

class QWidget;

namespace brotelia {

class FarmHUD;
class HarvestHintButton;
struct ItemDefinition;
struct ToolDefinition;

class HudHotbar : public QObject {
 public:
  static constexpr int BUTTON_SIZE = 58;
  static constexpr int SLOT_COUNT = 4;
  static constexpr int FIRST_SEED_HOTKEY = 7;

  explicit HudHotbar(FarmHUD& hud);

  FarmHUD& hud;

  // The dock with the status line and the empty toolbar, into `root`.
  void build(QWidget* root);
  // The tool buttons and the four slots, from the HUD's registry (once, by the HUD's configure).
  void build_buttons();

  void refresh_tool_tiers();
  void refresh_seed_count(bool update_status = true);
  void select_seed_slot(int index, bool toggle = true);
  void cycle_seed(int direction);
  bool can_drop_seed(const QVariantMap& payload) const;
  void drop_seed(const QVariantMap& payload, int index);
  void lift_hotbar();
  // Lowers the dock beneath every other HUD element again once a drag from the barn has ended.
  void lower_hotbar();
  void choose_slot(const Ref<ItemDefinition>& item, QWidget* control);
  void show_tool(const Ref<ToolDefinition>& tool);
  QString tool_message() const;
  QString tool_hint(const Ref<ToolDefinition>& tool) const;
  QString unavailable_reason(int slot) const;
  // A toolbar button: no text, toggling, with its icon "SlotIcon" and digit "Shortcut".
  HarvestHintButton* hotbar_button(const QString& name, const QString& tooltip, int hotkey_slot);
  // Runs the button's press as a click would, or shows why its slot cannot be chosen. False when no
  // button has the slot.
  bool press_hotkey(int slot);
  // The element name of a tool's button ("HoeButton", ... or the identifier in capitalised words).
  static QString button_name(const ToolDefinition& tool);

 private:
  void press_tool(const Ref<ToolDefinition>& tool);
  void press_slot(int index);
  int slot_of_item(const std::string& id) const;
  bool slot_usable(int index) const;
};

}  // namespace brotelia
