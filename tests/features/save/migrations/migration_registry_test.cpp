#include "features/save/migration_registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace brotelia {
namespace {

// A step that records the data it saw and moves one version up.
MigrationRegistry::Step bump(std::int64_t to, std::vector<Json>* seen = nullptr) {
  return [to, seen](Json& data) {
    if (seen) seen->push_back(data);
    data["trail"].push_back(to);
    data["schema_version"] = to;
    return data;
  };
}

TEST(MigrationRegistryTest, RunsEveryStepInOrderOnACopy) {
  MigrationRegistry chain;
  for (std::int64_t v = 1; v <= 3; ++v) chain.register_step(v, bump(v + 1));
  const Json source = {{"schema_version", 1.0}, {"coins", 5}};
  Json migrated = chain.migrate(source, 4);
  EXPECT_EQ(migrated["schema_version"], 4);
  EXPECT_EQ(migrated["trail"], Json::array({2, 3, 4}));
  EXPECT_EQ(migrated["coins"], 5);
  EXPECT_FALSE(source.contains("trail"));
}

TEST(MigrationRegistryTest, StartsAtTheSourceVersion) {
  MigrationRegistry chain;
  for (std::int64_t v = 1; v <= 3; ++v) chain.register_step(v, bump(v + 1));
  EXPECT_EQ(chain.migrate(Json{{"schema_version", 3}}, 4)["trail"], Json::array({4}));
}

TEST(MigrationRegistryTest, SourceAtTargetComesBackAsAnEqualCopy) {
  MigrationRegistry chain;
  const Json source = {{"schema_version", 22}, {"crops", Json::array({{{"x", 1}}})}};
  Json migrated = chain.migrate(source, 22);
  EXPECT_EQ(migrated, source);
  migrated["crops"][0]["x"] = 9;
  EXPECT_EQ(source["crops"][0]["x"], 1);
}

TEST(MigrationRegistryTest, FailuresGiveAnEmptyDictionary) {
  MigrationRegistry chain;
  chain.register_step(1, bump(2));
  chain.register_step(2, [](Json&) { return Json::object(); });
  chain.register_step(3, [](Json& data) { return data; });  // forgets to raise the version
  chain.register_step(4, [](Json& data) {
    data["schema_version"] = 6;
    return data;
  });
  chain.register_step(5, [](Json& data) {
    data.erase("schema_version");
    return data;
  });
  const struct {
    Json source;
    std::int64_t target;
  } cases[] = {
      {Json{{"schema_version", 23}}, 22},  // above the target
      {Json{{"schema_version", 7}}, 9},    // no step for 7
      {Json{{"schema_version", 2}}, 3},    // empty answer
      {Json{{"schema_version", 3}}, 4},    // same version
      {Json{{"schema_version", 4}}, 5},    // skips a version
      {Json{{"schema_version", 5}}, 6},    // no version at all
      {Json{{"schema_version", "1"}}, 2},  // a text is no version
      {Json{{"coins", 1}}, 2},             // no version
      {Json::array({1}), 2},               // not a dictionary
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chain.migrate(c.source, c.target), Json::object()) << c.source.dump();
  }
}

// A span replaces its steps only when the chain runs through all of them: a save that starts inside it,
// or a target short of its end, takes the single steps; a span whose answer lands on the wrong version
// fails the chain like a step would.
TEST(MigrationRegistryTest, SpansStandInForTheirStepsOnlyWhenTheWholeRangeRuns) {
  MigrationRegistry chain;
  for (std::int64_t v = 1; v <= 5; ++v) chain.register_step(v, bump(v + 1));
  chain.register_span(2, 5, [](Json& data) {
    data["trail"].push_back("span");
    data["schema_version"] = 5;
    return data;
  });
  chain.register_span(5, 7, [](Json& data) { return data; });  // ends beyond every target below
  EXPECT_EQ(chain.migrate(Json{{"schema_version", 1}}, 6)["trail"], Json::array({2, "span", 6}));
  EXPECT_EQ(chain.migrate(Json{{"schema_version", 3}}, 6)["trail"], Json::array({4, 5, 6}));
  EXPECT_EQ(chain.migrate(Json{{"schema_version", 1}}, 4)["trail"], Json::array({2, 3, 4}));

  MigrationRegistry wrong;
  for (std::int64_t v = 1; v <= 3; ++v) wrong.register_step(v, bump(v + 1));
  wrong.register_span(1, 3, bump(2));
  EXPECT_EQ(wrong.migrate(Json{{"schema_version", 1}}, 4), Json::object());
}

TEST(MigrationRegistryTest, KeepsTheStepOwnersAlive) {
  auto owner = std::make_shared<int>(41);
  std::weak_ptr<int> watch = owner;
  MigrationRegistry chain;
  chain.keep(owner);
  chain.register_step(1, [raw = owner.get()](Json& data) {
    data["value"] = *raw + 1;
    data["schema_version"] = 2;
    return data;
  });
  owner.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(chain.migrate(Json{{"schema_version", 1}}, 2)["value"], 42);
}

// The room a step's keys go into: every entry keeps its place and value, and the values are moved, not
// copied, so what a caller holds stays as it was.
TEST(MigrationRegistryTest, RoomForNewKeysKeepsTheEntriesAsTheyWere) {
  const Json saved = {{"schema_version", 3}, {"layout", {{"width", 8}}}, {"crops", Json::array({1, 2})}};
  Json roomy = MigrationRegistry::copy_with_room(saved);
  EXPECT_EQ(roomy.dump(), saved.dump());
  const auto& entries = roomy.get_ref<const Json::object_t&>();
  EXPECT_GE(entries.capacity() - entries.size(), MigrationRegistry::ROOM);

  Json full = saved;
  const Json* crops = &full["crops"].get_ref<const Json::array_t&>()[0];
  MigrationRegistry::make_room(full);
  EXPECT_EQ(full.dump(), saved.dump());
  EXPECT_EQ(&full["crops"].get_ref<const Json::array_t&>()[0], crops);  // the list itself moved over
  for (int key = 0; key < static_cast<int>(MigrationRegistry::ROOM); ++key) full[std::to_string(key)] = key;
  EXPECT_EQ(&full["crops"].get_ref<const Json::array_t&>()[0], crops);  // and no key moved it again

  Json list = Json::array({1, 2});
  MigrationRegistry::make_room(list);
  EXPECT_EQ(list, Json::array({1, 2}));
}

}  // namespace
}  // namespace brotelia
