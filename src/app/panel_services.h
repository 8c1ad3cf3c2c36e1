#pragma once
// What the main scene calls on the modal panels: the farm menu (status line, opening on a failed save,
// the pause while it is open, the performance monitor of its help view) and the start menu, and what the
// two ask of the main scene (save, load, a new farm, the start screen, quitting, playing).
#include <functional>
#include <string>
#include <string_view>

#include "core/signal.h"

namespace brotelia {

class FarmPerfMonitor;
class LocalTelemetry;

class PanelServices {
 public:
  // A screen rectangle in interface units.
  struct Area {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
  };

  virtual ~PanelServices() = default;

  // The farm menu.
  virtual void set_status(std::string_view message) = 0;
  virtual void open_menu() = 0;
  virtual void close_menu() = 0;
  virtual bool is_menu_open() const = 0;
  virtual void configure_perf(FarmPerfMonitor* monitor) = 0;
  // The statistics log the settings of both menus read; none by default.
  virtual void configure_telemetry(LocalTelemetry*) {}
  // The farm menu opened (true) or closed (false), after the modal stack changed.
  Signal<bool> menu_opened_changed;
  // A graphics setting changed in the settings view.
  Signal<> graphics_changed;
  // The farm menu's requests, each after its confirmation where it asks one.
  Signal<> save_requested;          // "Salvar agora"
  Signal<> load_requested;          // "Carregar salvamento…"
  Signal<> new_game_requested;      // "Nova fazenda…"
  Signal<> start_menu_requested;    // "Menu inicial"
  Signal<> quit_requested;          // "Salvar e sair"
  Signal<> discard_exit_requested;  // "Sair sem salvar…"
  Signal<> photo_requested;         // "Modo foto · P"
  Signal<> achievements_requested;  // "Conquistas": the achievements dialog opens over the menu
  Signal<> settings_requested;      // the settings view was opened (in either menu)

  // The start menu: the play button reads "Continuar" with a save, else "Começar".
  virtual void present_start_menu(bool has_save) = 0;
  virtual void enter_farm() = 0;
  virtual bool is_start_menu_open() const { return false; }
  Signal<> play_requested;
  // "Sair" on the start screen: the program ends at once, unsaved.
  Signal<> start_quit_requested;
  // On every layout of the start screen: landscape, and the free screen area beside its column.
  Signal<bool, Area> framing_changed;

  // Asks the statistics consent question over the start screen; `closed` runs once it was answered
  // or dismissed. False when there is no consent prompt to ask with (then nothing is asked).
  virtual bool ask_telemetry(std::function<void()> /*closed*/) { return false; }

  // The phone's back request once nothing of the world claimed it: steps back through the dialogs
  // (closes the top one, steps back inside the farm menu, asks before quitting from its main view, or
  // opens the farm menu when no dialog is open).
  virtual void back() {}
};

}  // namespace brotelia
