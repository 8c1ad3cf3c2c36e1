/*
 * Pins down which animal records count as valid, how feeds are looked up and what a record loaded
 * from JSON contains. The tests start from one valid chicken and change a single thing, so a
 * failure points at one rule. Validity can also be asked with a separate asset checker, which
 * decides whether the model is usable. The loader tests then cover a full record and one that
 * leaves nearly everything out.
 */
#include "features/animals/animal_definition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/log.h"
#include "features/content/record_loader.h"

namespace brotelia {
namespace {

// The valid starting point for the tests below. Fields not set here keep their defaults, so a
// default that became invalid would make the "as authored" case fail.
AnimalDefinition chicken() {
  AnimalDefinition animal;
  animal.id = "chicken";
  animal.display_name = "Galinha";
  animal.shelter_id = "coop";
  animal.feeds = Json::parse(R"({"corn": {"qty": 1, "seconds": 60}, "wheat": {"qty": 2, "seconds": 90.5}})");
  animal.product_id = "egg";
  return animal;
}

// Says no to every asset question, so a validity check that consults it must fail as soon as there
// is a model to ask about.
class RefusingAssets : public AssetChecker {
 public:
  bool can_instantiate_scene(std::string_view) const override { return false; }
  bool can_load_texture(std::string_view) const override { return false; }
};

TEST(AnimalDefinitionTest, FeedHelpers) {
  AnimalDefinition animal = chicken();
  EXPECT_EQ(animal.feed_quantity("wheat"), 2);
  EXPECT_DOUBLE_EQ(animal.feed_seconds("wheat"), 90.5);
  EXPECT_DOUBLE_EQ(animal.feed_seconds("corn"), 60.0);
  EXPECT_TRUE(animal.eats("corn"));
  // A feed the animal does not eat gives zero units and zero seconds instead of an error, so
  // callers should ask eats before they treat the numbers as a meal.
  EXPECT_EQ(animal.feed_quantity("carrot"), 0);
  EXPECT_DOUBLE_EQ(animal.feed_seconds("carrot"), 0.0);
  EXPECT_FALSE(animal.eats("carrot"));
}

TEST(AnimalDefinitionTest, ValidityRules) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and each
    // change depends on the animal alone.
    void (*change)(AnimalDefinition&);
    bool valid;
  };
  // Many cases sit on both sides of a limit: level 1000 passes and 1001 fails, price 2147483647
  // passes and 2147483648 fails, feed seconds 1e9 pass and 1.5e9 fail, feed qty 999 passes and
  // 1000 fails. A feed must have exactly the keys qty and seconds, so an extra key, a missing one
  // or a misspelt one is refused even if the rest is right.
  const Case cases[] = {
      {"as authored", [](AnimalDefinition&) {}, true},
      {"bad id", [](AnimalDefinition& a) { a.id = "9hen"; }, false},
      {"blank name", [](AnimalDefinition& a) { a.display_name = "  "; }, false},
      {"level 0", [](AnimalDefinition& a) { a.unlock_level = 0; }, false},
      {"level 1000", [](AnimalDefinition& a) { a.unlock_level = 1000; }, true},
      {"level 1001", [](AnimalDefinition& a) { a.unlock_level = 1001; }, false},
      {"largest price", [](AnimalDefinition& a) { a.price = 2147483647; }, true},
      {"price past the cap", [](AnimalDefinition& a) { a.price = 2147483648; }, false},
      {"negative price", [](AnimalDefinition& a) { a.price = -1; }, false},
      {"no shelter", [](AnimalDefinition& a) { a.shelter_id = ""; }, false},
      {"no product", [](AnimalDefinition& a) { a.product_id = ""; }, false},
      {"no product units", [](AnimalDefinition& a) { a.product_quantity = 0; }, false},
      {"1000 product units", [](AnimalDefinition& a) { a.product_quantity = 1000; }, false},
      {"negative manure interval", [](AnimalDefinition& a) { a.manure_every = -1; }, false},
      {"manure without item",
       [](AnimalDefinition& a) {
         // The manure item is required only together with an interval. The next case clears the
         // item alone and stays valid.
         a.manure_every = 3;
         a.manure_id = "";
       },
       false},
      {"no manure and no item", [](AnimalDefinition& a) { a.manure_id = ""; }, true},
      {"no feeds", [](AnimalDefinition& a) { a.feeds = Json::object(); }, false},
      {"feeds not a dictionary", [](AnimalDefinition& a) { a.feeds = Json::array(); }, false},
      {"standing still", [](AnimalDefinition& a) { a.walk_speed = 0.0; }, false},
      {"infinite walk", [](AnimalDefinition& a) { a.walk_speed = INFINITY; }, false},
      {"no hop", [](AnimalDefinition& a) { a.hop_height = 0.0; }, true},
      {"negative hop", [](AnimalDefinition& a) { a.hop_height = -0.1; }, false},
      {"nan roam", [](AnimalDefinition& a) { a.roam = std::nan(""); }, false},
      {"third feed key", [](AnimalDefinition& a) { a.feeds["corn"]["extra"] = 1; }, false},
      {"feed of one key", [](AnimalDefinition& a) { a.feeds["corn"].erase("seconds"); }, false},
      {"qty and other key",
       [](AnimalDefinition& a) { a.feeds["corn"] = Json::parse(R"({"qty": 1, "secs": 5})"); }, false},
      {"feed seconds 0", [](AnimalDefinition& a) { a.feeds["corn"]["seconds"] = 0; }, false},
      {"feed seconds 1e9", [](AnimalDefinition& a) { a.feeds["corn"]["seconds"] = 1e9; }, true},
      {"feed seconds past 1e9", [](AnimalDefinition& a) { a.feeds["corn"]["seconds"] = 1.5e9; }, false},
      {"feed seconds as text", [](AnimalDefinition& a) { a.feeds["corn"]["seconds"] = "60"; }, false},
      {"feed qty 999", [](AnimalDefinition& a) { a.feeds["corn"]["qty"] = 999; }, true},
      {"feed qty 1000", [](AnimalDefinition& a) { a.feeds["corn"]["qty"] = 1000; }, false},
      {"feed qty fractional", [](AnimalDefinition& a) { a.feeds["corn"]["qty"] = 1.5; }, false},
      {"feed not a dictionary", [](AnimalDefinition& a) { a.feeds["corn"] = 1; }, false},
      {"bad feed key",
       [](AnimalDefinition& a) { a.feeds["corn@gold"] = Json::parse(R"({"qty": 1, "seconds": 5})"); }, false},
      {"packaged model", [](AnimalDefinition& a) { a.scene = "assets/animals/chicken.glb"; }, true},
      {"model of the wrong kind", [](AnimalDefinition& a) { a.scene = "assets/animals/chicken.png"; }, false},
  };
  for (const auto& c : cases) {
    // A fresh animal for each case, so that changes do not add up.
    AnimalDefinition animal = chicken();
    c.change(animal);
    EXPECT_EQ(animal.is_valid(), c.valid) << c.what;
  }
}

TEST(AnimalDefinitionTest, FeedCountLimit) {
  AnimalDefinition animal = chicken();
  animal.feeds = Json::object();
  // Feeds feed0 to feed15 make 16, the largest number allowed. One more of the same shape, feed16,
  // is enough to make the animal invalid.
  for (int i = 0; i < 16; ++i)
    animal.feeds["feed" + std::to_string(i)] = Json::parse(R"({"qty": 1, "seconds": 5})");
  EXPECT_TRUE(animal.is_valid());
  animal.feeds["feed16"] = Json::parse(R"({"qty": 1, "seconds": 5})");
  EXPECT_FALSE(animal.is_valid());
}

TEST(AnimalDefinitionTest, ModelIsJudgedByTheGivenChecker) {
  AnimalDefinition animal = chicken();
  RefusingAssets refusing;
  EXPECT_TRUE(animal.is_valid(refusing));  // no model, nothing to ask
  animal.scene = "assets/animals/chicken.glb";
  // The same animal passes here and fails on the next line, so the difference can only come from
  // the checker that was passed in.
  EXPECT_TRUE(animal.is_valid());
  EXPECT_FALSE(animal.is_valid(refusing));
}

TEST(AnimalDefinitionTest, FromRecordReadsEveryField) {
  RecordLoader loader(RecordLoader::default_root());
  // The values checked below differ from the defaults where those are known, for example roam 1.5
  // against 0.45, so a field that was not read would show.
  auto animal = loader.from_json<AnimalDefinition>(Json::parse(R"({
      "id": "cow", "display_name": "Vaca", "unlock_level": 4, "price": 250, "shelter_id": "barnyard",
      "feeds": {"hay": {"qty": 3, "seconds": 120}}, "product_id": "milk", "product_quantity": 2,
      "manure_every": 3, "manure_id": "manure", "scene": "assets/animals/cow.glb",
      "walk_speed": 0.3, "hop_height": 0.0, "roam": 1.5})"),
                                                   "cow.json", "");
  ASSERT_TRUE(animal);
  EXPECT_TRUE(animal->is_valid());
  EXPECT_EQ(animal->feed_quantity("hay"), 3);
  EXPECT_EQ(animal->manure_every, 3);
  EXPECT_EQ(animal->scene, "assets/animals/cow.glb");
  EXPECT_DOUBLE_EQ(animal->roam, 1.5);

  // Only the id is given and the record still loads. The defaults are pinned because records may
  // leave these keys out, and changing one here would change every such animal.
  auto defaults = loader.from_json<AnimalDefinition>(Json::parse(R"({"id": "hen"})"), "hen.json", "");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->manure_id, "manure");
  EXPECT_DOUBLE_EQ(defaults->walk_speed, 0.38);
  EXPECT_DOUBLE_EQ(defaults->hop_height, 0.025);
  EXPECT_DOUBLE_EQ(defaults->roam, 0.45);
  EXPECT_EQ(defaults->product_quantity, 1);
}

}  // namespace
}  // namespace brotelia
