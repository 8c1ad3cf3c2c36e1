// The build catalogue over the real rules and the packaged content: the tabs and their counts, the
// sale cards with their cost chips and every reason in the rules' order, buying the missing materials,
// the pause, the owned tab on the island and in the depot, and opening on a definition.
#include "features/ui/panels/farm_build_panel.h"

#include <QScrollArea>
#include <map>

#include "core/text.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/shop/shop_offer.h"
#include "panel_fixture.h"

namespace brotelia::panel_test {
namespace {

// Opens the build catalogue over a live farm, sets exact coins and materials, and checks the
// cards, reasons and buttons found by object name. The panel never places anything itself: it
// closes and emits selected or highlight_requested, which SetUp records in selections and
// highlights for the tests to compare. Changes to the farm or to the chosen tab are followed by a
// driver frame where the widgets must catch up. A test that replaces the farm has to configure the
// panel again before opening it.
struct BuildPanelTest : PanelTest {
  FarmBuildPanel* panel = nullptr;
  // Pairs of definition id and stored object id. The second is empty when a new object is asked
  // for, and names the depot object when one is being restored.
  std::vector<std::pair<std::string, std::string>> selections;
  std::vector<std::string> highlights;
  std::vector<ScopedConnection> heard;

  void SetUp() override {
    PanelTest::SetUp();
    panel = new FarmBuildPanel(root, driver, tweens);
    panel->configure(*farm);
    heard.emplace_back(
        panel->selected.connect([this](const Ref<PlaceableDefinition>& d, const std::string& stored) {
          selections.emplace_back(d->id, stored);
        }));
    heard.emplace_back(panel->highlight_requested.connect(
        [this](const Ref<PlaceableDefinition>& d) { highlights.push_back(d->id); }));
  }
  void open(const std::string& category) {
    panel->open_shop();
    driver.step_for(0.3);
    panel->select_category(category);
    driver.step_frames(1);
  }
  const IslandObjects& objects() { return *farm->grid.objects(); }
  Ref<PlaceableDefinition> placeable(const std::string& id) { return objects().catalog()->find(id); }
  // Needs an item that has an offer, because the result is used without a null check.
  std::int64_t price(const std::string& item) { return farm->registry->get_offer(item)->buy_price; }
  QPushButton* button(const std::string& name) {
    return find<QPushButton>(panel, QString::fromStdString(name));
  }
  std::string reason(const std::string& id) {
    return s(text_of(find<QLabel>(panel, QString::fromStdString("BuildReason_" + id))));
  }
  std::string chip(const std::string& name) {
    QWidget* box = find<QWidget>(panel, QString::fromStdString(name));
    return box ? s(text_of(box->findChild<QLabel*>(QStringLiteral("Quantity")))) : "<none>";
  }
  // Brings the stock to exactly the amount, whatever the farm held before: with 12 held and 10
  // wanted it removes 2, with 3 held it adds 7. The ASSERT leaves only this helper, so a failed
  // removal is reported but the calling test goes on.
  void set_held(const std::string& id, std::int64_t amount) {
    const std::int64_t held = farm->inventory.get_quantity(id);
    if (held > amount) {
      ASSERT_TRUE(farm->inventory.remove(id, held - amount));
    }
    if (held < amount) stock(id, amount - held);
  }
  // Level 4 opens the mill (10 wood, 5 stone, 120 coins).
  void mill_farm(std::int64_t coins, std::int64_t wood, std::int64_t stone) {
    // The level comes first, so the coins and materials set below overwrite anything that reaching
    // it may have changed.
    reach_level(4);
    set_coins(coins);
    set_held("wood", wood);
    set_held("stone", stone);
    driver.step_frames(1);
  }
};

TEST_F(BuildPanelTest, TabsCountTheCatalogueAndTheOwnedTabIsAlwaysThere) {
  open("production");
  std::map<std::string, int> counts;
  for (const Ref<PlaceableDefinition>& d : objects().catalog()->definitions) {
    // Granted definitions are left out, as the tab counts do not include them.
    if (!d->granted) ++counts[d->category];
  }
  // Stops before the last entry, the owned tab, which has its own count and exists even when there
  // is nothing to list.
  for (std::size_t i = 0; i + 1 < FarmBuildPanel::CATEGORIES.size(); ++i) {
    const std::string category = FarmBuildPanel::CATEGORIES[i];
    // Uses plain findChild because null is a valid answer here: a category with no definitions
    // gets no tab.
    QPushButton* tab = panel->findChild<QPushButton*>(QString::fromStdString("Category_" + category));
    if (counts[category] == 0) {
      EXPECT_EQ(tab, nullptr) << category;
      continue;
    }
    ASSERT_NE(tab, nullptr) << category;
    EXPECT_EQ(s(tab->text()), fill("%s (%d)", FarmBuildPanel::TITLES[i], counts[category]));
    EXPECT_EQ(tab->isChecked(), category == "production");
  }
  // Owned objects are those on the island plus those in the depot.
  const auto owned_count = static_cast<int>(objects().placed_count() + objects().stored_count());
  EXPECT_EQ(s(button("Category_owned")->text()), fill("Meus objetos (%d)", owned_count));
  EXPECT_FALSE(find<QWidget>(panel, QStringLiteral("OwnedTabs"))->isVisible());
  // Rebuilding leaves exactly one control of each name.
  panel->select_category("decoration");
  // Going to another tab and back forces rebuilds. Controls left over from an earlier one would
  // show up as repeated names.
  panel->select_category("production");
  driver.step_frames(1);
  EXPECT_TRUE(
      repeated_names(panel, {QStringLiteral("Category_"), QStringLiteral("Build_"), QStringLiteral("Costs_")})
          .empty());
  // An unknown category is ignored and the current one stays selected.
  panel->select_category("nonsense");
  EXPECT_EQ(panel->current_category(), "production");
}

TEST_F(BuildPanelTest, ALockedDefinitionNamesItsLevelAndStillShowsItsCosts) {
  // 50 coins are also short of the mill's 120, and there is no wood or stone, yet the reason names
  // only the level: the lock comes before any shortage.
  set_coins(50);
  open("production");
  EXPECT_EQ(s(button("Build_mill")->text()), "Nível 4");
  EXPECT_FALSE(button("Build_mill")->isEnabled());
  EXPECT_EQ(reason("mill"), "Nível 4");
  EXPECT_EQ(s(button("Build_mill")->toolTip()), "Nível 4");
  EXPECT_EQ(chip("CostCoins_mill"), "50/120");
  EXPECT_EQ(chip("Cost_wood_mill"), "0/10");
  EXPECT_EQ(chip("Cost_stone_mill"), "0/5");
  EXPECT_EQ(s(find<QWidget>(panel, QStringLiteral("CostCoins_mill"))->toolTip()), "Moedas: 50/120");
}

TEST_F(BuildPanelTest, ReasonsFollowTheRulesOrderWithSingularAndPlural) {
  struct Case {
    std::int64_t coins, wood, stone;
    const char* reason;
  };
  // Each case lacks at most one thing, measured against 120 coins, 10 wood and 5 stone. 119 coins
  // are 1 short and take the singular, 100 are 20 short and take the plural, and 2 stone are 3
  // short.
  const Case cases[] = {
      {119, 10, 5, "Falta 1 moeda"}, {100, 10, 5, "Faltam 20 moedas"}, {500, 9, 5, "Falta 1 madeira"},
      {500, 10, 4, "Falta 1 pedra"}, {500, 10, 2, "Faltam 3 pedras"},  {500, 10, 5, ""},
  };
  for (const Case& c : cases) {
    // A fresh farm per case keeps levels and stock from carrying over. The panel must be
    // configured again, or it would still refer to the previous farm.
    new_farm(0);
    panel->configure(*farm);
    mill_farm(c.coins, c.wood, c.stone);
    open("production");
    EXPECT_EQ(reason("mill"), c.reason) << c.coins << " " << c.wood << " " << c.stone;
    EXPECT_EQ(button("Build_mill")->isEnabled(), std::string(c.reason).empty()) << c.reason;
    // A shortage leaves the button's text alone; only the level lock replaces it.
    EXPECT_EQ(s(button("Build_mill")->text()), "Colocar");
    // The panel is closed and given time to finish before the next case replaces the farm under
    // it.
    panel->close_shop();
    driver.step_for(0.3);
  }
}

TEST_F(BuildPanelTest, BuyingTheMissingMaterialsHidesTheButtonAndHandsFocusToPlacing) {
  const std::int64_t missing = 10 * price("wood") + 5 * price("stone");
  // Pays for the materials and the mill's own 120, with 7 to spare so that any extra charge would
  // show in the balance.
  mill_farm(120 + missing + 7, 0, 0);
  open("production");
  QPushButton* buy = button("BuyMissing_mill");
  ASSERT_TRUE(buy->isVisible());
  ASSERT_TRUE(buy->isEnabled());
  EXPECT_EQ(s(buy->text()), fill("Comprar o que falta (%d)", missing));
  EXPECT_TRUE(buy->toolTip().isEmpty());
  // The button hides itself after the purchase, so it takes the focus first to show that the focus
  // moves on to the build button and is not lost.
  buy->setFocus();
  click(buy);
  driver.step_frames(2);
  EXPECT_EQ(farm->inventory.get_quantity("wood"), 10);
  EXPECT_EQ(farm->inventory.get_quantity("stone"), 5);
  // Only the materials are paid for here. The mill's 120 coins are still in the balance, since
  // buying what is missing does not place anything.
  EXPECT_EQ(farm->economy.get_balance(), 120 + 7);
  EXPECT_FALSE(buy->isVisible());
  EXPECT_TRUE(button("Build_mill")->isEnabled());
  EXPECT_TRUE(button("Build_mill")->hasFocus());
  // Nothing missing any more: no purchase button.
  EXPECT_EQ(reason("mill"), "");
}

TEST_F(BuildPanelTest, CoinsShortForMaterialsAndBuildingDisableTheButtonWithTheCombinedShortfall) {
  const std::int64_t missing = 10 * price("wood") + 5 * price("stone");
  // Covers the materials alone but not the mill as well: after the purchase 115 of the 120 coins
  // would be left, hence the shortfall of 5.
  mill_farm(120 + missing - 5, 0, 0);
  open("production");
  QPushButton* buy = button("BuyMissing_mill");
  ASSERT_TRUE(buy->isVisible());
  EXPECT_FALSE(buy->isEnabled());
  EXPECT_EQ(s(buy->toolTip()), "Faltam 5 moedas");
  click(buy);
  EXPECT_EQ(s(panel->status_line()->text()), "Faltam 5 moedas");
  // The refused purchase also takes over the card's reason. The balance by itself covers the
  // mill's 120, so the build reason would otherwise be about materials.
  EXPECT_EQ(reason("mill"), "Faltam 5 moedas");
  EXPECT_EQ(farm->inventory.get_quantity("wood"), 0);
  // The next availability refresh writes the build reason again.
  stock("wood", 1);
  driver.step_frames(1);
  // 10 needed less the 1 just stocked.
  EXPECT_EQ(reason("mill"), "Faltam 9 madeira");
  EXPECT_TRUE(panel->status_line()->text().isEmpty());
}

TEST_F(BuildPanelTest, APausedGameDisablesEveryActionWithItsReason) {
  // Level and coins suffice but the materials are missing, so this also shows that the pause is
  // named before a shortage.
  mill_farm(5000, 0, 0);
  // Puts one object in the depot so that the owned tab has something to restore.
  ASSERT_TRUE(farm->buildings.remove(objects().placed_ids().back()));
  set_running(false);
  open("production");
  EXPECT_FALSE(button("Build_mill")->isEnabled());
  EXPECT_EQ(reason("mill"), "Jogo pausado");
  EXPECT_FALSE(button("BuyMissing_mill")->isEnabled());
  EXPECT_EQ(s(button("BuyMissing_mill")->toolTip()), "Jogo pausado");
  panel->select_owned(true);
  driver.step_frames(1);
  QPushButton* restore = nullptr;
  for (QPushButton* b : panel->findChildren<QPushButton*>()) {
    // The button's name ends in the kind that was stored, which the test does not know, so it
    // matches the prefix.
    if (b->objectName().startsWith(QStringLiteral("RestoreGroup_"))) restore = b;
  }
  ASSERT_NE(restore, nullptr);
  EXPECT_FALSE(restore->isEnabled());
}

TEST_F(BuildPanelTest, TheOwnedTabListsEveryPlacedKindAndTheDepotWithHighlightAndRestore) {
  open("owned");
  EXPECT_TRUE(find<QWidget>(panel, QStringLiteral("OwnedTabs"))->isVisible());
  std::map<std::string, int> placed;
  for (const std::string& id : objects().placed_ids()) ++placed[objects().definition_id_of(id)];
  for (const auto& [kind, count] : placed) {
    QWidget* card = find<QWidget>(panel, QString::fromStdString("BuildCard_" + kind));
    ASSERT_NE(card, nullptr) << kind;
    QLabel* title = card->findChild<QLabel*>(QStringLiteral("BuildTitle"));
    EXPECT_TRUE(title->text().endsWith(QString::fromStdString(fill(" ×%d", count)))) << s(title->text());
    EXPECT_TRUE(button("Highlight_" + kind)->isEnabled());
  }
  // Store the only object of a kind: the depot lists it, its highlight is off, restore puts it back.
  std::string kind;
  for (const auto& [k, count] : placed) {
    // The kind must have a single placed object, so that storing it leaves none on the island to
    // highlight, and it must be movable to be stored at all.
    if (count == 1 && placeable(k)->movable) kind = k;
  }
  ASSERT_FALSE(kind.empty());
  std::string stored_id;
  for (const std::string& id : objects().placed_ids()) {
    if (objects().definition_id_of(id) == kind) stored_id = id;
  }
  ASSERT_TRUE(farm->buildings.remove(stored_id));
  // True selects the depot view and false the island view.
  panel->select_owned(true);
  driver.step_frames(1);
  EXPECT_EQ(s(button("OwnedStorage")->text()), "Depósito (1)");
  EXPECT_TRUE(button("OwnedStorage")->isChecked());
  EXPECT_FALSE(button("Highlight_" + kind)->isEnabled());
  // The stored kind has nothing left on the island, so the first placed object is of another kind
  // and its card must not appear among the depot's.
  EXPECT_EQ(panel->findChild<QWidget*>(QString::fromStdString(
                "BuildCard_" + objects().definition_id_of(objects().placed_ids().front()))),
            nullptr);
  click(button("RestoreGroup_" + kind));
  ASSERT_EQ(selections.size(), 1u);
  // The signal carries the stored object's own id, so the listener can put that object back
  // instead of building a new one.
  EXPECT_EQ(selections[0], std::make_pair(kind, stored_id));
  EXPECT_FALSE(panel->is_open());
  // The island view's highlight closes the dialog and asks for the outline.
  open("owned");
  panel->select_owned(false);
  driver.step_frames(1);
  const std::string shown = objects().definition_id_of(objects().placed_ids().front());
  click(button("Highlight_" + shown));
  EXPECT_EQ(highlights, std::vector<std::string>{shown});
  EXPECT_FALSE(panel->is_open());
}

TEST_F(BuildPanelTest, PlacingClosesAndAsksForANewObject) {
  mill_farm(500, 10, 5);
  open("production");
  click(button("Build_mill"));
  ASSERT_EQ(selections.size(), 1u);
  // An empty stored id asks for a new object.
  EXPECT_EQ(selections[0], std::make_pair(std::string("mill"), std::string()));
  EXPECT_FALSE(panel->is_open());
}

TEST_F(BuildPanelTest, OpeningOnADefinitionOutlinesItsCardOnlyForTheCataloguesOwnRecord) {
  // Equal in content but a different object. The panel accepts only the record the catalogue
  // itself holds, so opening on this copy does nothing.
  auto copy = std::make_shared<PlaceableDefinition>(*placeable("mill"));
  panel->open_definition(copy);
  driver.step_frames(1);
  EXPECT_FALSE(panel->is_open());
  // Locked: the tab opens with the card outlined and no focus on the disabled button.
  panel->open_definition(placeable("mill"));
  driver.step_for(0.3);
  EXPECT_TRUE(panel->is_open());
  EXPECT_EQ(panel->current_category(), "production");
  EXPECT_EQ(panel->outlined_definition(), "mill");
  EXPECT_FALSE(button("Build_mill")->hasFocus());
  // A rebuild drops the outline.
  panel->refresh();
  EXPECT_TRUE(panel->outlined_definition().empty());
  panel->close_shop();
  driver.step_for(0.3);
  // Reaches the mill's level and holds its exact materials, so the build button is enabled and can
  // take the focus this time.
  mill_farm(500, 10, 5);
  panel->open_definition(placeable("mill"));
  driver.step_for(0.3);
  EXPECT_TRUE(button("Build_mill")->hasFocus());
}

TEST_F(BuildPanelTest, CompactLayoutsNarrowTheGrid) {
  panel->adapt_layout(1000, false);
  EXPECT_EQ(panel->columns(), 4);
  panel->adapt_layout(430, true);
  EXPECT_EQ(panel->columns(), 2);
  // Even a width too small for two cards keeps one column, so the grid never drops to zero.
  panel->adapt_layout(100, true);
  EXPECT_EQ(panel->columns(), 1);
}

}  // namespace
}  // namespace brotelia::panel_test
