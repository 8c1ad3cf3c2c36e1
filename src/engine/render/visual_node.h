#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/node.h"

namespace brotelia {

// What every drawn node shares: render layers, shadow casting, a culling margin and a material that
// overrides every surface's own.
class VisualNode : public Node {
 public:
  using Node::Node;

  // Bit 0 is the world; bits 15 to 19 mark meshes for the screen-space outlines. A camera draws a
  // node when their masks share a bit.
  std::uint32_t layers = 1;
  bool cast_shadows = true;
  // Extra room around the bounds before the node counts as off-screen (swaying plants).
  float extra_cull_margin = 0.0f;
  std::shared_ptr<Material> material_override;
  // Turned every frame to face the camera (its local +z towards the eye, +y up the screen), keeping
  // its world position and scale: marks that must read the same from every side.
  bool face_camera = false;

  void set_layer_bit(std::uint32_t bit_mask, bool on) {
    layers = on ? (layers | bit_mask) : (layers & ~bit_mask);
  }
};

}  // namespace brotelia
