#pragma once
// The button every HUD builder makes: a push button that never takes the keyboard focus. With
// `examples` its tooltip is a column of the tooltip text above the harvest icons of the first four
// example crops and "+%d" for the rest. A refused button keeps taking presses: it only looks refused
// (the "refused" property read by the style sheet), and a press runs its refusal instead of its action.
#include <QPushButton>
#include <functional>
#include <vector>

#include "core/ref.h"

namespace brotelia {

class ContentRegistry;
struct PlantDefinition;

class HarvestHintButton : public QPushButton {
 public:
  static constexpr int EXAMPLE_ICONS = 4;
  static constexpr int EXAMPLE_ICON_SIZE = 26;

  explicit HarvestHintButton(QWidget* parent = nullptr);

  std::vector<Ref<PlantDefinition>> examples;
  // Where the examples' harvest items are found.
  const ContentRegistry* registry = nullptr;
  // The tooltip as rich text: plain text alone, or the column with the harvest icons.
  QString tooltip_html() const;

  // The press action; a refused button runs `refusal` instead.
  std::function<void()> action;
  std::function<void()> refusal;
  void set_refused(bool refused);
  bool refused() const { return _refused; }
  // The hotbar slot of the button's digit key, 0 for none.
  int hotkey_slot = 0;
  // The pressed state follows the selection the HUD shows, never the click itself.
  bool manual_check = false;

 protected:
  bool event(QEvent* event) override;
  void nextCheckState() override;

 private:
  bool _refused = false;
};

}  // namespace brotelia
