#pragma once

// What the save benchmarks measure the store against: a scratch folder and a plain write of the same
// bytes with nothing but the system calls a careful writer needs.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace brotelia::bench {

// A fresh folder under the system's temporary folder, removed with its files at the end.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    path = mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

// Writes the whole text and syncs it; false when any step fails.
inline bool plain_write_and_sync(const std::string& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool ok = done == text.size() && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// The same into `staged`, then renamed over `file`.
inline bool plain_write_sync_rename(const std::string& staged, const std::string& file,
                                    const std::string& text) {
  return plain_write_and_sync(staged, text) && std::rename(staged.c_str(), file.c_str()) == 0;
}

}  // namespace brotelia::bench
