// The save fixtures of every older schema: each is a save the game of its time could have written, and
// each input of schema 16 or lower has the frozen state it must migrate to beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "features/save/farm_save_codec.h"
#include "features/save/farm_session.h"
#include "features/save/migrations/island_migrations.h"
#include "packaged_lands.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;

// The static local is built on the first call and the same path is handed out afterwards, so the
// reference stays valid for the whole run. BROTELIA_FIXTURES_DIR has to be defined by the build.
const fs::path& fixture_dir() {
  static const fs::path dir = fs::path(BROTELIA_FIXTURES_DIR) / "saves";
  return dir;
}

// The size test must come first: for a text shorter than the tail the subtraction would wrap
// around and compare would throw std::out_of_range.
bool ends_with(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Keyed by file name, so an input finds its expectation by name and the tests run in name order.
std::map<std::string, Json> read_fixtures() {
  std::map<std::string, Json> out;
  for (const auto& entry : fs::directory_iterator(fixture_dir())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Parsing runs without exceptions: a damaged file becomes a discarded value, which the
    // is_object check of the schema test reports under its file name.
    out[entry.path().filename().string()] = Json::parse(in, nullptr, false);
  }
  return out;
}

std::unique_ptr<FarmSaveCodec> running_codec() {
  const auto& p = PackagedLands::get();
  return std::make_unique<FarmSaveCodec>(p.grid, p.registry, p.shop, p.land, p.progression);
}

TEST(SaveFixturesTest, EverySchemaHasAFixtureAndEveryOldInputItsExpectation) {
  const auto fixtures = read_fixtures();
  std::set<std::int64_t> schemas;
  for (const auto& [name, data] : fixtures) {
    ASSERT_TRUE(data.is_object()) << name;
    const auto schema = as_integer(data.value("schema_version", Json()));
    ASSERT_TRUE(schema) << name;
    schemas.insert(*schema);
    if (*schema <= 21) {
      EXPECT_TRUE(data.contains("layout")) << name;
    }
    if (ends_with(name, "-input.json") && *schema <= 16) {
      // "-input.json" has 11 characters, so "a-input.json" (12) keeps "a" and looks for
      // "a-expected.json".
      const std::string expected = name.substr(0, name.size() - 11) + "-expected.json";
      EXPECT_TRUE(fixtures.count(expected)) << name << " has no " << expected;
    }
  }
  for (std::int64_t schema = 1; schema <= 21; ++schema) EXPECT_TRUE(schemas.count(schema)) << schema;
}

TEST(SaveFixturesTest, EveryFixtureIsAValidSaveOfItsSchema) {
  auto codec = running_codec();
  for (const auto& [name, data] : read_fixtures()) {
    EXPECT_EQ(codec->validate(data), "") << name;
    EXPECT_TRUE(codec->warnings.empty())
        << name << ": " << (codec->warnings.empty() ? "" : codec->warnings[0]);
  }
}

// The recapture of a migrated save in the shape of the expectation's schema: the island moved back by
// SHIFT before schema 22, and the keys that the expectation fixes for itself taken from it.
Json project(const Json& recapture, const Json& expectation) {
  // Works on a copy, since the caller has checked the recapture at the running schema and this
  // shape is only for comparing.
  Json out = recapture;
  const std::int64_t schema = as_integer(expectation["schema_version"]).value_or(0);
  if (schema <= 21) {
    for (std::string_view list : IslandMigrations::CELL_LISTS) {
      if (!out.contains(list)) continue;
      for (Json& entry : out[std::string(list)]) {
        // An object at (-1, -1) is not treated as standing on a cell, so the pair stays as it is;
        // moving it would turn it into other coordinates.
        if (list == "objects" && entry["x"] == -1 && entry["z"] == -1) continue;
        entry["x"] = entry["x"].get<int>() - IslandMigrations::SHIFT.x;
        entry["z"] = entry["z"].get<int>() - IslandMigrations::SHIFT.z;
      }
    }
    // Rebuilt in the area order of the version 21 land, not in the order of the recapture; an id
    // that this land does not have drops out.
    Json kept = Json::array();
    for (const auto& area : PackagedLands::get().v21_land->areas) {
      for (const Json& id : out["unlocked_areas"]) {
        if (id == area->id) kept.push_back(id);
      }
    }
    out["unlocked_areas"] = kept;
    // Taken over whole, so up to schema 21 the layout never decides the comparison.
    out["layout"] = expectation["layout"];
  }
  out["schema_version"] = schema;
  for (const char* key : {"saved_at_unix", "game_version"}) {
    if (expectation.contains(key)) out[key] = expectation[key];
  }
  if (expectation.contains("orders"))
    out["orders"]["refresh_seconds"] = expectation["orders"]["refresh_seconds"];
  // The achievements are compared as one value, so a single extra statistic would make the whole
  // key differ; for these two schemas it is taken out first.
  if ((schema == 18 || schema == 19) && out.contains("achievements"))
    out["achievements"]["statistics"].erase("giant_harvested");
  return out;
}

TEST(SaveFixturesTest, EveryFixtureMigratesToItsFrozenState) {
  auto codec = running_codec();
  const auto fixtures = read_fixtures();
  for (const auto& [name, data] : fixtures) {
    std::unique_ptr<FarmSession> session = codec->create_session(data);
    ASSERT_NE(session, nullptr) << name;
    // The session's own saved clock goes back in, so elapsed time, pause and speed come out as
    // they were loaded and can be compared too.
    const Json recapture = codec->capture(*session, session->saved_clock.elapsed_seconds,
                                          session->saved_clock.manually_paused, session->saved_clock.speed);
    EXPECT_EQ(recapture["schema_version"], FarmSaveCodec::VERSION) << name;
    EXPECT_EQ(codec->validate(recapture), "") << name;
    std::string expectation_name = name;
    // Other files, the expected ones and inputs from schema 17 up, are their own expectation: they
    // must come through migration and recapture with the same content.
    if (ends_with(name, "-input.json") && as_integer(data["schema_version"]).value_or(0) <= 16)
      expectation_name = name.substr(0, name.size() - 11) + "-expected.json";
    const Json& expectation = fixtures.at(expectation_name);
    const Json projected = project(recapture, expectation);
    // Walks the keys of the expectation only, so top-level keys that later schemas added do not
    // count. A key missing from the projection reads as null and fails against any other value.
    for (const auto& [key, value] : expectation.items()) {
      EXPECT_EQ(canonical_text(projected.value(key, Json())), canonical_text(value))
          << name << " against " << expectation_name << ", key " << key;
    }
  }
}

}  // namespace
}  // namespace brotelia
