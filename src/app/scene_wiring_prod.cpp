// The production dialogs: the processor, shelter and order board dialogs get the session and the
// clock, and open when the player opens their building in the world.
#include "app/scene_wiring.h"
#include "engine/frame_driver.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/building_placement_hud.h"
#include "features/ui/panels/farm_animal_panel.h"
#include "features/ui/panels/farm_build_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "features/ui/panels/farm_orders_panel.h"
#include "features/ui/panels/farm_processor_panel.h"

namespace brotelia {

void SceneWiring::wire_production_dialogs() {
  FarmHUD* hud = _hud;
  if (!hud) return;
  // Pictures drawn from models use the world's own library, so each model loads once.
  if (ModelLibrary* models = _o.views.models) {
    if (hud->shop_panel) hud->shop_panel->set_models(models);
    if (hud->build_panel) hud->build_panel->set_models(models);
    if (hud->placement_hud) hud->placement_hud->set_models(models);
  }
  if (!_o.clock) return;
  FarmSession& s = *_o.session;
  if (hud->processor_panel) hud->processor_panel->configure(s, *_o.clock);
  if (hud->animal_panel) hud->animal_panel->configure(s, *_o.clock);
  if (hud->orders_panel) {
    hud->orders_panel->configure(s, *_o.clock);
    // "?" asks for the orders and reputation tips again, for the tier the player is in now.
    FarmSession* session = &s;
    _links.emplace_back(hud->orders_panel->help_requested.connect(
        [session] { session->first_time_tips.reopen_orders(session->orders.reputation_tier()); }));
  }
  // The building whose dialog is open stands out in the world; delivery celebrations wait for the board's.
  if (FarmProcessorPanel* dialog = hud->processor_panel; dialog && _o.views.processor_view) {
    ProcessorView* view = _o.views.processor_view;
    _links.emplace_back(dialog->opened_changed.connect(
        [dialog, view](bool open) { view->show_open_instance(open ? dialog->instance_id() : std::string()); }));
  }
  if (FarmAnimalPanel* dialog = hud->animal_panel; dialog && _o.views.animal_view) {
    AnimalView* view = _o.views.animal_view;
    _links.emplace_back(dialog->opened_changed.connect(
        [dialog, view](bool open) { view->show_open_instance(open ? dialog->instance_id() : std::string()); }));
  }
  if (FarmOrdersPanel* dialog = hud->orders_panel; dialog && _o.views.order_board_view) {
    OrderBoardView* view = _o.views.order_board_view;
    view->panel = dialog;
    _links.emplace_back(dialog->opened_changed.connect([view](bool) { view->on_panel_visibility(); }));
  }
  InteractionController* controller = _o.views.interaction;
  if (!controller) return;
  // The world hears a press before the window hands it to the control under the pointer: a dialog
  // opened at once would lie under that same press and take it (a click on the order board would
  // deliver the order under the pointer). The dialogs open at the end of the frame instead.
  _links.emplace_back(controller->processor_requested.connect([hud](const std::string& id) {
    if (FarmProcessorPanel* dialog = hud->processor_panel)
      hud->driver().call_deferred(dialog, [dialog, id] { dialog->open_instance(id); });
  }));
  _links.emplace_back(controller->animal_requested.connect([hud](const std::string& id) {
    if (FarmAnimalPanel* dialog = hud->animal_panel)
      hud->driver().call_deferred(dialog, [dialog, id] { dialog->open_instance(id); });
  }));
  _links.emplace_back(controller->orders_requested.connect([hud] {
    if (FarmOrdersPanel* dialog = hud->orders_panel)
      hud->driver().call_deferred(dialog, [dialog] { dialog->open_orders(); });
  }));
}

}  // namespace brotelia
