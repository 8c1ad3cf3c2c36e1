#pragma once
// The panels before they exist: nothing is drawn, but the farm menu keeps its status line and its open
// state and announces them like the real one, so saving and pausing behave as in the game.
#include <string>

#include "app/panel_services.h"

namespace brotelia {

class NullPanelServices : public PanelServices {
 public:
  void set_status(std::string_view message) override { _status = std::string(message); }
  void open_menu() override;
  void close_menu() override;
  bool is_menu_open() const override { return _menu_open; }
  void configure_perf(FarmPerfMonitor* monitor) override { _monitor = monitor; }
  void present_start_menu(bool has_save) override;
  void enter_farm() override { _start_menu_open = false; }

  const std::string& status() const { return _status; }
  FarmPerfMonitor* perf_monitor() const { return _monitor; }
  bool is_start_menu_open() const override { return _start_menu_open; }
  // The play button's text, empty before the start menu was presented.
  const std::string& play_label() const { return _play_label; }

 private:
  std::string _status;
  bool _menu_open = false;
  FarmPerfMonitor* _monitor = nullptr;
  bool _start_menu_open = false;
  std::string _play_label;
};

}  // namespace brotelia
