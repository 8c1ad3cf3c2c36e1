// The links of building: the build catalogue starts placements, the placement label and the spend
// receipts follow the controller and the purchases, the object menu turns its requests into controller
// and building-rule calls, and the storage toast undoes a store.
#include <QVector3D>
#include <vector>

#include "app/hud_services.h"
#include "app/scene_wiring.h"
#include "core/text.h"
#include "engine/render/aabb.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/farm_scenery.h"
#include "features/save/farm_session.h"
#include "features/ui/hud/building_placement_hud.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_object_menu.h"
#include "features/ui/hud/farm_storage_toast.h"
#include "features/ui/panels/farm_build_panel.h"

namespace brotelia {

// Without a HUD or a session nothing is connected. The controller, the camera rig and the scenery
// may each be null, so they are tested where they are used. The handlers hold raw pointers and a
// reference to the session, which must therefore outlive the connections kept in _links.
void SceneWiring::wire_build() {
  FarmHUD* hud = _hud;
  if (!hud || !_o.session) return;
  FarmSession& s = *_o.session;
  InteractionController* controller = _o.views.interaction;
  IsometricCamera* rig = _o.views.camera_rig;
  FarmScenery* scenery = _o.views.scenery;

  if (FarmBuildPanel* panel = hud->build_panel) {
    panel->configure(s);
    _links.emplace_back(panel->selected.connect(
        [controller](const Ref<PlaceableDefinition>& definition, const std::string& storage_id) {
          if (controller) controller->begin_build(definition, storage_id);
        }));
    // The current tool is cancelled first, even when the request then ends early for want of a
    // definition or of island objects.
    _links.emplace_back(panel->highlight_requested.connect(
        [controller, rig, scenery, &s](const Ref<PlaceableDefinition>& definition) {
          if (controller) controller->cancel_tool();
          const IslandObjects* objects = s.grid.objects();
          if (!objects || !definition) return;
          std::vector<std::string> ids;
          for (const std::string& id : objects->placed_ids()) {
            if (objects->definition_id_of(id) == definition->id) ids.push_back(id);
          }
          // An empty list is passed on too, when no placed object has this definition.
          if (scenery) scenery->highlight_objects(ids);
          // The camera centres on the middle of the outlined objects.
          QVector3D sum;
          // Counts the objects that have bounds, not the ids found. One without bounds adds
          // nothing to the sum, and dividing by ids.size() would pull the focus towards the
          // origin. Centres at x = 2 and x = 6 plus a third object without bounds give 8 / 2 = 4.
          int counted = 0;
          for (const std::string& id : ids) {
            if (!scenery) break;
            const auto found = scenery->bounds().find(id);
            if (found == scenery->bounds().end()) continue;
            sum += found->second.center();
            ++counted;
          }
          // With nothing counted the camera stays where it is, which also avoids a division by
          // zero.
          if (rig && counted > 0) rig->focus_on(sum / float(counted));
        }));
  }

  // The label takes the controller by reference, so it is configured only when there is one; the
  // rig goes in as a pointer and may be null.
  if (BuildingPlacementHUD* placement = hud->placement_hud; placement && controller) {
    placement->configure(s, *controller, rig, hud->coins_label, hud->hotbar_dock);
    placement->set_gestures(_o.views.gestures);
  }

  if (FarmObjectMenu* menu = hud->object_menu) {
    menu->configure(s, rig, scenery);
    // These links pass between the menu and the controller in both directions. Upgrading goes
    // straight to the building rules, so it is connected even without a controller.
    if (controller) {
      _links.emplace_back(controller->object_context_changed.connect(
          [menu](const std::string& id) { menu->show_object(id); }));
      _links.emplace_back(
          menu->open_requested.connect([controller](const std::string& id) { controller->open_object(id); }));
      _links.emplace_back(
          menu->move_requested.connect([controller](const std::string& id) { controller->begin_move(id); }));
      _links.emplace_back(menu->store_requested.connect(
          [controller](const std::string& id) { controller->store_object(id); }));
      _links.emplace_back(
          menu->close_requested.connect([controller] { controller->clear_object_context(); }));
    }
    _links.emplace_back(
        menu->upgrade_requested.connect([&s](const std::string& id) { s.buildings.upgrade(id); }));
  }

  if (FarmStorageToast* toast = hud->storage_toast) {
    toast->configure(s);
    // The notice appears only when undo_remove reports success; otherwise the request ends without
    // a message.
    _links.emplace_back(toast->undo_requested.connect([this, &s] {
      if (s.buildings.undo_remove()) notice(tr("Objeto recolocado no lugar original."));
    }));
  }
}

}  // namespace brotelia
