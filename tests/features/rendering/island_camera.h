#pragma once
// The game's camera over a test farm's island for the GL pictures: held to the island's bounds, without
// camera tweens so every frame is the same, in front of the game's sky.
#include <QColor>
#include <QSize>

#include "features/camera/isometric_camera.h"
#include "world_fixture.h"

namespace brotelia::world_test {

inline IsometricCamera& add_island_camera(Farm& farm, QSize viewport) {
  auto& rig = farm.scene.root().add<IsometricCamera>();
  rig.camera()->set_viewport(viewport);
  rig.configure(farm.grid().get_world_bounds(), farm.tweens);
  rig.reduced_motion = true;
  farm.scene.camera = rig.camera();
  farm.scene.background = QColor(0x9c, 0xd3, 0xe8);
  return rig;
}

}  // namespace brotelia::world_test
