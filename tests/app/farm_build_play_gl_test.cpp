// Building as the player does it, in the packaged main scene in a real window with synthetic mouse and
// keyboard input only: the build catalogue, the placement label, the spend receipt, the object menu,
// moving, storing with the toast, and putting the object back from the depot.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_play_fixture.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_buses.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/camera.h"
#include "engine/user_data_folder.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/progression/progression_system.h"
#include "features/rendering/action_feedback.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_system.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/building_placement_hud.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_object_menu.h"
#include "features/ui/hud/farm_storage_toast.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/panels/farm_build_panel.h"
#include "features/ui/panels/farm_market_panel.h"
#include "features/ui/panels/farm_shop_panel.h"

namespace brotelia {
namespace {

class BuildPlayGl : public FarmPlayFixture {
 protected:
  void right_click_object(const std::string& id) {
    const IslandObjects* objects = farm().grid.objects();
    const Cell anchor = *objects->anchor_of(id);
    const auto footprint = objects->definition(id)->rotated_footprint(objects->rotation_of(id));
    const QPoint at = block_point(anchor, footprint.x, footprint.y) + QPoint(0, -10);
    QTest::mouseMove(window->windowHandle(), at);
    frames(2);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    frames(3);
  }
  std::vector<std::string> placed_of(const std::string& kind) {
    std::vector<std::string> ids;
    const IslandObjects* objects = farm().grid.objects();
    for (const std::string& id : objects->placed_ids()) {
      if (objects->definition_id_of(id) == kind) ids.push_back(id);
    }
    return ids;
  }
};

TEST_F(BuildPlayGl, BuyACoopPlaceItMoveItStoreItAndPutItBack) {
  FarmSession& s = farm();
  // A farmer of level 6 with the coins and the wood of a chicken coop.
  while (s.progression.level() < 6) {
    ASSERT_TRUE(s.progression.add_xp(s.progression.config->xp_for_level(s.progression.level()), "test"));
  }
  if (s.economy.get_balance() < 400) {
    ASSERT_TRUE(s.economy.earn(400 - s.economy.get_balance()));
  }
  const std::int64_t coins = s.economy.get_balance();
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("wood"), 10));
  frames(2);

  // C opens the catalogue; the coop is on the animals tab.
  key(Qt::Key_C);
  settle();
  FarmBuildPanel* panel = hud->build_panel;
  ASSERT_TRUE(panel->isVisible());
  click_control("Category_animal");
  settle();
  EXPECT_EQ(panel->current_category(), "animal");
  auto* place = window->findChild<QPushButton*>(QStringLiteral("Build_chicken_coop"));
  ASSERT_NE(place, nullptr);
  EXPECT_TRUE(place->isEnabled());
  save_shot(QStringLiteral("build_catalogue_animals.png"));
  click_control("Build_chicken_coop");
  settle();
  EXPECT_FALSE(panel->isVisible());
  ASSERT_NE(controller().building_definition(), nullptr);
  EXPECT_EQ(controller().building_definition()->id, "chicken_coop");

  // The label follows the ghost with the name and the cost.
  const Cell anchor = free_block(2, 2);
  ASSERT_NE(anchor, FarmGrid::INVALID_CELL);
  const QPoint target = block_point(anchor, 2, 2);
  QTest::mouseMove(window->windowHandle(), target + QPoint(3, 0));
  frames(3);
  QTest::mouseMove(window->windowHandle(), target);
  frames(4);
  BuildingPlacementHUD* label = hud->placement_hud;
  ASSERT_TRUE(label->panel->isVisible());
  EXPECT_EQ(label->title_label->text(), QStringLiteral("Galinheiro"));
  EXPECT_TRUE(label->reason().isEmpty()) << label->reason().toStdString();
  EXPECT_TRUE(label->rotate_button->isVisible());
  save_shot(QStringLiteral("build_placement_label.png"));
  // Beside the ghost, inside the window's margins and above the hotbar.
  const QRect box(label->panel->mapTo(window.get(), QPoint(0, 0)), label->panel->size());
  const int dock_top = hud->hotbar_dock->mapTo(window.get(), QPoint(0, 0)).y();
  EXPECT_GE(box.left(), 10);
  EXPECT_LE(box.right(), window->width() - 10);
  EXPECT_GE(box.top(), 90);
  EXPECT_LE(box.bottom(), dock_top - 10);
  EXPECT_GT(box.left(), target.x());
  // Near the right edge it flips to the ghost's left.
  Cell far_east = FarmGrid::INVALID_CELL;
  for (int z = 0; z + 1 < farm().grid.depth(); ++z) {
    for (int x = 0; x + 1 < farm().grid.width(); ++x) {
      const Cell c{x, z};
      if (!farm().grid.is_unlocked(c) || farm().grid.has_object(c)) continue;
      if (far_east == FarmGrid::INVALID_CELL || cell_point(c).x() > cell_point(far_east).x()) far_east = c;
    }
  }
  ASSERT_GT(cell_point(far_east).x(), window->width() - 340);
  {
    const QPoint right_side = block_point(far_east, 2, 2);
    QTest::mouseMove(window->windowHandle(), right_side);
    frames(4);
    const QRect flipped(label->panel->mapTo(window.get(), QPoint(0, 0)), label->panel->size());
    EXPECT_LT(flipped.left(), right_side.x());
    EXPECT_LE(flipped.right(), window->width() - 10);
    QTest::mouseMove(window->windowHandle(), target);
    frames(4);
  }

  const Cell ghost = controller().build_anchor();
  EXPECT_LE(std::abs(ghost.x - anchor.x) + std::abs(ghost.z - anchor.z), 2);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target);
  frames(3);
  std::vector<std::string> coops = placed_of("chicken_coop");
  ASSERT_EQ(coops.size(), 1u);
  const std::string coop = coops.front();
  EXPECT_EQ(s.economy.get_balance(), coins - 150);
  EXPECT_EQ(s.inventory.get_quantity("wood"), 0);
  EXPECT_EQ(*s.grid.objects()->anchor_of(coop), ghost);
  // The receipt flies from the coin counter.
  EXPECT_NE(label->receipts->findChild<QWidget*>(QStringLiteral("SpendReceipt")), nullptr);
  frames(12);
  save_shot(QStringLiteral("build_spend_receipt.png"));
  // A building bigger than one cell ends the placement once it stands (an Escape now would open the
  // farm menu and pause the game).
  frames(40);
  EXPECT_EQ(controller().building_definition(), nullptr);
  EXPECT_FALSE(label->panel->isVisible());

  // The level-up notice of the set-up stands over the middle of the island: the player closes it first.
  if (QWidget* close = window->findChild<QWidget*>(QStringLiteral("CloseUnlock"));
      close && close->isVisible())
    click_control("CloseUnlock");

  // A right click on the coop opens its menu.
  right_click_object(coop);
  FarmObjectMenu* menu = hud->object_menu;
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->instance_id(), coop);
  EXPECT_EQ(menu->title_label->text(), QStringLiteral("Galinheiro"));
  EXPECT_TRUE(menu->move_button->isEnabled());
  frames(2);
  save_shot(QStringLiteral("build_object_menu.png"));
  // In touch mode the actions carry their titles and the store notice shows.
  FarmInputHints& wording = FarmInputHints::for_node(hud->layout_root());
  wording.set_touch(true);
  settle_layout();
  frames(3);
  EXPECT_TRUE(menu->store_notice->isVisible());
  save_shot(QStringLiteral("build_object_menu_touch.png"));
  wording.set_touch(false);
  frames(3);

  // Move: the coop follows to another free block.
  click_control("ContextMove");
  EXPECT_EQ(controller().moving_object(), coop);
  EXPECT_FALSE(menu->isVisible());
  const Cell elsewhere = free_block(2, 2, anchor);
  ASSERT_NE(elsewhere, FarmGrid::INVALID_CELL);
  const Cell moved_to = place_at(elsewhere, 2, 2);
  EXPECT_EQ(*s.grid.objects()->anchor_of(coop), moved_to);
  EXPECT_NE(moved_to, ghost);
  key(Qt::Key_Escape);
  frames(4);

  // Store: into the depot, with the undo toast counting down.
  right_click_object(coop);
  ASSERT_TRUE(menu->isVisible());
  click_control("ContextStore");
  EXPECT_TRUE(s.grid.objects()->is_stored(coop));
  FarmStorageToast* toast = hud->storage_toast;
  ASSERT_TRUE(toast->isVisible());
  EXPECT_TRUE(toast->message->text().startsWith(QStringLiteral("No depósito: Galinheiro")))
      << toast->message->text().toStdString();
  save_shot(QStringLiteral("build_storage_toast.png"));

  // The undo puts it back where it stood.
  click_control("UndoStoreButton");
  EXPECT_TRUE(s.grid.objects()->is_placed(coop));
  EXPECT_EQ(*s.grid.objects()->anchor_of(coop), moved_to);
  frames(4);
  EXPECT_FALSE(toast->isVisible());

  // Stored again, then put back from the depot tab of the catalogue at a new place, free of charge.
  right_click_object(coop);
  ASSERT_TRUE(menu->isVisible());
  click_control("ContextStore");
  ASSERT_TRUE(s.grid.objects()->is_stored(coop));
  const std::int64_t balance = s.economy.get_balance();
  key(Qt::Key_C);
  settle();
  click_control("Category_owned");
  settle();
  click_control("OwnedStorage");
  settle();
  save_shot(QStringLiteral("build_catalogue_depot.png"));
  click_control("RestoreGroup_chicken_coop");
  settle();
  EXPECT_EQ(controller().stored_instance(), coop);
  QTest::mouseMove(window->windowHandle(), block_point(anchor, 2, 2));
  frames(4);
  ASSERT_TRUE(label->panel->isVisible());
  EXPECT_NE(label->panel->findChild<QLabel*>(QStringLiteral("PlacementFree")), nullptr);
  save_shot(QStringLiteral("build_restore_label.png"));
  const Cell restored_at = place_at(anchor, 2, 2);
  EXPECT_TRUE(s.grid.objects()->is_placed(coop));
  EXPECT_EQ(*s.grid.objects()->anchor_of(coop), restored_at);
  EXPECT_EQ(s.economy.get_balance(), balance);
  frames(6);
  save_shot(QStringLiteral("build_restored.png"));
}

}  // namespace
}  // namespace brotelia
