/*
 * The public fields of these classes are both input and record: a test sets them before a call and
 * reads them afterwards, while the services work through the abstract interfaces. No time passes
 * by itself; the phone's milliseconds and the service clock's values change only when a test
 * assigns them. Files and preferences are plain maps, so two services given the same object see
 * each other's data.
 */
#pragma once
// Stand-ins for the platform around the services: preferences held in memory, a phone that records
// what it was asked, and system facts set by hand.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/platform/phone_hardware.h"
#include "features/platform/service_clock.h"
#include "features/platform/service_files.h"
#include "features/platform/service_preferences.h"
#include "features/platform/system_facts.h"

namespace brotelia::testing {

class FakeServicePreferences : public ServicePreferences {
 public:
  bool vibration = true;
  bool saver = false;
  std::map<std::string, int> graphics = {{"shadows", 2}, {"msaa", 2}, {"fps", 0}, {"vsync", 1}};
  std::map<std::pair<std::string, std::string>, std::string> texts;
  int stores = 0;

  bool vibration_enabled() const override { return vibration; }
  bool battery_saver() const override { return saver; }
  int graphics_value(std::string_view key) const override {
    auto it = graphics.find(std::string(key));
    // A missing key reads as 0, just like a stored 0. Using find keeps the lookup const, which
    // operator[] would not allow.
    return it == graphics.end() ? 0 : it->second;
  }
  std::optional<std::string> text(std::string_view section, std::string_view key) const override {
    auto it = texts.find({std::string(section), std::string(key)});
    // An absent entry answers nullopt, which keeps it apart from a stored empty text.
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  void store_text(std::string_view section, std::string_view key, const std::string& value) override {
    texts[{std::string(section), std::string(key)}] = value;
    ++stores;
  }
};

class RecordingPhone : public PhoneHardware {
 public:
  bool real_device = true;
  std::int64_t now = 1000;
  std::vector<int> vibrations;
  int landscape_locks = 0;
  std::vector<bool> back_quits;

  bool is_mobile_device() const override { return real_device; }
  void lock_landscape() override { ++landscape_locks; }
  void set_back_quits(bool quits) override { back_quits.push_back(quits); }
  // Durations are kept in call order and nothing is filtered here, so merging and dropping are
  // visible as the service did them.
  void vibrate(int duration_ms) override { vibrations.push_back(duration_ms); }
  std::int64_t now_msec() const override { return now; }
};

class FixedSystemFacts : public SystemFacts {
 public:
  std::string version = "1.2.3";
  std::string os = "Linux";
  // The trailing space here and the outer spaces of `gpu` give the trimming something to remove.
  std::string os_ver = "6.1 ";
  std::string gpu = " Mesa llvmpipe ";
  std::string render = "OpenGL 3.3";
  std::string lang = "pt_BR";
  std::map<std::string, std::string> env;

  std::string game_version() const override { return version; }
  std::string os_name() const override { return os; }
  std::string os_version() const override { return os_ver; }
  std::string gpu_name() const override { return gpu; }
  std::string renderer() const override { return render; }
  std::string locale() const override { return lang; }
  std::optional<std::string> environment(std::string_view name) const override {
    auto it = env.find(std::string(name));
    // An unset variable answers nullopt, unlike one that is set to an empty text.
    if (it == env.end()) return std::nullopt;
    return it->second;
  }
};

// Files held in memory; a path listed in `unwritable` refuses every write, and folders listed in
// `bad_folders` cannot be made.
class MemoryServiceFiles : public ServiceFiles {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::set<std::string> unwritable;
  std::set<std::string> bad_folders;
  int writes = 0;

  bool exists(const std::string& path) const override {
    // A folder exists only under the exact path given to make_folders; its parents are not added.
    // After "/data/perf", "/data" still does not exist.
    return files.count(path) > 0 || folders.count(path) > 0;
  }
  std::optional<std::uint64_t> file_size(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
  }
  std::optional<std::string> read_text(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write_text(const std::string& path, std::string_view text) override {
    // Counted before the refusal, so `writes` is the number of attempts and not of successes.
    ++writes;
    if (unwritable.count(path) > 0) return false;
    // Replaces earlier content. The parent folder is not looked up, so a test can tell from
    // `folders` alone whether a service made it.
    files[path] = std::string(text);
    return true;
  }
  bool append_text(const std::string& path, std::string_view text) override {
    ++writes;
    if (unwritable.count(path) > 0) return false;
    // operator[] creates an empty entry for a new path, so the first append also creates the file.
    files[path] += std::string(text);
    return true;
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    // The text must be copied before the erase, which invalidates the iterator. A file already
    // stored at the target is replaced.
    files[to] = it->second;
    files.erase(from);
    return true;
  }
  // erase returns the number of removed entries, so a missing file answers false.
  bool remove_file(const std::string& path) override { return files.erase(path) > 0; }
  bool make_folders(const std::string& path) override {
    if (bad_folders.count(path) > 0) return false;
    folders.insert(path);
    return true;
  }
};

class ManualServiceClock : public ServiceClock {
 public:
  // The three times are independent: changing one leaves the others alone, so a test that needs
  // them to agree must set each of them.
  std::int64_t unix = 1700000000;
  LocalDateTime local{2026, 3, 4, 5, 6, 7};
  std::int64_t usec = 1000000;
  std::int64_t unix_seconds() const override { return unix; }
  LocalDateTime local_now() const override { return local; }
  std::int64_t monotonic_usec() const override { return usec; }
};

}  // namespace brotelia::testing
