/*
 * Builds small JSON content trees on disk, loads them as GameContent and hands the result to
 * ContentRegistry. The cases separate two levels of failure: a load that returns null because the
 * JSON has the wrong shape, and a load that succeeds but leaves a validation_error in the
 * registry. The fixture lays down the shared carrot records, and each test writes its own
 * "content" record before it loads.
 */
#include "features/content/game_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "core/log.h"
#include "features/content/content_registry.h"

namespace brotelia {
namespace {

// Content written as record files: lists of record paths, one file per record.
class GameContentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    root = std::filesystem::temp_directory_path() / ("brotelia_content_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    write("items/carrot_seed", R"({"id": "carrot_seed", "display_name": "Semente de cenoura"})");
    write("items/carrot", R"({"id": "carrot", "display_name": "Cenoura"})");
    write("offers/carrot_seed", R"({"item": "items/carrot_seed", "buy_price": 5})");
    write("offers/carrot", R"({"item": "items/carrot", "sell_price": 8.0})");
    write("crops/carrot", R"({"id": "carrot", "display_name": "Cenoura", "seed_item": "items/carrot_seed",
        "harvest_item": "items/carrot", "growth_stages": [
          {"display_name": "Broto", "starts_at": 0, "scene": "assets/models/crops/carrot_0.glb"},
          {"display_name": "Madura", "starts_at": 1, "scene": "assets/models/crops/carrot_1.glb"}]})");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Takes the path as records name it, without ".json". An ofstream creates no folders, so the
  // parents come first; the temporary stream closes at the end of its statement, so the text is on
  // disk before a loader reads it.
  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / (path + ".json")) << text;
  }
  std::filesystem::path root;
};

TEST_F(GameContentFileTest, PathsResolveToTheSameRecords) {
  write("content", R"({"type": "GameContent", "items": ["items/carrot_seed", "items/carrot"],
      "offers": ["offers/carrot_seed", "offers/carrot"], "crops": ["crops/carrot"]})");
  RecordLoader loader(root);
  auto content = loader.load<GameContent>("content");
  ASSERT_TRUE(content) << loader.first_error();
  // The JSON names no reserve seed, so this id is a default; the price of 5 checked below matches
  // the buy_price in offers/carrot_seed.
  EXPECT_EQ(content->expansion_reserve_seed_id, "carrot_seed");
  EXPECT_EQ(content->offers[1]->item, content->items[1]);
  EXPECT_EQ(content->crops[0]->seed_item, content->items[0]);
  auto registry = ContentRegistry::create(content);
  EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
  EXPECT_EQ(registry->get_expansion_reserve_price(), 5);
}

// The inline carrot has the same id and name as items/carrot, yet the registry refuses it: an
// offer must hold the very object in the item list, not an equal one.
TEST_F(GameContentFileTest, AnInlineRecordIsItsOwnRecord) {
  // The offer describes a carrot of its own instead of naming the listed one.
  write("content", R"({"items": ["items/carrot_seed", "items/carrot"], "crops": ["crops/carrot"],
      "offers": ["offers/carrot_seed", {"item": {"id": "carrot", "display_name": "Cenoura"}, "sell_price": 8}]})");
  RecordLoader loader(root);
  auto content = loader.load<GameContent>("content");
  ASSERT_TRUE(content) << loader.first_error();
  EXPECT_EQ(ContentRegistry(content, nullptr).validation_error,
            "Oferta referencia item ausente ou divergente: carrot.");
}

TEST_F(GameContentFileTest, ForeignAnimalEntriesReachTheRegistry) {
  write("content", R"({"items": ["items/carrot_seed", "items/carrot"], "offers": ["offers/carrot_seed",
      "offers/carrot"], "crops": ["crops/carrot"], "animals": [{"type": "ItemDefinition", "id": "hen"}]})");
  RecordLoader loader(root);
  auto content = loader.load<GameContent>("content");
  ASSERT_TRUE(content) << loader.first_error();
  ASSERT_EQ(content->animals.size(), 1u);
  // An entry of another record type stays in the list as null instead of failing the load, so code
  // that walks the animals before validation must expect null.
  EXPECT_EQ(content->animals[0], nullptr);
  EXPECT_EQ(ContentRegistry(content, nullptr).validation_error, "Animal inválido ou repetido.");
}

TEST_F(GameContentFileTest, MalformedListsFailTheLoad) {
  ScopedLogCapture logs;
  // In turn: an object where a list belongs, a bare path where a list belongs, a path with no
  // file, and a misspelled field.
  for (const char* text : {R"({"buildings": {}})", R"({"items": "items/carrot"})",
                           R"({"crops": ["crops/none"]})", R"({"tols": []})"}) {
    write("content", text);
    RecordLoader loader(root);
    EXPECT_EQ(loader.load<GameContent>("content"), nullptr) << text;
  }
  // As a list, "buildings" gets through the load, and the registry then refuses it because it is
  // not empty.
  write("content", R"({"buildings": [{"id": "old"}], "crops": ["crops/carrot"]})");
  RecordLoader loader(root);
  auto content = loader.load<GameContent>("content");
  ASSERT_TRUE(content);
  EXPECT_EQ(ContentRegistry(content, nullptr).validation_error,
            "Os campos reservados do catálogo devem permanecer vazios.");
}

}  // namespace
}  // namespace brotelia
