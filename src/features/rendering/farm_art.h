#pragma once
// Small shared routines over models.
#include "engine/render/aabb.h"

namespace brotelia {

class Node;

class FarmArt {
 public:
  FarmArt() = delete;
  // The union of the world boxes of every mesh below the model (the model itself excluded); an empty
  // box at the origin when there is none.
  static Aabb world_bounds(const Node& model);
};

}  // namespace brotelia
