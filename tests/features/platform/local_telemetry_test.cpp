/*
 * Checks a local event log: consent, line format, rotation, reading back and the report built from
 * it, together with the file layer on disk. Each accepted record appends one JSON line; if the log
 * is already past its limit, it first becomes the ".old" file. Reading takes the old generation
 * before the current one, and the report follows the lines in that order. Levels and times
 * therefore depend on the order in which events were recorded.
 */
#include "features/platform/local_telemetry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/text.h"
#include "features/platform/disk_service_files.h"
#include "features/platform/farm_build_info.h"
#include "platform_fakes.h"

namespace brotelia {
namespace {

using testing::FakeServicePreferences;
using testing::FixedSystemFacts;
using testing::ManualServiceClock;
using testing::MemoryServiceFiles;

class LocalTelemetryTest : public ::testing::Test {
 protected:
  MemoryServiceFiles files;
  ManualServiceClock clock;
  FakeServicePreferences preferences;
  LocalTelemetry telemetry{"/data", files, clock, preferences};
  double play = 0.0;
  const std::string log = "/data/telemetry/events.jsonl";

  void SetUp() override {
    FarmBuildInfo::install(std::make_shared<FixedSystemFacts>());
    // The callback reads the member at each call, so a test sets the play time by assigning
    // `play`.
    telemetry.play_seconds = [this] { return play; };
  }
  void TearDown() override {
    FarmBuildInfo::install(nullptr);
    set_translator({});
  }
  void consent() { telemetry.set_choice(true); }
  void line_at(double at, const std::string& event, const Json& data = Json::object()) {
    // The time must be set before recording, because record stamps the current play time on the
    // line.
    play = at;
    ASSERT_TRUE(telemetry.record(event, data));
  }
};

TEST_F(LocalTelemetryTest, NothingIsWrittenWithoutConsent) {
  EXPECT_EQ(telemetry.choice(), "");
  EXPECT_FALSE(telemetry.record("order"));
  // A stored text that is not a known answer counts as no answer, so recording is still refused.
  preferences.texts[{"privacy", "telemetry"}] = "yes";
  EXPECT_EQ(telemetry.choice(), "");
  EXPECT_FALSE(telemetry.record("order"));
  telemetry.set_choice(false);
  EXPECT_EQ(preferences.text("privacy", "telemetry"), "off");
  EXPECT_FALSE(telemetry.record("order"));
  EXPECT_TRUE(files.files.empty());
  EXPECT_TRUE(files.folders.empty());

  consent();
  // The forced flag overrides the stored choice both ways: false refuses in spite of consent, and
  // true, further down, records in spite of a refusal.
  telemetry.forced = false;
  EXPECT_FALSE(telemetry.record("order"));
  EXPECT_TRUE(files.files.empty());
  telemetry.set_choice(false);
  telemetry.forced = true;
  EXPECT_TRUE(telemetry.record("order"));
  // Forcing does not lift the need for an event name.
  EXPECT_FALSE(telemetry.record(""));
  EXPECT_EQ(telemetry.events().size(), 1u);
}

TEST_F(LocalTelemetryTest, LinesKeepTheirFixedMembersWithSortedKeys) {
  consent();
  play = 12.34;
  // The caller's "t", "event" and "play" lose against the fixed members, while "crop" is kept. The
  // play time is rounded to tenths: 12.34 becomes 12.3.
  ASSERT_TRUE(telemetry.record("giant", {{"t", 5}, {"event", "x"}, {"play", 1}, {"crop", "carrot"}}));
  EXPECT_EQ(files.files[log], "{\"crop\":\"carrot\",\"event\":\"giant\",\"play\":12.3,\"t\":1700000000}\n");
}

TEST_F(LocalTelemetryTest, ALogPastTheLimitMovesToThePreviousGeneration) {
  consent();
  files.files[log + ".old"] = "{\"event\":\"ancient\"}\n";
  files.files[log] = std::string(LocalTelemetry::MAX_BYTES, 'x');
  ASSERT_TRUE(telemetry.record("order"));
  EXPECT_EQ(files.files[log + ".old"], "{\"event\":\"ancient\"}\n");  // exactly the limit: not moved
  ASSERT_GT(files.files[log].size(), LocalTelemetry::MAX_BYTES);
  // The size is checked before appending. The first record found the log exactly at the limit and
  // pushed it past; this one moves the whole log over the "ancient" generation and starts a new
  // file.
  ASSERT_TRUE(telemetry.record("order"));
  EXPECT_EQ(files.files[log + ".old"].substr(0, 10), "xxxxxxxxxx");
  EXPECT_EQ(files.files[log].rfind("{\"event\":\"order\"", 0), 0u);
}

TEST_F(LocalTelemetryTest, EventsReadBothGenerationsAndSkipWhatDoesNotParse) {
  files.files[log + ".old"] = "{\"event\":\"a\"}\n\nnot json\n";
  // Leading spaces are accepted. The array parses but is not an object, and the last line is cut
  // off in the middle, so both are skipped.
  files.files[log] = "   {\"event\":\"b\"}\n[1,2]\n{\"event\":\"c\"}\n{\"event\":\"d\",\"pl";
  auto lines = telemetry.events();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "a");
  EXPECT_EQ(lines[1]["event"], "b");
  EXPECT_EQ(lines[2]["event"], "c");
}

TEST_F(LocalTelemetryTest, ReportFollowsTheRunningLevel) {
  consent();
  line_at(10, "session_start", {{"level", 1}, {"version", "1.0"}});
  line_at(100, "level", {{"level", 2}});
  // Reaching level 2 again does not replace its first time of 100 s.
  line_at(200, "level", {{"level", 2}});
  line_at(300, "level", {{"level", 3}});
  line_at(400, "order");
  line_at(500, "giant", {{"crop", "pumpkin"}});
  // The start at exactly 3600 s still shapes the first hour's result and raises the running level
  // from 3 to 5. It adds no level time by itself.
  line_at(3600, "session_start", {{"level", 5}});
  // Level 4 is below the running level of 5 and does not lower it, so 3700 s is stored under "5"
  // and no "4" appears.
  line_at(3700, "level", {{"level", 4}});
  line_at(3800, "tutorial_done");
  line_at(3900, "order");
  Json report = telemetry.report();
  EXPECT_EQ(report["sessions"], 2);
  EXPECT_DOUBLE_EQ(report["play_seconds"].get<double>(), 3900.0);
  EXPECT_DOUBLE_EQ(report["tutorial_done_at"].get<double>(), 3800.0);
  EXPECT_EQ(report["level_at"].dump(), "{\"2\":100.0,\"3\":300.0,\"5\":3700.0}");
  EXPECT_EQ(report["orders"], 2);
  EXPECT_EQ(report["giants"], 1);
  EXPECT_EQ(report["level_after_first_hour"], 5);
  EXPECT_EQ(report["events"], 10);
  EXPECT_EQ(report["game_version"], "1.2.3");
  // The report carries the build details, so short_line can take it directly. Times are split into
  // minutes and seconds: 3800 s is 63 min 20 s, while 300 s is 5 min with the zero seconds left
  // out.
  EXPECT_EQ(telemetry.report_text(report),
            "Relatório da Brotelia (só deste aparelho)\n" + FarmBuildInfo::short_line(report) +
                "\nSessões: 2\nTempo de jogo: 65 min\nTutorial concluído em: 63 min 20 s\n"
                "Nível ao fim da primeira hora: 5\nPedidos entregues: 2 · gigantes colhidos: 1\n"
                "Nível 2 em 1 min 40 s\nNível 3 em 5 min\nNível 5 em 61 min 40 s\n");
}

TEST_F(LocalTelemetryTest, AnEmptyLogReportsDefaultsAndExportsNullForTheTutorial) {
  Json report = telemetry.report();
  EXPECT_EQ(report["sessions"], 0);
  // Null keeps "not finished yet" apart from finishing at 0 s; the text says "ainda não" for it.
  EXPECT_TRUE(report["tutorial_done_at"].is_null());
  EXPECT_EQ(report["level_after_first_hour"], 1);
  EXPECT_NE(telemetry.report_text().find("Tutorial concluído em: ainda não\n"), std::string::npos);

  // The name holds the digits of the local time, 2026-03-04 05:06:07. The answer is the path of
  // the text file, and a JSON file with the same base name lies beside it.
  std::string path = telemetry.export_report();
  EXPECT_EQ(path, "/data/telemetry/relatorio-20260304050607.txt");
  const std::string& json = files.files["/data/telemetry/relatorio-20260304050607.json"];
  EXPECT_NE(json.find("\n  \"events\": 0,\n"), std::string::npos);
  EXPECT_NE(json.find("\"tutorial_done_at\": null"), std::string::npos);
  // Keys sorted: "events" comes before "game_version", which comes before "giants".
  EXPECT_LT(json.find("\"events\""), json.find("\"game_version\""));
  EXPECT_LT(json.find("\"game_version\""), json.find("\"giants\""));
  EXPECT_EQ(files.files[path], telemetry.report_text(report));
}

TEST_F(LocalTelemetryTest, AFailedExportAnswersEmpty) {
  files.unwritable.insert("/data/telemetry/relatorio-20260304050607.txt");
  EXPECT_EQ(telemetry.export_report(), "");
  // The JSON file is written even though the text file fails, but a path is returned only when
  // both writes succeed.
  EXPECT_EQ(files.files.count("/data/telemetry/relatorio-20260304050607.json"), 1u);
  // Assigning replaces the whole set, so now only the JSON file is refused. Its copy from the
  // first export still exists, so the answer depends on the write and not on the file being there.
  files.unwritable = {"/data/telemetry/relatorio-20260304050607.json"};
  EXPECT_EQ(telemetry.export_report(), "");
}

TEST_F(LocalTelemetryTest, SessionStartIsRecordedOncePerScene) {
  // Refused at composition while no consent is stored; the consent answer then records one line,
  // however many listeners pass the answer on.
  EXPECT_FALSE(telemetry.record_session_start(3, "1.0"));
  consent();
  // The refused call above did not use up the one session start, so this one is recorded and the
  // next is not.
  EXPECT_TRUE(telemetry.record_session_start(3));
  EXPECT_FALSE(telemetry.record_session_start(3));
  auto lines = telemetry.events();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_FALSE(lines[0].contains("version"));

  // The once-only mark belongs to the object, while the log lies in the shared files. A new object
  // therefore records again, and its report counts both sessions.
  LocalTelemetry next_scene("/data", files, clock, preferences);
  EXPECT_TRUE(next_scene.record_session_start(4, "1.0"));
  EXPECT_EQ(next_scene.report()["sessions"], 2);
}

TEST_F(LocalTelemetryTest, ClearDeletesBothGenerations) {
  files.files[log] = "{}\n";
  files.files[log + ".old"] = "{}\n";
  telemetry.clear();
  EXPECT_TRUE(files.files.empty());
  // Clearing again with no files left must also return normally.
  telemetry.clear();
}

TEST(DiskServiceFiles, AppendsRenamesOverAndMakesFolders) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time apart; removing the folder first
  // drops leftovers from a run that had the same id.
  fs::path root = fs::temp_directory_path() / ("brotelia_service_files_" + std::to_string(::getpid()));
  fs::remove_all(root);
  DiskServiceFiles disk;
  std::string folder = (root / "a" / "b").string();
  // Neither "a" nor "b" exists yet, so both levels have to be made by one call.
  ASSERT_TRUE(disk.make_folders(folder));
  std::string file = folder + "/log";
  EXPECT_FALSE(disk.exists(file));
  EXPECT_TRUE(disk.append_text(file, "one\n"));
  EXPECT_TRUE(disk.append_text(file, "two\n"));
  EXPECT_EQ(disk.read_text(file), "one\ntwo\n");
  EXPECT_EQ(disk.file_size(file), 8u);
  EXPECT_TRUE(disk.write_text(folder + "/other", "x"));
  // The target already holds "x" and must be replaced, as the log rotation needs when an old
  // generation exists.
  EXPECT_TRUE(disk.rename_file(file, folder + "/other"));
  EXPECT_EQ(disk.read_text(folder + "/other"), "one\ntwo\n");
  EXPECT_FALSE(disk.exists(file));
  // A folder has no file size: the answer is empty, not 0.
  EXPECT_FALSE(disk.file_size(folder).has_value());
  // Writing does not make missing folders, so make_folders has to come first.
  EXPECT_FALSE(disk.write_text(folder + "/missing/x", "x"));
  EXPECT_TRUE(disk.remove_file(folder + "/other"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace brotelia
