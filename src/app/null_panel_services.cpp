/*
 * Sets the menu flag before emitting, so a listener asking is_menu_open() sees the new state, and
 * stays silent when nothing changes.
 */
#include "app/null_panel_services.h"

#include "core/text.h"

namespace brotelia {

void NullPanelServices::open_menu() {
  if (_menu_open) return;
  _menu_open = true;
  menu_opened_changed.emit(true);
}

void NullPanelServices::close_menu() {
  if (!_menu_open) return;
  _menu_open = false;
  menu_opened_changed.emit(false);
}

void NullPanelServices::present_start_menu(bool has_save) {
  _play_label = has_save ? tr("Continuar") : tr("Começar");
  _start_menu_open = true;
}

}  // namespace brotelia
