#pragma once
// The game's panels behind the main scene's panel services: the in-game farm menu ("SavePanel", over
// the HUD's root) and the start screen ("StartScreen", its own themed layer over the window, with its
// UI scale), with their requests passed on as the services' events.
#include <QPointer>
#include <memory>
#include <vector>

#include "app/panel_services.h"
#include "core/signal.h"
#include "features/ui/menu/farm_save_panel.h"
#include "features/ui/menu/farm_start_menu.h"

class QWidget;

namespace brotelia {

class FrameDriver;
class ModalBackDialogs;
class TweenSystem;
class UiScale;

class FarmPanelServices : public PanelServices {
 public:
  static constexpr const char* START_LAYER = "StartScreen";

  // `menu_parent`: where the farm menu lives (the HUD's root); `window`: where the start screen's layer
  // goes. `mobile`: the phone layout of both menus.
  FarmPanelServices(QWidget* menu_parent, QWidget* window, FrameDriver& driver, TweenSystem& tweens,
                    bool mobile);
  ~FarmPanelServices() override;

  void set_status(std::string_view message) override;
  void open_menu() override;
  void close_menu() override;
  bool is_menu_open() const override;
  void configure_perf(FarmPerfMonitor* monitor) override;
  void configure_telemetry(LocalTelemetry* telemetry) override;

  // The start screen is made on its first presentation and kept afterwards.
  void present_start_menu(bool has_save) override;
  void enter_farm() override;
  bool is_start_menu_open() const override;
  void back() override;

  FarmSavePanel* farm_menu() const { return _menu.data(); }
  FarmStartMenu* start_menu() const { return _start.data(); }
  QWidget* start_layer() const { return _layer.data(); }

 private:
  void make_start_screen();
  void layout_start_layer();

  QPointer<QWidget> _window;
  FrameDriver& _driver;
  TweenSystem& _tweens;
  bool _mobile = false;
  FarmPerfMonitor* _monitor = nullptr;
  LocalTelemetry* _telemetry = nullptr;
  QPointer<FarmSavePanel> _menu;
  QPointer<QWidget> _layer;
  QPointer<FarmStartMenu> _start;
  std::unique_ptr<UiScale> _scale;
  std::unique_ptr<QObject> _resize_watch;
  std::unique_ptr<ModalBackDialogs> _back;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
