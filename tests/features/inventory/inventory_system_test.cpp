/*
 * Pins down how the inventory stores amounts: one stack per item id and quality, keyed like
 * "carrot" or "carrot@gold", kept in creation order. The fixture connects a listener that counts
 * change signals, so a test can check both the stored stacks and how often listeners were told.
 * Definitions are compared by pointer, which is why tests share the fixture's records or build a
 * second one with the same id on purpose. The last test leaves the fixture aside because its
 * inventory takes an asset checker at construction.
 */
#include "features/inventory/inventory_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "features/content/fake_asset_checker.h"

namespace brotelia {
namespace {

constexpr std::int64_t MAX = InventorySystem::MAX_QUANTITY;

// Each call allocates a new record, so two calls with the same id give equal content but different
// pointers.
Ref<ItemDefinition> make_item(const std::string& id) {
  auto item = std::make_shared<ItemDefinition>();
  item->id = id;
  item->display_name = "Item " + id;
  return item;
}

class InventorySystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inventory.changed.connect([this] { ++changes; });
  }
  InventorySystem inventory;
  Ref<ItemDefinition> carrot = make_item("carrot");
  Ref<ItemDefinition> wheat = make_item("wheat");
  int changes = 0;
};

TEST_F(InventorySystemTest, QualitiesAreSeparateStacksInCreationOrder) {
  EXPECT_TRUE(inventory.add(carrot, 5));
  EXPECT_TRUE(inventory.add(wheat, 2, true, ItemQuality::SILVER));
  EXPECT_TRUE(inventory.add(carrot, 3, true, ItemQuality::GOLD));
  EXPECT_TRUE(inventory.add(carrot, 1));
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(inventory.get_quantity("carrot"), 6);  // normal only, never carrot@gold
  EXPECT_EQ(inventory.get_quantity("carrot@gold"), 3);
  EXPECT_EQ(inventory.get_quantity("wheat"), 0);
  EXPECT_EQ(inventory.get_quantity("wheat@silver"), 2);
  // The second carrot add grows the existing first entry (5 + 1 = 6) instead of appending a new
  // one.
  EXPECT_EQ(inventory.get_stacks(),
            (InventorySystem::Stacks{{"carrot", 6}, {"wheat@silver", 2}, {"carrot@gold", 3}}));
  EXPECT_EQ(inventory.get_definition("carrot@gold"), carrot);
  // The lookup works by item id, so it succeeds although wheat exists only as a silver stack.
  EXPECT_EQ(inventory.get_definition("wheat"), wheat);
  EXPECT_EQ(inventory.get_definition("milk"), nullptr);
}

TEST_F(InventorySystemTest, EmptiedStackIsDeletedAndReturnsAtTheEnd) {
  inventory.add(carrot, 4);
  inventory.add(wheat, 1);
  EXPECT_TRUE(inventory.remove("carrot", 1));
  EXPECT_TRUE(inventory.remove("carrot", 3));
  EXPECT_EQ(inventory.get_stacks(), (InventorySystem::Stacks{{"wheat", 1}}));
  EXPECT_EQ(inventory.get_definition("carrot"), carrot);  // the record is remembered
  inventory.add(carrot, 2);
  EXPECT_EQ(inventory.get_stacks(), (InventorySystem::Stacks{{"wheat", 1}, {"carrot", 2}}));
  // Three adds and two removes, one signal each.
  EXPECT_EQ(changes, 5);
}

TEST_F(InventorySystemTest, RefusalsChangeNothingAndStayQuiet) {
  inventory.add(carrot, 10);
  changes = 0;
  auto invalid = make_item("9bad");
  auto twin = make_item("carrot");  // same content, different record
  auto beet = make_item("beet");
  // Adding and removing beet leaves its id known without any stack, which the beet_twin row below
  // depends on.
  inventory.add(beet, 1);
  inventory.remove("beet", 1);
  // Reset after the setup calls so the final count covers the refused calls alone.
  changes = 0;
  auto beet_twin = make_item("beet");
  const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
  struct Add {
    const char* what;
    Ref<ItemDefinition> item;
    std::int64_t amount;
    std::int64_t quality;
  };
  // Every row must fail in both can_add and add. The last row is within the ceiling by itself, but
  // the stack already holds 10, and 10 + (MAX - 9) is MAX + 1.
  const Add adds[] = {
      {"no record", nullptr, 1, 0},
      {"invalid record", invalid, 1, 0},
      {"other record under a known id", twin, 1, 0},
      {"other record under an id whose stacks emptied", beet_twin, 1, 0},
      {"quality -1", carrot, 1, -1},
      {"quality 4", carrot, 1, 4},
      {"zero", carrot, 0, 0},
      {"negative", carrot, -3, 0},
      {"above the ceiling", carrot, MAX + 1, 0},
      {"huge", carrot, huge, 0},
      {"most negative", carrot, std::numeric_limits<std::int64_t>::min(), 0},
      {"sum past the ceiling", carrot, MAX - 9, 0},
  };
  for (const auto& a : adds) {
    EXPECT_FALSE(inventory.can_add(a.item, a.amount, a.quality)) << a.what;
    EXPECT_FALSE(inventory.add(a.item, a.amount, true, a.quality)) << a.what;
  }
  EXPECT_FALSE(inventory.remove("carrot", 11));
  EXPECT_FALSE(inventory.remove("carrot", 0));
  EXPECT_FALSE(inventory.remove("carrot", -1));
  EXPECT_FALSE(inventory.remove("carrot@gold", 1));
  EXPECT_FALSE(inventory.remove("milk", 1));
  // The most negative value has no positive counterpart in 64 bits, so it must be refused without
  // being negated.
  EXPECT_FALSE(inventory.can_remove("carrot", std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(inventory.get_stacks(), (InventorySystem::Stacks{{"carrot", 10}}));
  EXPECT_EQ(inventory.get_definition("carrot"), carrot);
}

TEST_F(InventorySystemTest, EachStackHasItsOwnCeiling) {
  EXPECT_TRUE(inventory.add(carrot, MAX));
  // The default quality is normal, and that stack is full; the diamond stack still starts from
  // zero.
  EXPECT_FALSE(inventory.can_add(carrot, 1));
  EXPECT_TRUE(inventory.add(carrot, MAX, true, ItemQuality::DIAMOND));
  EXPECT_EQ(inventory.get_quantity("carrot"), MAX);
  EXPECT_EQ(inventory.get_quantity("carrot@diamond"), MAX);
  EXPECT_TRUE(inventory.remove("carrot", 1));
  EXPECT_TRUE(inventory.add(carrot, 1));
  EXPECT_EQ(inventory.get_quantity("carrot"), MAX);
}

TEST_F(InventorySystemTest, SilentChangesRaiseNothing) {
  EXPECT_TRUE(inventory.add(carrot, 3, false, ItemQuality::GOLD));
  EXPECT_TRUE(inventory.remove("carrot@gold", 1, false));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(inventory.get_quantity("carrot@gold"), 2);
}

TEST_F(InventorySystemTest, ChangedSeesTheCompleteState) {
  std::int64_t seen = -1;
  // This listener reads the inventory from inside the signal, so the new quantity must be stored
  // before the signal is raised.
  inventory.changed.connect([&] { seen = inventory.get_quantity("carrot"); });
  inventory.add(carrot, 7);
  EXPECT_EQ(seen, 7);
  inventory.remove("carrot", 7);
  // The emptied stack must already read as 0 when listeners run.
  EXPECT_EQ(seen, 0);
}

TEST(InventorySystemAssetsTest, UsesTheGivenChecker) {
  // Declared before the inventory so that it is destroyed after it.
  FakeAssetChecker assets;
  assets.refused.insert("assets/broken.glb");
  InventorySystem inventory(assets);
  auto item = std::make_shared<ItemDefinition>();
  item->id = "lamp";
  item->display_name = "Lampião";
  item->icon_scene = "assets/broken.glb";
  EXPECT_FALSE(inventory.add(item, 1));
  // A copy is a different record under the same id. It is accepted only because the refused add
  // did not tie "lamp" to the first record.
  auto fine = std::make_shared<ItemDefinition>(*item);
  fine->icon_scene = "lamp_model";  // the fake accepts it; the packaged checker would not
  EXPECT_TRUE(inventory.add(fine, 1));
}

}  // namespace
}  // namespace brotelia
