#pragma once
#include <cstdint>

namespace brotelia {

// What one frame cost: draw calls of every pass and the triangles they sent.
struct FrameStats {
  int draw_calls = 0;           // all passes
  int shadow_draw_calls = 0;    // of which in the shadow map
  std::int64_t primitives = 0;  // triangles, instances counted
  int instances = 0;            // batch instances drawn in the main pass
  int state_changes = 0;        // shader program switches
};

}  // namespace brotelia
