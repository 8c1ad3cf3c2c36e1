#pragma once
// The farm menu "Menu da fazenda": one dialog with three views, the menu, the settings and "Ajuda e
// feedback". It saves, loads and quits nothing itself: it asks through its events and shows the one-line
// result handed back through set_status. Loading, a new farm and leaving unsaved ask an inline
// confirmation that opens right under the button that asked. The start screen keeps a second instance
// that only ever shows the settings (preferences-only mode).
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/signal.h"
#include "features/ui/farm_menu_back.h"
#include "features/ui/farm_modal.h"

class QPushButton;
class QLabel;
class QVBoxLayout;

namespace brotelia {

class FarmPerfMonitor;
class FarmSettingsView;
class LocalTelemetry;

class FarmSavePanel : public FarmModal, public FarmMenuBack {
 public:
  static constexpr int WIDTH = 600;
  static constexpr int BUTTON_HEIGHT = 32;
  static constexpr int PHONE_BUTTON_HEIGHT = 48;
  static constexpr int VERSION_TAPS = 5;

  // `mobile`: the phone layout (no photo mode, no data folder, taller buttons); fixed at construction.
  FarmSavePanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens, bool mobile);
  ~FarmSavePanel() override;

  // Replaceable platform operations (clipboard, file browser, web links).
  std::function<void(const QString&)> copy_text;
  std::function<void(const QString&)> open_path;
  std::function<void(const QString&)> open_url;
  LocalTelemetry* telemetry = nullptr;

  Signal<> achievements_requested;
  Signal<> photo_requested;
  Signal<> graphics_changed;
  Signal<> save_requested;
  Signal<> load_requested;
  Signal<> new_game_requested;
  Signal<> start_menu_requested;
  Signal<> quit_requested;
  Signal<> discard_exit_requested;
  // The settings view was opened.
  Signal<> settings_requested;

  bool mobile() const { return _mobile; }
  // "load", "new" or "exit" while that confirmation is open, else empty.
  const QString& pending() const { return _pending; }
  bool preferences_only() const { return _preferences_only; }
  bool menu_shown() const;
  bool settings_shown() const;
  bool help_shown() const;
  QWidget* menu_view() const { return _menu; }
  QWidget* settings() const { return _settings; }
  QWidget* help() const { return _help; }
  FarmSettingsView* settings_view() const { return _settings_view; }
  FarmPerfMonitor* perf_monitor() const { return _monitor; }
  int version_taps() const { return _version_taps; }
  QString status() const;

  void open_menu();
  void open_preferences();
  void close_menu();
  void show_menu();
  void show_settings();
  void show_help();
  void cancel();
  void set_status(const QString& message);
  void configure_perf(FarmPerfMonitor* monitor);

  // The base close (header "×", the shade, a touch outside) closes the whole menu.
  void close_shop() override;
  void adapt_layout(double width, bool compact) override;
  void focus_first() override;

  // The phone back request's view of the menu.
  FarmModal* menu_dialog() override { return this; }
  bool confirmation_pending() const override { return !_pending.isEmpty(); }
  void cancel_confirmation() override { cancel(); }
  bool subview_visible() const override { return settings_shown() || help_shown(); }
  void show_main_view() override { show_menu(); }
  void request_quit() override { quit_requested.emit(); }

 private:
  class EscapeKeys;
  void build_menu();
  void build_settings();
  void build_help();
  QPushButton* menu_button(QWidget* parent, const QString& name, const QString& text,
                           std::function<void()> action);
  void warning_style(QPushButton* button);
  void ask(const QString& action);
  void confirm();
  void escape();
  void tap_version();
  void copy_performance();
  void on_monitor_enabled(bool on);
  void refresh_language();
  void focus_later();

  bool _mobile = false;
  bool _preferences_only = false;
  bool _fresh_status = false;
  QString _pending;
  QString _menu_focus = QStringLiteral("SettingsButton");
  QPointer<QWidget> _return_focus;
  int _version_taps = 0;
  FarmPerfMonitor* _monitor = nullptr;
  ScopedConnection _monitor_link;
  ScopedConnection _language_link;
  QString _locale;

  QWidget* _menu = nullptr;
  QVBoxLayout* _menu_box = nullptr;
  QWidget* _settings = nullptr;
  FarmSettingsView* _settings_view = nullptr;
  std::vector<ScopedConnection> _settings_links;
  QWidget* _help = nullptr;
  QLabel* _status = nullptr;
  QWidget* _confirm_block = nullptr;
  QLabel* _confirm_question = nullptr;
  QPushButton* _confirm_button = nullptr;
  QPushButton* _cancel_button = nullptr;
  QLabel* _help_status = nullptr;
  QLabel* _build_info = nullptr;
  QPushButton* _version_button = nullptr;
  QPushButton* _copy_performance = nullptr;
  EscapeKeys* _keys = nullptr;
};

}  // namespace brotelia
