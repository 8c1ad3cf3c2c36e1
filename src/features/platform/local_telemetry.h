#pragma once
// The opt-in statistics log kept on this device for the player's own problem reports: one JSON object
// per line, summarised into a report the player can export or copy. Nothing is written until the
// player agreed, and nothing is ever sent anywhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace brotelia {

class ServiceClock;
class ServiceFiles;
class ServicePreferences;

class LocalTelemetry {
 public:
  static constexpr std::string_view SECTION = "privacy";
  static constexpr std::string_view KEY = "telemetry";
  static constexpr std::string_view FOLDER = "telemetry";
  static constexpr std::string_view FILE_NAME = "events.jsonl";
  static constexpr std::string_view OLD_SUFFIX = ".old";
  static constexpr std::uint64_t MAX_BYTES = 1000000;

  // The log lives in the folder "telemetry" of the per-user data folder. All must outlive the object.
  LocalTelemetry(const std::string& data_folder, ServiceFiles& files, const ServiceClock& clock,
                 ServicePreferences& preferences);

  const std::string& dir() const { return _dir; }
  const std::string& path() const { return _path; }
  std::string old_path() const { return _path + std::string(OLD_SUFFIX); }

  // "on" or "off", or "" while the player has not been asked.
  std::string choice() const;
  void set_choice(bool on);

  // Overrides the consent; outside the real game it is false.
  std::optional<bool> forced;
  // The current play time in seconds; 0 by default.
  std::function<double()> play_seconds;

  bool enabled() const;
  // Appends one line; false when nothing was written.
  bool record(std::string_view event, const Json& data = Json::object());
  // "session_start" with the level (and the version when given), at most once per main scene: the
  // composition asks for it, and so does the consent answer when the composition's was refused.
  bool record_session_start(std::int64_t level, const std::optional<std::string>& version = std::nullopt);

  // Every line of the previous generation, then of the current log, that reads as a JSON object.
  std::vector<Json> events() const;
  Json report() const;
  // An empty summary means `report`.
  std::string report_text(const Json& summary = Json::object()) const;
  // Writes the report as JSON and as text; the text file's path, or "" when a file could not be written.
  std::string export_report();
  void clear();

 private:
  ServiceFiles& _files;
  const ServiceClock& _clock;
  ServicePreferences& _preferences;
  std::string _dir;
  std::string _path;
  bool _session_started = false;
};

}  // namespace brotelia
