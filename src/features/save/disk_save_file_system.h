#pragma once
// The save file operations on the real disk. Holds no state, so one object can serve every store.
#include <memory>

#include "features/save/save_file_system.h"

namespace brotelia {

class DiskSaveFileSystem : public SaveFileSystem {
 public:
  static std::shared_ptr<SaveFileSystem> shared();

  bool exists(const std::string& path) override;
  std::optional<std::uint64_t> file_size(const std::string& path) override;
  std::optional<std::string> read_text(const std::string& path) override;
  FileWriteStatus write_text(const std::string& path, std::string_view text) override;
  bool sync_file(const std::string& path) override;
  bool copy_file(const std::string& from, const std::string& to) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool link_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& path) override;
  bool make_folders(const std::string& path) override;
  bool sync_folder(const std::string& path) override;
};

}  // namespace brotelia
