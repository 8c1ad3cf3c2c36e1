#pragma once
// Stand-ins for the platform around the services: preferences held in memory, a phone that records
// what it was asked, and system facts set by hand.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/platform/phone_hardware.h"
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
    return it == graphics.end() ? 0 : it->second;
  }
  std::optional<std::string> text(std::string_view section, std::string_view key) const override {
    auto it = texts.find({std::string(section), std::string(key)});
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
  void vibrate(int duration_ms) override { vibrations.push_back(duration_ms); }
  std::int64_t now_msec() const override { return now; }
};

class FixedSystemFacts : public SystemFacts {
 public:
  std::string version = "1.2.3";
  std::string os = "Linux";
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
    if (it == env.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace brotelia::testing
