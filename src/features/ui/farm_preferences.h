#pragma once
// The player's settings for the whole process: display, audio, window, graphics, simulation, phone,
// first-run guide and privacy. One typed document, read from "preferences.cfg" in the per-user data
// folder and written back whole on every change. Every reader validates what it finds and falls back
// to its default, so a missing, outdated or hand-edited file never stops the game. The store applies
// what belongs to nobody else (bus volumes and mutes, the text language, fullscreen and the focus
// behaviour); everything else is read where it takes effect, and its readers refresh on `changed`.
//
// Two keys are read "taken as a boolean" (display/objectives_collapsed and guide/seen), so a hand-typed
// 1, "yes" or "sim" counts as on and 0, "no" or "não" as off; see SettingsDocument::taken_as_bool and
// docs/preferences.md. Every other boolean key counts as on only when it holds the boolean true.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/signal.h"
#include "engine/settings_document.h"

namespace brotelia {

class GameClock;

class FarmPreferences {
 public:
  FarmPreferences() = delete;

  static constexpr const char* FILE_NAME = "preferences.cfg";
  static constexpr const char* MASTER = "Master";
  static constexpr const char* MUSIC = "FarmMusic";
  static constexpr const char* EFFECTS = "FarmEffects";
  static constexpr std::array<const char*, 3> BUSES = {MASTER, MUSIC, EFFECTS};
  static constexpr std::array<const char*, 3> FOCUS_MODES = {"continue", "mute", "pause"};
  static constexpr std::array<const char*, 4> UI_SIZES = {"auto", "100", "125", "150"};

  struct GraphicsKey {
    const char* key;
    int desktop_default;
    std::optional<int> mobile_default;  // none: the desktop default holds on phones too
    std::array<int, 4> values;          // accepted values in the order of the settings view's list
    int value_count;
  };
  // GRAPHICS_DEFAULTS, MOBILE_GRAPHICS_DEFAULTS and GRAPHICS_VALUES in one table.
  static constexpr std::array<GraphicsKey, 4> GRAPHICS = {{
      {"shadows", 2, 1, {2, 1, 0, 0}, 3},
      {"msaa", 2, 0, {0, 1, 2, 3}, 4},
      {"fps", 0, std::nullopt, {0, 30, 60, 120}, 4},
      {"vsync", 1, std::nullopt, {1, 0, 0, 0}, 2},
  }};

  class Events {
   public:
    Signal<> changed;
    Signal<> display_changing;
    Signal<bool> display_changed;  // fullscreen
  };
  static inline Events events;

  struct WindowState {
    QRect rect;  // position and size of the normal (not maximized) window
    bool maximized = false;
    int screen = 0;
  };

  // The file in the per-user data folder.
  static QString path();

  // Reads the file into a fresh document and applies audio, language and (when asked, with a display,
  // on desktop) fullscreen, then emits `changed`. An empty path is `path()`.
  static void load_settings(const QString& settings_path = {}, bool apply_display = true);
  // Sets the value, saves the whole document, then emits `changed` (also when saving failed).
  static void store(const QString& section, const QString& key, const SettingsDocument::Value& value,
                    const QString& settings_path = {});
  // The window placement's four keys; saves; emits nothing.
  static void store_window(const WindowState& state, const QString& settings_path = {});

  static bool show_objectives();
  static bool objectives_collapsed();
  static QString language();  // "en" or "pt_BR"
  static bool reduced_motion();
  static bool color_blind_colors();
  static QString ui_size();
  static bool fullscreen();
  static double volume(const QString& bus);
  static QString focus_behavior();
  // Empty when window/size or window/position is stored as anything but an integer pair.
  static std::optional<WindowState> window_state();
  // "shadows", "msaa", "fps" or "vsync"; another key gives 0.
  static int graphics_value(const QString& key);
  static bool offline_growth();
  static bool vibration_enabled();
  static bool battery_saver();
  static bool guide_seen();
  static bool inspection_seen();

  static void apply_volume(const QString& bus, double value);
  static void apply_focus(GameClock& clock, bool focused);
  static void apply_fullscreen(bool on);

  // The document itself, for the keys read elsewhere (privacy/telemetry and the like).
  static const SettingsDocument& config();
  static bool focus_muted();

  // What the store needs of the device and the window. By default: a phone build is mobile, a display
  // exists unless Qt runs on its offscreen or minimal platform, and there is no window.
  static void set_mobile_probe(std::function<bool()> probe);
  static void set_display_probe(std::function<bool()> probe);
  static void set_window(QWidget* window);
  static bool is_mobile();
  static bool has_display();
};

}  // namespace brotelia
