/*
 * Keeps a log of game events on disk and turns it into a report. While enabled() allows it, record
 * appends one JSON line per event and moves an overgrown log aside. Both generations are read back
 * by events, oldest first, and report folds those lines into one summary. From that summary
 * report_text makes the readable text, and export_report writes it out as a JSON and a text file.
 * Nothing is cached between calls, so each report reads the disk again.
 */
#include "features/platform/local_telemetry.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/service_clock.h"
#include "features/platform/service_files.h"
#include "features/platform/service_preferences.h"
#include "features/time/game_clock.h"

namespace brotelia {
namespace {

// A missing or non-numeric play time reads as 0, which report counts as inside the first hour.
double play_of(const Json& line) {
  const Json* play = find_field(line, "play");
  if (play == nullptr) return 0.0;
  return as_number(*play).value_or(0.0);
}

// Falls back to 1, the level report starts from, so a line without a usable level never raises the
// running maximum. Fractions are cut off: 3.9 reads as 3.
std::int64_t level_of(const Json& line) {
  const Json* level = find_field(line, "level");
  if (level == nullptr) return 1;
  std::optional<double> number = as_number(*level);
  if (!number) return 1;
  return static_cast<std::int64_t>(*number);
}

std::int64_t count_of(const Json& summary, std::string_view key) {
  const Json* value = find_field(summary, key);
  if (value == nullptr) return 0;
  return static_cast<std::int64_t>(as_number(*value).value_or(0.0));
}

std::string duration_text(double seconds) {
  return GameClock::format_duration(static_cast<std::int64_t>(seconds));
}

}  // namespace

// The path is built from _dir, so _dir must stay declared before _path in the class. A data folder
// "/x" gives "/x/telemetry/events.jsonl".
LocalTelemetry::LocalTelemetry(const std::string& data_folder, ServiceFiles& files, const ServiceClock& clock,
                               ServicePreferences& preferences)
    : play_seconds([] { return 0.0; }),
      _files(files),
      _clock(clock),
      _preferences(preferences),
      _dir(data_folder + "/" + std::string(FOLDER)),
      _path(_dir + "/" + std::string(FILE_NAME)) {}

std::string LocalTelemetry::choice() const {
  std::string stored = _preferences.text(SECTION, KEY).value_or("");
  // Any other stored text counts as unanswered, which enabled treats like a refusal.
  return stored == "on" || stored == "off" ? stored : "";
}

void LocalTelemetry::set_choice(bool on) {
  _preferences.store_text(SECTION, KEY, on ? "on" : "off");
}

bool LocalTelemetry::enabled() const {
  // An override wins in both directions, so the stored choice is not even read while one is set.
  if (forced) return *forced;
  return choice() == "on";
}

bool LocalTelemetry::record(std::string_view event, const Json& data) {
  if (!enabled() || event.empty()) return false;
  _files.make_folders(_dir);
  if (_files.exists(_path)) {
    std::optional<std::uint64_t> size = _files.file_size(_path);
    // The size is checked before appending, so the log may pass the limit by one line and moves
    // aside on the next record. The rename replaces the previous old file, which keeps the history
    // to two generations.
    if (size && *size > MAX_BYTES) _files.rename_file(_path, old_path());
  }
  double play = play_seconds ? play_seconds() : 0.0;
  // JSON cannot express NaN or infinity, so such a play time is stored as 0.
  if (!std::isfinite(play)) play = 0.0;
  // A sorted map, so every line lists its keys in the same order.
  nlohmann::json line = nlohmann::json::object();
  line["t"] = _clock.unix_seconds();
  line["event"] = std::string(event);
  // Keeps one decimal: 12.34 becomes 123.4, rounds to 123 and is stored as 12.3.
  line["play"] = std::round(play * 10.0) / 10.0;
  if (data.is_object()) {
    for (const auto& [key, value] : data.items()) {
      // The three keys set above win over fields of the same name in the event's data. The value
      // goes through text to enter the sorted map's JSON type.
      if (!line.contains(key)) line[key] = nlohmann::json::parse(value.dump());
    }
  }
  return _files.append_text(_path, line.dump() + "\n");
}

bool LocalTelemetry::record_session_start(std::int64_t level, const std::optional<std::string>& version) {
  if (_session_started) return false;
  Json data = {{"level", level}};
  if (version) data["version"] = *version;
  // The flag follows the result of record, so a start refused for lack of consent can be tried
  // again, while a written one blocks later calls.
  _session_started = record("session_start", data);
  return _session_started;
}

std::vector<Json> LocalTelemetry::events() const {
  std::vector<Json> lines;
  // The old generation comes first so that lines stay in the order they were written; report
  // relies on this for its first-time entries.
  for (const std::string& file : {old_path(), _path}) {
    if (!_files.exists(file)) continue;
    std::optional<std::string> text = _files.read_text(file);
    if (!text) continue;
    std::size_t start = 0;
    // For the text "{}\n" the first pass takes "{}", the second finds an empty rest at position 3,
    // and start then becomes 4 and ends the loop. A last line without a newline is read too.
    while (start <= text->size()) {
      std::size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      std::string_view raw(text->data() + start, end - start);
      start = end + 1;
      std::string trimmed = trim(raw);
      if (trimmed.empty() || trimmed.front() != '{') continue;
      // With exceptions off, a damaged line such as a half-written one gives a discarded value,
      // which is not an object and is skipped.
      Json parsed = Json::parse(trimmed, nullptr, false);
      if (parsed.is_object()) lines.push_back(std::move(parsed));
    }
  }
  return lines;
}

Json LocalTelemetry::report() const {
  std::int64_t sessions = 0, orders = 0, giants = 0, count = 0;
  double play_max = 0.0;
  Json tutorial_done_at = nullptr;
  Json level_at = Json::object();
  std::int64_t running = 1;
  std::int64_t after_first_hour = 1;
  for (const Json& line : events()) {
    ++count;
    double play = play_of(line);
    play_max = std::max(play_max, play);
    std::string event = text_field(line, "event").value_or("");
    if (event == "session_start") {
      ++sessions;
      running = std::max(running, level_of(line));
    } else if (event == "tutorial_done") {
      // Only the first completion counts; null means the tutorial was never finished.
      if (tutorial_done_at.is_null()) tutorial_done_at = play;
    } else if (event == "level") {
      // The level never falls while reading, so a lower level logged later maps to a key that
      // already exists and changes nothing. Each level keeps the play time at which it was first
      // reached.
      running = std::max(running, level_of(line));
      std::string key = std::to_string(running);
      if (!level_at.contains(key)) level_at[key] = play;
    } else if (event == "order") {
      ++orders;
    } else if (event == "giant") {
      ++giants;
    }
    // Runs for every event, not just level changes. With level 4 logged at 1800 seconds and level
    // 5 at 4000, running ends at 5 but this stays at 4.
    if (play <= 3600.0) after_first_hour = std::max(after_first_hour, running);
  }
  Json summary = Json::object();
  summary["sessions"] = sessions;
  summary["play_seconds"] = play_max;
  summary["tutorial_done_at"] = tutorial_done_at;
  summary["level_at"] = level_at;
  summary["orders"] = orders;
  summary["giants"] = giants;
  summary["level_after_first_hour"] = after_first_hour;
  summary["events"] = count;
  Json details = FarmBuildInfo::details();
  // Build details are copied last, so they replace a summary field of the same name.
  for (const auto& [key, value] : details.items()) summary[key] = value;
  return summary;
}

std::string LocalTelemetry::report_text(const Json& summary) const {
  // When a fresh report is needed, the temporary lives as long as this reference.
  const Json& data = summary.is_object() && !summary.empty() ? summary : report();
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\n"; };
  line(tr("Relatório da Brotelia (só deste aparelho)"));
  line(FarmBuildInfo::short_line(data));
  line(trf("Sessões: %d", count_of(data, "sessions")));
  const Json* play = find_field(data, "play_seconds");
  line(trf("Tempo de jogo: %s", duration_text(play ? as_number(*play).value_or(0.0) : 0.0)));
  const Json* done = find_field(data, "tutorial_done_at");
  // A null completion time yields no number, which selects the "not yet" wording below.
  std::optional<double> done_at = done ? as_number(*done) : std::nullopt;
  line(trf("Tutorial concluído em: %s", done_at ? duration_text(*done_at) : tr("ainda não")));
  line(trf("Nível ao fim da primeira hora: %d", count_of(data, "level_after_first_hour")));
  line(trf("Pedidos entregues: %d · gigantes colhidos: %d", count_of(data, "orders"),
           count_of(data, "giants")));
  if (const Json* levels = find_field(data, "level_at"); levels != nullptr && levels->is_object()) {
    for (const auto& [level, at] : levels->items())
      line(trf("Nível %s em %s", level, duration_text(as_number(at).value_or(0.0))));
  }
  return text;
}

std::string LocalTelemetry::export_report() {
  Json summary = report();
  LocalDateTime now = _clock.local_now();
  // Six ints of up to 11 characters each plus the terminator need 67 bytes, so 80 is enough for
  // any values.
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  _files.make_folders(_dir);
  std::string base = _dir + "/relatorio-" + stamp;
  // Parsing into the sorted type orders keys as text in the file, so level "10" comes before level
  // "2".
  nlohmann::json sorted = nlohmann::json::parse(summary.dump());
  // The JSON file is written first; if the text file then fails, the JSON file stays although the
  // result is "".
  if (!_files.write_text(base + ".json", sorted.dump(2) + "\n")) return "";
  if (!_files.write_text(base + ".txt", report_text(summary))) return "";
  return base + ".txt";
}

// Removes both generations, since events would otherwise still read the old one. Exported reports
// are left in place.
void LocalTelemetry::clear() {
  if (_files.exists(_path)) _files.remove_file(_path);
  if (_files.exists(old_path())) _files.remove_file(old_path());
}

}  // namespace brotelia
