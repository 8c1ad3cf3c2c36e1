#pragma once
// The file operations the save store relies on, each reporting failure. The store calls them from the
// main loop and from its writer thread, but never from both at the same time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brotelia {

enum class FileWriteStatus { OK, OPEN_FAILED, WRITE_FAILED };

class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;

  virtual bool exists(const std::string& path) = 0;
  // Size in bytes; nullopt when the file cannot be opened.
  virtual std::optional<std::uint64_t> file_size(const std::string& path) = 0;
  virtual std::optional<std::string> read_text(const std::string& path) = 0;
  // Opens the file (replacing it), writes the text, flushes and closes it, reporting the first error.
  virtual FileWriteStatus write_text(const std::string& path, std::string_view text) = 0;
  // Forces the file's contents to the disk, so a crash cannot leave it empty or partial.
  virtual bool sync_file(const std::string& path) = 0;
  // Copy and rename replace an existing target.
  virtual bool copy_file(const std::string& from, const std::string& to) = 0;
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  // Gives `from`'s data a second name `to` without copying it (a hard link); false where the file
  // system has none, or when `to` exists. Both names then share one file: neither may be written in
  // place afterwards. None by default, so callers fall back to a copy.
  virtual bool link_file(const std::string& from, const std::string& to) {
    (void)from;
    (void)to;
    return false;
  }
  virtual bool remove_file(const std::string& path) = 0;
  // Creates the folder with all missing parents; true when it exists afterwards.
  virtual bool make_folders(const std::string& path) = 0;
  // Forces the folder's entries (a rename into it) to the disk.
  virtual bool sync_folder(const std::string& path) = 0;
};

}  // namespace brotelia
