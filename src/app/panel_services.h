#pragma once
// What the main scene calls on the modal panels: the farm menu (status line, opening on a failed save,
// the pause while it is open, the performance monitor of its help view) and the start menu.
#include <string>
#include <string_view>

#include "core/signal.h"

namespace brotelia {

class FarmPerfMonitor;

class PanelServices {
 public:
  virtual ~PanelServices() = default;

  // The farm menu.
  virtual void set_status(std::string_view message) = 0;
  virtual void open_menu() = 0;
  virtual void close_menu() = 0;
  virtual bool is_menu_open() const = 0;
  virtual void configure_perf(FarmPerfMonitor* monitor) = 0;
  // The farm menu opened (true) or closed (false), after the modal stack changed.
  Signal<bool> menu_opened_changed;
  // A graphics setting changed in the settings view.
  Signal<> graphics_changed;

  // The start menu: the play button reads "Continuar" with a save, else "Começar".
  virtual void present_start_menu(bool has_save) = 0;
  virtual void enter_farm() = 0;
  Signal<> play_requested;
};

}  // namespace brotelia
