#pragma once
// A world to draw: its node tree, the camera, the sun and ambient light, the background and the
// outline overlays. The main view has one; each off-screen render (thumbnails, photos) may have its own.
#include <QColor>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/node.h"
#include "engine/render/outline_overlay.h"
#include "engine/render/sun_light.h"

namespace brotelia {

class Scene {
 public:
  Scene();

  Node& root() const { return *_root; }
  const std::shared_ptr<Node>& root_ptr() const { return _root; }

  // The camera drawn through; none draws nothing. It is usually a node of this scene's tree.
  Camera* camera = nullptr;
  SunLight sun;
  QColor ambient_color{196, 214, 235};  // sRGB sky light
  float ambient_energy = 0.4f;
  QColor background{135, 190, 215, 255};  // alpha 0 gives a transparent off-screen picture

  OutlineOverlay& add_outline(std::uint32_t layer_mask, QColor color);
  const std::vector<std::shared_ptr<OutlineOverlay>>& outlines() const { return _outlines; }

 private:
  std::shared_ptr<Node> _root;
  std::vector<std::shared_ptr<OutlineOverlay>> _outlines;
};

}  // namespace brotelia
