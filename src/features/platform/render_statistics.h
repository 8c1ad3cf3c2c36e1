#pragma once
// The renderer's own counters of the last drawn frame. Until a 3D view exists every figure is 0.
#include <cstdint>

namespace brotelia {

class RenderStatistics {
 public:
  virtual ~RenderStatistics() = default;
  virtual double draw_calls() const = 0;
  virtual double primitives() const = 0;
  virtual double static_memory_bytes() const = 0;
  virtual double video_memory_bytes() const = 0;
};

}  // namespace brotelia
