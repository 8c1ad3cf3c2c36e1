// The land sections at the schema boundaries where their rules change: old crop ages, the first
// farm's untilled crops, and the object map of island saves before schema 12.
#include <gtest/gtest.h>

#include "features/save/farm_session.h"
#include "features/save/packaged_save_records.h"
#include "features/save/save_world.h"
#include "features/save/sections/crops_save_section.h"
#include "features/save/sections/objects_save_section.h"

namespace brotelia {
namespace {

using testing::SaveWorld;

// Supplies by hand what the sections look up: all cells of the grid count as unlocked, and (8, 8)
// is the one prepared bed unless tilled is false. Nothing is occupied at the start.
SaveContext context_at(std::int64_t schema, const GridConfig& grid, bool tilled = true) {
  SaveContext context;
  context.schema_version = schema;
  for (int z = 0; z < grid.depth; ++z) {
    for (int x = 0; x < grid.width; ++x) context.unlocked.insert(Cell{x, z});
  }
  if (tilled) context.prepared.insert(Cell{8, 8});
  return context;
}

// One crop record is tried at both sides of two boundaries, 6 to 7 for the age and 1 to 2 for the
// soil, and is then restored.
TEST(CropsSaveSection, OldPotatoAgesAreAcceptedUpToSchemaSixAndRestoredAtFullGrowth) {
  SaveWorld world;
  CropsSaveSection section;
  section.configure(world.grid, world.registry, world.shop, world.land, world.progression);
  const Json payload = {
      {"crops",
       Json::array(
           {{{"x", 8}, {"z", 8}, {"plant_id", "potato"}, {"watered", true}, {"growth_seconds", 300.0}}})}};
  // Validation writes to the context, marking the crop's cell as occupied. Each schema therefore
  // gets a new context, or the second check would start with (8, 8) already taken.
  SaveContext six = context_at(6, *world.grid);
  EXPECT_EQ(section.validate(payload, six), "");
  EXPECT_EQ(six.occupied.count(Cell{8, 8}), 1u);
  SaveContext seven = context_at(7, *world.grid);
  EXPECT_EQ(section.validate(payload, seven), "Idade do cultivo inválida.");

  // No bed is prepared in these two contexts, so the soil rule alone separates them: schema 1 lets
  // the crop stand, schema 2 does not.
  SaveContext one = context_at(1, *world.grid, false);
  EXPECT_EQ(section.validate(payload, one), "") << "the first farm had no beds";
  SaveContext two = context_at(2, *world.grid, false);
  EXPECT_EQ(section.validate(payload, two), "Cultivo em solo não arado.");

  auto codec = world.make_codec();
  auto farm = codec->create_session();
  // Only the crops section is restored here, so the bed it plants in has to be tilled first.
  ASSERT_TRUE(farm->grid.till({8, 8}));
  section.restore(*farm, payload);
  EXPECT_EQ(farm->grid.plant_id_at({8, 8}), "potato");
  // The saved age of 300 seconds is brought down to the potato's own growth duration. The expected
  // value is read from the registry, so rebalancing the crop does not break the test.
  EXPECT_EQ(farm->grid.growth_age({8, 8}), world.registry->get_crop("potato")->growth_duration_seconds);
  EXPECT_GE(farm->grid.crop_seed({8, 8}), 0) << "a crop saved without a seed gets the legacy one";
}

TEST(ObjectsSaveSection, OldIslandMapNeedsTheMarketFromSchemaSix) {
  SaveWorld world;
  ObjectsSaveSection section;
  // The object rules are checked against the v21 grid and land records, while items, shop and
  // progression come from the test world.
  section.configure(PackagedSaveRecords::v21_grid(), world.registry, world.shop,
                    PackagedSaveRecords::v21_land(), world.progression);
  // The starting objects in a row, each far enough from the next.
  Json map = Json::object();
  // The x position moves on by 2 for each entry, the market included, so the objects stand at x =
  // 0, 2, 4 and so on along z = 2, with a gap where the market would be.
  int x = 0;
  for (const Json& entry : PackagedSaveRecords::default_layout()->instances) {
    const std::string id = entry["id"];
    if (id != "market") map[id] = {{"x", x}, {"z", 2}};
    x += 2;
  }
  SaveContext five = context_at(5, *PackagedSaveRecords::v21_grid(), false);
  // The same map without a market passes at schema 5 and is refused at 6 as an incomplete list.
  EXPECT_EQ(section.validate({{"objects", map}}, five), "");
  SaveContext six = context_at(6, *PackagedSaveRecords::v21_grid(), false);
  EXPECT_EQ(section.validate({{"objects", map}}, six), "Lista de objetos inválida.");
  map["market"] = {{"x", -1}, {"z", -1}};
  EXPECT_EQ(section.validate({{"objects", map}}, six), "") << "the stall may stand off the island";
  map["barn"] = {{"x", 0}, {"z", 2}, {"level", 1}};
  map["fence_1"] = {{"x", 1}, {"z", 3}};
  EXPECT_EQ(section.validate({{"objects", map}}, six), "Objeto fora da ilha ou sobre espaço ocupado.");
  // An entry that is not a dictionary has no position to test, so it gets the message about
  // positions and not the one about occupied ground.
  map["fence_1"] = "here";
  EXPECT_EQ(section.validate({{"objects", map}}, six), "Posição de objeto inválida.");
  // A payload that is not an object at all is refused before the "objects" key is looked for.
  EXPECT_EQ(section.validate(Json::array(), six), "Seção de salvamento inválida.");
}

}  // namespace
}  // namespace brotelia
