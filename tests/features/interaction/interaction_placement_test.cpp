// Inspection, the secondary press and cancel key ladders, the object context and placement.
#include <QKeyEvent>
#include <QWidget>

#include "features/buildings/build_system.h"
#include "features/interaction/interaction_fixture.h"

namespace brotelia::interaction_test {
namespace {

class PlacementTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    world.object = [this](const QPointF&) { return under; };
  }

  // The screen point over an object's anchor, with that object under the pointer.
  QPointF on(const std::string& id) {
    under = id;
    return at(*farm->grid.objects()->anchor_of(id));
  }
  // A point on open ground, with nothing under the pointer.
  QPointF ground(Cell cell) {
    under.clear();
    return at(cell);
  }

  Ref<PlaceableDefinition> placeable(std::string_view id) const { return farm->registry->get_placeable(id); }

  std::string place(std::string_view id, Cell anchor) {
    std::string placed = farm->buildings.place(placeable(id), anchor);
    EXPECT_FALSE(placed.empty()) << id;
    return placed;
  }

  std::string under;
};

TEST_F(PlacementTest, AnEmptyContextRequestClosesTheContextExactlyAsClosingItDoes) {
  std::vector<std::vector<std::string>> runs;
  for (bool empty_request : {true, false}) {
    controller.cancel_tool();
    controller.begin_move("fence_1");
    controller.show_object_context("fence_2");
    ASSERT_EQ(controller.context_object(), "fence_2");
    log.clear();
    if (empty_request) {
      controller.show_object_context("");
    } else {
      controller.clear_object_context();
    }
    runs.push_back(log);
    // The move survives: its placement controls stay up.
    EXPECT_EQ(controller.moving_object(), "fence_1");
    EXPECT_TRUE(controller.context_object().empty());
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], (std::vector<std::string>{"object_context_changed ", "placement_changed true"}));
  // Nothing open: an empty request is silent.
  log.clear();
  controller.show_object_context("");
  EXPECT_TRUE(log.empty());
}

TEST_F(PlacementTest, TheMoveGhostIsRedWhileTheGameIsPausedAndATapThenOnlyExplains) {
  controller.begin_move("fence_1");
  EXPECT_EQ(controller.active_tool(), controller.move_tool());
  EXPECT_EQ(controller.placement_rotation(), 0);
  const Cell free{14, 15};
  controller.hover(ground(free));
  ASSERT_FALSE(world.ghosts.empty());
  EXPECT_EQ(world.ghosts.back().id, "fence_1");
  EXPECT_EQ(world.ghosts.back().anchor, free);
  EXPECT_TRUE(world.ghosts.back().valid);
  EXPECT_TRUE(controller.build_preview_visible());

  pause();
  controller.invalidate_inspection();  // the composition root does so on every change of availability
  controller.hover(ground(free));
  EXPECT_FALSE(world.ghosts.back().valid);
  log.clear();
  controller.tap(ground(free));
  EXPECT_EQ(log, std::vector<std::string>{"notice Retome o jogo para mover objetos."});
  EXPECT_EQ(controller.moving_object(), "fence_1");

  pause(false);
  controller.tap(ground(free));
  EXPECT_EQ(*farm->grid.objects()->anchor_of("fence_1"), free);
  EXPECT_EQ(events("object_placed"), std::vector<std::string>{"object_placed fence_1"});
  EXPECT_EQ(events("notice").back(), "notice Objeto movido. Escolha outro para mover.");
  EXPECT_TRUE(controller.moving_object().empty());
  EXPECT_EQ(controller.active_tool(), controller.move_tool());

  // A refused spot keeps the object picked up.
  controller.tap(on("fence_2"));
  ASSERT_EQ(controller.moving_object(), "fence_2");
  EXPECT_EQ(count("object_picked"), 1);
  log.clear();
  controller.tap(ground(Cell{10, 6}));  // the barn stands there
  EXPECT_EQ(log, std::vector<std::string>{"notice O objeto precisa caber em grama livre."});
  EXPECT_EQ(controller.moving_object(), "fence_2");
}

TEST_F(PlacementTest, TheCancelKeyLetsGoOfAMovedObjectThenDropsTheToolThenAsksForTheMenu) {
  controller.begin_move("fence_1");
  controller.show_object_context("fence_2");
  log.clear();
  EXPECT_TRUE(controller.cancel_key());
  EXPECT_TRUE(controller.context_object().empty());
  EXPECT_EQ(controller.moving_object(), "fence_1");

  log.clear();
  EXPECT_TRUE(controller.cancel_key());
  EXPECT_EQ(log, (std::vector<std::string>{"placement_changed false", "notice Escolha um objeto."}));
  EXPECT_TRUE(controller.moving_object().empty());
  EXPECT_EQ(controller.active_tool(), controller.move_tool());
  EXPECT_EQ(*farm->grid.objects()->anchor_of("fence_1"), (Cell{6, 11}));

  EXPECT_TRUE(controller.cancel_key());
  EXPECT_EQ(controller.active_tool(), nullptr);
  EXPECT_EQ(count("cancelled"), 1);

  log.clear();
  EXPECT_TRUE(controller.cancel_key());
  EXPECT_EQ(log, std::vector<std::string>{"menu_requested"});

  // Not while a dialog is open, nor while suspended.
  dialog = true;
  log.clear();
  EXPECT_FALSE(controller.cancel_key());
  dialog = false;
  controller.set_suspended(true);
  EXPECT_FALSE(controller.cancel_key());
  EXPECT_EQ(count("menu_requested"), 0);
}

TEST_F(PlacementTest, TheSecondaryPressCancelsWhatIsUnderWayFirst) {
  // A right press on an object while holding the watering can drops the tool and opens the context.
  controller.set_tool(tool("watering_can"));
  EXPECT_TRUE(controller.secondary(on("barn")));
  EXPECT_EQ(controller.active_tool(), nullptr);
  EXPECT_EQ(controller.context_object(), "barn");

  // Building: cancelled, even over an object.
  controller.begin_build(placeable("fence"));
  EXPECT_TRUE(controller.secondary(on("barn")));
  EXPECT_EQ(controller.building_definition(), nullptr);
  EXPECT_TRUE(controller.context_object().empty());

  controller.set_tool(tool("hoe"));
  EXPECT_TRUE(controller.secondary(ground(Cell{14, 14})));
  EXPECT_EQ(controller.active_tool(), nullptr);

  // Nothing to cancel: the press goes on to orbit the camera.
  log.clear();
  EXPECT_FALSE(controller.secondary(ground(Cell{14, 14})));
  EXPECT_TRUE(log.empty());
  // The HUD's clear-selection button has no position.
  controller.select_cell(Cell{14, 14});
  EXPECT_TRUE(controller.secondary());
  EXPECT_EQ(controller.selected_cell(), FarmGrid::INVALID_CELL);
}

TEST_F(PlacementTest, ASmallBuildCarriesOnWhileAnotherIsAffordable) {
  upgrade("hoe", 0);
  controller.begin_build(placeable("flower_bed"));
  EXPECT_EQ(events("notice").back(), "notice Escolha um espaço de grama livre. Cancelar sai sem gastar.");
  controller.tap(ground(Cell{14, 14}));
  EXPECT_EQ(farm->grid.objects()->owner_at(Cell{14, 14}).rfind("flower_bed", 0), 0u);
  EXPECT_EQ(controller.building_definition(), placeable("flower_bed"));
  EXPECT_EQ(events("notice").back(), "notice Clique para colocar outro · Esc ou Cancelar sai");

  // An occupied anchor is refused where it was tapped, and building goes on.
  log.clear();
  controller.tap(ground(Cell{14, 14}));
  EXPECT_EQ(log, std::vector<std::string>{"action_denied 14,14"});
  EXPECT_EQ(controller.building_definition(), placeable("flower_bed"));

  // The last one the wallet pays for ends the building.
  farm->economy.spend(farm->economy.get_balance() - placeable("flower_bed")->cost_coins);
  controller.tap(ground(Cell{15, 14}));
  EXPECT_EQ(controller.building_definition(), nullptr);
  EXPECT_EQ(controller.active_tool(), nullptr);

  // A larger building returns to inspecting at once.
  farm->economy.earn(100000);
  controller.begin_build(placeable("mill"));
  EXPECT_TRUE(controller.place_building_at(Cell{14, 16}));
  EXPECT_EQ(controller.building_definition(), nullptr);
  EXPECT_EQ(controller.active_tool(), nullptr);
}

TEST_F(PlacementTest, StoringAndRestoringAnObject) {
  controller.begin_move("fence_1");
  controller.store_moving_object();
  EXPECT_TRUE(farm->grid.objects()->is_stored("fence_1"));
  EXPECT_EQ(events("notice").back(), "notice Objeto guardado no depósito. Sem reembolso.");
  EXPECT_EQ(controller.active_tool(), nullptr);
  EXPECT_TRUE(controller.moving_object().empty());

  // A stored object comes back through building, with its stored rotation and no cost.
  links.emplace_back(farm->buildings.placed.connect([this](const std::string& id) {
    if (id == controller.stored_instance()) controller.cancel_tool();  // as the composition root does
  }));
  controller.begin_build(placeable("fence"), "fence_1");
  EXPECT_EQ(controller.stored_instance(), "fence_1");
  controller.hover(ground(Cell{15, 15}));
  EXPECT_EQ(world.ghosts.back().id, "build:fence");
  EXPECT_TRUE(world.ghosts.back().valid);
  controller.tap(ground(Cell{15, 15}));
  EXPECT_EQ(*farm->grid.objects()->anchor_of("fence_1"), (Cell{15, 15}));
  EXPECT_TRUE(controller.stored_instance().empty());
  EXPECT_EQ(controller.active_tool(), nullptr);
  EXPECT_EQ(count("cancelled"), 2);  // the store, then the restore: once each
}

TEST_F(PlacementTest, OpeningAnObjectAsksForItsDialog) {
  upgrade("hoe", 0);
  farm->grant_objects();
  const std::string mill = place("mill", Cell{14, 14});
  const std::string coop = place("chicken_coop", Cell{14, 16});
  const auto boards = farm->grid.objects()->ids_with_processor("orders");
  ASSERT_FALSE(boards.empty());
  struct Case {
    std::string id;
    std::string event;
  };
  for (const Case& c : {Case{"barn", "barn_requested"}, Case{"market", "market_requested market"},
                        Case{mill, "processor_requested " + mill}, Case{coop, "animal_requested " + coop},
                        Case{boards.front(), "orders_requested"}, Case{"fence_1", ""}}) {
    log.clear();
    controller.open_object(c.id);
    EXPECT_EQ(log, c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event}) << c.id;
  }
  // A tap opens them too; in touch mode it closes an open context first.
  controller.set_touch_mode(true);
  controller.show_object_context("fence_1");
  log.clear();
  controller.tap(on("barn"));
  const auto closed = std::find(log.begin(), log.end(), "object_context_changed ");
  const auto asked = std::find(log.begin(), log.end(), "barn_requested");
  ASSERT_NE(closed, log.end());
  ASSERT_NE(asked, log.end());
  EXPECT_LT(closed, asked);
}

TEST_F(PlacementTest, ClearingToolsAimAtTheWildObjectTheyStrike) {
  const std::string tree = farm->buildings.spawn_wild(placeable("wild_tree"), Cell{15, 13});
  ASSERT_FALSE(tree.empty());
  controller.set_tool(tool("axe"));
  // Its model is tapped above the anchor cell: the strike still lands on the tree.
  under = tree;
  controller.tap(at(Cell{15, 11}));
  controller.end_stroke();
  EXPECT_EQ(events("gathering_finished"),
            std::vector<std::string>{"gathering_finished " +
                                     std::to_string(int(GatheringSystem::Result::HIT)) + " 15,13"});

  controller.hover(at(Cell{15, 11}));
  EXPECT_EQ(controller.hovered_cell(), (Cell{15, 13}));
  EXPECT_EQ(controller.hovered_landmark(), tree);
  controller.set_tool(tool("hoe"));
  controller.hover(at(Cell{15, 11}));
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  EXPECT_EQ(controller.hovered_landmark(), tree);
}

TEST_F(PlacementTest, TheInspectionIsRecomputedOnlyWhenSomethingItShowsChanged) {
  const QPointF p = ground(Cell{14, 14});
  controller.hover(p);
  EXPECT_EQ(controller.hovered_cell(), (Cell{14, 14}));
  const int queries = world.object_queries;
  for (int frame = 0; frame < 5; ++frame) controller.hover(p);
  EXPECT_EQ(world.object_queries, queries);
  EXPECT_EQ(count("inspection_changed"), 1);
  controller.invalidate_inspection();
  controller.hover(p);
  EXPECT_EQ(world.object_queries, queries + 1);
  // Planting invalidates by itself.
  plant(Cell{3 + 11, 14});
  controller.hover(p);
  EXPECT_EQ(world.object_queries, queries + 2);
  // The hover previews fire every frame all the same.
  int previews = 0;
  links.emplace_back(controller.preview_changed.connect([&](int) { ++previews; }));
  for (int frame = 0; frame < 3; ++frame) controller.hover(p);
  EXPECT_EQ(previews, 3);
  // Leaving the window clears it.
  controller.pointer_left();
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
}

TEST_F(PlacementTest, TheTouchInspectionStaysOnTheLastTouchAndClearsWhileADialogIsOpen) {
  controller.set_touch_mode(true);
  controller.tap(ground(Cell{13, 14}));
  controller.end_stroke();
  EXPECT_EQ(controller.hovered_cell(), (Cell{13, 14}));
  for (int frame = 0; frame < 3; ++frame) controller.process_frame();
  EXPECT_EQ(controller.hovered_cell(), (Cell{13, 14}));
  dialog = true;
  controller.process_frame();
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  dialog = false;
  controller.process_frame();
  EXPECT_EQ(controller.hovered_cell(), (Cell{13, 14}));
  // A long press on empty ground moves it; on an object it opens the object's context instead.
  controller.long_press(ground(Cell{15, 15}));
  EXPECT_EQ(controller.hovered_cell(), (Cell{15, 15}));
  controller.long_press(on("barn"));
  EXPECT_EQ(controller.context_object(), "barn");
}

TEST_F(PlacementTest, RotatingOnThePlacementControlsKeepsTheGhostWhereItWas) {
  QWidget window;
  window.resize(1280, 720);
  auto* controls = new QWidget(&window);
  controls->setGeometry(1000, 600, 200, 80);
  window.show();
  controller.placement_controls = controls;

  controller.begin_build(placeable("scarecrow"));
  controller.hover(ground(Cell{14, 14}));
  ASSERT_EQ(controller.build_anchor(), (Cell{14, 14}));
  controller.hover(QPointF(1100, 640));  // over the rotate button
  EXPECT_EQ(controller.build_anchor(), (Cell{14, 14}));
  EXPECT_TRUE(controller.build_preview_visible());
  EXPECT_TRUE(controller.rotate_key());
  EXPECT_EQ(controller.placement_rotation(), 1);
  EXPECT_EQ(world.ghosts.back().anchor, (Cell{14, 14}));
  EXPECT_EQ(world.ghosts.back().turns, 1);

  // Fences never turn, and nothing turns while a dialog is open.
  controller.begin_build(placeable("fence"));
  EXPECT_FALSE(controller.rotate_key());
  controller.begin_build(placeable("scarecrow"));
  dialog = true;
  EXPECT_FALSE(controller.can_rotate_placement());
}

TEST_F(PlacementTest, KeysRunTheirActionsOncePerPress) {
  controller.begin_build(placeable("scarecrow"));
  QKeyEvent rotate(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier);
  QKeyEvent held(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QString(), true);
  EXPECT_TRUE(controller.key_pressed(rotate));
  EXPECT_FALSE(controller.key_pressed(held));
  EXPECT_EQ(controller.placement_rotation(), 1);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(controller.key_pressed(escape));
  EXPECT_EQ(controller.building_definition(), nullptr);
  // Nothing to turn: the rotation key is not used.
  EXPECT_FALSE(controller.key_pressed(rotate));
  EXPECT_TRUE(controller.key_pressed(escape));
  EXPECT_EQ(count("menu_requested"), 1);
}

TEST_F(PlacementTest, ALandMarkerTapAsksForTheOfferUnlessAnObjectStandsInFront) {
  const Ref<LandArea> east = farm->expansion.find_area("east");
  world.offer = [east](const QPointF&) { return east; };
  controller.tap(ground(Cell{19, 8}));
  EXPECT_EQ(events("offer_requested"), std::vector<std::string>{"offer_requested east"});
  log.clear();
  controller.tap(on("barn"));
  EXPECT_EQ(count("offer_requested"), 0);
  EXPECT_EQ(count("barn_requested"), 1);
}

}  // namespace
}  // namespace brotelia::interaction_test
