/*
 * Carries out the save file operations with POSIX calls and std::filesystem, and reports file
 * errors as false, an empty optional or a status. Writing, syncing and renaming are separate
 * calls: write_text leaves its data in the system's cache, so a caller who needs it to survive a
 * power loss follows with sync_file, and with sync_folder once a name has changed.
 */
#include "features/save/disk_save_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace brotelia {
namespace {

namespace fs = std::filesystem;

// Opens, fsyncs and closes; fsync on any descriptor of the file flushes the file itself.
bool sync_path(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  // The descriptor is closed even after a failed fsync, and either failure spoils the answer.
  bool ok = rc == 0;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

std::shared_ptr<SaveFileSystem> DiskSaveFileSystem::shared() {
  // Built on the first call and then shared by each caller.
  static const std::shared_ptr<SaveFileSystem> disk = std::make_shared<DiskSaveFileSystem>();
  return disk;
}

bool DiskSaveFileSystem::exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::uint64_t> DiskSaveFileSystem::file_size(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Asking the open descriptor makes type and size describe the same file. A folder yields no
  // size.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!ok) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> DiskSaveFileSystem::read_text(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal only interrupts the read, so it is tried again; another error drops the text
    // gathered so far.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

FileWriteStatus DiskSaveFileSystem::write_text(const std::string& path, std::string_view text) {
  // O_TRUNC empties an existing file here, so after WRITE_FAILED the former contents are gone.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FileWriteStatus::OPEN_FAILED;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    // One write may take just part of the text, so the loop goes on from the first byte not yet
    // written.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // Unbuffered writes need no flush; close still reports delayed errors (a full disk on some systems).
  if (::close(fd) != 0) ok = false;
  return ok ? FileWriteStatus::OK : FileWriteStatus::WRITE_FAILED;
}

bool DiskSaveFileSystem::sync_file(const std::string& path) {
  return sync_path(path, O_RDONLY);
}

bool DiskSaveFileSystem::copy_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool DiskSaveFileSystem::rename_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool DiskSaveFileSystem::link_file(const std::string& from, const std::string& to) {
  // Unlike a rename, link refuses a target name that already exists.
  return ::link(from.c_str(), to.c_str()) == 0;
}

bool DiskSaveFileSystem::remove_file(const std::string& path) {
  std::error_code ec;
  // Removing a missing file answers false, though it sets no error.
  return fs::remove(path, ec) && !ec;
}

bool DiskSaveFileSystem::make_folders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the folder itself is
  // asked.
  return fs::is_directory(path, ec);
}

bool DiskSaveFileSystem::sync_folder(const std::string& path) {
  return sync_path(path, O_RDONLY | O_DIRECTORY);
}

}  // namespace brotelia
