#pragma once
// The real disk with faults on demand: a chosen operation on a chosen file fails (or, for "write_short",
// writes half the text and reports success). Every call is logged as "<operation> <file>" so tests can
// see which files the store touched. Locked because the writer thread calls it too.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "features/save/disk_save_file_system.h"

namespace brotelia {

class FaultySaveFileSystem : public SaveFileSystem {
 public:
  // Operations: "exists", "size", "read", "write_open", "write", "write_short", "sync", "copy" (the
  // target), "rename" (the target), "link" (the target), "remove", "mkdir", "sync_folder".
  void fail(std::string operation, std::string file) {
    std::lock_guard lock(_mutex);
    _faults.push_back({std::move(operation), std::move(file)});
  }
  void clear() {
    std::lock_guard lock(_mutex);
    _faults.clear();
    _calls.clear();
  }
  std::vector<std::string> calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
  }
  bool touched(const std::string& file) const {
    std::lock_guard lock(_mutex);
    for (const std::string& call : _calls) {
      if (call.size() > file.size() && call.compare(call.size() - file.size(), file.size(), file) == 0 &&
          call[call.size() - file.size() - 1] == ' ') {
        return true;
      }
    }
    return false;
  }

  bool exists(const std::string& path) override {
    if (hit("exists", path)) return false;
    return _disk.exists(path);
  }
  std::optional<std::uint64_t> file_size(const std::string& path) override {
    if (hit("size", path)) return std::nullopt;
    return _disk.file_size(path);
  }
  std::optional<std::string> read_text(const std::string& path) override {
    if (hit("read", path)) return std::nullopt;
    return _disk.read_text(path);
  }
  FileWriteStatus write_text(const std::string& path, std::string_view text) override {
    if (hit("write_open", path)) return FileWriteStatus::OPEN_FAILED;
    if (hit("write", path)) return FileWriteStatus::WRITE_FAILED;
    if (hit("write_short", path)) return _disk.write_text(path, text.substr(0, text.size() / 2));
    return _disk.write_text(path, text);
  }
  bool sync_file(const std::string& path) override { return !hit("sync", path) && _disk.sync_file(path); }
  bool copy_file(const std::string& from, const std::string& to) override {
    return !hit("copy", to) && _disk.copy_file(from, to);
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    return !hit("rename", to) && _disk.rename_file(from, to);
  }
  bool link_file(const std::string& from, const std::string& to) override {
    return !hit("link", to) && _disk.link_file(from, to);
  }
  bool remove_file(const std::string& path) override {
    return !hit("remove", path) && _disk.remove_file(path);
  }
  bool make_folders(const std::string& path) override {
    return !hit("mkdir", path) && _disk.make_folders(path);
  }
  bool sync_folder(const std::string& path) override {
    return !hit("sync_folder", path) && _disk.sync_folder(path);
  }

 private:
  struct Fault {
    std::string operation;
    std::string file;
  };
  bool hit(const std::string& operation, const std::string& path) {
    std::lock_guard lock(_mutex);
    if (operation != "write_open" && operation != "write_short") _calls.push_back(operation + " " + path);
    for (const Fault& fault : _faults) {
      if (fault.operation == operation && fault.file == path) return true;
    }
    return false;
  }

  mutable std::mutex _mutex;
  DiskSaveFileSystem _disk;
  std::vector<Fault> _faults;
  std::vector<std::string> _calls;
};

}  // namespace brotelia
