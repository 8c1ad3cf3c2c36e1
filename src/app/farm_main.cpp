/*
 * Builds the running farm from the parts handed in, then steps it frame by frame. compose checks
 * the configuration, validates the start snapshot and builds the session before it connects the
 * clock, world, HUD, panels, audio and saving to it. Afterwards frame drives the clock, whose
 * time_advanced signal moves the farm rules, while change signals mark the autosave and
 * run_autosave hands snapshots to the store. The flags collected by gates() tell the autosave rule
 * whether saving is possible at that moment. The destructor cuts the listeners before it waits for
 * writes and frees what they used.
 */
#include "app/farm_main.h"

#include <QGuiApplication>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "app/farm_export_smoke.h"
#include "app/game_clock_node.h"
#include "app/null_hud_services.h"
#include "app/null_panel_services.h"
#include "app/null_world_services.h"
#include "app/scene_wiring.h"
#include "app/startup_checks.h"
#include "core/log.h"
#include "core/text.h"
#include "core/unix_time.h"
#include "engine/audio/audio_output.h"
#include "engine/frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/project_settings.h"
#include "engine/user_data_folder.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/expansion/expansion_config.h"
#include "features/farming/base_quality_provider.h"
#include "features/farming/fertile_soil_provider.h"
#include "features/farming/fertilizer_provider.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/farm_mobile.h"
#include "features/platform/local_telemetry.h"
#include "features/platform/null_platform_services.h"
#include "features/platform/platform_achievement_bridge.h"
#include "features/platform/platform_services.h"
#include "features/platform/shell/farm_mobile_node.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_save_codec.h"
#include "features/shop/shop_config.h"
#include "features/time/game_clock.h"
#include "features/time/offline_catch_up.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_window_preferences.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/qt_window_display.h"
#include "features/ui/window_placement.h"

namespace brotelia {

namespace {

// Compared with the start of the load message in compose. The message from read_save has to begin
// with these words, or this test raises no save warning for the start screen.
constexpr std::string_view BACKUP_MESSAGE_PREFIX = "Cópia de segurança";

}  // namespace

FarmMain::FarmMain(Parts parts) : FarmMain(std::move(parts), Platform{}) {}

// Parts and hooks may arrive empty. Missing world, HUD and panel services become null objects, so
// later calls need no null checks, and missing hooks fall back to the project settings, the Qt
// exit call and the system clock. Window and driver may stay null, and the code that needs them
// tests for that.
FarmMain::FarmMain(Parts parts, Platform platform, QObject* parent)
    : QObject(parent), _parts(std::move(parts)), _platform(std::move(platform)) {
  setObjectName(QStringLiteral("Main"));
  if (!_parts.world) _parts.world = std::make_unique<NullWorldServices>();
  if (!_parts.hud) _parts.hud = std::make_unique<NullHudServices>();
  if (!_parts.panels) _parts.panels = std::make_unique<NullPanelServices>();
  if (!_platform.project_flag) {
    _platform.project_flag = [](std::string_view key) {
      return ProjectSettings::boolean(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    };
  }
  if (!_platform.project_text) {
    _platform.project_text = [](std::string_view key) {
      return ProjectSettings::text(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))
          .toStdString();
    };
  }
  if (!_platform.quit) _platform.quit = [](int code) { QCoreApplication::exit(code); };
  if (!_platform.unix_now) _platform.unix_now = system_unix_seconds;
  if (_platform.driver) _platform.driver->on_frame(this, [this](double seconds) { frame(seconds); });
}

std::string FarmMain::default_save_path() {
  return UserDataFolder::file(QStringLiteral("saves/farm_v1.json")).toStdString();
}

FarmMain::~FarmMain() {
  // Leaving: listeners first, then the running and the queued write are finished, so what the player
  // did last is on disk before anything else goes.
  _wiring.reset();
  // The connected lambdas capture this, so they go before the wait below: a write that ends during
  // it can no longer run on_autosave_completed on a half-dismantled scene.
  _links.clear();
  delete pointer_gestures;
  pointer_gestures = nullptr;
  if (save_store) save_store->wait_for_pending();
  if (achievement_bridge) achievement_bridge->detach();
  if (telemetry && session) telemetry->record("session_end", Json{{"level", session->progression.level()}});
  // The placement stores a pending change while its display and preferences still exist.
  delete window_placement;
  window_placement = nullptr;
  // The phone behaviour reads the hardware and preferences members below.
  delete mobile;
  mobile = nullptr;
  // The store was built on a reference to the codec, so it is destroyed here, while save_codec
  // still exists.
  save_store.reset();
}

bool FarmMain::default_mobile_lifecycle() {
  return FarmBuildInfo::facts().os_name() == "Android";
}

// Saving to another path does not count as the real game. Such a run leaves out the window
// placement, the stored inspection hint, the first-run help card and the consent question, and
// catches up on offline time only if offline_now is set.
bool FarmMain::is_real_game() const {
  return persistence_enabled && save_path == default_save_path();
}

void FarmMain::stop(std::string_view line) {
  _stop_line = std::string(line);
  log_error(line);
  // A self-check has nobody to read the log but the caller: it must end, and fail, at once.
  if (_smoke) quit(1);
}

// Once an exit code is set, later calls return before they reach the platform hook, and compose
// refuses to start.
void FarmMain::quit(int code) {
  if (_exit_code) return;
  _exit_code = code;
  _platform.quit(code);
}

bool FarmMain::preview_on() const {
  return include_preview || _platform.project_flag(PREVIEW_SETTING);
}

// Replaces the content and the land's placeables with merged copies when preview is on. Holders of
// the old pointers keep the unmerged data, so this has to run before the registry and the codec
// are built from them.
void FarmMain::merge_preview() {
  if (!preview_on()) return;
  // A replacement scene receives records merged already; the first-entry tests keep it from merging twice.
  if (content && preview_content && !preview_content->items.empty()) {
    // The first preview id stands for the whole set: with preview items a and b, a content list
    // that already holds a counts as merged.
    const std::string& first = preview_content->items.front() ? preview_content->items.front()->id : "";
    bool present = false;
    for (const Ref<ItemDefinition>& item : content->items) {
      if (item && item->id == first) present = true;
    }
    if (!present)
      content = std::make_shared<const GameContent>(GameContent::merged(*content, *preview_content));
  }
  if (expansion_config && expansion_config->placeables && preview_placeables &&
      !preview_placeables->definitions.empty() && preview_placeables->definitions.front()) {
    const std::string& first = preview_placeables->definitions.front()->id;
    if (!expansion_config->placeables->find(first)) {
      // A copy: the shared packaged record is never changed.
      auto land = std::make_shared<ExpansionConfig>(*expansion_config);
      land->placeables = std::make_shared<const PlaceableCatalog>(
          PlaceableCatalog::merged(*expansion_config->placeables, *preview_placeables));
      expansion_config = std::move(land);
    }
  }
}

void FarmMain::enter_tree() {
  if (_entered_tree) return;
  _entered_tree = true;
  FarmPreferences::load_settings({}, false);
}

// Runs once, in two halves. Up to the session check a fault can still end it with no farm set up;
// after that nothing returns early. The order counts: saved clock values before clock listeners,
// catch-up before the views, and the wiring before the start screen or play.
void FarmMain::compose() {
  if (_composing || _initialized || !_stop_line.empty() || _exit_code) return;
  _composing = true;
  enter_tree();

  // The build summary, at every composition.
  std::printf("%s\n", FarmBuildInfo::short_line().c_str());
  std::fflush(stdout);

  // Preview content.
  merge_preview();

  // The release self-check.
  auto smoke = std::make_unique<FarmExportSmoke>(_platform.user_arguments);
  // The self-check puts in null platform services and skips the start screen. prepare gets this
  // object before the configuration and save settings are read below, so anything it sets takes
  // effect in this same composition.
  if (smoke->requested()) {
    _smoke = std::move(smoke);
    platform_services = std::make_shared<NullPlatformServices>();
    start_menu_enabled = false;
    if (!_smoke->prepare(*this)) {
      quit(1);
      return;
    }
  }

  // Configuration checks, before anything of the scene changes.
  QObject* clock_child =
      findChild<QObject*>(QString::fromLatin1(GameClockNode::NAME), Qt::FindDirectChildrenOnly);
  // Three cases: no child of that name, and one is created further down; a GameClockNode, which is
  // reused; or another kind of object under the name, reported to the checks as FOREIGN. The
  // unchecked cast further down relies on that last case having been stopped.
  auto clock_kind = StartupChecks::ClockChild::ABSENT;
  if (clock_child) {
    clock_kind = qobject_cast<GameClockNode*>(clock_child) ? StartupChecks::ClockChild::GAME_CLOCK
                                                           : StartupChecks::ClockChild::FOREIGN;
  }
  StartupChecks::Outcome checked = StartupChecks::run(
      {grid_config, content, shop_config, expansion_config, progression_config}, clock_kind);
  if (!checked.ok()) return stop(checked.fault);
  registry = checked.registry;

  // Codec and store.
  FarmSaveCodec::Providers providers;
  if (base_quality_enabled) providers.push_back(std::make_shared<const BaseQualityProvider>());
  providers.push_back(std::make_shared<const FertilizerProvider>());
  providers.push_back(std::make_shared<const FertileSoilProvider>());
  auto codec = std::make_unique<FarmSaveCodec>(grid_config, registry, shop_config, expansion_config,
                                               progression_config, providers, giant_rules);
  codec->set_version_setting(_platform.project_text("application/config/version"));
  codec->set_time_source(_platform.unix_now);

  // The start-up snapshot.
  auto store = std::make_unique<FarmSaveStore>(*codec, save_path);
  // A snapshot that is not an object counts as empty, and a save read from the store replaces it
  // altogether. The read's message is kept for the farm menu's status line and the start screen's
  // warning.
  Json start = initial_snapshot.is_object() ? initial_snapshot : Json::object();
  if (persistence_enabled && autoload_save) {
    FarmSaveStore::LoadResult read = store->read_save();
    start = read.data;
    startup_message = read.message;
  }
  // An empty start skips validation and goes to create_session as it is; anything else must
  // validate without complaint first.
  if (!start.empty() && !codec->validate(start).empty()) return stop(STAGED_SAVE_FAULT);

  // The session.
  std::unique_ptr<FarmSession> farm = build_session(*codec, start);
  if (!farm) return stop(SESSION_FAULT);

  // The last point at which composition can stop is behind us: from here on the scene changes.
  save_codec = std::move(codec);
  save_store = std::move(store);
  session = std::move(farm);
  _start_snapshot_empty = start.empty();
  _links.emplace_back(save_store->save_completed.connect(
      [this](bool success, std::int64_t revision) { on_autosave_completed(success, revision); }));
  session->grant_objects();
  connect_experience();

  if (clock_child) {
    _clock_node = static_cast<GameClockNode*>(clock_child);
  } else {
    _clock_node = new GameClockNode(this);
  }
  // Only a borrowed pointer: the node is a QObject child of this object and is deleted with it.
  clock = &_clock_node->clock();
  if (wants_desktop_window()) wire_desktop_window();

  // The clock as saved, wired to the rules.
  set_clock_from_save();
  wire_clock();

  // Offline catch-up for the time since the save; no view listens yet.
  run_start_catch_up(start);

  // Presentation set-up, quiet.
  _quiet_presentation = true;
  // present_crop drops its animation while the quiet flag is set. The phone and the audio have
  // flags of their own, which stay quiet until the start screen is open or play has begun.
  world().configure_scenery(*session);
  world().configure_farm_view(session->grid);
  world().configure_crop_view(session->grid);
  world().configure_graphics();
  _links.emplace_back(panels().graphics_changed.connect([this] { world().apply_graphics(); }));
  if (_platform.driver) {
    mobile = new FarmMobileNode(this, *_platform.driver, _phone, _service_preferences);
    mobile->mobile.set_quiet_presentation(true);
    mobile->mobile.configure(*session);
  }
  make_audio();
  if (!perf_monitor) {
    perf_monitor = std::make_shared<PerfMonitorHost>(_platform.window);
    perf_monitor->monitor().configure(_platform.user_arguments);
  }
  panels().configure_perf(&perf_monitor->monitor());
  world().report_graphics([host = perf_monitor](int msaa, int cap, int vsync) {
    host->context().msaa = msaa;
    host->context().fps_cap = cap;
    host->context().vsync = vsync;
  });
  show_initial_crops();
  _quiet_presentation = false;

  // The statistics log, recording only in the real game.
  telemetry = std::make_unique<LocalTelemetry>(UserDataFolder::path().toStdString(), _service_files,
                                               _service_clock, _service_preferences);
  if (!is_real_game()) telemetry->forced = false;
  telemetry->play_seconds = [this] { return clock->elapsed_seconds(); };
  panels().configure_telemetry(telemetry.get());
  if (telemetry->enabled()) {
    telemetry->record_session_start(session->progression.level(),
                                    ProjectSettings::game_version().toStdString());
  }

  // The views, the HUD, the panels, the sound and the feedback, linked to the rules and to each other.
  SceneWiring::Objects linked;
  linked.session = session.get();
  linked.clock = clock;
  linked.registry = registry;
  linked.audio = audio;
  linked.telemetry = telemetry.get();
  linked.views = world().views();
  if (_platform.window && _platform.driver && !pointer_gestures) {
    pointer_gestures = new PointerGestures(*_platform.driver, this);
    pointer_gestures->setObjectName(QStringLiteral("PointerGestures"));
    auto* game_window = dynamic_cast<GameWindow*>(_platform.window);
    pointer_gestures->attach(_platform.window, game_window ? game_window->view() : nullptr);
  }
  linked.views.gestures = pointer_gestures;
  linked.hud = &hud();
  linked.quiet = [this] { return _quiet_presentation; };
  linked.present_crop = [this](Cell cell, const Ref<PlantDefinition>& definition) {
    present_crop(cell, definition);
  };
  if (!_platform.headless && _platform.window) {
    // A photo is the 3D view alone, read from its own buffer; without a GL view, the window as drawn.
    auto* game_window = dynamic_cast<GameWindow*>(_platform.window);
    QWidget* window = _platform.window;
    if (GameGlView* view = game_window ? game_window->gl_view() : nullptr) {
      // A QPointer turns null when the view is deleted, so a photo asked for later gives an empty
      // image instead of touching freed memory.
      QPointer<GameGlView> guarded(view);
      linked.capture = [guarded] {
        if (!guarded) return QImage();
        guarded->draw_before_capture();
        return guarded->grabFramebuffer();
      };
    } else {
      linked.capture = _platform.capture_window
                           ? _platform.capture_window
                           : std::function<QImage()>([window] { return window->grab().toImage(); });
    }
  }
  _wiring = std::make_unique<SceneWiring>(std::move(linked));
  _wiring->wire();

  // The listeners saving relies on.
  _links.emplace_back(panels().menu_opened_changed.connect([this](bool open) { on_save_menu(open); }));
  // The top bar's menu button opens the farm menu, as Esc does.
  if (FarmHUD* farm_hud = hud().farm_hud())
    _links.emplace_back(farm_hud->menu_requested.connect([this] { panels().open_menu(); }));

  // The farm menu's status line.
  panels().set_status(persistence_enabled ? startup_message
                                          : brotelia::tr("Sessão de teste: salvamento desativado."));

  // The first inspection hint, remembered by the real game only.
  if (is_real_game()) {
    hud().set_inspection_learned(FarmPreferences::inspection_seen());
    _links.emplace_back(hud().inspection_learned.connect(
        [] { FarmPreferences::store(QStringLiteral("guide"), QStringLiteral("inspection_seen"), true); }));
  }

  // Achievements, platform services and goals.
  hud().configure_achievements(session->achievements);
  // Services handed in beforehand, or the null ones put here by the self-check, are kept.
  // Otherwise a run that saves gets the default provider and a test session gets null services.
  if (!platform_services) {
    if (persistence_enabled) {
      platform_services = PlatformServices::create_default(
          {FarmBuildInfo::facts().os_name(), _platform.project_text(ProjectSettings::SERVICES_PROVIDER),
           ProjectSettings::steam_app_id()});
    } else {
      platform_services = std::make_shared<NullPlatformServices>();
    }
  }
  platform_services->initialize();
  achievement_bridge = std::make_unique<PlatformAchievementBridge>(platform_services, session->achievements);
  // Connected while _initialized is still false, so changes raised by the goal set-up and the
  // refresh below reach queue_autosave with the composed gate closed.
  connect_change_marks();
  hud().configure_objectives(session->objectives);
  hud().configure_first_time_tips(*session);
  _wiring->wire_goals();

  // Composition is finished.
  session->objectives.refresh();
  _initialized = true;

  // The first-run help card and the consent question.
  if (is_real_game() && !FarmPreferences::guide_seen()) _help_card_due = true;
  // An empty choice means no answer is stored yet; a stored answer, whichever it is, keeps the
  // question away.
  _telemetry_pending = is_real_game() && telemetry->choice().empty();

  // Saving.
  if (persistence_enabled) {
    connect_persistence_marks();
    _start_save_warning =
        save_store->is_protected || std::string_view(startup_message).starts_with(BACKUP_MESSAGE_PREFIX);
  }

  // The start screen, or play at once.
  wire_menu_requests();
  if (start_menu_enabled) {
    open_start_menu(!_start_snapshot_empty);
    // The shaders get ready behind the start screen; there is nothing to draw without a display.
    if (!_platform.headless && _platform.driver) world().start_shader_warmup(*registry, *_platform.driver);
  } else {
    begin_play();
  }

  // From here on the phone may vibrate again.
  if (mobile) mobile->mobile.set_quiet_presentation(false);
  if (audio) audio->quiet_presentation = false;

  // The self-check steps the farm itself, from the next frame on.
  if (_smoke) {
    // With _processing off, frame returns before the autosave, undo, wind and platform polling, so
    // only the self-check moves the farm. Without a driver there is no deferred call, and the next
    // frame picks up _smoke_run_due instead.
    _clock_node->set_processing(false);
    _processing = false;
    if (_platform.driver) {
      _platform.driver->call_deferred(this, [this] { _smoke->run(*this); });
    } else {
      _smoke_run_due = true;
    }
  }
  _composing = false;
}

std::unique_ptr<FarmSession> FarmMain::build_session(FarmSaveCodec& codec, const Json& snapshot) {
  return codec.create_session(snapshot);
}

bool FarmMain::wants_desktop_window() const {
  for (const std::string& argument : _platform.platform_arguments) {
    if (argument == "--script" || argument == "-s") return false;
  }
  return is_real_game() && !FarmMobile::is_mobile() && !_platform.headless;
}

// Placement needs both a window and a driver, while focus tracking needs only the Qt application,
// so the two are set up separately. The last call applies the present state, since the signals
// report only later changes.
void FarmMain::wire_desktop_window() {
  if (_platform.window && _platform.driver) {
    _window_display = std::make_unique<QtWindowDisplay>(_platform.window);
    _window_preferences = std::make_unique<FarmWindowPreferences>();
    window_placement = new WindowPlacement(this, _platform.driver, *_window_display, *_window_preferences,
                                           ProjectSettings::min_window_size());
  }
  // Focus is known only through the application: it is gained when one of its windows takes the focus.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // Qt passes null when none of the application's windows has the focus, so going from one game
    // window to another ends with _window_focused true.
    QObject::connect(application, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
      _window_focused = focused != nullptr;
      apply_focus();
    });
  }
  _links.emplace_back(FarmPreferences::events.changed.connect([this] { apply_focus(); }));
  apply_focus();
}

void FarmMain::apply_focus() {
  if (clock) FarmPreferences::apply_focus(*clock, _window_focused);
}

// Returns true when the window may close. The placement is flushed before any answer. Without
// persistence, before composition ends, during a replacement or behind the start screen no save is
// made; in play the answer is the result of a full save.
bool FarmMain::handle_close_request() {
  if (window_placement) window_placement->flush();
  if (_replacing || !persistence_enabled || !_initialized) return true;
  if (_start_screen_up) return true;
  // A failed save opens the farm menu with the store's error; the player may retry or leave unsaved.
  return save_game();
}

// Turns planting and harvesting into experience. The listeners hold their own reference to the
// progression config, so assigning another one to the member later does not change the rules they
// use.
void FarmMain::connect_experience() {
  FarmSession& s = *session;
  const Ref<ProgressionConfig> progression = progression_config;
  _links.emplace_back(s.farming.planted.connect([this, progression](Cell, const Ref<PlantDefinition>&) {
    session->progression.add_xp(progression->xp_plant, "plant");
  }));
  _links.emplace_back(s.farming.produce_harvested.connect(
      [this, progression](Cell, const Ref<PlantDefinition>& plant, std::int64_t quantity, int quality) {
        std::int64_t price = 0;
        if (plant && plant->harvest_item) {
          price = session->shop.sell_price(ItemQuality::key(plant->harvest_item->id, quality));
        }
        const std::int64_t top = progression->total_xp_for_level(progression->max_level);
        const std::int64_t divisor = std::max<std::int64_t>(progression->xp_harvest_divisor, 1);
        // The cap is the total XP of the top level times the divisor: 5000 and 5 give 25000. If
        // that product would not fit in 64 bits, the largest 64-bit value is used.
        const std::int64_t cap = top > std::numeric_limits<std::int64_t>::max() / divisor
                                     ? std::numeric_limits<std::int64_t>::max()
                                     : top * divisor;
        std::int64_t value = 0;
        // Dividing the cap by the price finds an overflow before multiplying. With a cap of 25000
        // and a price of 100, a quantity of 300 is above 250 and takes the cap, while 40 gives
        // 4000. An item without a price is worth 0.
        if (price > 0 && quantity > cap / price) {
          value = cap;
        } else if (price > 0 && quantity > 0) {
          value = price * quantity;
        }
        session->progression.add_xp(progression->harvest_xp(value), "harvest");
      }));
}

void FarmMain::make_audio() {
  // Sound needs a display: a headless run or an off-screen test never opens the device.
  const bool audible =
      _platform.audio_output != nullptr || (!_platform.headless && FarmPreferences::has_display());
  // An output handed in is used even without a display. Otherwise the shared device is asked for
  // only when sound may be heard, so a silent run leaves output null.
  AudioOutput* output = _platform.audio_output;
  if (!output && audible) output = &AudioOutput::shared();
  audio = new FarmAudio(
      {output, audible, QString::fromStdString(_platform.assets_root) + QStringLiteral("/audio")}, this);
  audio->quiet_presentation = true;  // until composition is finished
}

// Called before wire_clock, so restoring the saved time does not reach the farm rules as elapsed
// play. The speed is limited as a 64-bit number before it is narrowed to int: a saved 5000000000
// becomes the top speed instead of wrapping.
void FarmMain::set_clock_from_save() {
  const FarmSession::SavedClock& saved = session->saved_clock;
  clock->set_speed(static_cast<int>(std::clamp<std::int64_t>(saved.speed, 0, GameClock::SPEEDS.back())));
  clock->set_elapsed_seconds(saved.elapsed_seconds);
  clock->set_paused(saved.manually_paused);
}

// Links game time to the rules: each advance runs the farming step first, then market, processor,
// animals and orders. The lambdas hold the session by reference, so the links must be cleared
// before the session goes, as the destructor does.
void FarmMain::wire_clock() {
  FarmSession& s = *session;
  _links.emplace_back(clock->time_advanced.connect([this, &s](double seconds) {
    farming_step(seconds);
    s.market.advance(seconds);
    s.processor.advance(seconds);
    s.animals.advance(seconds);
    s.orders.advance(seconds);
  }));
  auto apply = [&s](bool running) {
    s.animals.set_simulation_active(running);
    s.processor.set_simulation_active(running);
    s.tool_upgrades.set_simulation_active(running);
    s.orders.set_simulation_active(running);
    s.buildings.set_simulation_active(running);
    s.farming.set_simulation_active(running);
    s.shop.set_simulation_active(running);
    s.expansion.set_simulation_active(running);
  };
  _links.emplace_back(clock->running_changed.connect(apply));
  // The signal reports only later changes, so the present state is handed over once here.
  apply(clock->is_running());
}

// Advances the farm over the time since the save. It runs in the real game, or wherever
// offline_now is set, which then also supplies the present time. saved_at stays 0 when the
// snapshot has no numeric saved_at_unix.
void FarmMain::run_start_catch_up(const Json& start) {
  if (!offline_catch_up_enabled || !(is_real_game() || offline_now)) return;
  double saved_at = 0.0;
  if (auto it = start.find("saved_at_unix"); it != start.end() && it->is_number())
    saved_at = it->get<double>();
  const double now = static_cast<double>(offline_now ? offline_now() : _platform.unix_now());
  offline_report = OfflineCatchUp::apply(*clock, *session, saved_at, now, offline_growth_preference());
  _offline_presented = false;
}

void FarmMain::show_initial_crops() {
  const FarmGrid& grid = session->grid;
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      const Cell cell{x, z};
      if (Ref<PlantDefinition> definition = session->farming.get_definition(cell)) {
        world().show_plant(cell, definition, false);
      }
    }
  }
  for (const auto& [origin, plant_id] : session->farming.get_giants()) {
    world().show_giant(origin, session->farming.get_definition(origin),
                       session->farming.giant_quality(origin), false);
  }
}

// ---- change marks ----

void FarmMain::connect_change_marks() {
  FarmSession& s = *session;
  auto action = [this] { queue_autosave(); };
  if (persistence_enabled) {
    _links.emplace_back(s.buildings.placed.connect([action](const std::string&) { action(); }));
    _links.emplace_back(s.buildings.removed.connect([action](const std::string&) { action(); }));
    _links.emplace_back(s.buildings.upgraded.connect([action](const std::string&) { action(); }));
  }
  _links.emplace_back(s.farming.fertilized.connect([action](Cell) { action(); }));
  _links.emplace_back(s.achievements.changed.connect(action));
  _links.emplace_back(s.objectives.changed.connect(action));
  _links.emplace_back(s.first_time_tips.changed.connect(action));
}

// Sorts changes into two kinds. Finished changes such as a tilled cell or a new inventory queue an
// autosave as an action, while steady advance such as growth only marks progress, so a running
// clock does not look like a stream of actions.
void FarmMain::connect_persistence_marks() {
  FarmSession& s = *session;
  auto action = [this] { queue_autosave(); };
  auto progress = [this] { mark_progress_dirty(); };
  _links.emplace_back(s.farming.growth_progressed.connect(progress));
  _links.emplace_back(s.processor.progressed.connect(progress));
  _links.emplace_back(s.processor.changed.connect(action));
  _links.emplace_back(s.orders.progressed.connect(progress));
  _links.emplace_back(s.orders.changed.connect(action));
  _links.emplace_back(s.tool_upgrades.changed.connect(action));
  _links.emplace_back(clock->time_advanced.connect([this, progress](double) {
    if (session->market.has_lots()) progress();
  }));
  _links.emplace_back(s.progression.xp_gained.connect([action](std::int64_t, std::int64_t) { action(); }));
  _links.emplace_back(s.hotbar_changed.connect(action));
  _links.emplace_back(s.inventory.changed.connect(action));
  _links.emplace_back(s.economy.changed.connect(action));
  _links.emplace_back(
      s.farming.crop_changed.connect([action](Cell, const Ref<PlantDefinition>&) { action(); }));
  _links.emplace_back(s.farming.uprooted.connect([action](Cell, const Ref<PlantDefinition>&) { action(); }));
  _links.emplace_back(s.farming.tilled.connect([action](Cell) { action(); }));
  _links.emplace_back(s.farming.grass_restored.connect([action](Cell) { action(); }));
  _links.emplace_back(s.expansion.changed.connect(action));
  if (IslandObjects* objects = s.grid.objects()) {
    _links.emplace_back(objects->moved.connect([action](const std::string&) { action(); }));
  }
  _links.emplace_back(clock->running_changed.connect([action](bool) { action(); }));
  _links.emplace_back(clock->speed_changed.connect(action));
}

// Built afresh for each question, so the rule decides on the present flags. Before the store
// exists it is reported as unprotected, but the composed gate is closed then.
AutosaveRule::Gates FarmMain::gates() const {
  AutosaveRule::Gates g;
  g.persistence = persistence_enabled;
  g.composed = _initialized;
  g.replacing = _replacing;
  g.menu_open = _save_menu_open;
  g.start_screen = _start_screen_up;
  g.store_protected = save_store && save_store->is_protected;
  return g;
}

void FarmMain::queue_autosave() {
  _autosave.queue_action(gates());
}

void FarmMain::mark_progress_dirty() {
  _autosave.mark_progress(gates());
}

// ---- the frame ----

void FarmMain::frame(double real_seconds) {
  // A broken time step counts as no time, because NaN or a negative value would spread into sums
  // such as _fast_seconds.
  if (!std::isfinite(real_seconds) || real_seconds < 0.0) real_seconds = 0.0;
  if (_smoke) {
    if (_smoke_run_due) {
      _smoke_run_due = false;
      _smoke->run(*this);
    } else if (_smoke->is_running()) {
      _smoke->frame(*this);
    }
  }
  // The start screen's turn comes first, so the frame draws the island where it now stands.
  turn_start_camera(real_seconds);
  if (_clock_node) _clock_node->frame(real_seconds);
  if (audio) audio->advance(real_seconds);
  if (!_processing) return;
  if (save_store) save_store->poll();
  if (platform_services) platform_services->poll(real_seconds);
  if (perf_monitor) perf_monitor->frame();
  if (session) session->buildings.advance_undo(real_seconds);
  if (clock) {
    const bool running = clock->is_running();
    world().advance_wind(real_seconds, running,
                         reduced_motion_preference() ? REDUCED_MOTION_WIND : wind_strength);
    world().advance_effects(real_seconds, running);
    count_top_speed(real_seconds);
  }
  if (_initialized) run_autosave(real_seconds);
  if (_wiring) _wiring->end_of_frame();
}

// Collects real seconds spent running at top speed and records whole ones only, keeping the rest.
// With 0.75 stored, a frame of 0.5 makes 1.25: one second is recorded and 0.25 stays for the next
// frame.
void FarmMain::count_top_speed(double seconds) {
  if (!session || !clock->is_running() || clock->speed() != GameClock::SPEEDS.back()) return;
  _fast_seconds += seconds;
  if (_fast_seconds < 1.0) return;
  const double whole = std::floor(_fast_seconds);
  _fast_seconds -= whole;
  session->achievements.record("fast_seconds", static_cast<std::int64_t>(whole));
}

// When the rule says a save is due, the store gets a snapshot tagged with the revision it covers.
// A refused request is shown as a failure at once; an accepted one is reported through
// on_autosave_completed, which passes the revision back to the rule.
void FarmMain::run_autosave(double seconds) {
  if (!_autosave.frame(seconds, gates())) return;
  if (save_store->request_save(snapshot(), _autosave.revision())) {
    _autosave.accepted();
  } else {
    show_save_result(false);
  }
}

void FarmMain::on_autosave_completed(bool success, std::int64_t revision) {
  _autosave.completed(success, revision);
  show_save_result(success);
}

// ---- saving ----

bool FarmMain::session_pause() const {
  // The farm menu pauses the clock itself, so the player's own choice is read from what was
  // remembered before. If the farm was running when the menu opened, the clock says paused but the
  // save says it is not. The start screen's remembered value wins when both are up.
  if (_start_screen_up) return _paused_before_start;
  if (_save_menu_open) return _paused_before_menu;
  return clock->is_manually_paused();
}

Json FarmMain::snapshot() {
  return save_codec->capture(*session, clock->elapsed_seconds(), session_pause(), clock->speed());
}

// Writes and has the result on return, unlike the queued autosave. It also returns false when
// saving is not possible at this moment, and then no message is shown.
bool FarmMain::save_game() {
  if (!persistence_enabled || !_initialized || _replacing) return false;
  const bool success = save_store->write_save(snapshot());
  if (success) _autosave.saved();
  show_save_result(success);
  return success;
}

void FarmMain::show_save_result(bool success) {
  std::string message = brotelia::tr("Fazenda salva.");
  if (offline_growth_preference())
    message += " " + brotelia::tr("Com o jogo fechado, ela continua por até 4 h.");
  panels().set_status(success ? message : save_store->last_error);
  if (success) return;
  // Behind the start screen a failure is only remembered as a warning. In play the farm menu opens
  // to show the error. The flag is up during open_menu so that on_save_menu, when called from
  // there, does not start another save that could fail and lead back here.
  if (_start_screen_up) {
    _start_save_warning = true;
  } else if (!_save_menu_open && !panels().is_menu_open()) {
    _reporting_save_failure = true;
    panels().open_menu();
    _reporting_save_failure = false;
  }
}

// The pause state is remembered before the menu stops the clock. On opening and closing alike,
// _save_menu_open is up while the pause changes, so a signal raised by that change sees the menu
// as open.
void FarmMain::on_save_menu(bool open) {
  if (open) {
    _save_menu_open = true;
    _paused_before_menu = clock->is_manually_paused();
    clock->set_paused(true);
    // Unsaved changes, or a write still under way, lead to a full save as the menu opens, unless
    // the store is protected or the menu is being opened to report a failed save.
    if (!_reporting_save_failure && (_autosave.dirty() || save_store->is_saving()) &&
        !save_store->is_protected) {
      save_game();
    }
  } else {
    clock->set_paused(_paused_before_menu);
    _save_menu_open = false;
  }
}

// ---- the farming step and the crop presentation ----

void FarmMain::farming_step(double seconds) {
  // A call that arrives during a step is dropped, since the counter and the list below belong to a
  // single step.
  if (_maturing_tick) return;
  _maturing_tick = true;
  _mature_presented = 0;
  _maturation_views.clear();
  const bool feedback = world().has_feedback();
  if (feedback) world().begin_maturation();
  session->farming.advance_time(seconds);
  // A short list is redrawn now; one longer than REDRAW_BUDGET is handed to the world as a queue,
  // so a step that ripens many crops does not redraw them all here.
  if (_maturation_views.size() <= REDRAW_BUDGET) {
    for (const auto& [cell, definition] : _maturation_views) world().show_plant(cell, definition, false);
  } else {
    world().queue_stage_changes(_maturation_views);
  }
  _maturation_views.clear();
  if (feedback) world().end_maturation();
  _maturing_tick = false;
}

// Shows one cell's crop. Crops presented as fully grown during a farming step are counted: if the
// limit were 3, the first three would animate and the fourth would be left for farming_step to
// pass on. In quiet presentation such a crop is drawn here, without animation. A null definition
// is not counted and goes straight to show_plant.
void FarmMain::present_crop(Cell cell, const Ref<PlantDefinition>& definition) {
  bool animate = !_quiet_presentation;
  if (_maturing_tick && definition && session->grid.growth_age(cell) >= definition->growth_duration_seconds) {
    ++_mature_presented;
    if (_mature_presented > MATURE_EFFECT_LIMIT) {
      if (!_quiet_presentation) {
        _maturation_views.emplace_back(cell, definition);
        return;
      }
      animate = false;
    }
  }
  world().show_plant(cell, definition, animate);
}

// ---- preferences ----

// Both are read when they matter, so a change in the settings takes effect at the next use.
bool FarmMain::offline_growth_preference() const {
  return FarmPreferences::offline_growth();
}

bool FarmMain::reduced_motion_preference() const {
  return FarmPreferences::reduced_motion();
}

}  // namespace brotelia
