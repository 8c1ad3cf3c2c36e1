/*
 * Judges a reference by its text alone, without touching the disk: both checks hand their
 * extension to one path test that walks the segments, and one shared checker serves as the
 * default.
 */
#include "features/content/asset_checker.h"

namespace brotelia {

namespace {
constexpr std::string_view ASSET_ROOT = "assets/";
}

bool PackagedAssetChecker::is_packaged_path(std::string_view path, std::string_view extension) {
  if (path.size() <= ASSET_ROOT.size() + extension.size()) return false;
  if (!path.starts_with(ASSET_ROOT) || !path.ends_with(extension)) return false;
  if (path.find('\\') != std::string_view::npos) return false;
  std::string_view rest = path.substr(ASSET_ROOT.size());
  while (true) {
    std::size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // The last segment must be longer than the extension: "assets/a/.glb" passes the length test
    // at the top but is refused here, while "assets/a/b.glb" is accepted.
    if (slash == std::string_view::npos) return segment.size() > extension.size();
    rest = rest.substr(slash + 1);
  }
}

bool PackagedAssetChecker::can_instantiate_scene(std::string_view path) const {
  return is_packaged_path(path, ".glb");
}

bool PackagedAssetChecker::can_load_texture(std::string_view path) const {
  return is_packaged_path(path, ".png");
}

const AssetChecker& default_asset_checker() {
  static const PackagedAssetChecker checker;
  return checker;
}

}  // namespace brotelia
