/*
 * Turns a screen point into what lies under it by handing the point and the rig's current camera
 * to the controller's scenery, crop view or land markers. Each point query needs its target, the
 * rig and the rig's camera, plus finite coordinates; without them it returns the empty answer of
 * its type. Preview and hover calls take the same route through the controller and are dropped
 * while their target is null.
 */
#include "features/interaction/scene_picks.h"

#include <cmath>

#include "engine/render/camera.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/expansion_squares.h"
#include "features/rendering/farm_scenery.h"

namespace brotelia {

bool ScenePicks::has_scenery() const {
  return _controller.scenery != nullptr;
}

std::string ScenePicks::object_at(const QPointF& screen) const {
  const IsometricCamera* rig = _controller.rig();
  if (!_controller.scenery || !rig || !rig->camera()) return {};
  // A NaN or infinite coordinate describes no point on the screen, so it counts as a miss before
  // any ray is cast.
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return {};
  return _controller.scenery->object_at(*rig->camera(), screen);
}

std::string ScenePicks::inspect_at(const QPointF& screen) const {
  const IsometricCamera* rig = _controller.rig();
  if (!_controller.scenery || !rig || !rig->camera()) return {};
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return {};
  return _controller.scenery->inspect_at(*rig->camera(), screen);
}

// A miss needs a cell outside the grid, because {0, 0} is a real cell there.
Cell ScenePicks::crop_at(const QPointF& screen) const {
  const IsometricCamera* rig = _controller.rig();
  if (!_controller.crops || !rig || !rig->camera()) return FarmGrid::INVALID_CELL;
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return FarmGrid::INVALID_CELL;
  return _controller.crops->inspect_at(*rig->camera(), screen);
}

bool ScenePicks::has_offers() const {
  return _controller.offers != nullptr;
}

Ref<LandArea> ScenePicks::offer_at(const QPointF& screen) const {
  const IsometricCamera* rig = _controller.rig();
  if (!_controller.offers || !rig || !rig->camera()) return nullptr;
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return nullptr;
  return _controller.offers->at_pointer(*rig->camera(), screen);
}

// The area is passed on unchanged, null included.
void ScenePicks::set_offer_hover(const Ref<LandArea>& area) {
  if (_controller.offers) _controller.offers->set_hover(area);
}

// The scenery judges a moved object's ghost itself (free land, and red while the farm stands still).
void ScenePicks::preview(const std::string& id, Cell anchor, int turns, bool) {
  if (_controller.scenery) _controller.scenery->preview(id, anchor, turns);
}

void ScenePicks::preview_build(const Ref<PlaceableDefinition>& definition, Cell anchor, bool valid, int level,
                               int turns) {
  if (_controller.scenery) _controller.scenery->preview_build(definition, anchor, valid, level, turns);
}

std::vector<std::string> ScenePicks::highlighted_ids() const {
  // Returned by value, so the caller's list stays as it was when the scenery's own list changes
  // later.
  return _controller.scenery ? _controller.scenery->highlighted_ids : std::vector<std::string>{};
}

}  // namespace brotelia
