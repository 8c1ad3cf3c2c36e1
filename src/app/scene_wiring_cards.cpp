// The goal cards' links to the world: the models that picture unlocked placeables, and the off-screen
// objective pointer, made once the objectives card is configured, under the HUD's layout root, with
// the world views it points into.
#include "app/scene_wiring.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/hud_offscreen_pointer.h"

namespace brotelia {

void SceneWiring::wire_objective_pointer() {
  if (_hud && _hud->progression_hud) _hud->progression_hud->set_models(_o.views.models);
  if (!_hud || !_hud->layout_root() || !_hud->objectives_panel || _hud->objective_pointer) return;
  auto* pointer = new HudOffscreenPointer(_hud->layout_root());
  _hud->objective_pointer = pointer;
  pointer->configure(*_hud, _o.views.scenery, _o.views.offers, _o.views.camera_rig);
}

}  // namespace brotelia
