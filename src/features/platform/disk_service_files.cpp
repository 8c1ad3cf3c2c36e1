/*
 * Carries out file operations with the standard library and reports failure through return values.
 * The filesystem calls use their error_code overloads, so a disk error does not throw. Whole-file
 * writing and appending share one helper and differ in the open mode.
 */
#include "features/platform/disk_service_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace brotelia {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps newlines untranslated. Flushing before the stream is tested lets an error in
// the buffered bytes show up in the result.
bool write_with(const std::string& path, std::string_view text, std::ios::openmode mode) {
  std::ofstream out(path, mode | std::ios::binary);
  if (!out.is_open()) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

bool DiskServiceFiles::exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::uint64_t> DiskServiceFiles::file_size(const std::string& path) const {
  std::error_code ec;
  // A folder or a missing path has no size here and gives nullopt.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

std::optional<std::string> DiskServiceFiles::read_text(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file yields an empty string; nullopt means that opening or reading failed.
  if (in.bad()) return std::nullopt;
  return text;
}

bool DiskServiceFiles::write_text(const std::string& path, std::string_view text) {
  return write_with(path, text, std::ios::out | std::ios::trunc);
}

bool DiskServiceFiles::append_text(const std::string& path, std::string_view text) {
  return write_with(path, text, std::ios::out | std::ios::app);
}

bool DiskServiceFiles::rename_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool DiskServiceFiles::remove_file(const std::string& path) {
  std::error_code ec;
  // Removing a path that does not exist returns false.
  return fs::remove(path, ec) && !ec;
}

bool DiskServiceFiles::make_folders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for folders that already exist, so the result is whether the
  // folder is there afterwards.
  return fs::is_directory(path, ec);
}

}  // namespace brotelia
