#pragma once
// Reads glTF 2.0 binary models (.glb) into model scenes, keeping node names, several primitives per mesh
// (one surface each), materials and named morph targets (`mesh.extras.targetNames`). The content is
// checked here, once, and a model that breaks a rule is refused with an English message naming the file
// and the part: every primitive is a triangle list with positions and a material; every index, accessor
// and morph target lies in range and every morph target has a name. Colours follow glTF (linear): the
// base colour factor and COLOR_0 are converted to the sRGB values our materials and meshes hold.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/model_scene.h"

namespace brotelia {

class GltfImporter {
 public:
  struct Result {
    std::shared_ptr<const ModelScene> scene;  // null when refused
    std::string error;                        // why, in English
    bool ok() const { return scene != nullptr; }
  };

  // Messages name the file as `display_name` (the path itself when empty).
  static Result load_file(const std::string& path, const std::string& display_name = {});
  static Result load_memory(const std::string& bytes, const std::string& source_name);

  // The rule for soil bed models: 2 units wide along x (so a scale of cell size / 2 fills one cell), and
  // every surface has at least two blend shapes, the first tapering the north end (towards -z) and the
  // second the south end. Empty when the model follows it, else the reason.
  static std::string check_bed(const ModelScene& scene);
};

}  // namespace brotelia
