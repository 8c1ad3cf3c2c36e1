/*
 * Replays a FramePlan as Draw records, pass by pass: shadow, opaque, transparent, outline,
 * overlay. Inside `render`, `record` writes one Draw per item after `take` has counted what that
 * item would upload. Draws and upload counts start afresh every frame, while the known mesh ids
 * and image keys last as long as the device, so a mesh from an earlier frame is not counted again.
 */
#include "engine/render/recording_device.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/render/instanced_batch.h"
#include "engine/render/mesh.h"
#include "engine/render/visual_node.h"

namespace brotelia {

void RecordingDevice::render(const FramePlan& plan) {
  ++_frames;
  _draws.clear();
  _instance_uploads.clear();
  _mesh_uploads = 0;
  _texture_uploads = 0;
  auto take = [&](const DrawItem& d) {
    if (d.mesh && _known_meshes.insert(d.mesh->id()).second) ++_mesh_uploads;
    if (d.image && _known_images.insert(d.image->cacheKey()).second) ++_texture_uploads;
    if (d.batch) {
      if (auto range = d.batch->take_dirty()) {
        _instance_uploads.push_back({d.batch->name(), range->begin, range->end, range->reallocated});
      }
    }
  };
  auto record = [&](Pass pass, const std::vector<DrawItem>& items) {
    for (const auto& d : items) {
      take(d);
      Draw draw;
      draw.pass = pass;
      draw.node = d.node ? d.node->name() : std::string();
      draw.billboard = d.kind == DrawItem::Kind::Billboard;
      draw.batched = d.kind == DrawItem::Kind::Batch;
      draw.material = d.material;
      draw.shader = d.material ? d.material->shader() : ShaderKind::Standard;
      draw.instances = d.instances;
      draw.far_stand_in = d.far_stand_in;
      // A billboard is a quad and its mesh is not read here; any other kind must have one. The
      // count is widened to 64 bits before multiplying: 12 triangles in 100 instances give 1200.
      draw.triangles =
          draw.billboard
              ? 2
              : static_cast<std::int64_t>(d.mesh->surface(d.surface).triangle_count()) * d.instances;
      _draws.push_back(draw);
    }
  };
  // Instance data is uploaded before the first pass that uses it, as on the GPU.
  record(Pass::Shadow, plan.shadow_casters);
  record(Pass::Opaque, plan.opaque);
  record(Pass::Transparent, plan.transparent);
  // The GL back end draws the overlays eight at a time into one mask, each marked surface once.
  for (std::size_t first = 0; first < plan.outlines.size(); first += 8) {
    // The map is fresh for each group of eight, so a surface marked by overlays 0 and 9 is
    // recorded twice, once per mask.
    std::map<std::tuple<const void*, const void*, int>, std::size_t> drawn;
    for (std::size_t k = first; k < std::min(first + 8, plan.outlines.size()); ++k) {
      for (const auto& d : plan.outlines[k].items) {
        // Stores the index the next draw will get, since `record` appends exactly one. An index
        // stays good when the vector reallocates, where a pointer would not.
        auto [it, fresh] = drawn.emplace(
            std::make_tuple(static_cast<const void*>(d.node), static_cast<const void*>(d.mesh), d.surface),
            _draws.size());
        if (fresh) record(Pass::Outline, {d});
        // A surface marked by overlays 0 and 2 ends with 1 | 4 = 5. The field has 32 bits, so
        // later overlays set none.
        if (k < 32) _draws[it->second].overlays |= 1u << k;
      }
    }
  }
  record(Pass::Overlay, plan.overlay);
  _stats = plan.stats;
  _plan = plan;
}

std::vector<RecordingDevice::Draw> RecordingDevice::draws_in(Pass pass) const {
  std::vector<Draw> out;
  for (const auto& d : _draws) {
    if (d.pass == pass) out.push_back(d);
  }
  return out;
}

// Returns the first match in draw order; the pointer goes stale at the next `render`.
const RecordingDevice::Draw* RecordingDevice::find(Pass pass, const std::string& node) const {
  for (const auto& d : _draws) {
    if (d.pass == pass && d.node == node) return &d;
  }
  return nullptr;
}

}  // namespace brotelia
