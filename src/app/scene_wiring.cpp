/*
 * Connects the signals of a farm session, its controller, views, HUD and audio, so that a rule
 * event ends in effects, sounds and text, and a player's request ends in a controller, camera or
 * clock call. wire() runs the connecting steps once and needs a session; the views, the HUD and
 * the audio are optional and are tested for null before use. The connections are collected in
 * _links, which the destructor clears before it deletes the cursor and photo mode. Rescue checks
 * are counted during the frame and carried out by end_of_frame(). wire_goals() is a separate entry
 * that wire() does not call.
 */
#include "app/scene_wiring.h"

#include <algorithm>
#include <utility>

#include "app/controller_window_filter.h"
#include "app/hud_services.h"
#include "core/json.h"
#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/tween_system.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/expansion/land_area.h"
#include "features/expansion/land_discovery.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/interaction_controller.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/item_definition.h"
#include "features/objectives/objective_definition.h"
#include "features/platform/local_telemetry.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/cell_indicator.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/island_ground.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/tools/tool_definition.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/tool_cursor.h"
#include "features/ui/panels/farm_market_panel.h"
#include "features/ui/panels/farm_shop_panel.h"

namespace brotelia {

SceneWiring::SceneWiring(Objects objects) : _o(std::move(objects)) {
  // Reads _o and not the parameter, which has been moved from by now. _hud stays null when there
  // is no HUD service or the service has no farm HUD, and the handlers below count on that.
  if (_o.hud) _hud = _o.hud->farm_hud();
}

SceneWiring::~SceneWiring() {
  // The handlers capture this, so the window filter and the connections go first. A signal raised
  // by the deletes below can then no longer reach an object that is half torn down.
  _window_filter.reset();
  _links.clear();
  // The cursor and photo mode live on the game window, which outlasts what they follow.
  delete _photo.data();
  delete _cursor.data();
}

void SceneWiring::cue(const char* key) const {
  if (_o.audio) _o.audio->cue(key);
}

void SceneWiring::swing() const {
  if (_cursor) _cursor->swing();
}

void SceneWiring::notice(const std::string& message) const {
  if (_hud) _hud->show_notice(message);
}

void SceneWiring::invalidate_inspection() const {
  if (_o.views.interaction) _o.views.interaction->invalidate_inspection();
}

void SceneWiring::wire() {
  // A second call stops here; without the flag each handler would be connected twice and a single
  // planting would sound twice. A call without a session leaves the flag false, so it does not use
  // up the one wiring.
  if (_wired || !_o.session) return;
  _wired = true;
  wire_reduced_motion();
  if (_o.views.scenery) _o.views.scenery->show_market_stock(_o.session->market);
  wire_hud();
  wire_production_dialogs();
  wire_telemetry();
  wire_dialogs();
  wire_rule_feedback();
  wire_cursor();
  wire_interaction();
  wire_buildings();
  wire_controller_results();
  wire_hud_requests();
  wire_trade();
  wire_photo();
  wire_build();
  wire_production_views();
  _links.emplace_back(FarmModal::events.changed.connect([this] { refresh_modal(); }));
  // The connection above only reports later changes, so the present state of the dialog stack has
  // to be applied once by hand.
  refresh_modal();
}

// Brings the world in line with the dialog stack. While a dialog is open, world gestures and
// camera controls are off, and the object context and highlight are cleared so nothing stays lit
// behind it. Once the stack is empty the controls return, but the highlight is not restored here.
void SceneWiring::refresh_modal() {
  const bool free = FarmModal::stack().empty();
  if (_o.views.gestures) _o.views.gestures->set_world_enabled(free);
  if (!free) {
    if (_o.views.interaction) _o.views.interaction->clear_object_context();
    if (_o.views.scenery) _o.views.scenery->highlight_objects({});
  }
  if (_o.views.camera_rig) _o.views.camera_rig->set_controls_enabled(free);
}

// ---- the HUD and its dialogs ----

void SceneWiring::wire_hud() {
  FarmHUD* hud = _hud;
  // Without a clock or a registry the HUD is left unconfigured, yet the other steps still connect
  // their signals to it, because they test only _hud.
  if (!hud || !_o.clock || !_o.registry) return;
  FarmSession& s = *_o.session;
  hud->configure(s.grid, s.farming, _o.registry, *_o.clock, s.inventory, s.economy, s);
  // The handler reads _cursor when the signal fires. It could not copy the pointer here, since
  // wire_cursor() runs later in wire() and the cursor does not exist yet.
  _links.emplace_back(hud->seed_selected.connect([this](const Ref<PlantDefinition>& definition) {
    if (_o.views.interaction) _o.views.interaction->select_seed(definition);
    if (_cursor) _cursor->select_seed(definition);
  }));
  hud->configure_expansion(s.expansion);
  if (FarmShopPanel* shop = hud->shop_panel) {
    shop->configure(s.shop, s.economy, s.inventory, *_o.registry);
    shop->configure_tools(s.tool_upgrades);
  }
  if (FarmShopPanel* barn = hud->barn_panel) barn->configure(s.shop, s.economy, s.inventory, *_o.registry);
  if (FarmMarketPanel* market = hud->market_panel) {
    market->configure(s.market, s.shop, s.inventory, s.economy, *_o.registry, _o.clock);
  }
  hud->configure_orders(s, *_o.clock);
}

void SceneWiring::wire_cursor() {
  // The cursor is built on the HUD's host, with its frame driver and tweens. If one of these
  // conditions fails there is no cursor, and swing() and the seed selection simply pass it by.
  if (!_hud || !_hud->host() || !_o.views.interaction) return;
  _cursor = new ToolCursor(_hud->host(), _hud->driver(), _hud->tweens());
  _cursor->setObjectName(QStringLiteral("ToolCursor"));
  _cursor->controller = _o.views.interaction;
  _cursor->start();
}

// ---- telemetry ----

void SceneWiring::wire_telemetry() {
  LocalTelemetry* log = _o.telemetry;
  if (!log) return;
  // The handlers below keep the raw log pointer, and one keeps a reference to the session, so both
  // objects must live until _links is cleared.
  FarmSession& s = *_o.session;
  _links.emplace_back(
      s.progression.level_up.connect([log](std::int64_t level, const std::vector<std::string>&) {
        log->record("level", Json{{"level", level}});
      }));
  // A null definition is recorded with an empty id. If this completion also finishes the
  // objectives, "tutorial_done" follows as a second record, after the objective's own.
  _links.emplace_back(s.objectives.completed.connect([log, &s](const Ref<ObjectiveDefinition>& definition) {
    log->record("objective", Json{{"id", definition ? definition->id : std::string()}});
    if (s.objectives.is_finished()) log->record("tutorial_done");
  }));
  _links.emplace_back(s.orders.order_completed.connect([log](const Json&) { log->record("order"); }));
  _links.emplace_back(
      s.farming.giant_harvested.connect([log](Cell, const Ref<PlantDefinition>& plant, std::int64_t, int) {
        log->record("giant", Json{{"crop", plant ? plant->id : std::string()}});
      }));
}

// ---- rule events to the views, the feedback and the sound ----

void SceneWiring::wire_rule_feedback() {
  FarmSession& s = *_o.session;
  FarmingSystem& farming = s.farming;
  // These pointers are copied into the handlers, so a view put into _o.views after wiring would go
  // unnoticed by them. What is read through this, such as _hud or the scenery, is looked up at the
  // time of the signal.
  FarmView* soil = _o.views.farm_view;
  CropView* crops = _o.views.crop_view;
  ActionFeedback* fx = _o.views.feedback;

  _links.emplace_back(
      farming.planted.connect([this, crops, fx](Cell cell, const Ref<PlantDefinition>& definition) {
        if (fx) fx->planted(cell, definition);
        cue("plant");
        swing();
        if (crops) crops->show_plant(cell, definition, !quiet());
        if (_hud) _hud->on_planted(cell, definition);
      }));
  _links.emplace_back(farming.produce_harvested.connect(
      [this, crops, fx](Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity, int quality) {
        // The centre cell of a giant harvest: the giant's own effect and cue stand for it.
        const bool giant_centre = crops && crops->get_giant({cell.x - 1, cell.z - 1}) != nullptr;
        // A giant with its origin at (4, 6) has its centre at (5, 7), and the lookup one cell back
        // finds it. This works only while the crop view still holds the giant, so
        // produce_harvested must arrive before giant_harvested, whose handler removes it. Without
        // a crop view the ordinary effect and sound are used.
        if (!giant_centre) {
          if (fx) fx->produce_harvested(cell, plant, quantity, quality);
          if (_o.audio) _o.audio->harvest(quality);
        }
        if (_hud) _hud->on_produce_harvested(cell, plant, quantity, quality);
      }));
  _links.emplace_back(farming.harvested.connect([this](Cell, const Ref<PlantDefinition>&) { swing(); }));
  _links.emplace_back(farming.tilled.connect([this, soil, fx](Cell cell) {
    if (fx) fx->tilled(cell);
    cue("till");
    swing();
    if (soil) soil->on_tilled(cell);
    if (_hud) _hud->refresh_crop();
  }));
  _links.emplace_back(farming.grass_restored.connect([this, soil, fx](Cell cell) {
    // The soil view gets this same call for a tilled, a restored and a fertilized cell, so
    // on_tilled() must not take for granted that the cell has just become tilled soil.
    if (soil) soil->on_tilled(cell);
    if (_hud) _hud->refresh_crop();
    if (fx) fx->restored(cell);
    cue("restore");
    swing();
  }));
  _links.emplace_back(farming.removed.connect([this, fx](Cell cell) {
    if (fx) fx->removed(cell);
    cue("remove");
    swing();
    // The check runs in end_of_frame() and not inside this signal, so a grant cannot change the
    // economy in the middle of the removal.
    request_rescue_check();
  }));
  _links.emplace_back(
      farming.uprooted.connect([this, crops, soil](Cell cell, const Ref<PlantDefinition>& definition) {
        if (crops) crops->remove_plant(cell, definition);
        // on_planted() is also how the HUD hears of an uprooted or changed crop, so it must not
        // assume that the definition it gets was newly planted.
        if (_hud) _hud->on_planted(cell, definition);
        if (soil) soil->show_crop_state(cell, definition);
        request_rescue_check();
      }));
  _links.emplace_back(farming.fertilized.connect([this, soil](Cell cell) {
    if (soil) soil->on_tilled(cell);
    if (_hud) _hud->refresh_crop();
    invalidate_inspection();
    cue("fertilize");
  }));
  _links.emplace_back(
      farming.crop_changed.connect([this, soil](Cell cell, const Ref<PlantDefinition>& definition) {
        // present_crop is a callback handed in with the objects and may be empty. The crop's own
        // display is left to it; this handler only updates the soil and the HUD.
        if (_o.present_crop) _o.present_crop(cell, definition);
        if (soil) soil->show_crop_state(cell, definition);
        if (_hud) _hud->on_planted(cell, definition);
      }));
  _links.emplace_back(farming.growth_progressed.connect([this] {
    if (_hud) _hud->refresh_crop();
  }));
  _links.emplace_back(farming.matured.connect([this, fx](Cell cell) {
    // While quiet() holds, ripening gives neither effect nor sound. Crops that mature together
    // would otherwise each set off their own.
    if (quiet()) return;
    if (fx) fx->matured(cell);
    cue("mature");
  }));
  _links.emplace_back(farming.giant_formed.connect(
      [this](Cell origin, const Ref<PlantDefinition>& definition) { on_giant_formed(origin, definition); }));
  _links.emplace_back(
      farming.giant_harvested.connect([this, crops, fx](Cell origin, const Ref<PlantDefinition>& definition,
                                                        std::int64_t quantity, int quality) {
        if (crops) crops->remove_giant(origin, definition);
        if (fx) fx->giant_harvested(origin, definition, quantity, quality);
        cue("giant");
      }));

  _links.emplace_back(s.gathering.struck.connect([this](const std::string& id, Cell, int) {
    if (_o.views.scenery) _o.views.scenery->shake(id);
    cue("strike");
    invalidate_inspection();
  }));
  _links.emplace_back(s.gathering.gathered.connect(
      [this, fx](Cell cell, const Ref<PlaceableDefinition>&, const ItemAmounts& items) {
        const ActionFeedback::ItemCounts gains = gains_of(items);
        if (fx) fx->gathered(cell, gains);
        if (_hud) _hud->show_gathered(gains);
        cue("gather");
        invalidate_inspection();
      }));
  _links.emplace_back(s.progression.level_up.connect(
      [this](std::int64_t, const std::vector<std::string>&) { cue("level_up"); }));
  _links.emplace_back(s.expansion.changed.connect([this] { invalidate_inspection(); }));
  _links.emplace_back(s.expansion.purchased.connect([this](const Ref<LandArea>&, Cell) { cue("expand"); }));
  _links.emplace_back(s.discovery.revealed.connect(
      [this](const Ref<LandArea>& area, const std::string& kind, int objects, int overgrowth) {
        on_lot_revealed(area, kind, objects, overgrowth);
      }));
  // s refers to the session itself and not to a local copy, so capturing it by reference stays
  // valid after this method returns, for as long as the session lives.
  _links.emplace_back(s.inventory.changed.connect([this, &s] {
    invalidate_inspection();
    if (_o.views.interaction) _o.views.interaction->ensure_seed_available(s.inventory);
    request_rescue_check();
  }));
  _links.emplace_back(s.economy.changed.connect([this] {
    invalidate_inspection();
    request_rescue_check();
  }));
  if (_o.clock) {
    _links.emplace_back(_o.clock->running_changed.connect([this](bool running) {
      if (_hud) _hud->show_running(running);
      // run_rescue_check() drops its check while the clock is stopped. Asking again on this signal
      // means that a shortage which arose during a pause is still found once the clock runs.
      request_rescue_check();
    }));
  }
}

// Turns item ids into definitions for the effect and the HUD, keeping the order and the
// quantities. Without a registry the entry is kept with a null item, so both receivers have to
// accept one.
ActionFeedback::ItemCounts SceneWiring::gains_of(const ItemAmounts& items) const {
  ActionFeedback::ItemCounts gains;
  for (const auto& [id, quantity] : items) {
    gains.emplace_back(_o.registry ? _o.registry->get_item(id) : nullptr, quantity);
  }
  return gains;
}

// ---- the interaction controller ----

void SceneWiring::wire_interaction() {
  InteractionController* controller = _o.views.interaction;
  if (!controller) return;
  FarmSession& s = *_o.session;
  // The collaborators are set before configure() and before the gestures are bound, so that the
  // first input already finds them in place.
  controller->gathering = &s.gathering;
  controller->registry = _o.registry;
  controller->tool_upgrades = &s.tool_upgrades;
  controller->crops = _o.views.crop_view;
  controller->offers = _o.views.offers;
  controller->scenery = _o.views.scenery;
  controller->buildings = &s.buildings;
  // The registry's first crop becomes the starting seed. The test for an empty list must come
  // before front(), which is undefined on an empty container; with no crops the controller is
  // given null.
  const Ref<PlantDefinition> first =
      _o.registry && !_o.registry->get_crops().empty() ? _o.registry->get_crops().front() : nullptr;
  controller->configure(&s.grid, _o.views.camera_rig, &s.farming, first);
  if (PointerGestures* gestures = _o.views.gestures) {
    // Copied once, so a later change of the camera's zoom_factor does not reach the gestures.
    if (_o.views.camera_rig) gestures->wheel_zoom_factor = _o.views.camera_rig->zoom_factor;
    // The HUD's hit test (set when it binds the gestures) tells the controller where the world is.
    controller->control_under_pointer = [gestures](const QPointF& point) {
      // hit_test is read at the time of the question, which is why this can be set up before the
      // HUD binds its gestures a few lines further down.
      return gestures->hit_test(point) != nullptr;
    };
    // The filter keeps working on this controller, so it must not outlive it; the destructor
    // resets it before anything else.
    _window_filter = std::make_unique<ControllerWindowFilter>(gestures->window(), *controller);
    controller->bind_gestures(gestures);
    if (_o.views.camera_rig) _o.views.camera_rig->bind_gestures(*gestures);
    if (_hud) _hud->bind_gestures(*gestures);
  }
}

void SceneWiring::wire_controller_results() {
  InteractionController* controller = _o.views.interaction;
  if (!controller) return;
  FarmView* soil = _o.views.farm_view;
  CropView* crops = _o.views.crop_view;
  ActionFeedback* fx = _o.views.feedback;
  IsometricCamera* rig = _o.views.camera_rig;
  FarmScenery* scenery = _o.views.scenery;
  // The handlers below copy hud and the view pointers by value. Each of them may be null, so every
  // use is tested.
  FarmHUD* hud = _hud;

  // The dialogs the controller opens, at the end of the frame: opened during the press, a dialog would
  // take the rest of that click on whatever button lands under the pointer.
  _links.emplace_back(controller->market_requested.connect([hud](const std::string& id) {
    if (!hud || !hud->market_panel) return;
    FarmMarketPanel* panel = hud->market_panel;
    // The id is captured by value: the signal only lends its string, which may be gone when the
    // deferred call runs.
    hud->driver().call_deferred(panel, [panel, id] { panel->open_instance(id); });
  }));
  _links.emplace_back(controller->barn_requested.connect([hud] {
    if (!hud || !hud->barn_panel) return;
    FarmShopPanel* panel = hud->barn_panel;
    hud->driver().call_deferred(panel, [panel] { panel->open_shop(); });
  }));

  // This handler and the next form a pair. The effects and the HUD treat what happens between them
  // as one action, so a start without its finish would leave the batch open. The camera's
  // navigation is cancelled so that the view does not keep moving during the action.
  _links.emplace_back(controller->area_action_started.connect([fx, rig, hud](Cell cell) {
    if (fx) fx->begin_batch(cell);
    if (hud) hud->begin_area_action();
    if (rig) rig->cancel_navigation();
  }));
  _links.emplace_back(controller->area_action_finished.connect([fx, hud](Cell) {
    if (fx) fx->end_batch();
    if (hud) hud->end_area_action();
  }));
  _links.emplace_back(controller->area_preview_changed.connect(
      [soil](Cell centre, const std::vector<Cell>& cells, const std::vector<int>& states) {
        if (soil) soil->show_area_preview(centre, cells, states);
      }));
  _links.emplace_back(controller->preview_changed.connect([soil](int state) {
    if (soil && soil->hover()) soil->hover()->set_preview(state);
  }));
  _links.emplace_back(controller->action_denied.connect([this, fx](Cell cell) {
    if (fx) fx->denied(cell);
    cue("denied");
  }));
  _links.emplace_back(controller->object_picked.connect([this] { cue("pickup"); }));
  _links.emplace_back(controller->object_placed.connect([this, scenery](const std::string& id) {
    if (scenery) scenery->bounce_object(id);
    cue("place");
  }));
  _links.emplace_back(
      controller->watering_finished.connect([this, fx, crops](FarmingSystem::WaterResult result, Cell cell) {
        // Only SUCCESS leads to effects, a swing and a sound. The HUD below is told of every
        // result, so it can also respond to a refused watering.
        if (result == FarmingSystem::WaterResult::SUCCESS) {
          if (fx) fx->watered(cell);
          if (crops) crops->watered(cell);
          swing();
          if (_o.audio) _o.audio->water_cell();
        }
        if (_hud) _hud->show_watering_result(result, cell);
      }));
  // The handler does not ask whether a cell was watered, so end_water() must also accept a stroke
  // in which water_cell() was never called, for example one where every cell was refused.
  _links.emplace_back(controller->stroke_ended.connect([this] {
    if (_o.audio) _o.audio->end_water();
  }));
  // Tilling, planting, harvesting and gathering pass on only their result here, because their
  // effects and sounds come from the rule signals in wire_rule_feedback(). Adding a cue here would
  // play it twice. Watering is different: no rule signal is connected for it, so its handler above
  // does both jobs.
  _links.emplace_back(
      controller->tilling_finished.connect([hud](FarmingSystem::TillResult result, Cell cell) {
        if (hud) hud->show_tilling_result(result, cell);
      }));
  _links.emplace_back(
      controller->planting_finished.connect([hud](FarmingSystem::PlantResult result, Cell cell) {
        if (hud) hud->show_planting_result(result, cell);
      }));
  _links.emplace_back(
      controller->harvesting_finished.connect([hud](FarmingSystem::HarvestResult result, Cell cell) {
        if (hud) hud->show_harvesting_result(result, cell);
      }));
  _links.emplace_back(
      controller->gathering_finished.connect([hud](GatheringSystem::Result result, Cell cell) {
        if (hud) hud->show_gathering_result(result, cell);
      }));
  _links.emplace_back(
      controller->tool_changed.connect([this, rig, scenery, hud](const InteractionController::ToolRef& tool) {
        if (rig) rig->cancel_navigation();
        if (scenery) scenery->highlight_objects({});
        // The sickle shows which crops are not ripe yet.
        if (_o.views.immature_outline)
          _o.views.immature_outline->set_highlight(tool && tool->action == "sickle");
        if (hud) hud->show_tool(tool);
      }));
  _links.emplace_back(controller->object_context_changed.connect([scenery](const std::string& id) {
    if (!scenery) return;
    // An empty id means that no object is in context and becomes an empty list, which takes the
    // highlight away. A list holding one empty string would instead name an object that does not
    // exist.
    scenery->highlight_objects(id.empty() ? std::vector<std::string>{} : std::vector<std::string>{id});
  }));
  _links.emplace_back(controller->placement_changed.connect([this, controller, hud](bool active) {
    if (!hud) return;
    // The object being moved decides whether storing is offered; the context object counts only
    // when nothing is being moved. If both are empty, can_store() answers false.
    const std::string& id =
        controller->moving_object().empty() ? controller->context_object() : controller->moving_object();
    hud->show_placement(active, can_store(id));
  }));
  _links.emplace_back(controller->offer_requested.connect([hud](const Ref<LandArea>& area) {
    if (hud) hud->open_offer(area);
  }));
  _links.emplace_back(controller->selection_changed.connect([hud, scenery](Cell cell) {
    if (hud) hud->show_selection(cell);
    if (scenery) scenery->highlight_objects({});
  }));
  _links.emplace_back(controller->notice.connect([hud](const std::string& message) {
    if (hud) hud->show_notice(message);
  }));
  _links.emplace_back(controller->cancelled.connect([hud, scenery] {
    if (hud) hud->close_offer();
    if (scenery) scenery->highlight_objects({});
  }));
  _links.emplace_back(controller->hover_changed.connect([soil](Cell cell) {
    if (soil) soil->show_hover(cell);
  }));
  _links.emplace_back(
      controller->inspection_changed.connect([hud, scenery](Cell cell, const std::string& landmark) {
        if (hud) hud->show_inspection(cell, landmark);
        if (scenery) scenery->show_inspection(cell, landmark);
      }));
}

void SceneWiring::on_giant_formed(Cell origin, const Ref<PlantDefinition>& definition) {
  if (_o.views.crop_view) {
    // The signal does not carry the quality, so it is asked of the farming rules by the giant's
    // origin cell.
    _o.views.crop_view->show_giant(origin, definition, _o.session->farming.giant_quality(origin), !quiet());
  }
  invalidate_inspection();
  if (_hud) _hud->refresh_crop();
  // The crop view, the inspection and the HUD have been updated by now, quiet or not. Only the
  // effect, the sound and the notice are left out, so the display still matches the rules.
  if (quiet()) return;
  if (_o.views.feedback) _o.views.feedback->giant(origin, definition);
  cue("giant");
  notice(trf(GIANT_NOTICE, definition ? tr(definition->display_name) : std::string()));
}

// Composes the notice from the lot's name, a sentence for its kind and an optional addition. A
// forest with 5 objects and an overgrowth of 2 gives the name, then ": 5 árvores.", a space and
// OVERGROWN_NOTICE. Only forest and rocky lots show the object count; the others ignore it.
std::string SceneWiring::lot_notice(const std::string& kind, int objects, int overgrowth) {
  std::string name;
  for (const auto& [key, value] : LandDiscovery::NAMES) {
    if (key == kind) name = tr(value);
  }
  // An unknown kind borrows the first name in the table and ends in the last branch below, so the
  // player still gets a complete sentence. This relies on NAMES having at least one entry.
  if (name.empty()) name = tr(LandDiscovery::NAMES.front().second);
  std::string text;
  if (kind == LandDiscovery::FOREST) {
    text = trf("%s: %d árvores.", name, objects);
  } else if (kind == LandDiscovery::ROCKY) {
    text = trf("%s: %d pedras.", name, objects);
  } else if (kind == LandDiscovery::FERTILE) {
    text = trf("%s: as colheitas daqui saem melhores.", name);
  } else if (kind == LandDiscovery::LAKE) {
    text = trf("%s: água no meio do lote.", name);
  } else if (kind == LandDiscovery::RUIN) {
    text = trf("%s: um mistério para depois.", name);
  } else {
    text = trf("%s: terra boa para plantar.", name);
  }
  if (overgrowth > 0) text += " " + tr(OVERGROWN_NOTICE);
  return text;
}

void SceneWiring::on_lot_revealed(const Ref<LandArea>& area, const std::string& kind, int objects,
                                  int overgrowth) {
  // A lot with 0 objects and 0 overgrowth has nothing to grow, so no timer is made. Otherwise the
  // sprouting waits until the ground has finished its reveal, while the notice below appears at
  // once. The handler holds its own reference to the area for that time.
  if (area && objects + overgrowth > 0 && _o.views.tweens) {
    auto timer = _o.views.tweens->create(Tween::Clock::Real);
    timer->wait(IslandGround::REVEAL_SECONDS);
    timer->call([this, area] { sprout_lot(area); });
  }
  notice(lot_notice(kind, objects, overgrowth));
}

void SceneWiring::sprout_lot(const Ref<LandArea>& area) {
  FarmScenery* scenery = _o.views.scenery;
  IslandObjects* objects = _o.session->grid.objects();
  if (!scenery || !objects) return;
  // Wild objects of the lot grow in once the terrain has revealed it, nearest corner first.
  std::vector<std::pair<int, std::string>> wild;
  for (const auto& [id, anchor] : objects->anchors()) {
    const Ref<PlaceableDefinition> definition = objects->definition(id);
    // Placed buildings and wild objects share this table, so the category and the anchor's cell
    // together pick out what belongs to this lot.
    if (!definition || definition->category != "wild" || !area->cells.contains(anchor)) continue;
    // An object the scenery does not show yet is refreshed first, so that sprout_objects() has
    // something to animate.
    if (!scenery->shows(id)) scenery->refresh_instance(id);
    // The sum x + z is the sort key: an anchor at (2, 3) gets 5 and sprouts before one at (4, 4)
    // with 8.
    wild.emplace_back(anchor.x + anchor.z, id);
  }
  // Anchors such as (1, 4) and (2, 3) share the key 5. The stable sort keeps them in the order of
  // the object table.
  std::stable_sort(wild.begin(), wild.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> ids;
  ids.reserve(wild.size());
  // The ids are moved out, which leaves the strings in wild unspecified; it must not be read after
  // this loop.
  for (auto& entry : wild) ids.push_back(std::move(entry.second));
  scenery->sprout_objects(ids);
}

// ---- buildings ----

void SceneWiring::refresh_objects() {
  if (_o.views.scenery) _o.views.scenery->show_market_stock(_o.session->market);
  invalidate_inspection();
}

void SceneWiring::wire_buildings() {
  BuildSystem& build = _o.session->buildings;
  FarmScenery* scenery = _o.views.scenery;
  _links.emplace_back(build.placed.connect([this, scenery](const std::string& id) {
    // The instance is refreshed before the rest, so that the market stock, the bounce and the
    // building effect apply to the object as it now stands.
    if (scenery) scenery->refresh_instance(id);
    refresh_objects();
    if (scenery) scenery->bounce_object(id);
    if (_o.views.feedback) _o.views.feedback->building_placed(id);
    cue("place");
    InteractionController* controller = _o.views.interaction;
    // Putting down the object the controller took from storage completes that task, so the tool is
    // cancelled. Without the test for an empty id, a placement with no id would match a controller
    // that holds nothing and cancel its tool.
    if (controller && !id.empty() && id == controller->stored_instance()) controller->cancel_tool();
  }));
  _links.emplace_back(build.removed.connect([this, scenery](const std::string& id) {
    if (scenery) scenery->refresh_instance(id);
    refresh_objects();
  }));
  _links.emplace_back(build.upgraded.connect([this, scenery](const std::string& id) {
    if (scenery) scenery->refresh_instance(id);
    refresh_objects();
    if (scenery) scenery->bounce_object(id);
    if (_o.views.feedback) _o.views.feedback->building_placed(id);
    cue("place");
  }));
  // The signal brings the anchor and the definition along, so the scenery need not look up an
  // object that has just been cleared.
  _links.emplace_back(build.cleared.connect(
      [scenery](const std::string& id, Cell anchor, const Ref<PlaceableDefinition>& definition) {
        if (scenery) scenery->drop(id, anchor, definition);
      }));
  _links.emplace_back(build.availability_changed.connect([this] { invalidate_inspection(); }));
}

// ---- the HUD's requests ----

bool SceneWiring::can_store(const std::string& id) const {
  const IslandObjects* objects = _o.session->grid.objects();
  // The tests run from left to right: is_placed() is reached only with an object table and a real
  // id. An object that is not placed cannot be stored, and a placed one only if its definition is
  // movable.
  if (!objects || id.empty() || !objects->is_placed(id)) return false;
  const Ref<PlaceableDefinition> definition = objects->definition(id);
  return definition && definition->movable;
}

void SceneWiring::wire_hud_requests() {
  FarmHUD* hud = _hud;
  if (!hud) return;
  InteractionController* controller = _o.views.interaction;
  IsometricCamera* rig = _o.views.camera_rig;
  PointerGestures* gestures = _o.views.gestures;
  _links.emplace_back(hud->store_object_requested.connect([controller] {
    if (controller) controller->store_moving_object();
  }));
  _links.emplace_back(hud->reset_camera_requested.connect([rig] {
    if (rig) rig->reset_view(true);
  }));
  _links.emplace_back(hud->rotate_camera_requested.connect([rig] {
    if (rig) rig->rotate_quarter();
  }));
  _links.emplace_back(hud->clear_selection_requested.connect([gestures, controller] {
    // The request takes one path only. With gestures it goes in as a secondary press; the
    // controller is called directly only when there are none, since doing both could cancel two
    // things at once.
    if (gestures) {
      gestures->request_secondary();
    } else if (controller) {
      controller->secondary();
    }
  }));
  _links.emplace_back(hud->tool_requested.connect([controller](const Ref<ToolDefinition>& tool) {
    if (controller) controller->set_tool(tool);
  }));
  _links.emplace_back(hud->item_selected.connect([controller](const Ref<ItemDefinition>& item) {
    if (controller) controller->select_item(item);
  }));
  _links.emplace_back(hud->pause_requested.connect([this] {
    if (_o.clock) _o.clock->toggle_paused();
  }));
  if (FarmShopPanel* shop = hud->shop_panel) {
    // The panel chooses the sound by sending the cue's key. The pointer from c_str() is valid only
    // during this call, so it must not be stored.
    _links.emplace_back(
        shop->purchase_feedback.connect([this](const std::string& key) { cue(key.c_str()); }));
  }
}

// ---- trade ----

void SceneWiring::wire_trade() {
  FarmSession& s = *_o.session;
  _links.emplace_back(s.orders.order_completed.connect([this](const Json& order) {
    cue("order");
    // An order without "reward_coins" is shown as a sale of 0. The typed default makes value()
    // return a 64-bit number, the same type that sold_coins delivers below.
    if (_hud) _hud->show_sale(order.value("reward_coins", std::int64_t{0}));
  }));
  _links.emplace_back(s.market.changed.connect([this, &s] {
    if (_o.views.scenery) _o.views.scenery->show_market_stock(s.market);
    request_rescue_check();
  }));
  _links.emplace_back(s.market.sold_coins.connect([this](std::int64_t amount) {
    if (_hud) _hud->show_sale(amount);
    cue("sale");
  }));
}

// ---- goals ----

void SceneWiring::wire_goals() {
  // To be called once: unlike wire(), this keeps no flag, and a second call would play the cue
  // twice for each objective.
  if (!_o.session) return;
  _links.emplace_back(_o.session->objectives.completed.connect(
      [this](const Ref<ObjectiveDefinition>&) { cue("objective"); }));
  wire_objective_pointer();
}

void SceneWiring::end_of_frame() {
  // Several triggers in one frame make as many checks; a grant of the first makes the others find the
  // player provided for.
  while (_rescue_checks > 0) {
    // The count goes down before the check runs. A grant can raise economy.changed, whose handler
    // asks for another check; that request is added to the count and handled by this same loop,
    // which ends when a check leads to no new one.
    --_rescue_checks;
    run_rescue_check();
  }
}

void SceneWiring::run_rescue_check() {
  // With the clock stopped the check is dropped and not kept for later; the running_changed
  // handler asks for a new one.
  if (!_o.session || !_o.clock || !_o.clock->is_running()) return;
  // The call makes the grant itself and returns its coins. A result of 0 means nothing was given,
  // and the player sees no notice.
  const std::int64_t coins = _o.session->rescue_tutorial();
  if (coins > 0) notice(trf(RESCUE_NOTICE, coins));
}

}  // namespace brotelia
