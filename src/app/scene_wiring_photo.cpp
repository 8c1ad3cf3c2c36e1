// Photo mode: made over the HUD's window once the HUD, the camera and the controller exist.
#include "app/hud_services.h"
#include "app/scene_wiring.h"
#include "features/camera/isometric_camera.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/processor_view.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/photo_mode.h"

namespace brotelia {

void SceneWiring::wire_photo() {
  FarmHUD* hud = _hud;
  if (!hud || !hud->host() || !_o.clock || !_o.views.camera_rig || !_o.views.interaction) return;
  auto* photo = new PhotoMode(hud->host(), hud->driver(), hud->tweens());
  _photo = photo;
  photo->capture = _o.capture;
  photo->configure(*hud, *_o.views.camera_rig, *_o.clock, *_o.views.interaction);
  // The production badges leave the picture while photo mode is on.
  ProcessorView* processors = _o.views.processor_view;
  AnimalView* animals = _o.views.animal_view;
  auto badges = [processors, animals](bool active) {
    if (processors) processors->set_photo_active(active);
    if (animals) animals->set_photo_active(active);
  };
  _links.emplace_back(photo->entered.connect([badges] { badges(true); }));
  _links.emplace_back(photo->exited.connect([badges] { badges(false); }));
}

PhotoMode* SceneWiring::photo_mode() const {
  return static_cast<PhotoMode*>(_photo.data());
}

}  // namespace brotelia
