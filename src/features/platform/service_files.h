#pragma once
// The file operations the local statistics log and the performance reports need, on absolute paths.
// Every failure is an answer, never an exception.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brotelia {

class ServiceFiles {
 public:
  virtual ~ServiceFiles() = default;
  virtual bool exists(const std::string& path) const = 0;
  // None when the file cannot be opened.
  virtual std::optional<std::uint64_t> file_size(const std::string& path) const = 0;
  virtual std::optional<std::string> read_text(const std::string& path) const = 0;
  // Replaces the file's contents; false when it cannot be opened or written.
  virtual bool write_text(const std::string& path, std::string_view text) = 0;
  // Appends, creating the file when missing.
  virtual bool append_text(const std::string& path, std::string_view text) = 0;
  // Replaces an existing target.
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  virtual bool remove_file(const std::string& path) = 0;
  // Creates the folder with all missing parents; true when it exists afterwards.
  virtual bool make_folders(const std::string& path) = 0;
};

}  // namespace brotelia
