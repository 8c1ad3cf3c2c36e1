#pragma once
// A small stand-in codec for the fixture run's folder walk and report, and a fresh temporary folder per
// test with a fixture folder and an output folder inside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/json.h"
#include "core/stable_hash.h"
#include "features/save/export_fixture_regression.h"
#include "features/save/save_file_form.h"

namespace brotelia {

// Accepts saves of schema 1 to 22 with a "layout" text and optional non-negative "coins"; "migrates" by
// moving the island's cells 6 along each axis below schema 22, as the real chain does.
class FakeFixtureCodec : public ExportFixtureRegression::Codec {
 public:
  SaveCheck check(const Json& data) override {
    if (!data.is_object()) return SaveCheck::invalid("Formato de salvamento inválido.");
    std::optional<std::int64_t> schema = integer_field(data, "schema_version", 0, 2147483647);
    if (!schema) return SaveCheck::invalid("Metadados de versão inválidos.");
    if (*schema < 1 || *schema > 22) return SaveCheck::incompatible("Versão de salvamento incompatível.");
    if (!data.contains("layout") || !data["layout"].is_string())
      return SaveCheck::incompatible("Layout da fazenda incompatível.");
    if (const Json* coins = find_field(data, "coins");
        coins != nullptr && !is_integer_in(*coins, 0, 2147483647))
      return SaveCheck::invalid("Moedas inválidas.");
    return SaveCheck::valid();
  }
  std::unique_ptr<SaveValidator> worker_copy() const override {
    return std::make_unique<FakeFixtureCodec>(*this);
  }

  std::optional<Json> load_and_capture(const Json& data) override {
    if (!validate(data).empty() || refuse_migration) return std::nullopt;
    Json capture = deep_copy(data);
    if (*as_integer(data["schema_version"]) < 22) {
      for (const char* list : {"crops", "objects"}) {
        if (!capture.contains(list)) continue;
        for (Json& entry : capture[list]) {
          if (entry["x"] == -1 && entry["z"] == -1) continue;
          entry["x"] = entry["x"].get<std::int64_t>() + 6;
          entry["z"] = entry["z"].get<std::int64_t>() + 6;
        }
      }
    }
    capture["schema_version"] = capture_schema;
    capture["layout"] = "island22";
    capture["saved_at_unix"] = ++clock;
    capture["game_version"] = written_version;
    if (drift_on_reload && captures++ % 2 == 1) capture["coins"] = 999;
    return capture;
  }
  std::string game_version() override { return "dev"; }
  std::int64_t current_version() override { return 22; }
  ExportFixtureRegression::HistoricalIsland historical_island() override {
    ExportFixtureRegression::HistoricalIsland island;
    island.shift_x = 6;
    island.shift_z = 6;
    island.cell_lists = {"crops", "objects"};
    island.area_ids = {"start", "north", "east"};
    return island;
  }

  bool refuse_migration = false;
  bool drift_on_reload = false;
  std::int64_t capture_schema = 22;
  std::string written_version = "dev";
  std::int64_t clock = 1700000000;
  int captures = 0;
};

class FixtureRunTest : public ::testing::Test {
 protected:
  FixtureRunTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root = std::filesystem::temp_directory_path() /
           ("brotelia_fixtures_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    source = root / "saves";
    output = root / "out";
    std::filesystem::create_directories(source);
  }
  ~FixtureRunTest() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void put(const std::string& name, const std::string& text) const {
    std::ofstream(source / name, std::ios::binary) << text;
  }
  void put_save(const std::string& name, const Json& data) const { put(name, SaveFileForm::encode(data)); }

  Json run() { return ExportFixtureRegression::run(codec, source.string(), output.string()); }

  // Every file below the folder with the size and hash of its bytes, so a run that writes anything
  // there shows (without printing megabytes when it does).
  static std::map<std::string, std::string> tree(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      std::string summary = "<folder>";
      if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        summary = std::to_string(bytes.size()) + " bytes, " + std::to_string(stable_hash({bytes}));
      }
      files[entry.path().lexically_relative(folder).string()] = summary;
    }
    return files;
  }

  // A result of the report by file name; fails the test when absent.
  static Json result_for(const Json& report, const std::string& file) {
    for (const Json& result : report["results"]) {
      if (result["file"] == file) return result;
    }
    ADD_FAILURE() << "no result for " << file;
    return Json::object();
  }

  std::filesystem::path root;
  std::filesystem::path source;
  std::filesystem::path output;
  FakeFixtureCodec codec;
};

}  // namespace brotelia
