#pragma once
// Whether a record's reference to a packaged model or image can be used. Records only hold the
// reference text; the client build answers with the real loader, the headless core by the reference's
// form, and tests with a fake that refuses on demand.
#include <string_view>

namespace brotelia {

class AssetChecker {
 public:
  virtual ~AssetChecker() = default;
  // True when the path names a loadable 3D scene whose root is a 3D object.
  virtual bool can_instantiate_scene(std::string_view path) const = 0;
  // True when the path names a loadable image.
  virtual bool can_load_texture(std::string_view path) const = 0;
};

// Checks only the form: a relative path below "assets/" with ".glb" for scenes and ".png" for images,
// no empty, "." or ".." segments and no backslashes.
class PackagedAssetChecker : public AssetChecker {
 public:
  bool can_instantiate_scene(std::string_view path) const override;
  bool can_load_texture(std::string_view path) const override;
  static bool is_packaged_path(std::string_view path, std::string_view extension);
};

// The checker that record validity uses when none is passed: a PackagedAssetChecker.
const AssetChecker& default_asset_checker();

}  // namespace brotelia
