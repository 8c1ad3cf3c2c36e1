/*
 * Keeps one settings document in memory and looks each key up afresh on every read, so bad values
 * are sorted out at reading time and never written back by a getter. load_settings replaces the
 * document and pushes volumes, locale and fullscreen out through the same getters; store changes
 * one key, saves and announces it. The device probes and the window live in the same shared state
 * but are not part of the document, so they survive a reload. Fullscreen has no effect until
 * set_window has supplied a window, so that call belongs before load_settings.
 */
#include "features/ui/farm_preferences.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log.h"
#include "engine/audio_buses.h"
#include "engine/translation.h"
#include "engine/user_data_folder.h"
#include "features/time/game_clock.h"

namespace brotelia {

namespace {

// The focus mute is kept apart from the stored volumes: losing focus never alters what gets saved,
// and regaining it brings the old level back. The window is not owned, and its pointer turns null
// when the widget is destroyed.
struct State {
  SettingsDocument document;
  bool focus_mute = false;
  std::function<bool()> mobile_probe;
  std::function<bool()> display_probe;
  QPointer<QWidget> window;
};

State& state() {
  static State s;
  return s;
}

const SettingsDocument& doc() {
  return state().document;
}

QString q(const char* text) {
  return QString::fromUtf8(text);
}

// "exactly true": only the stored boolean true counts as on.
bool exactly_true(const char* section, const char* key) {
  auto v = doc().value(q(section), q(key));
  return v && v->is_bool() && v->as_bool();
}

// "exactly true, or missing": on unless something other than true is stored.
bool true_or_missing(const char* section, const char* key) {
  auto v = doc().value(q(section), q(key));
  return !v || (v->is_bool() && v->as_bool());
}

// The match is exact and case-sensitive, and the first list entry doubles as the default, so
// reordering a list changes that default. A stored ui_size of "110" gives "auto", and a
// focus_behavior of "Mute" gives "continue".
template <std::size_t N>
QString one_of(const char* section, const char* key, const std::array<const char*, N>& list) {
  QString stored = doc().get_text(q(section), q(key), QString());
  for (const char* item : list) {
    if (stored == QLatin1String(item)) return stored;
  }
  return q(list.front());
}

QString resolve(const QString& settings_path) {
  return settings_path.isEmpty() ? FarmPreferences::path() : settings_path;
}

}  // namespace

QString FarmPreferences::path() {
  return UserDataFolder::file(QLatin1String(FILE_NAME));
}

void FarmPreferences::load_settings(const QString& settings_path, bool apply_display) {
  State& s = state();
  // Starting from an empty document keeps keys of an earlier load from showing through when the
  // new file lacks them.
  s.document = SettingsDocument();
  s.focus_mute = false;
  QString file = resolve(settings_path);
  // A missing file is a first start: every default, nothing to report.
  if (QFileInfo::exists(file)) s.document.load(file);
  AudioBuses& buses = AudioBuses::shared();
  for (const char* bus : BUSES) {
    // The bus has to exist before its volume is applied, because apply_volume quietly returns for
    // an unknown name.
    if (buses.find(q(bus)) < 0) buses.add_bus(q(bus));
    apply_volume(q(bus), volume(q(bus)));
  }
  Translation::set_locale(language());
  if (apply_display && has_display() && !is_mobile()) apply_fullscreen(fullscreen());
  // Emitted last, so listeners that read back find the buses, the locale and the window already
  // updated.
  events.changed.emit();
}

// The value stays in effect in memory even if the save fails. Nothing is applied here: a new
// volume or fullscreen choice also needs apply_volume or apply_fullscreen.
void FarmPreferences::store(const QString& section, const QString& key, const SettingsDocument::Value& value,
                            const QString& settings_path) {
  state().document.set(section, key, value);
  if (!state().document.save(resolve(settings_path))) {
    log_warning("Não foi possível salvar as preferências.");
  }
  events.changed.emit();
}

void FarmPreferences::store_window(const WindowState& window, const QString& settings_path) {
  SettingsDocument& d = state().document;
  d.set(q("window"), q("size"), SettingsDocument::IntPair{window.rect.width(), window.rect.height()});
  d.set(q("window"), q("position"), SettingsDocument::IntPair{window.rect.x(), window.rect.y()});
  d.set(q("window"), q("maximized"), window.maximized);
  d.set(q("window"), q("screen"), window.screen);
  if (!d.save(resolve(settings_path))) log_warning("Não foi possível salvar as preferências da janela.");
}

bool FarmPreferences::show_objectives() {
  return true_or_missing("display", "show_objectives");
}

// The fallback follows the device: collapsed on a phone, expanded elsewhere.
bool FarmPreferences::objectives_collapsed() {
  return doc().taken_as_bool(q("display"), q("objectives_collapsed"), is_mobile());
}

// Any stored value other than the exact English code, including none at all, means Portuguese.
QString FarmPreferences::language() {
  bool english =
      doc().get_text(q("display"), q("language"), QString()) == QLatin1String(Translation::ENGLISH);
  return english ? q(Translation::ENGLISH) : q(Translation::PORTUGUESE);
}

bool FarmPreferences::reduced_motion() {
  return exactly_true("display", "reduced_motion");
}

bool FarmPreferences::color_blind_colors() {
  return exactly_true("display", "color_blind_colors");
}

QString FarmPreferences::ui_size() {
  return one_of("display", "ui_size", UI_SIZES);
}

bool FarmPreferences::fullscreen() {
  return exactly_true("display", "fullscreen");
}

// Accepts a real, an integer or numeric text, and clamps the result: " 0.5 " gives 0.5, while the
// integer 80 gives 1.0. Text is parsed with a decimal point whatever the locale, so "0,5" fails
// and leaves full volume.
double FarmPreferences::volume(const QString& bus) {
  auto v = doc().value(q("audio"), bus);
  double value = 1.0;
  if (v && v->is_real()) {
    value = v->as_real();
  } else if (v && v->is_int()) {
    value = static_cast<double>(v->as_int());
  } else if (v && v->is_text()) {
    bool ok = false;
    double parsed = v->as_text().trimmed().toDouble(&ok);
    if (ok) value = parsed;
  }
  // Tested before the clamp, which would let NaN through; the text "nan" parses successfully and
  // can reach this point.
  if (std::isnan(value)) return 1.0;
  return std::clamp(value, 0.0, 1.0);
}

QString FarmPreferences::focus_behavior() {
  return one_of("window", "focus_behavior", FOCUS_MODES);
}

// A missing key is tolerated where a wrongly typed one is not. With only a size the position is
// 0,0; with only a position, or neither, width and height are 0, so callers must check the size
// before using it.
std::optional<FarmPreferences::WindowState> FarmPreferences::window_state() {
  auto size = doc().value(q("window"), q("size"));
  auto position = doc().value(q("window"), q("position"));
  if ((size && !size->is_pair()) || (position && !position->is_pair())) return std::nullopt;
  WindowState out;
  if (size && position) {
    out.rect = QRect(position->as_pair().first, position->as_pair().second, size->as_pair().first,
                     size->as_pair().second);
  } else if (size) {
    out.rect = QRect(0, 0, size->as_pair().first, size->as_pair().second);
  } else if (position) {
    out.rect = QRect(position->as_pair().first, position->as_pair().second, 0, 0);
  }
  out.maximized = exactly_true("window", "maximized");
  std::int64_t screen = doc().get_int(q("window"), q("screen"), 0);
  // Clamped while still 64 bits wide, since a bare cast could wrap: 4294967296 would turn into
  // screen 0. The index is not compared with the screens present.
  out.screen = static_cast<int>(
      std::clamp<std::int64_t>(screen, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return out;
}

int FarmPreferences::graphics_value(const QString& key) {
  for (const GraphicsKey& g : GRAPHICS) {
    if (key != QLatin1String(g.key)) continue;
    // The optional is tested for presence, not for its number, so the mobile msaa default of 0 is
    // honoured.
    int fallback = is_mobile() && g.mobile_default ? *g.mobile_default : g.desktop_default;
    auto v = doc().value(q("graphics"), key);
    if (!v || !v->is_int()) return fallback;  // a real such as 2.0 is not accepted
    // Stops at value_count because shorter lists are padded with zeros up to four. For msaa on
    // desktop, a stored 3 is returned as it is, while 5 falls back to 2.
    for (int i = 0; i < g.value_count; ++i) {
      if (v->as_int() == g.values[static_cast<std::size_t>(i)]) return g.values[static_cast<std::size_t>(i)];
    }
    return fallback;
  }
  return 0;
}

bool FarmPreferences::offline_growth() {
  return true_or_missing("simulation", "offline_growth");
}

bool FarmPreferences::vibration_enabled() {
  return true_or_missing("mobile", "vibration");
}

bool FarmPreferences::battery_saver() {
  return exactly_true("mobile", "battery_saver");
}

bool FarmPreferences::guide_seen() {
  return doc().taken_as_bool(q("guide"), q("seen"), false);
}

bool FarmPreferences::inspection_seen() {
  return exactly_true("guide", "inspection_seen");
}

// Changes only the bus, not the document. NaN means silence here, unlike in volume(), where it
// means full level.
void FarmPreferences::apply_volume(const QString& bus, double value) {
  AudioBuses& buses = AudioBuses::shared();
  int index = buses.find(bus);
  if (index < 0) return;
  value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
  // Worked out anew on each call, so moving the Master slider while focus is lost does not lift
  // the focus mute.
  bool mute = value <= 0.0 || (bus == QLatin1String(MASTER) && state().focus_mute);
  buses.set_muted(index, mute);
  buses.set_volume_db(index, AudioBuses::volume_to_db(value));
}

void FarmPreferences::apply_focus(GameClock& clock, bool focused) {
  QString behavior = focus_behavior();
  clock.set_auto_pause_on_focus_loss(behavior == QLatin1String("pause"));
  clock.set_focus_suspended(!focused);
  // Must be set before the apply_volume call below, which reads it. In "mute" mode, losing focus
  // mutes Master and regaining it clears the flag and restores the stored volume.
  state().focus_mute = !focused && behavior == QLatin1String("mute");
  apply_volume(q(MASTER), volume(q(MASTER)));
}

void FarmPreferences::apply_fullscreen(bool on) {
  QWidget* window = state().window.data();
  if (!has_display() || is_mobile() || !window) return;
  bool current = window->windowState().testFlag(Qt::WindowFullScreen);
  // Returning here keeps both display signals silent when the window is already in the wanted
  // state.
  if (current == on) return;
  events.display_changing.emit();
  if (on) {
    window->setWindowState((window->windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
  } else if (exactly_true("window", "maximized")) {
    window->setWindowState((window->windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
  } else {
    window->setWindowState(window->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
  }
  events.display_changed.emit(on);
}

const SettingsDocument& FarmPreferences::config() {
  return doc();
}

bool FarmPreferences::focus_muted() {
  return state().focus_mute;
}

// An empty function restores the built-in platform check.
void FarmPreferences::set_mobile_probe(std::function<bool()> probe) {
  state().mobile_probe = std::move(probe);
}

void FarmPreferences::set_display_probe(std::function<bool()> probe) {
  state().display_probe = std::move(probe);
}

void FarmPreferences::set_window(QWidget* window) {
  state().window = window;
}

bool FarmPreferences::is_mobile() {
  if (state().mobile_probe) return state().mobile_probe();
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  return true;
#else
  return false;
#endif
}

bool FarmPreferences::has_display() {
  if (state().display_probe) return state().display_probe();
  // Comes before the QGuiApplication calls: with no application object, or only a
  // QCoreApplication, the cast gives null and the answer is no display.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  return QGuiApplication::primaryScreen() != nullptr;
}

}  // namespace brotelia
