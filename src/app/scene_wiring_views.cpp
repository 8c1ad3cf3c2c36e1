// The links of the production views: the processors' badges, smoke and sails, the order boards' cards,
// bell and celebrations, and the animals of the shelters; and the reduced-motion choice of every view.
#include "app/scene_wiring.h"
#include "core/json.h"
#include "features/animals/animal_system.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/inventory_system.h"
#include "features/orders/order_board.h"
#include "features/processing/processor_system.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {

void SceneWiring::wire_production_views() {
  ProcessorView* processors = _o.views.processor_view;
  OrderBoardView* boards = _o.views.order_board_view;
  AnimalView* animals = _o.views.animal_view;
  if (!processors && !boards && !animals) return;
  FarmSession& s = *_o.session;
  if (processors) {
    processors->sound = _o.audio;
    processors->clock = _o.clock;
  }
  if (boards) boards->clock = _o.clock;
  if (animals) {
    animals->sound = _o.audio;
    animals->clock = _o.clock;
  }

  // Anything that rebuilds a model: the scenery has rebuilt it by the time these run.
  auto refresh_all = [processors, boards, animals] {
    if (processors) processors->refresh();
    if (boards) boards->refresh();
    if (animals) animals->refresh();
  };
  if (IslandObjects* objects = s.grid.objects()) {
    _links.emplace_back(objects->moved.connect([refresh_all](const std::string&) { refresh_all(); }));
  }
  _links.emplace_back(s.buildings.placed.connect([refresh_all](const std::string&) { refresh_all(); }));
  _links.emplace_back(s.buildings.removed.connect([refresh_all](const std::string&) { refresh_all(); }));
  _links.emplace_back(s.buildings.upgraded.connect([refresh_all](const std::string&) { refresh_all(); }));
  _links.emplace_back(s.inventory.changed.connect([processors, boards] {
    if (processors) processors->refresh_status();
    if (boards) boards->refresh_cards();
  }));
  if (InteractionController* controller = _o.views.interaction) {
    _links.emplace_back(
        controller->inspection_changed.connect([processors, animals](Cell cell, const std::string& id) {
          if (processors) processors->show_inspection(cell, id);
          if (animals) animals->show_inspection(cell, id);
        }));
  }

  if (processors) {
    _links.emplace_back(s.processor.changed.connect([processors] { processors->refresh(); }));
    _links.emplace_back(s.processor.progressed.connect([processors] { processors->refresh_status(); }));
    _links.emplace_back(
        s.processor.completed.connect([this, processors](const std::string& id, const std::string& recipe) {
          // A catch-up completes batches silently: the badges still follow.
          if (quiet()) {
            processors->refresh();
          } else {
            processors->on_completed(id, recipe);
          }
        }));
  }
  if (boards) {
    _links.emplace_back(s.orders.changed.connect([boards] { boards->refresh_cards(); }));
    _links.emplace_back(
        s.orders.order_completed.connect([boards](const Json& order) { boards->on_completed(order); }));
    if (_o.clock) {
      _links.emplace_back(_o.clock->running_changed.connect([boards](bool) { boards->refresh_cards(); }));
    }
  }
  if (animals) {
    _links.emplace_back(s.animals.changed.connect([animals] { animals->refresh(); }));
    _links.emplace_back(s.animals.produced.connect(
        [this, animals](const std::string& id, const std::string& item, std::int64_t quantity) {
          if (!quiet()) animals->on_produced(id, item, quantity);
        }));
  }
  refresh_all();
}

void SceneWiring::wire_reduced_motion() {
  // The views keep a plain switch (their tests set it by hand); it follows the preference from the
  // first frame and on every change, so flipping it in the settings takes effect at the next motion.
  // An animation already running plays to its end.
  const WorldServices::Views v = _o.views;
  if (!v.scenery && !v.crop_view && !v.feedback && !v.camera_rig && !v.processor_view &&
      !v.order_board_view && !v.animal_view)
    return;  // the null world: nothing moves
  auto apply = [v] {
    const bool reduced = FarmPreferences::reduced_motion();
    if (v.scenery) v.scenery->reduced_motion = reduced;
    if (v.crop_view) v.crop_view->reduced_motion = reduced;
    if (v.feedback) v.feedback->reduced_motion = reduced;
    if (v.camera_rig) v.camera_rig->reduced_motion = reduced;
    if (v.processor_view) v.processor_view->reduced_motion = reduced;
    if (v.order_board_view) v.order_board_view->reduced_motion = reduced;
    if (v.animal_view) v.animal_view->reduced_motion = reduced;
  };
  apply();
  _links.emplace_back(FarmPreferences::events.changed.connect(apply));
}

}  // namespace brotelia
