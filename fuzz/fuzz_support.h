#pragma once
// What the fuzz targets share: the packaged configuration loaded once, a codec over it, a file layer
// held in memory, and a check that stops the run with a message when a promise of the save layer breaks.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "../bench/packaged_config.h"
#include "features/save/farm_save_codec.h"
#include "features/save/save_file_system.h"

namespace brotelia::fuzz {

inline const packaged::PackagedConfig& config() {
  const packaged::PackagedConfig& c = packaged::PackagedConfig::get();
  if (!c.ok()) {
    std::fprintf(stderr, "packaged configuration did not load: %s\n", c.error.c_str());
    std::abort();
  }
  return c;
}

// A failed promise is a finding: libFuzzer keeps the input that caused it.
inline void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

// Files in memory: the store's protocol without the disk, so every run starts from the same state.
class MemoryFiles : public SaveFileSystem {
 public:
  std::map<std::string, std::string> files;

  bool exists(const std::string& path) override { return files.count(path) > 0; }
  std::optional<std::uint64_t> file_size(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
  }
  std::optional<std::string> read_text(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  FileWriteStatus write_text(const std::string& path, std::string_view text) override {
    files[path] = std::string(text);
    return FileWriteStatus::OK;
  }
  bool sync_file(const std::string& path) override { return exists(path); }
  bool copy_file(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    files[to] = it->second;
    return true;
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    std::string text = std::move(it->second);
    files.erase(it);
    files[to] = std::move(text);
    return true;
  }
  bool remove_file(const std::string& path) override { return files.erase(path) > 0; }
  bool make_folders(const std::string&) override { return true; }
  bool sync_folder(const std::string&) override { return true; }
};

}  // namespace brotelia::fuzz
