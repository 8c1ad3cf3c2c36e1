// The shipped tutorial chain: it loads, keeps the goals old saves are migrated onto, and every subject
// names real content of the kind its goal is about, so no goal can be impossible to reach.
#include <gtest/gtest.h>

#include <set>

#include "features/content/content_registry.h"
#include "features/expansion/expansion_config.h"
#include "features/objectives/objective_catalog.h"
#include "features/objectives/objective_system.h"

namespace brotelia {
namespace {

TEST(PackagedObjectivesTest, ChainLoadsAndKeepsTheMigratedGoalsFirstInOrder) {
  Ref<ObjectiveCatalog> catalog = ObjectiveCatalog::packaged();
  ASSERT_TRUE(catalog);
  ASSERT_TRUE(catalog->is_valid());
  // New goals may be added after these twelve, but inserting, renaming or reordering within them
  // fails the test.
  const std::vector<std::string> migrated = {"buy_carrot_seeds", "till_first_beds", "plant_carrots",
                                             "water_beds",       "harvest_carrots", "sell_carrots",
                                             "buy_wheat_seeds",  "till_more_beds",  "harvest_wheat",
                                             "build_decoration", "buy_lot",         "reach_level_5"};
  std::vector<std::string> ids = catalog->ids();
  // Has to stop the test when the chain is shorter, because the iterator range below would run
  // past the end of `ids`.
  ASSERT_GE(ids.size(), migrated.size());
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + migrated.size()), migrated);
  // Called without a catalog, the empty snapshot starts on the packaged chain's first goal.
  EXPECT_EQ(ObjectiveSystem::empty_snapshot()["active"], "buy_carrot_seeds");
}

TEST(PackagedObjectivesTest, EverySubjectNamesContentOfItsKindAndTheChainTeachesEveryMechanic) {
  RecordLoader loader(RecordLoader::default_root());
  Ref<GameContent> content = loader.load<GameContent>("features/content/default_content");
  Ref<ExpansionConfig> land = loader.load<ExpansionConfig>("features/expansion/island_expansion");
  ASSERT_TRUE(content && land) << loader.first_error();
  // Placeables come from the expansion record as well as the content, so both are needed to look
  // up "built", "owned" and "fed" subjects.
  auto registry = ContentRegistry::create(content, land->placeables);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;

  std::set<std::string> kinds;
  for (const auto& goal : ObjectiveCatalog::packaged()->definitions) {
    // Recorded before the subject check so that goals without a subject also count towards the
    // kinds required at the end.
    kinds.insert(goal->event);
    if (goal->subject.empty()) continue;
    const std::string& e = goal->event;
    const std::string& s = goal->subject;
    if (e == "bought" || e == "sold") {
      EXPECT_TRUE(registry->get_item(s)) << goal->id;
      Ref<ShopOffer> offer = registry->get_offer(s);
      ASSERT_TRUE(offer) << goal->id;
      // An offer can exist with a price of zero on one side, so the side the goal uses must be
      // positive.
      EXPECT_GT(e == "bought" ? offer->buy_price : offer->sell_price, 0) << goal->id;
    } else if (e == "planted" || e == "harvested") {
      EXPECT_TRUE(registry->get_crop(s)) << goal->id;
    } else if (e == "built" || e == "owned" || e == "fed") {
      EXPECT_TRUE(registry->get_placeable(s)) << goal->id;
    } else if (e == "animals") {
      EXPECT_TRUE(registry->get_animal(s)) << goal->id;
    } else if (e == "processed") {
      // It is enough that one recipe lists the item among its outputs.
      bool made = false;
      for (const auto& recipe : registry->get_recipes())
        for (const auto& [item, quantity] : recipe->outputs) made = made || item == s;
      EXPECT_TRUE(made) << goal->id;
    } else {
      // A new kind that takes subjects needs a branch above, or its goals end here.
      ADD_FAILURE() << goal->id << " has a subject its kind cannot use";
    }
  }
  // "owned" is accepted above but not required here.
  for (const char* kind : {"bought", "tilled", "planted", "watered", "harvested", "sold", "built",
                           "processed", "fed", "lots_owned", "level", "orders_delivered", "animals"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

}  // namespace
}  // namespace brotelia
