#pragma once
// Every model the game loads, read and checked once per path and then shared. Paths are relative to the
// project (such as "assets/wild/weeds/weeds.glb") and resolved against the assets' parent folder.
#include <map>
#include <string>
#include <utility>

#include "engine/render/gltf_importer.h"

namespace brotelia {

class ModelLibrary {
 public:
  enum class Check { Standard, Bed };

  // `base` is the folder that holds "assets/"; by default the source tree's.
  explicit ModelLibrary(std::string base = default_base());
  static std::string default_base();

  // The model, or the reason it was refused; a refused model stays refused (the error is kept).
  const GltfImporter::Result& load(const std::string& path, Check check = Check::Standard);
  std::size_t size() const { return _models.size(); }

 private:
  std::string _base;
  std::map<std::pair<std::string, Check>, GltfImporter::Result> _models;
};

}  // namespace brotelia
