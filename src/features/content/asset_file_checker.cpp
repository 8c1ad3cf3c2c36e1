/*
 * Turns a reference into an error text in stages: form, existence, size, reading, then the model
 * or picture check, stopping at the first that fails. An empty string means success at each stage,
 * so the yes-or-no checks only test for emptiness.
 */
#include "features/content/asset_file_checker.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "features/content/glb_file.h"
#include "features/content/png_file.h"

namespace brotelia {

std::string AssetFileChecker::read(std::string_view path, std::string_view extension,
                                   std::string& bytes) const {
  // Testing the form before the join keeps ".." segments out of the path that reaches the file
  // system.
  if (!PackagedAssetChecker::is_packaged_path(path, extension))
    return "not a packaged " + std::string(extension) + " path";
  const std::filesystem::path file = _root / std::filesystem::path(std::string(path));
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return "no such file";
  // The error_code overload reports failure through error instead of throwing, so error is tested
  // before size is trusted. Exactly MAX_FILE_BYTES still passes.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > MAX_FILE_BYTES) return "cannot be read or is too large";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be opened";
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "cannot be read";
  return {};
}

std::string AssetFileChecker::scene_error(std::string_view path) const {
  std::string bytes;
  std::string error = read(path, ".glb", bytes);
  if (error.empty()) error = GlbFile::check(bytes);
  return error.empty() ? error : "\"" + std::string(path) + "\": " + error;
}

std::string AssetFileChecker::texture_error(std::string_view path) const {
  std::string bytes;
  std::string error = read(path, ".png", bytes);
  if (error.empty()) error = PngFile::check(bytes);
  return error.empty() ? error : "\"" + std::string(path) + "\": " + error;
}

std::filesystem::path AssetFileChecker::default_root() {
  return std::filesystem::path(BROTELIA_ASSET_ROOT);
}

}  // namespace brotelia
