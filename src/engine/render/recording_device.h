#pragma once
// The GPU's stand-in for tests: draws nothing, records what the GL back end would upload and draw for
// each plan (per draw: node name, shader, material, instance count, pass), so views are tested with no
// GL context. It takes dirty instance ranges the way the real back end does.
#include <QColor>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_device.h"

namespace brotelia {

class RecordingDevice : public RenderDevice {
 public:
  enum class Pass { Shadow, Opaque, Transparent, Outline, Overlay };

  struct Draw {
    Pass pass;
    std::string node;  // the drawn node's name
    bool billboard = false;
    bool batched = false;
    ShaderKind shader = ShaderKind::Standard;
    const Material* material = nullptr;
    int instances = 1;
    std::int64_t triangles = 0;
    bool far_stand_in = false;
    // Outline mask draws: bit k set when the draw marks the frame's k-th outline overlay (a surface
    // marked for several overlays is drawn once, as the GL back end does).
    std::uint32_t overlays = 0;
  };
  struct InstanceUpload {
    std::string batch;
    int begin = 0;
    int end = 0;
    bool reallocated = false;
  };

  void render(const FramePlan& plan) override;
  FrameStats last_stats() const override { return _stats; }

  // The last frame's draws and uploads; `frames` counts every render.
  const std::vector<Draw>& draws() const { return _draws; }
  const std::vector<InstanceUpload>& instance_uploads() const { return _instance_uploads; }
  int mesh_uploads() const { return _mesh_uploads; }        // meshes seen for the first time, last frame
  int texture_uploads() const { return _texture_uploads; }  // pictures seen for the first time, last frame
  int frames() const { return _frames; }
  const FramePlan& last_plan() const { return _plan; }

  // Draws of the last frame in a pass, optionally only of one node name.
  std::vector<Draw> draws_in(Pass pass) const;
  const Draw* find(Pass pass, const std::string& node) const;

 private:
  std::vector<Draw> _draws;
  std::vector<InstanceUpload> _instance_uploads;
  std::set<std::uint64_t> _known_meshes;
  std::set<qint64> _known_images;
  int _mesh_uploads = 0;
  int _texture_uploads = 0;
  int _frames = 0;
  FrameStats _stats;
  FramePlan _plan;
};

}  // namespace brotelia
