#pragma once
// The root of the main scene and the composition root of the game: checks the configuration, builds the
// save codec, the store and the farm session from the save file or a handed-in snapshot, sets up and wires
// the game clock, catches up the time since the save, configures the world, the HUD and the panels, and
// then runs the per-frame work with the autosave rule. A stop during composition logs one English line
// and leaves the scene as it was; in the release self-check it ends the process with exit code 1.
#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QVector3D>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autosave_rule.h"
#include "app/hud_services.h"
#include "app/panel_services.h"
#include "app/perf_monitor_host.h"
#include "app/world_services.h"
#include "core/json.h"
#include "core/signal.h"
#include "features/content/record_loader.h"
#include "features/platform/desktop_phone_hardware.h"
#include "features/platform/disk_service_files.h"
#include "features/platform/shell/farm_service_preferences.h"
#include "features/platform/system_service_clock.h"
#include "features/save/farm_save_store.h"
#include "features/save/farm_session.h"

class QImage;
class QWidget;

namespace brotelia {

class AudioOutput;
class FarmAudio;
class PointerGestures;
class SceneWiring;

class ContentRegistry;
class FrameDriver;
class FarmExportSmoke;
class PlatformAchievementBridge;
class PlatformServices;
class FarmSaveCodec;
class FarmGrid;
class GameClock;
class GameClockNode;
class FarmMobileNode;
class LocalTelemetry;
class WindowPlacement;
class QtWindowDisplay;
class FarmWindowPreferences;
struct ExpansionConfig;
struct GameContent;
struct GiantCropRules;
struct GridConfig;
struct PlaceableCatalog;
struct PlantDefinition;
struct ProgressionConfig;
struct ShopConfig;

class FarmMain : public QObject {
  Q_OBJECT

 public:
  static constexpr std::string_view PREVIEW_SETTING = "brotelia/content/beta_preview";
  static constexpr std::string_view STAGED_SAVE_FAULT = "Invalid staged save; refusing to compose the scene.";
  // A snapshot that validates but gives no session (it cannot be migrated): stops like a configuration
  // fault instead of composing a scene around nothing.
  static constexpr std::string_view SESSION_FAULT =
      "Staged save gives no farm session; refusing to compose the scene.";
  // Crops ripening in one farming step that are redrawn at once; a larger wave is spread over frames.
  static constexpr std::size_t REDRAW_BUDGET = 24;
  static constexpr std::size_t MATURE_EFFECT_LIMIT = 8;
  static constexpr double REDUCED_MOTION_WIND = 0.2;

  static inline bool base_quality_default = true;
  static inline bool start_menu_default = true;
  static inline bool offline_catch_up_default = true;

  // What the packaged scene holds: the world, the HUD and the panels (null ones until they exist).
  struct Parts {
    std::unique_ptr<WorldServices> world;
    std::unique_ptr<HudServices> hud;
    std::unique_ptr<PanelServices> panels;
  };

  // What the platform tells the scene; every part has a working default for the real game.
  struct Platform {
    FrameDriver* driver = nullptr;  // runs the frames; without one the caller calls frame() itself
    std::vector<std::string> platform_arguments;                // the command line before a lone "--"
    std::vector<std::string> user_arguments;                    // the command line after a lone "--"
    std::function<bool(std::string_view)> project_flag;         // a boolean project setting, false when unset
    std::function<std::string(std::string_view)> project_text;  // a text project setting, "" when unset
    std::function<void(int)> quit;                              // ends the program with the exit code
    std::function<std::int64_t()> unix_now;                     // the system clock in Unix seconds
    bool headless = false;                                      // no display: nothing is rendered
    QWidget* window = nullptr;                                  // the game window, null when there is none
    std::function<QImage()> capture_window;                     // the window as drawn; grab() when unset
    std::string assets_root = BROTELIA_ASSETS_DIR;              // the packaged "assets/" folder
    AudioOutput* audio_output = nullptr;  // where the sound goes; the device when unset and audible
    // Fresh world, HUD and panels for a replacement scene (load, new farm); null parts when unset.
    std::function<Parts()> make_parts;
    // Installs the scene that `make` builds, once the present scene is gone, and composes it; later,
    // from the event loop (never inside a paint, which runs the frames). Unset: the scene builds and composes
    // the replacement itself and hands it to `replaced` (tests).
    std::function<void(std::function<std::unique_ptr<FarmMain>()> make)> change_scene;
  };

  explicit FarmMain(Parts parts);
  FarmMain(Parts parts, Platform platform, QObject* parent = nullptr);
  ~FarmMain() override;
  FarmMain(const FarmMain&) = delete;
  FarmMain& operator=(const FarmMain&) = delete;

  // ---- configuration records (a replacement receives the first five) ----
  Ref<GridConfig> grid_config;
  Ref<GameContent> content;
  Ref<ProgressionConfig> progression_config;
  Ref<ShopConfig> shop_config;
  Ref<ExpansionConfig> expansion_config;
  Ref<GiantCropRules> giant_rules;
  Ref<GameContent> preview_content;
  Ref<PlaceableCatalog> preview_placeables;
  double wind_strength = 0.65;

  // ---- switches and hand-over fields ----
  bool persistence_enabled = true;
  std::string save_path = default_save_path();
  bool autoload_save = true;
  Json initial_snapshot = Json::object();
  std::string startup_message;
  bool include_preview = false;
  bool base_quality_enabled = base_quality_default;
  bool start_menu_enabled = start_menu_default;
  bool offline_catch_up_enabled = offline_catch_up_default;
  std::function<std::int64_t()> offline_now;
  bool mobile_lifecycle_enabled = default_mobile_lifecycle();
  // Only the operating system's name "Android" has the background handling.
  static bool default_mobile_lifecycle();
  // "saves/farm_v1.json" in the per-user data folder.
  static std::string default_save_path();
  Json offline_report = Json::object();

  // ---- objects obtained or created during composition ----
  GameClock* clock = nullptr;
  std::shared_ptr<const ContentRegistry> registry;
  std::unique_ptr<FarmSaveCodec> save_codec;
  std::unique_ptr<FarmSaveStore> save_store;
  std::unique_ptr<FarmSession> session;
  // Handed over to a replacement scene; made during composition when none was handed over.
  std::shared_ptr<PlatformServices> platform_services;
  std::unique_ptr<PlatformAchievementBridge> achievement_bridge;
  // Handed over like the platform services; made during composition when none was handed over.
  std::shared_ptr<PerfMonitorHost> perf_monitor;
  // The statistics log; records only in the real game, after the player agreed.
  std::unique_ptr<LocalTelemetry> telemetry;
  // The phone behaviour ("Mobile"); needs the frame driver, so a scene without one has none.
  FarmMobileNode* mobile = nullptr;
  // The pointer's gestures ("PointerGestures"), over the game window; none without a window.
  PointerGestures* pointer_gestures = nullptr;
  // Every sound of the farm ("FarmAudio"); silent without a display.
  FarmAudio* audio = nullptr;
  // The desktop window's placement, in the desktop real game only.
  WindowPlacement* window_placement = nullptr;

  // ---- life ----
  // Entering the tree: the player's preferences are read (the display mode is left alone).
  void enter_tree();
  // Composition, once, when the scene is ready (entering the tree first, if that did not happen yet).
  void compose();
  // One drawn frame of real_seconds.
  void frame(double real_seconds);
  bool is_composed() const { return _initialized; }
  // The English line of the stop that ended composition, "" when none.
  const std::string& stop_line() const { return _stop_line; }
  bool is_real_game() const;
  // Ends the program with the exit code (once); the code asked for, if any.
  void quit(int code);
  std::optional<int> exit_code() const { return _exit_code; }

  // ---- saving ----
  Json snapshot();
  bool save_game();
  // A player action; a change that is not one.
  void queue_autosave();
  void mark_progress_dirty();
  const AutosaveRule& autosave() const { return _autosave; }

  // The window's close request: true lets the program close. A composed farm saves first and stays
  // open, with the farm menu showing the error, when that failed; the start screen closes at once.
  bool handle_close_request();

  // ---- load, new game, the start screen and the background ----
  // Reads the save file and, when it gives a farm, replaces this scene with one built from it; else
  // the farm menu's status line shows why and the farm stays.
  void load_game();
  // Writes a new farm as an explicit new game (the store archives the previous files) and replaces
  // this scene with it; a failed write keeps the farm and shows the store's error.
  void new_game();
  // The farm menu's "Menu inicial": saves, and only when that worked closes the menu and opens the
  // start screen.
  void return_to_start_menu();
  // A replacement was asked for: from then on this scene saves nothing and ignores further requests.
  bool replacing() const { return _replacing; }
  // Without a scene host, the replacement built by the last load or new farm (composed).
  std::unique_ptr<FarmMain> take_replacement() { return std::move(_replacement); }
  // The application goes to the background / comes back (phones run the catch-up for the time away).
  void application_paused();
  void application_resumed();
  // The phone's back request (phones only): a touch choice list closes first, else the dialogs step
  // back.
  void back_request();
  bool in_background() const { return _background_since >= 0.0; }
  bool offline_presented() const { return _offline_presented; }
  // The statistics consent question waits for the player to play (the real game, no stored choice).
  bool telemetry_pending() const { return _telemetry_pending; }

  bool start_screen_up() const { return _start_screen_up; }
  // Play begins: the start screen is gone.
  void begin_play();
  // The latest offline report has been presented (or had nothing to present).
  bool offline_report_presented() const { return _offline_presented; }
  // The start screen's framing: the camera frames the island inside `free` (interface units of the
  // window) in landscape, else the whole view.
  void frame_start_island(bool landscape, PanelServices::Area free);
  // The start camera's size and horizontal offset for a view of `width` × `height` (the framing rule).
  static std::pair<double, double> start_framing(double diameter, double width, double height, bool landscape,
                                                 PanelServices::Area free);
  static double island_diameter(const FarmGrid& grid);
  static constexpr double START_CAMERA_SIZE = 24.0;
  static constexpr double START_TURN_SPEED = 0.045;

  WorldServices& world() { return *_parts.world; }
  // The links of the presentation; null before composition.
  SceneWiring* wiring() const { return _wiring.get(); }
  HudServices& hud() { return *_parts.hud; }
  PanelServices& panels() { return *_parts.panels; }
  const Platform& platform() const { return _platform; }
  bool quiet_presentation() const { return _quiet_presentation; }
  // The self-check of this run, null when none was requested.
  FarmExportSmoke* export_smoke() const { return _smoke.get(); }
  // Whether this scene stopped its own per-frame work (the self-check steps it by hand).
  bool processing() const { return _processing; }
  // The first-run help card waits for play to begin.
  bool help_card_due() const { return _help_card_due; }
  // A save warning waits for play to begin (a protected store, a backup copy read, a failed save).
  bool start_save_warning() const { return _start_save_warning; }
  // Seconds played at top speed not yet recorded.
  double fast_seconds() const { return _fast_seconds; }

 protected:
  // The session of the start-up snapshot; null when the snapshot gives none.
  virtual std::unique_ptr<FarmSession> build_session(FarmSaveCodec& codec, const Json& snapshot);

 private:
  // The real game on a desktop with a display: the window keeps its place and the focus rule applies.
  bool wants_desktop_window() const;
  void wire_desktop_window();
  void apply_focus();

  // A stop: the English error line; in the self-check also the end of the process.
  void stop(std::string_view line);
  void merge_preview();
  bool preview_on() const;
  void connect_experience();
  void make_audio();
  void set_clock_from_save();
  void wire_clock();
  void run_start_catch_up(const Json& start);
  void show_initial_crops();
  void connect_change_marks();
  void connect_persistence_marks();

  AutosaveRule::Gates gates() const;
  void run_autosave(double seconds);
  void on_autosave_completed(bool success, std::int64_t revision);
  void show_save_result(bool success);
  void on_save_menu(bool open);
  bool session_pause() const;

  void open_start_menu(bool has_save);
  void enter_farm();
  void turn_start_camera(double real_seconds);
  void set_start_camera(double size, double offset);
  void replace_scene(const Json& data, const std::string& message);
  void wire_menu_requests();
  Json apply_offline(double since);
  void finish_offline_catch_up();

  void farming_step(double seconds);
  void present_crop(Cell cell, const Ref<PlantDefinition>& definition);
  void count_top_speed(double seconds);

  // The player's offline-growth choice: the catch-up on start and on return from the background, and
  // the sentence after the save message.
  bool offline_growth_preference() const;
  // The player's reduced-motion choice: the wind's strength every frame.
  bool reduced_motion_preference() const;

  // The statistics question over the hidden HUD (or the panels' own, without a HUD prompt): true when it
  // is asked; `closed` runs once it closes.
  bool ask_telemetry_consent(std::function<void()> closed);
  // The welcome-back panel with the offline report, when the HUD has one.
  void present_welcome();

  Parts _parts;
  Platform _platform;
  // What the telemetry and the phone behaviour read and write, for the scene's lifetime.
  DiskServiceFiles _service_files;
  SystemServiceClock _service_clock;
  FarmServicePreferences _service_preferences;
  DesktopPhoneHardware _phone;
  std::unique_ptr<QtWindowDisplay> _window_display;
  std::unique_ptr<FarmWindowPreferences> _window_preferences;
  GameClockNode* _clock_node = nullptr;
  std::unique_ptr<FarmExportSmoke> _smoke;
  bool _smoke_run_due = false;
  std::optional<int> _exit_code;

  bool _initialized = false;
  bool _composing = false;
  std::string _stop_line;
  bool _quiet_presentation = false;
  bool _processing = true;
  bool _start_screen_up = false;
  bool _start_snapshot_empty = true;
  bool _start_save_warning = false;
  bool _help_card_due = false;
  ScopedConnection _consent_closed;
  // Where the statistics question lived before it was lifted over the hidden HUD.
  QPointer<QWidget> _consent_parent;
  bool _entered_tree = false;
  bool _window_focused = true;

  AutosaveRule _autosave;
  bool _save_menu_open = false;
  bool _paused_before_menu = false;
  bool _paused_before_start = false;
  bool _reporting_save_failure = false;
  bool _replacing = false;
  std::unique_ptr<FarmMain> _replacement;

  // The camera as it was when the start screen opened.
  bool _start_camera_saved = false;
  QMatrix4x4 _start_camera_transform;
  double _start_camera_size = 0.0;
  QVector3D _start_camera_position;
  QVector3D _start_camera_base;
  float _start_camera_yaw = 0.0f;
  double _start_island_diameter = 0.0;
  bool _start_offers_visible = true;
  bool _offline_presented = true;
  bool _telemetry_pending = false;
  bool _asking_telemetry = false;
  double _background_since = -1.0;
  bool _background_manual_pause = false;

  bool _maturing_tick = false;
  WorldServices::StageChanges _maturation_views;
  std::size_t _mature_presented = 0;
  double _fast_seconds = 0.0;

  // Every link of the presentation to the rules and to each other.
  std::unique_ptr<SceneWiring> _wiring;
  // Declared last: every listener goes before the objects it listens to.
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
