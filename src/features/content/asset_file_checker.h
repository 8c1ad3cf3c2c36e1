#pragma once
// The packaged asset check that reads the files: a reference must have the packaged form (see
// PackagedAssetChecker), name an existing file below the asset root, and that file must be a sound
// binary glTF model or PNG image. Start-up and the content tests use it to prove that every model and
// picture the records name is really there and loadable.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "features/content/asset_checker.h"

namespace brotelia {

class AssetFileChecker : public AssetChecker {
 public:
  // Models and pictures larger than this are refused unread: no packaged asset comes near it.
  static constexpr std::uintmax_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

  // root is the folder that holds "assets/".
  explicit AssetFileChecker(std::filesystem::path root) : _root(std::move(root)) {}

  bool can_instantiate_scene(std::string_view path) const override { return scene_error(path).empty(); }
  bool can_load_texture(std::string_view path) const override { return texture_error(path).empty(); }

  // Why the reference is refused, in English, or empty when it is sound.
  std::string scene_error(std::string_view path) const;
  std::string texture_error(std::string_view path) const;

  // The folder of the packaged assets in this build: the source tree's root.
  static std::filesystem::path default_root();

 private:
  std::string read(std::string_view path, std::string_view extension, std::string& bytes) const;
  std::filesystem::path _root;
};

}  // namespace brotelia
