/*
 * Answers back requests by combining the stack of open modals with the farm menu, which it reaches
 * only through FarmMenuBack.
 */
#include "features/ui/modal_back_dialogs.h"

#include "features/ui/farm_menu_back.h"

namespace brotelia {

ModalBackDialogs::ModalBackDialogs(FarmMenuBack& menu, FrameDriver& driver, TweenSystem& tweens)
    : _menu(menu), _driver(driver), _tweens(tweens) {}

bool ModalBackDialogs::any_open() const {
  return !FarmModal::stack().empty();
}

bool ModalBackDialogs::top_is_farm_menu() const {
  // The first test keeps an empty stack from matching a menu that has no dialog.
  return FarmModal::top() && FarmModal::top() == _menu.menu_dialog();
}

void ModalBackDialogs::close_top() {
  // The call is virtual, so the dialog decides: the start screen's override does nothing and stays
  // open.
  if (FarmModal* top = FarmModal::top()) top->close_shop();
}

bool ModalBackDialogs::menu_confirmation_pending() const {
  return _menu.confirmation_pending();
}

void ModalBackDialogs::cancel_menu_confirmation() {
  _menu.cancel_confirmation();
}

bool ModalBackDialogs::menu_subview_visible() const {
  return _menu.subview_visible();
}

void ModalBackDialogs::show_menu_main_view() {
  _menu.show_main_view();
}

void ModalBackDialogs::open_menu() {
  if (FarmModal* menu = _menu.menu_dialog()) menu->open_shop();
}

void ModalBackDialogs::open_quit_confirmation() {
  FarmModal* menu = _menu.menu_dialog();
  // A repeated request while the question is open doesn't stack a second one.
  if (!menu || (_quit && _quit->is_open())) return;
  _quit = new QuitConfirmation(menu->parentWidget(), _driver, _tweens);
  // Confirming doesn't quit here; it passes the request to the menu, and FarmSavePanel emits
  // quit_requested.
  _quit->confirmed.connect([this] { _menu.request_quit(); });
  _quit->open_shop();
}

}  // namespace brotelia
