// The inspection balloon over the real rules of the packaged content: the first-inspection lesson, what
// it says of objects, wild objects, water, soil and crops at every stage, its rebuild on speed, pause
// and input mode, and where it stands beside the pointer.
#include "features/ui/hud/inspection_balloon.h"

#include <QCursor>
#include <QProgressBar>

#include "core/text.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/farming/plant_definition.h"
#include "features/gathering/gathering_system.h"
#include "features/inventory/inventory_system.h"
#include "features/time/game_clock.h"
#include "features/tools/tool_upgrade_system.h"
#include "features/ui/quality_style.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

class BalloonTest : public HudTest {
 protected:
  void SetUp() override {
    build(config().new_session(Json::object(
        {{"coins", 5000},
         {"progression", Json::object({{"xp", config().progression->total_xp_for_level(6)}})}})));
    links.emplace_back(hud->inspection_learned.connect([this] { ++learned; }));
  }
  // The first owned, empty, dry-land cell of the island, scanning from `from`.
  Cell free_cell(Cell from = {0, 0}) const {
    FarmGrid& g = session->grid;
    for (int z = from.z; z < g.depth(); ++z)
      for (int x = (z == from.z ? from.x : 0); x < g.width(); ++x)
        if (g.is_unlocked({x, z}) && g.is_empty({x, z}) && !g.is_water({x, z}) && !g.has_object({x, z}) &&
            !g.is_tilled({x, z}))
          return {x, z};
    return FarmGrid::INVALID_CELL;
  }
  void inspect(Cell cell, const std::string& object = {}) {
    hud->show_inspection(cell, object);
    driver.step_frames(1);
  }
  std::string title() const { return hud->selection_label->text().toStdString(); }
  std::string detail() const { return hud->detail_label->text().toStdString(); }
  std::string growth() const { return hud->growth_label->text().toStdString(); }
  // A carrot planted, watered (or not) and grown for `seconds`.
  Cell carrot(double seconds, bool watered = true) {
    const Cell cell = free_cell();
    EXPECT_EQ(session->farming.till(cell), FarmingSystem::TillResult::SUCCESS);
    EXPECT_TRUE(session->inventory.add(session->registry->get_item("carrot_seed"), 1));
    EXPECT_EQ(session->farming.plant(cell, crop("carrot")), FarmingSystem::PlantResult::SUCCESS);
    if (watered) {
      EXPECT_EQ(session->farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
    }
    session->farming.advance_time(seconds);
    return cell;
  }
  int learned = 0;
};

TEST_F(BalloonTest, TheFirstCellInspectedTeachesTheLessonOnce) {
  EXPECT_EQ(status(), "Passe o mouse sobre um canteiro para ver o que fazer.");
  EXPECT_TRUE(hud->info_panel->isHidden());
  inspect(FarmGrid::INVALID_CELL);  // nothing under the pointer counts for nothing
  EXPECT_EQ(learned, 0);
  EXPECT_TRUE(hud->info_panel->isHidden());
  inspect(free_cell());
  EXPECT_EQ(learned, 1);
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(hud->info_panel->isHidden());
  inspect(free_cell({1, 0}));
  EXPECT_EQ(learned, 1);
  // A preset lesson keeps the hint away for good.
  hud->set_inspection_learned(true);
  EXPECT_EQ(status(), "");
}

TEST_F(BalloonTest, ObjectsWaterAndBareGroundSayWhatToDo) {
  const Cell grass = free_cell();
  inspect(grass);
  EXPECT_EQ(title(), "Grama");
  EXPECT_EQ(detail(), "Use a enxada (1) para arar e plantar aqui.");
  EXPECT_TRUE(hud->growth_label->isHidden());
  hud->pointer_modality(true);  // the touch flag is part of the key: reworded at once
  EXPECT_EQ(detail(), "Use a enxada para arar e plantar aqui.");
  hud->pointer_modality(false);
  ASSERT_EQ(session->farming.till(grass), FarmingSystem::TillResult::SUCCESS);
  hud->refresh_crop();
  EXPECT_EQ(title(), "Solo arado");
  EXPECT_EQ(detail(), "Escolha uma semente na barra para plantar.");

  Cell water = FarmGrid::INVALID_CELL;
  for (int z = 0; z < session->grid.depth() && water == FarmGrid::INVALID_CELL; ++z)
    for (int x = 0; x < session->grid.width(); ++x)
      if (session->grid.is_water({x, z})) water = {x, z};
  if (water != FarmGrid::INVALID_CELL) {
    inspect(water);
    EXPECT_EQ(title(), "Água");
    EXPECT_EQ(detail(), "Não dá para arar nem construir na água.");
  }

  const IslandObjects& objects = *session->grid.objects();
  struct Case {
    const char* id;
    const char* text;
  };
  for (const Case& c :
       {Case{"barn", "Clique para abrir o celeiro."}, Case{"market", "Clique para vender a colheita."},
        Case{"fence_1", "Decoração da fazenda"}}) {
    inspect(*objects.anchor_of(c.id), c.id);
    EXPECT_EQ(title(), brotelia::tr(objects.definition(c.id)->shown_inspect_name())) << c.id;
    EXPECT_EQ(detail(), c.text) << c.id;
    EXPECT_TRUE(hud->growth_label->isHidden());
  }
  // An object that went away is dropped before anything is shown.
  hud->landmark = "gone_7";
  hud->refresh_crop();
  EXPECT_TRUE(hud->landmark.empty());
}

TEST_F(BalloonTest, AWildObjectNamesItsToolTheStrikesLeftAndTheYield) {
  const Cell at = free_cell({2, 8});
  const std::string tree = session->buildings.spawn_wild(session->registry->get_placeable("wild_tree"), at);
  ASSERT_FALSE(tree.empty());
  // Every packaged tool starts owned, so the axe's strikes show at once.
  inspect(at, tree);
  EXPECT_EQ(title(), "Árvore");
  EXPECT_EQ(detail(), "Machado: 3 golpes → Madeira ×3.");
  session->gathering.strike(at, "chop");
  session->gathering.strike(at, "chop");
  hud->refresh_crop();
  EXPECT_EQ(detail(), "Machado: 1 golpe → Madeira ×3.");
}

TEST_F(BalloonTest, AGrowingCropShowsItsStageProgressAndTimeLeftAtTheCurrentSpeed) {
  const double duration = crop("carrot")->growth_duration_seconds;
  const Cell dry = carrot(0, false);
  inspect(dry);
  EXPECT_EQ(title(), "Cenoura");
  EXPECT_EQ(growth(), "Use o regador (2) para iniciar o crescimento.");
  EXPECT_FALSE(hud->inspection_icon->isHidden());
  ASSERT_EQ(session->farming.water(dry), FarmingSystem::WaterResult::SUCCESS);
  session->farming.advance_time(duration * 0.5);
  hud->refresh_crop();
  const auto* bar = static_cast<QProgressBar*>(hud->progress);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->value(), 50);
  const std::int64_t left = static_cast<std::int64_t>(std::ceil(duration * 0.5));
  EXPECT_EQ(growth(), brotelia::fill("50%% · pronto em %s", GameClock::format_duration(left)));
  const std::string stage =
      brotelia::tr(crop("carrot")->stage_for(*session->grid.get_cell_state(dry))->display_name);
  EXPECT_EQ(detail(), stage + " · solo regado");
  clock->set_speed(5);
  hud->refresh_speed();
  EXPECT_EQ(growth(), brotelia::fill("50%% · pronto em %s", GameClock::format_duration((left + 4) / 5)));
  clock->set_paused(true);
  hud->show_running(false);
  EXPECT_EQ(growth(), "50% · jogo pausado");
}

TEST_F(BalloonTest, AReadyHarvestShowsTheBasketQualityAndQuantity) {
  const Cell cell = carrot(crop("carrot")->growth_duration_seconds + 1);
  inspect(cell);
  const FarmCellState state = *session->grid.get_cell_state(cell);
  EXPECT_EQ(detail().rfind("Pronta para colher · solo regado", 0), 0u) << detail();
  EXPECT_FALSE(hud->action_icon->isHidden());
  const QString quality = QualityStyle::title(
      *crop("carrot")->harvest_item, static_cast<int>(std::max<std::int64_t>(0, state.quality_locked)));
  EXPECT_EQ(growth(), brotelia::fill("Use a cesta (3) · %s ×%d", quality.toStdString(),
                                     session->farming.harvest_quantity(cell)));
  EXPECT_GE(hud->info_panel->minimumWidth(), 300);
  EXPECT_TRUE(hud->progress->isHidden());
}

TEST_F(BalloonTest, TheBalloonKeepsBesideThePointerInsideTheScreenAndAboveTheHotbar) {
  const Cell first = free_cell();
  inspect(first);
  QWidget* root = hud->layout_root();
  auto place_at = [&](QPoint point) {
    QCursor::setPos(root->mapToGlobal(point));
    driver.step_frames(3);
    return hud->info_panel->geometry();
  };
  QRect box = place_at(QPoint(300, 200));
  EXPECT_EQ(box.topLeft(), QPoint(316, 214));
  QWidget* tip = hud->balloon_tip;
  EXPECT_FALSE(tip->isHidden());
  // The tail leans from the frame's top-left corner toward the pointer above-left of it.
  EXPECT_EQ(tip->geometry().topLeft(), box.topLeft() + QPoint(-10, -7));

  // Near the right edge it flips to the left of the pointer.
  box = place_at(QPoint(root->width() - 20, 200));
  EXPECT_EQ(box.right() + 1, root->width() - 20 - 16);
  EXPECT_EQ(tip->geometry().left(), box.right() + 1 - 10);  // mirrored onto the right side
  // Near the hotbar it goes above the pointer.
  const int dock_top = hud->hotbar_dock->geometry().top();
  box = place_at(QPoint(300, dock_top - 10));
  EXPECT_EQ(box.bottom() + 1, dock_top - 10 - 14);
  EXPECT_LE(box.bottom(), dock_top - 18);

  // While a building is being placed it hides, until something new is inspected.
  hud->show_placement(true);
  driver.step_frames(1);
  EXPECT_TRUE(hud->info_panel->isHidden());
  EXPECT_TRUE(tip->isHidden());
  hud->show_placement(false);
  inspect(free_cell({first.x + 1, first.z}));
  EXPECT_FALSE(hud->info_panel->isHidden());
}

TEST_F(BalloonTest, OnATinyScreenItStaysInTheCorner) {
  host.resize(160, 120);
  view->setGeometry(host.rect());
  inspect(free_cell());
  QCursor::setPos(hud->layout_root()->mapToGlobal(QPoint(80, 60)));
  driver.step_frames(3);
  EXPECT_EQ(hud->info_panel->pos(), QPoint(6, 6));
}

// Where the frame stands, as a table of screens: the usual spot beside the pointer, its flips at the
// edges and the hotbar, and the way round the cards a phone held sideways crowds its screen with.
TEST(BalloonPlacement, BesideThePointerClearOfTheCards) {
  struct Case {
    const char* name;
    QSize screen;
    QSize size;
    QPoint point;
    std::optional<QRect> dock;
    std::vector<QRect> cards;
    std::optional<QPoint> expected;  // where it must stand, when one spot is right
    bool clear;                      // it covers none of the cards nor the dock
  };
  const QRect desktop_dock(305, 662, 670, 118);
  const QRect phone_dock(352, 236, 398, 100);
  const std::vector<QRect> phone_cards{QRect(371, 18, 524, 104), QRect(679, 344, 216, 48),
                                       QRect(20, 176, 320, 112), QRect(20, 18, 320, 146)};
  const Case cases[] = {
      {"open ground", {1280, 800}, {260, 80}, {300, 200}, desktop_dock, {}, QPoint(316, 214), true},
      {"right edge",
       {1280, 800},
       {260, 80},
       {1260, 200},
       desktop_dock,
       {},
       QPoint(1260 - 16 - 260, 214),
       true},
      {"above the hotbar",
       {1280, 800},
       {260, 80},
       {640, 630},
       desktop_dock,
       {},
       QPoint(656, 630 - 14 - 80),
       true},
      // Below the top bar the usual spot would reach under it: the balloon keeps 8 below the card.
      {"under the top bar",
       {1280, 800},
       {300, 80},
       {1000, 110},
       desktop_dock,
       {QRect(740, 18, 520, 98)},
       QPoint(1000 - 16 - 300, 124),
       true},
      // Left of the top bar, the balloon would run into it sideways: it goes below the card's level.
      {"beside the top bar",
       {1280, 800},
       {300, 80},
       {700, 40},
       desktop_dock,
       {QRect(740, 18, 520, 98)},
       std::nullopt,
       true},
      // A phone's narrow band between the top bar and the hotbar takes it with the gaps narrowed.
      {"phone band", {915, 412}, {328, 96}, {685, 130}, phone_dock, phone_cards, std::nullopt, true},
      // A cell left of the phone's hotbar: beside it, not far up above the hotbar's line.
      {"beside the hotbar", {915, 412}, {328, 60}, {200, 330}, phone_dock, phone_cards, std::nullopt, true},
      // No gap anywhere: it covers as little as it can and still stands on the screen.
      {"no room",
       {740, 360},
       {328, 96},
       {320, 30},
       QRect(171, 184, 398, 100),
       {QRect(335, 18, 385, 160), QRect(504, 292, 216, 48), QRect(20, 176, 295, 112),
        QRect(20, 18, 295, 146)},
       std::nullopt,
       false},
      {"tiny screen", {160, 120}, {260, 80}, {80, 60}, std::nullopt, {}, QPoint(6, 6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint at = HudInspectionBalloon::placement(c.screen, c.size, c.point, c.dock, c.cards);
    const QRect box(at, c.size);
    if (c.expected) {
      EXPECT_EQ(at, *c.expected);
    }
    if (!c.clear) continue;
    EXPECT_TRUE(QRect(QPoint(6, 6), c.screen - QSize(12, 12)).contains(box)) << at.x() << "," << at.y();
    EXPECT_FALSE(box.contains(c.point));
    for (const QRect& card : c.cards) EXPECT_FALSE(box.intersects(card)) << at.x() << "," << at.y();
    if (c.dock) {
      EXPECT_FALSE(box.intersects(*c.dock)) << at.x() << "," << at.y();
    }
    // Beside its point: a corner of it within reach of the tail.
    const double reach =
        std::min({std::hypot(box.left() - c.point.x(), box.top() - c.point.y()),
                  std::hypot(box.right() + 1 - c.point.x(), box.top() - c.point.y()),
                  std::hypot(box.left() - c.point.x(), box.bottom() + 1 - c.point.y()),
                  std::hypot(box.right() + 1 - c.point.x(), box.bottom() + 1 - c.point.y())});
    EXPECT_LE(reach, 64.0) << at.x() << "," << at.y();
  }
}

}  // namespace
}  // namespace brotelia::hud_test
