/*
 * Builds the farm menu in the constructor and the start screen on demand, and re-emits their
 * signals as the events of one service object. Calls in the other direction are forwarded to the
 * panels that exist at that moment. The panels are children of widgets owned elsewhere and can go
 * before this object, so they are held in QPointers and tested before use. The monitor and
 * telemetry pointers are also stored, because they can arrive before the start screen exists.
 */
#include "app/farm_panel_services.h"

#include <QEvent>
#include <QWidget>

#include "features/platform/farm_mobile.h"
#include "features/platform/farm_perf_monitor.h"
#include "features/ui/farm_skin.h"
#include "features/ui/menu/farm_save_panel.h"
#include "features/ui/menu/farm_start_menu.h"
#include "features/ui/modal_back_dialogs.h"
#include "features/ui/ui_layers.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

namespace {

// Keeps the start screen's layer over the whole window.
class FillParent : public QObject {
 public:
  FillParent(QWidget* window, QWidget* layer) : _window(window), _layer(layer) {
    window->installEventFilter(this);
  }
  // The window may already be gone, in which case the QPointer is null and there is no filter to
  // remove.
  ~FillParent() override {
    if (_window) _window->removeEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt delivers the resize event after the widget has its new size, so rect() is already the new
    // area.
    if (watched == _window && event->type() == QEvent::Resize && _layer) _layer->setGeometry(_window->rect());
    // The event is only observed; returning true would keep the window from handling its own
    // resize.
    return false;
  }

 private:
  QPointer<QWidget> _window;
  QPointer<QWidget> _layer;
};

}  // namespace

FarmPanelServices::FarmPanelServices(QWidget* menu_parent, QWidget* window, FrameDriver& driver,
                                     TweenSystem& tweens, bool mobile)
    : _window(window), _driver(driver), _tweens(tweens), _mobile(mobile) {
  _menu = new FarmSavePanel(menu_parent, driver, tweens, mobile);
  _menu->setObjectName(QStringLiteral("SavePanel"));
  FarmSavePanel& menu = *_menu;
  // Each link captures `this`, so the destructor drops them all before anything else.
  _links.emplace_back(menu.opened_changed.connect([this](bool open) { menu_opened_changed.emit(open); }));
  _links.emplace_back(menu.graphics_changed.connect([this] { graphics_changed.emit(); }));
  _links.emplace_back(menu.save_requested.connect([this] { save_requested.emit(); }));
  _links.emplace_back(menu.load_requested.connect([this] { load_requested.emit(); }));
  _links.emplace_back(menu.new_game_requested.connect([this] { new_game_requested.emit(); }));
  _links.emplace_back(menu.start_menu_requested.connect([this] { start_menu_requested.emit(); }));
  _links.emplace_back(menu.quit_requested.connect([this] { quit_requested.emit(); }));
  _links.emplace_back(menu.discard_exit_requested.connect([this] { discard_exit_requested.emit(); }));
  _links.emplace_back(menu.photo_requested.connect([this] { photo_requested.emit(); }));
  _links.emplace_back(menu.achievements_requested.connect([this] { achievements_requested.emit(); }));
  _links.emplace_back(menu.settings_requested.connect([this] { settings_requested.emit(); }));
}

FarmPanelServices::~FarmPanelServices() {
  // Helpers that refer to the panels go before the panels. A panel already deleted by its parent
  // leaves a null QPointer, and deleting null does nothing.
  _links.clear();
  _back.reset();
  _scale.reset();
  _resize_watch.reset();
  // The start screen takes its two dialogs with it; the layer goes after them.
  delete _start.data();
  delete _layer.data();
  delete _menu.data();
}

void FarmPanelServices::set_status(std::string_view message) {
  // The size is passed explicitly because a string_view need not end in a zero byte.
  if (_menu) _menu->set_status(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

void FarmPanelServices::open_menu() {
  if (_menu) _menu->open_menu();
}

void FarmPanelServices::close_menu() {
  if (_menu) _menu->close_menu();
}

bool FarmPanelServices::is_menu_open() const {
  return _menu && _menu->is_open();
}

void FarmPanelServices::configure_perf(FarmPerfMonitor* monitor) {
  _monitor = monitor;
  if (_menu) _menu->configure_perf(monitor);
  if (_start && _start->options()) _start->options()->configure_perf(monitor);
}

void FarmPanelServices::configure_telemetry(LocalTelemetry* telemetry) {
  _telemetry = telemetry;
  if (_menu) _menu->telemetry = telemetry;
  if (_start && _start->options()) _start->options()->telemetry = telemetry;
}

void FarmPanelServices::make_start_screen() {
  // A second call keeps the existing screen, so its signals are not linked twice.
  if (_start || !_window) return;
  _layer = new QWidget(_window);
  _layer->setObjectName(QString::fromLatin1(START_LAYER));
  UiLayers::set_layer(_layer, UiLayers::START_SCREEN);
  _layer->setGeometry(_window->rect());
  FarmSkin::apply_theme(_layer);
  _resize_watch = std::make_unique<FillParent>(_window, _layer);

  _start = new FarmStartMenu(_layer, _driver, _tweens, _mobile);
  _start->setObjectName(QStringLiteral("FarmStartMenu"));
  FarmStartMenu& start = *_start;
  _links.emplace_back(start.play_requested.connect([this] { play_requested.emit(); }));
  // Quitting from the start screen has its own event, apart from the farm menu's quit_requested.
  _links.emplace_back(start.quit_requested.connect([this] { start_quit_requested.emit(); }));
  _links.emplace_back(start.framing_changed.connect([this](bool landscape, QRect rect) {
    framing_changed.emit(
        landscape, Area{double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())});
  }));
  if (FarmSavePanel* options = start.options()) {
    _links.emplace_back(options->graphics_changed.connect([this] { graphics_changed.emit(); }));
    _links.emplace_back(options->settings_requested.connect([this] { settings_requested.emit(); }));
    // Hands over what configure_perf and configure_telemetry stored earlier; both pointers are
    // null if neither was called.
    options->configure_perf(_monitor);
    options->telemetry = _telemetry;
  }

  _scale = std::make_unique<UiScale>(_driver);
  _scale->configure(_layer, [this] {
    if (_start) _start->queue_layout();
  });
  _scale->set_touch(_mobile);
  UiLayers::raise(_layer);
}

void FarmPanelServices::present_start_menu(bool has_save) {
  make_start_screen();
  // Still null when the window is gone, since make_start_screen then builds nothing. Past this
  // test the window was there to parent the layer.
  if (!_start) return;
  _layer->setGeometry(_window->rect());
  _layer->show();
  UiLayers::raise(_layer);
  _start->present(has_save);
}

void FarmPanelServices::enter_farm() {
  if (!_start) return;
  _start->enter_farm();
  // The layer covers the window: once the start screen is gone it must not take the world's clicks.
  if (_layer) _layer->hide();
}

bool FarmPanelServices::is_start_menu_open() const {
  return _start && _start->is_open();
}

}  // namespace brotelia

namespace brotelia {

void FarmPanelServices::back() {
  if (!_menu) return;
  // Made on the first back request and reused. It is built on the menu itself, hence the null test
  // first.
  if (!_back) _back = std::make_unique<ModalBackDialogs>(*_menu, _driver, _tweens);
  FarmMobile::back(*_back);
}

}  // namespace brotelia
