// The barn dialog and its stock grid over the packaged content: what it lists on each tab, quality
// stacks, the drag payload and the touch choice, and a check over the whole packaged content that
// everything the game can put in the barn has the offer that makes the barn show it.
#include <QMimeData>

#include "features/animals/animal_definition.h"
#include "features/buildings/placeable_definition.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/pointer_gestures.h"
#include "features/orders/order_template.h"
#include "features/processing/recipe_definition.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "features/ui/panels/seed_drag.h"
#include "panel_fixture.h"

namespace brotelia::panel_test {
namespace {

struct BarnPanelTest : PanelTest {
  FarmShopPanel* barn = nullptr;
  FarmInventoryPanel* grid = nullptr;

  void SetUp() override {
    PanelTest::SetUp();
    barn = new FarmShopPanel(root, driver, tweens, true);
    barn->configure(farm->shop, farm->economy, farm->inventory, *farm->registry);
    barn->configure_tools(farm->tool_upgrades);  // ignored in the barn
    grid = barn->inventory_panel;
    ASSERT_NE(grid, nullptr);
    barn->open_shop();
    driver.step_for(0.3);
  }
  QLabel* quantity_of(const std::string& stack) {
    QWidget* tile = find(barn, QString::fromStdString("Item_" + stack));
    return tile ? find<QLabel>(tile, QStringLiteral("Quantity")) : nullptr;
  }
};

TEST_F(BarnPanelTest, ProductsShowEvenWhenNoneIsHeldThenTheQualityStacks) {
  EXPECT_EQ(barn->objectName(), QStringLiteral("BarnPanel"));
  EXPECT_EQ(SceneNodes::find<QWidget>(barn, QStringLiteral("ShopTabs")), nullptr);
  EXPECT_EQ(SceneNodes::find<QWidget>(barn, QStringLiteral("ShopStatus")), nullptr);
  EXPECT_EQ(SceneNodes::find<QWidget>(barn, QStringLiteral("ShopToolsTab")), nullptr);
  EXPECT_NE(find(barn, QStringLiteral("CloseBarnButton")), nullptr);

  stock("carrot", 7);
  stock("carrot", 3, 2);
  stock("wood", 4);
  std::vector<std::string> shown = grid->shown_stacks();
  ASSERT_EQ(shown.size(), grid->products().size() + 1);
  EXPECT_EQ(shown.back(), "carrot@gold");
  EXPECT_EQ(s(text_of(quantity_of("carrot"))), "7");
  EXPECT_EQ(quantity_of("carrot")->font().pixelSize(), 16);
  EXPECT_EQ(s(text_of(quantity_of("carrot@gold"))), "Ouro · 3");
  EXPECT_EQ(quantity_of("carrot@gold")->font().pixelSize(), 12);
  EXPECT_EQ(s(text_of(quantity_of("tomato"))), "0");  // not held, still listed
  EXPECT_EQ(s(find(barn, QStringLiteral("Item_carrot"))->toolTip()),
            "Cenoura ×7\nVende por 12 cada · 84 no total");
  QWidget* wood = find(barn, QStringLiteral("Item_wood"));
  EXPECT_FALSE(find<QLabel>(wood, QStringLiteral("MaterialName"))->isHidden());
  EXPECT_TRUE(
      find<QLabel>(find(barn, QStringLiteral("Item_carrot")), QStringLiteral("MaterialName"))->isHidden());
  EXPECT_TRUE(find(barn, QStringLiteral("SeedHint"))->isHidden());

  grid->select_tab(1);
  shown = grid->shown_stacks();
  EXPECT_EQ(shown.size(), grid->stock_items().size());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "carrot@gold"), 0);  // never on the second tab
  EXPECT_FALSE(find(barn, QStringLiteral("SeedHint"))->isHidden());
  EXPECT_TRUE(s(find(barn, QStringLiteral("Item_carrot_seed"))->toolTip())
                  .starts_with("Semente de cenoura\nColheita em "));
  EXPECT_EQ(s(text_of(find<QLabel>(barn, QStringLiteral("BarnCaption")))),
            "Leve a colheita à barraca para vender.");
  EXPECT_EQ(repeated_names(barn, {QStringLiteral("Item_")}), std::vector<std::string>{});
}

TEST_F(BarnPanelTest, OnlyUnlockedHotbarItemsDragAndOnlyHeldOnesTakeATouch) {
  stock("carrot_seed", 3);
  stock("carrot", 3);
  grid->select_tab(1);
  QVariantMap payload = grid->drag_payload("carrot_seed");
  EXPECT_EQ(payload, SeedDrag::payload(QStringLiteral("carrot_seed")));
  EXPECT_EQ(SeedDrag::seed_id(payload), QStringLiteral("carrot_seed"));
  EXPECT_TRUE(grid->drag_payload("fertilizer").size() == 1);  // a consumable tool, not held: may drag
  EXPECT_TRUE(grid->drag_payload("carrot").isEmpty());        // not a hotbar item
  EXPECT_TRUE(grid->drag_payload("bean_seed").isEmpty());     // locked

  // The payload survives the trip through a drag's data.
  std::unique_ptr<QMimeData> mime = SeedDrag::mime(QStringLiteral("carrot_seed"));
  EXPECT_EQ(SeedDrag::seed_id(SeedDrag::read(mime.get())), QStringLiteral("carrot_seed"));
  QMimeData foreign;
  foreign.setText(QStringLiteral("carrot_seed"));
  EXPECT_TRUE(SeedDrag::seed_id(SeedDrag::read(&foreign)).isEmpty());
  EXPECT_TRUE(SeedDrag::seed_id(QVariantMap{{QStringLiteral("seed_id"), 3}}).isEmpty());

  std::vector<std::string> touched;
  ScopedConnection heard =
      grid->seed_touch_requested.connect([&](const Ref<ItemDefinition>& item, QWidget* tile) {
        touched.push_back(item->id);
        EXPECT_EQ(tile, grid->tile(item->id));
      });
  // The recogniser runs a tile's touch action; only a held, unlocked hotbar item carries one.
  EXPECT_TRUE(PointerGestures::run_touch_action(grid->tile("carrot_seed")));
  EXPECT_FALSE(PointerGestures::run_touch_action(grid->tile("fertilizer")));  // none held
  EXPECT_FALSE(PointerGestures::run_touch_action(grid->tile("bean_seed")));   // locked
  EXPECT_FALSE(grid->touch_tile(grid->tile("carrot")));
  EXPECT_EQ(touched, std::vector<std::string>{"carrot_seed"});
}

// Everything the rules can put into the barn must be listed by it: products need a sell price (tab 0,
// and quality stacks only show when they sell); bought stock needs a buy price (tab 1).
TEST(BarnContent, EveryItemTheGameCanStoreHasTheOfferThatShowsIt) {
  const auto& config = packaged::PackagedConfig::get();
  ASSERT_TRUE(config.ok()) << config.error;
  const ContentRegistry& registry = *config.registry;
  std::vector<std::pair<std::string, std::string>> produced;  // (item, where from)
  for (const Ref<PlantDefinition>& crop : registry.get_crops()) {
    produced.emplace_back(crop->harvest_item->id, "harvest of " + crop->id);
    produced.emplace_back(crop->seed_item->id, "seed of " + crop->id);
  }
  produced.emplace_back("crop_scraps", "sickle scraps");
  for (const Ref<PlaceableDefinition>& placeable : registry.get_placeables()) {
    for (const auto& [item, count] : placeable->clear_yield)
      produced.emplace_back(item, "clearing " + placeable->id);
  }
  for (const Ref<RecipeDefinition>& recipe : registry.get_recipes()) {
    for (const auto& [item, count] : recipe->outputs) produced.emplace_back(item, "recipe " + recipe->id);
  }
  for (const Ref<AnimalDefinition>& animal : registry.get_animals()) {
    produced.emplace_back(animal->product_id, "animal " + animal->id);
    if (animal->manure_every > 0) produced.emplace_back(animal->manure_id, "manure of " + animal->id);
  }
  for (const Ref<OrderTemplate>& order : registry.get_order_templates()) {
    for (const auto& [stack, count] : order->reward_items)
      produced.emplace_back(ItemQuality::base_id(stack), "order");
  }
  ASSERT_GT(produced.size(), 20u);
  for (const auto& [id, source] : produced) {
    Ref<ShopOffer> offer = registry.get_offer(id);
    EXPECT_TRUE(offer && (offer->sell_price > 0 || offer->buy_price > 0)) << id << " (" << source << ")";
  }
  // Produce comes in qualities: it must sell, or its silver and gold stacks would never show.
  for (const Ref<PlantDefinition>& crop : registry.get_crops()) {
    Ref<ShopOffer> offer = registry.get_offer(crop->harvest_item->id);
    EXPECT_TRUE(offer && offer->sell_price > 0) << crop->harvest_item->id;
  }
}

}  // namespace
}  // namespace brotelia::panel_test
