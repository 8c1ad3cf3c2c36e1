// The main scene's ways in and out of the farm: the start screen, loading a save, a new farm, the return
// to the start screen, the background on phones and the catch-up for the time away.
#include <QQuaternion>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/farm_main.h"
#include "app/game_clock_node.h"
#include "app/main_scene.h"
#include "app/scene_wiring.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/render/camera.h"
#include "features/audio/farm_audio.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/interaction/pointer_gestures.h"
#include "features/platform/farm_mobile.h"
#include "features/platform/local_telemetry.h"
#include "features/platform/shell/farm_mobile_node.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/expansion_squares.h"
#include "features/save/farm_save_codec.h"
#include "features/time/game_clock.h"
#include "features/time/offline_catch_up.h"
#include "features/ui/dialogs/farm_achievements_panel.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_achievement_hud.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_object_menu.h"
#include "features/ui/hud/photo_mode.h"

namespace brotelia {

namespace {

// Half a cell's diagonal, and the margin added to the island's width when it is framed.
constexpr double HALF_DIAGONAL = 0.707107;
constexpr double ISLAND_MARGIN = 1.0;
constexpr double WELCOME_AWAY_SECONDS = 60.0;

}  // namespace

// ---- the requests of the farm menu and the start screen ----

void FarmMain::wire_menu_requests() {
  PanelServices& p = panels();
  _links.emplace_back(p.save_requested.connect([this] { save_game(); }));
  _links.emplace_back(p.load_requested.connect([this] { load_game(); }));
  _links.emplace_back(p.new_game_requested.connect([this] { new_game(); }));
  _links.emplace_back(p.start_menu_requested.connect([this] { return_to_start_menu(); }));
  // "Salvar e sair" (and the phone's quit question): quits once the save worked; a test session,
  // which saves nothing, stays.
  _links.emplace_back(p.quit_requested.connect([this] {
    if (!persistence_enabled || _replacing) return;
    if (handle_close_request()) quit(0);
  }));
  _links.emplace_back(p.discard_exit_requested.connect([this] { quit(0); }));
  _links.emplace_back(p.start_quit_requested.connect([this] { quit(0); }));
  _links.emplace_back(p.play_requested.connect([this] { begin_play(); }));
  // Esc with nothing else to cancel in the world opens the farm menu.
  if (InteractionController* interaction = world().views().interaction) {
    _links.emplace_back(interaction->menu_requested.connect([this] {
      if (!_start_screen_up && !_replacing) panels().open_menu();
    }));
  }
  _links.emplace_back(p.framing_changed.connect(
      [this](bool landscape, PanelServices::Area free) { frame_start_island(landscape, free); }));
  // "Modo foto" closes the menu, and photo mode begins.
  _links.emplace_back(p.photo_requested.connect([this] {
    panels().close_menu();
    if (PhotoMode* photo = _wiring ? _wiring->photo_mode() : nullptr) photo->enter();
  }));
  // "Conquistas" opens the achievements dialog over the menu; seeing one again closes the menu, so its
  // toast shows over the farm.
  FarmHUD* farm_hud = hud().farm_hud();
  if (farm_hud && farm_hud->achievements_panel) {
    FarmAchievementsPanel* dialog = farm_hud->achievements_panel;
    _links.emplace_back(p.achievements_requested.connect([dialog] { dialog->open_shop(); }));
    _links.emplace_back(
        dialog->replay_requested.connect([this, farm_hud](Ref<AchievementDefinition> definition) {
          panels().close_menu();
          if (farm_hud->achievement_toast) farm_hud->achievement_toast->enqueue(definition);
        }));
  }
}

// ---- the start screen ----

double FarmMain::island_diameter(const FarmGrid& grid) {
  double radius = 0.0;
  const double half_diagonal = grid.cell_size() * HALF_DIAGONAL;
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      if (!grid.is_unlocked({x, z})) continue;
      const WorldPoint p = grid.cell_to_world({x, z});
      radius = std::max(radius, std::hypot(std::abs(p.x), std::abs(p.z)) + half_diagonal);
    }
  }
  return 2.0 * radius + ISLAND_MARGIN;
}

std::pair<double, double> FarmMain::start_framing(double diameter, double width, double height,
                                                  bool landscape, PanelServices::Area free) {
  if (!landscape || width <= 0.0 || height <= 0.0 || free.width <= 0.0) return {START_CAMERA_SIZE, 0.0};
  const double size = std::max(START_CAMERA_SIZE, diameter * height / free.width);
  const double centre = free.x + free.width * 0.5;
  const double offset = -(centre - width * 0.5) * size / height;
  return {size, offset};
}

void FarmMain::set_start_camera(double size, double offset) {
  IsometricCamera* rig = world().views().camera_rig;
  if (!rig || !rig->camera()) return;
  Camera* camera = rig->camera();
  camera->size = static_cast<float>(size);
  // An orthographic camera moved along its own right axis shifts the picture sideways, as a lens
  // offset would; the tilt arc only turns it about that axis.
  camera->set_position(_start_camera_base + QVector3D(static_cast<float>(offset), 0.0f, 0.0f));
}

void FarmMain::open_start_menu(bool has_save) {
  if (_start_screen_up) return;
  _paused_before_start = clock->is_manually_paused();
  _start_screen_up = true;
  clock->set_paused(true);

  WorldServices::Views v = world().views();
  _start_island_diameter = island_diameter(session->grid);
  if (v.camera_rig && v.camera_rig->camera()) {
    _start_camera_saved = true;
    _start_camera_transform = v.camera_rig->transform();
    _start_camera_yaw = v.camera_rig->yaw();
    _start_camera_size = v.camera_rig->camera()->size;
    _start_camera_position = v.camera_rig->camera()->position();
    v.camera_rig->reset_view(false);
    _start_camera_base = v.camera_rig->camera()->position();
    set_start_camera(START_CAMERA_SIZE, 0.0);
  }
  if (v.interaction) {
    v.interaction->cancel_tool();
    v.interaction->set_suspended(true);
  }
  if (v.offers) {
    _start_offers_visible = v.offers->visible();
    v.offers->set_visible(false);
  }
  hud().set_visible(false);
  panels().present_start_menu(has_save);
  if (_wiring) _wiring->refresh_modal();
}

void FarmMain::frame_start_island(bool landscape, PanelServices::Area free) {
  if (!_start_screen_up) return;
  IsometricCamera* rig = world().views().camera_rig;
  if (!rig || !rig->camera()) return;
  // The free area comes in interface units: the view is measured in the same units (the camera's
  // viewport is in device pixels).
  const QSize view = _platform.window ? _platform.window->size() : rig->camera()->viewport();
  const auto [size, offset] =
      start_framing(_start_island_diameter, view.width(), view.height(), landscape, free);
  set_start_camera(size, offset);
}

void FarmMain::turn_start_camera(double real_seconds) {
  if (!_start_screen_up || !panels().is_start_menu_open() || FarmPreferences::reduced_motion()) return;
  IsometricCamera* rig = world().views().camera_rig;
  if (!rig) return;
  rig->set_yaw(rig->yaw() + static_cast<float>(real_seconds * START_TURN_SPEED));
}

void FarmMain::begin_play() {
  if (_asking_telemetry) return;
  // Entering waits for the shader warm-up, then comes back here once.
  if (world().wait_for_warmup([this] { begin_play(); })) return;
  if (_start_screen_up) panels().enter_farm();
  // The consent question comes after play and before the farm, once; the farm follows when it closes.
  if (_telemetry_pending && telemetry && telemetry->choice().empty()) {
    _telemetry_pending = false;
    _asking_telemetry = true;
    if (ask_telemetry_consent([this] {
          _asking_telemetry = false;
          enter_farm();
        })) {
      return;
    }
    _asking_telemetry = false;
  }
  _telemetry_pending = false;
  enter_farm();
}

void FarmMain::enter_farm() {
  if (_start_screen_up) {
    WorldServices::Views v = world().views();
    if (_start_camera_saved && v.camera_rig && v.camera_rig->camera()) {
      v.camera_rig->set_transform(_start_camera_transform);
      v.camera_rig->set_yaw(_start_camera_yaw);
      v.camera_rig->camera()->size = static_cast<float>(_start_camera_size);
      v.camera_rig->camera()->set_position(_start_camera_position);
    }
    if (v.offers) v.offers->set_visible(_start_offers_visible);
    if (v.interaction) v.interaction->set_suspended(false);
    clock->set_paused(_paused_before_start);
    _start_screen_up = false;
  }
  hud().set_visible(true);
  if (_wiring) _wiring->refresh_modal();
  // A first-time player meets the farm's guide once.
  if (_help_card_due) {
    _help_card_due = false;
    hud().show_help_card();
    FarmPreferences::store(QStringLiteral("guide"), QStringLiteral("seen"), true);
  }
  if (!_offline_presented) finish_offline_catch_up();
  if (_start_save_warning) {
    _start_save_warning = false;
    panels().open_menu();
  }
}

void FarmMain::return_to_start_menu() {
  if (_start_screen_up || _replacing || !_initialized) return;
  // The farm menu stays open with the error when the save fails.
  if (persistence_enabled && !save_game()) return;
  panels().close_menu();
  open_start_menu(true);
}

// ---- load and new farm ----

void FarmMain::load_game() {
  if (!persistence_enabled || _replacing || !_initialized) return;
  FarmSaveStore::LoadResult read = save_store->read_save();
  if (read.status != "ok" && read.status != "recovered") {
    panels().set_status(read.message);
    return;
  }
  replace_scene(read.data, read.message);
}

void FarmMain::new_game() {
  if (!persistence_enabled || _replacing || !_initialized) return;
  std::unique_ptr<FarmSession> fresh = save_codec->create_session();
  if (!fresh) {
    panels().set_status(brotelia::tr("Não foi possível criar uma nova fazenda."));
    return;
  }
  fresh->grant_objects();
  const Json data = save_codec->capture(*fresh, 0.0, false, 1);
  if (!save_store->write_save(data, true)) {
    panels().set_status(save_store->last_error);
    return;
  }
  replace_scene(data, brotelia::tr("Nova fazenda criada e salva. A cópia anterior foi preservada."));
}

void FarmMain::replace_scene(const Json& data, const std::string& message) {
  _replacing = true;
  // Everything the new scene is handed, taken now: this scene is gone when it is built.
  struct Handover {
    Ref<GridConfig> grid;
    Ref<GameContent> content;
    Ref<ProgressionConfig> progression;
    Ref<ShopConfig> shop;
    Ref<ExpansionConfig> land;
    std::shared_ptr<PlatformServices> services;
    std::shared_ptr<PerfMonitorHost> monitor;
    bool offline = true;
    std::function<std::int64_t()> offline_now;
    bool mobile_lifecycle = false;
    bool persistence = true;
    std::string save_path;
    bool auto_pause = false;
    Json data;
    std::string message;
  };
  auto handover = std::make_shared<Handover>(
      Handover{grid_config, content, progression_config, shop_config, expansion_config, platform_services,
               perf_monitor, offline_catch_up_enabled, offline_now, mobile_lifecycle_enabled,
               persistence_enabled, save_path, clock->auto_pause_on_focus_loss(), data, message});
  std::function<Parts()> make_parts = _platform.make_parts;
  Platform platform = _platform;
  auto make = [handover, make_parts, platform]() -> std::unique_ptr<FarmMain> {
    Parts parts = make_parts ? make_parts() : Parts{};
    std::unique_ptr<FarmMain> next = MainScene::instance(std::move(parts), platform);
    const Handover& h = *handover;
    next->grid_config = h.grid;
    next->content = h.content;
    next->progression_config = h.progression;
    next->shop_config = h.shop;
    next->expansion_config = h.land;
    next->platform_services = h.services;
    next->perf_monitor = h.monitor;
    next->offline_catch_up_enabled = h.offline;
    next->offline_now = h.offline_now;
    next->mobile_lifecycle_enabled = h.mobile_lifecycle;
    next->persistence_enabled = h.persistence;
    next->save_path = h.save_path;
    next->start_menu_enabled = false;
    next->autoload_save = false;
    next->initial_snapshot = h.data;
    next->startup_message = h.message;
    if (auto* node = next->findChild<GameClockNode*>(QString::fromLatin1(GameClockNode::NAME),
                                                     Qt::FindDirectChildrenOnly)) {
      node->clock().set_auto_pause_on_focus_loss(h.auto_pause);
    }
    return next;
  };
  if (_platform.change_scene) {
    _platform.change_scene(std::move(make));
    return;
  }
  // No host: the replacement is built now, once this scene has finished its writes, and kept for the
  // caller to install.
  if (save_store) save_store->wait_for_pending();
  _replacement = make();
  _replacement->compose();
}

// ---- the background and the time away ----

void FarmMain::application_paused() {
  if (!_initialized) return;
  if (!mobile_lifecycle_enabled) {
    save_game();
    return;
  }
  if (in_background()) return;
  _background_since = static_cast<double>(offline_now ? offline_now() : _platform.unix_now());
  _background_manual_pause = session_pause();
  save_game();
  clock->set_application_suspended(true);
}

void FarmMain::application_resumed() {
  if (!_initialized || !mobile_lifecycle_enabled || !in_background()) return;
  const double since = _background_since;
  _background_since = -1.0;
  const bool present_pause = clock->is_manually_paused();
  clock->set_paused(_background_manual_pause);
  clock->set_application_suspended(false);
  if (offline_catch_up_enabled && (is_real_game() || offline_now)) {
    offline_report = apply_offline(since);
    _offline_presented = false;
    finish_offline_catch_up();
  }
  clock->set_paused(present_pause);
  save_game();
}

void FarmMain::back_request() {
  if (!_initialized || !FarmMobile::is_mobile()) return;
  if (pointer_gestures && pointer_gestures->close_choices()) return;
  // The object menu closes, else photo mode is left, else the dialogs step back.
  FarmHUD* farm_hud = hud().farm_hud();
  if (farm_hud && farm_hud->object_menu && farm_hud->object_menu->cancel_action()) return;
  if (PhotoMode* photo = _wiring ? _wiring->photo_mode() : nullptr; photo && photo->active()) {
    photo->exit();
    return;
  }
  panels().back();
}

Json FarmMain::apply_offline(double since) {
  _quiet_presentation = true;
  WorldServices::Views v = world().views();
  if (v.crop_view) v.crop_view->finish_stage_changes();
  if (v.feedback) v.feedback->cancel_pending_maturation();
  const bool audio_quiet = audio && audio->quiet_presentation;
  if (audio) audio->quiet_presentation = true;
  if (mobile) mobile->mobile.set_quiet_presentation(true);
  const double now = static_cast<double>(offline_now ? offline_now() : _platform.unix_now());
  Json report = OfflineCatchUp::apply(*clock, *session, since, now, offline_growth_preference());
  if (mobile) mobile->mobile.set_quiet_presentation(false);
  if (audio) audio->quiet_presentation = audio_quiet;
  _quiet_presentation = false;
  return report;
}

void FarmMain::finish_offline_catch_up() {
  if (_start_screen_up) return;
  _offline_presented = true;
  if (!offline_report.is_object() || offline_report.empty()) return;
  const double seconds = offline_report.value("seconds", 0.0);
  if (seconds <= 0.0) return;
  mark_progress_dirty();
  if (telemetry) {
    telemetry->record("offline_catch_up",
                      Json{{"capped", offline_report.value("capped", false)}, {"seconds", seconds}});
  }
  const double away = offline_report.value("away_seconds", 0.0);
  const auto entries = offline_report.find("entries");
  const bool has_entries = entries != offline_report.end() && entries->is_array() && !entries->empty();
  if (away < WELCOME_AWAY_SECONDS || !has_entries) return;
  bool planted = session->objectives.is_completed("plant_carrots");
  const FarmGrid& grid = session->grid;
  for (int z = 0; z < grid.depth() && !planted; ++z) {
    for (int x = 0; x < grid.width() && !planted; ++x) {
      if (session->farming.get_definition({x, z})) planted = true;
    }
  }
  if (planted) present_welcome();
}

}  // namespace brotelia
