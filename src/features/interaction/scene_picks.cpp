#include "features/interaction/scene_picks.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/ray_test.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/farm_scenery.h"

namespace brotelia {

bool ScenePicks::has_scenery() const {
  return _controller.scenery != nullptr;
}

std::string ScenePicks::object_at(const QPointF& screen) const {
  const FarmScenery* scenery = _controller.scenery;
  const IsometricCamera* rig = _controller.rig();
  const FarmGrid* grid = _controller.grid();
  if (!scenery || !rig || !rig->camera() || !grid || !grid->objects()) return {};
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return {};
  const Ray ray = rig->camera()->ray_through(screen);
  std::string best;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const auto& [id, box] : scenery->bounds()) {
    if (!grid->objects()->is_placed(id)) continue;
    if (auto hit = RayTest::box(ray, box); hit && hit->distance < best_distance) {
      best_distance = hit->distance;
      best = id;
    }
  }
  return best;
}

std::string ScenePicks::inspect_at(const QPointF& screen) const {
  return object_at(screen);
}

Cell ScenePicks::crop_at(const QPointF& screen) const {
  const IsometricCamera* rig = _controller.rig();
  if (!_controller.crops || !rig || !rig->camera()) return FarmGrid::INVALID_CELL;
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return FarmGrid::INVALID_CELL;
  return _controller.crops->inspect_at(*rig->camera(), screen);
}

// The land markers arrive with their own view; until then there are none to pick.
bool ScenePicks::has_offers() const {
  return false;
}
Ref<LandArea> ScenePicks::offer_at(const QPointF&) const {
  return nullptr;
}
void ScenePicks::set_offer_hover(const Ref<LandArea>&) {}

// The ghost arrives with the scenery's placement preview; until then nothing is drawn.
void ScenePicks::preview(const std::string&, Cell, int, bool) {}
void ScenePicks::preview_build(const Ref<PlaceableDefinition>&, Cell, bool, int, int) {}

std::vector<std::string> ScenePicks::highlighted_ids() const {
  return _controller.scenery ? _controller.scenery->highlighted_ids : std::vector<std::string>{};
}

}  // namespace brotelia
