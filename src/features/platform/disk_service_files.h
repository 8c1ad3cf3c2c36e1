/*
 * Declares the disk-backed implementation of the file interface that the platform services write
 * through. It holds no state, so each call stands alone and works on the path it is given, with
 * failure told by the return value.
 */
#pragma once
// The service file operations on the real disk.
#include "features/platform/service_files.h"

namespace brotelia {

class DiskServiceFiles : public ServiceFiles {
 public:
  bool exists(const std::string& path) const override;
  std::optional<std::uint64_t> file_size(const std::string& path) const override;
  std::optional<std::string> read_text(const std::string& path) const override;
  bool write_text(const std::string& path, std::string_view text) override;
  bool append_text(const std::string& path, std::string_view text) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& path) override;
  bool make_folders(const std::string& path) override;
};

}  // namespace brotelia
