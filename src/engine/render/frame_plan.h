#pragma once
// One frame as the back end receives it: culled, sorted lists of draws per pass and the camera and
// light matrices. Built on the CPU by `FramePlanner`, so the recording fake and the GL back end draw
// exactly the same frame.
#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QSize>
#include <QVector3D>
#include <memory>
#include <vector>

#include "engine/render/frame_stats.h"

namespace brotelia {

class Billboard;
class InstancedBatch;
class Material;
class Mesh;
class MeshNode;
class VisualNode;

struct DrawItem {
  enum class Kind { Mesh, Batch, Billboard };
  Kind kind = Kind::Mesh;
  const VisualNode* node = nullptr;
  const Mesh* mesh = nullptr;  // Mesh and Batch
  int surface = 0;
  const Material* material = nullptr;
  const MeshNode* mesh_node = nullptr;  // Mesh: for blend shape weights
  InstancedBatch* batch = nullptr;      // Batch: the back end takes its dirty range
  int instances = 1;
  bool far_stand_in = false;  // Batch: the light stand-in drawn from afar (its pixels are few)
  QMatrix4x4 world;
  float depth = 0.0f;  // distance in front of the camera, for sorting
  // Billboard: the quad's centre, size (world units) and tint.
  const Billboard* billboard = nullptr;
  std::shared_ptr<const QImage> image;
  QVector3D center;
  float width = 0.0f;
  float height = 0.0f;
  QColor modulate;
  int priority = 0;
};

struct OutlinePass {
  QColor color;
  float width = 2.0f;
  std::vector<DrawItem> items;
};

struct FramePlan {
  QSize viewport;
  QColor background;
  QMatrix4x4 view;
  QMatrix4x4 projection;
  QVector3D camera_right;
  QVector3D camera_up;
  QVector3D camera_forward;

  QVector3D sun_direction;  // normalised, the way light travels
  QVector3D sun_radiance;   // linear colour times energy
  QVector3D ambient;        // linear
  bool shadows = false;
  QMatrix4x4 light_view_projection;  // world to the shadow map's clip space
  int shadow_map_size = 1024;
  float shadow_softness = 1.5f;
  float shadow_bias = 0.0015f;        // light-space depth units (0..1) of the map's window
  float shadow_normal_offset = 0.0f;  // world units along the surface normal, towards the sun
  float shadow_strength = 0.7f;

  std::vector<DrawItem> shadow_casters;
  std::vector<DrawItem> opaque;       // grouped by shader, then material, then mesh
  std::vector<DrawItem> transparent;  // by priority, then far to near (depth-tested billboards too)
  std::vector<OutlinePass> outlines;
  std::vector<DrawItem> overlay;  // no depth test: by priority, then far to near

  // What drawing this plan costs; the GL back end reports the same numbers from its own counting.
  FrameStats stats;
};

}  // namespace brotelia
