#pragma once
// THE SEAM between what views build and the GPU. Views only build scene objects (nodes, meshes,
// materials, batches, billboards, labels, cameras, outline overlays); `FramePlanner` turns a scene into
// a `FramePlan` on the CPU; a `RenderDevice` draws the plan. Tests of views use `RecordingDevice` (no
// GL); the game uses `GlDevice`.
#include "engine/render/frame_plan.h"
#include "engine/render/frame_stats.h"

namespace brotelia {

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Uploads what is new or changed (meshes, dirty instance ranges, pictures) and draws the plan.
  virtual void render(const FramePlan& plan) = 0;
  virtual FrameStats last_stats() const = 0;
};

}  // namespace brotelia
