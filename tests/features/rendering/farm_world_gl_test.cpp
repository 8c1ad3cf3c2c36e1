// The island as a player sees it, drawn by the GL back end under the software renderer: the packaged
// new farm, a planted and watered field, a quarter turn and a lot revealed strip by strip. Checked by
// structure (where colours are), the pictures kept as artefacts.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/island_ground.h"
#include "features/vegetation/vegetation_wind.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

constexpr QSize SIZE(1200, 680);

void save(const QImage& img, const QString& name) {
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
}

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The mean colour of a small square around a point.
QRgb mean_around(const QImage& img, QPointF p, int r = 4) {
  long red = 0, green = 0, blue = 0, n = 0;
  for (int y = int(p.y()) - r; y <= int(p.y()) + r; ++y)
    for (int x = int(p.x()) - r; x <= int(p.x()) + r; ++x) {
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      const QRgb c = img.pixel(x, y);
      red += qRed(c);
      green += qGreen(c);
      blue += qBlue(c);
      ++n;
    }
  return n ? qRgb(int(red / n), int(green / n), int(blue / n)) : 0;
}

class FarmWorldGl : public ::testing::Test {
 protected:
  FarmWorldGl() : farm(Json::object({{"coins", 200000}, {"progression", Json::object({{"xp", 500000}})}})) {}

  void SetUp() override {
    if (!renderer.is_valid()) GTEST_SKIP() << renderer.error();
    Node& root = farm.scene.root();
    rig = &root.add<IsometricCamera>();
    rig->camera()->set_viewport(SIZE);
    rig->configure(farm.grid().get_world_bounds(), farm.tweens);
    farm.scene.camera = rig->camera();
    farm.scene.background = QColor(0x9c, 0xd3, 0xe8);
    scenery = &root.add<FarmScenery>();
    scenery->configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens, 5, &wind);
    view = &root.add<FarmView>();
    view->configure(farm.grid(), world_test::library());
    crops = &root.add<CropView>();
    crops->configure(farm.grid(), world_test::library(), farm.tweens, &wind);
    links.emplace_back(farm.session->farming.tilled.connect([this](Cell c) { view->on_tilled(c); }));
    links.emplace_back(farm.session->farming.watered.connect([this](Cell c) { view->on_tilled(c); }));
    links.emplace_back(farm.session->farming.planted.connect(
        [this](Cell c, const Ref<PlantDefinition>& d) { crops->show_plant(c, d, false); }));
  }
  QImage render(const QString& name) {
    QImage img = renderer.render(farm.scene, SIZE);
    save(img, name);
    return img;
  }
  QPointF screen(Cell c, float height = -0.06f) {
    const WorldPoint p = farm.grid().cell_to_world(c);
    return rig->camera()->unproject_position({float(p.x), height, float(p.z)});
  }
  bool sky(QRgb c) { return distance(c, farm.scene.background.rgb()) < 30; }

  OffscreenRenderer renderer;
  Farm farm;
  VegetationWind wind;
  IsometricCamera* rig = nullptr;
  FarmScenery* scenery = nullptr;
  FarmView* view = nullptr;
  CropView* crops = nullptr;
  std::vector<ScopedConnection> links;
};

TEST_F(FarmWorldGl, NewFarmIslandFillsTheMiddleOfTheFrame) {
  const QImage img = render(QStringLiteral("island_new_farm.png"));
  ASSERT_FALSE(img.isNull());
  int land = 0, total = 0;
  for (int y = SIZE.height() / 4; y < 3 * SIZE.height() / 4; y += 4)
    for (int x = SIZE.width() / 4; x < 3 * SIZE.width() / 4; x += 4) {
      ++total;
      land += sky(img.pixel(x, y)) ? 0 : 1;
    }
  EXPECT_GT(land, total * 8 / 10);
  EXPECT_TRUE(sky(img.pixel(2, 2)));  // the frame's corner is open sky around the island
  EXPECT_GT(renderer.last_stats().draw_calls, 5);
}

TEST_F(FarmWorldGl, WateredPlantedCellDiffersFromADryBed) {
  farm.stock("carrot_seed", 20);
  std::vector<Cell> wet, dry;
  for (int x = 8; x < 16 && (wet.size() < 3 || dry.size() < 3); ++x) {
    for (int z : {11, 13}) {
      const Cell c{x, z};
      if (farm.session->farming.till(c) != FarmingSystem::TillResult::SUCCESS) continue;
      if (z == 11 && wet.size() < 3) {
        farm.session->farming.plant(c, farm.crop("carrot"));
        farm.session->farming.water(c);
        wet.push_back(c);
      } else if (z == 13) {
        dry.push_back(c);
      }
    }
  }
  ASSERT_FALSE(wet.empty());
  ASSERT_FALSE(dry.empty());
  rig->reduced_motion = true;
  rig->focus_on({float(farm.grid().cell_to_world(wet[0]).x), 0, float(farm.grid().cell_to_world(wet[0]).z)});
  rig->zoom(-8);
  const QImage img = render(QStringLiteral("field_wet_and_dry.png"));
  // The bed's near edge, beside the plant.
  const QRgb wet_colour = mean_around(img, screen(wet[0]) + QPointF(0, 14));
  const QRgb dry_colour = mean_around(img, screen(dry[0]) + QPointF(0, 14));
  EXPECT_GT(distance(wet_colour, dry_colour), 40) << std::hex << wet_colour << " " << dry_colour;
}

TEST_F(FarmWorldGl, QuarterTurnMovesWhatStandsOnACell) {
  rig->reduced_motion = true;
  const auto anchor = farm.grid().objects()->anchor_of("barn");
  ASSERT_TRUE(anchor);
  const Aabb box = scenery->bounds().at("barn");
  const QVector3D centre = box.center();
  const QImage before = render(QStringLiteral("turn_before.png"));
  const QPointF p0 = rig->camera()->unproject_position(centre);
  rig->rotate_quarter();
  const QImage after = render(QStringLiteral("turn_after.png"));
  const QPointF p1 = rig->camera()->unproject_position(centre);
  EXPECT_GT(std::hypot(p1.x() - p0.x(), p1.y() - p0.y()), 40.0);
  // The barn is still what stands there, now at its new place on screen.
  EXPECT_LT(distance(mean_around(before, p0, 3), mean_around(after, p1, 3)), 120);
  EXPECT_GT(distance(mean_around(before, p0, 3), mean_around(after, p0, 3)) +
                distance(mean_around(before, p1, 3), mean_around(after, p1, 3)),
            40);
}

TEST_F(FarmWorldGl, BoughtLotIsRevealedStripByStrip) {
  Ref<LandArea> lot;
  for (const auto& area : farm.session->expansion.get_areas()) {
    if (farm.session->expansion.validate_purchase(area->id) == ExpansionSystem::Result::SUCCESS) {
      lot = area;
      break;
    }
  }
  ASSERT_TRUE(lot);
  rig->reduced_motion = true;
  const CellRect cells = lot->cells;
  const WorldPoint mid =
      farm.grid().cell_to_world({cells.position.x + cells.width / 2, cells.position.z + cells.depth / 2});
  rig->focus_on({float(mid.x), 0, float(mid.z)});
  farm.session->expansion.set_simulation_active(true);
  ASSERT_EQ(farm.session->expansion.purchase(lot->id), ExpansionSystem::Result::SUCCESS);
  auto shown = [&] {
    int n = 0;
    for (int z = cells.position.z; z < cells.end_z(); ++z)
      for (int x = cells.position.x; x < cells.end_x(); ++x) n += scenery->ground->is_shown({x, z}) ? 1 : 0;
    return n;
  };
  auto land_pixels = [&](const QImage& img) {
    int n = 0;
    for (int z = cells.position.z; z < cells.end_z(); ++z)
      for (int x = cells.position.x; x < cells.end_x(); ++x)
        n += sky(img.pixel(screen({x, z}).toPoint())) ? 0 : 1;
    return n;
  };
  const int strips = (farm.session->expansion.offer_edge(*lot).x != 0) ? cells.width : cells.depth;
  std::vector<int> counts{shown()};
  std::vector<int> pixels{land_pixels(render(QStringLiteral("lot_reveal_0.png")))};
  for (int i = 1; i <= strips; ++i) {
    farm.tweens.advance(IslandGround::REVEAL_SECONDS / float(strips), 0);
    counts.push_back(shown());
    pixels.push_back(land_pixels(render(QStringLiteral("lot_reveal_%1.png").arg(i))));
  }
  EXPECT_EQ(counts.front(), 0);
  EXPECT_EQ(counts.back(), int(cells.cell_count()));
  for (std::size_t i = 1; i < counts.size(); ++i) {
    EXPECT_GT(counts[i], counts[i - 1]) << i;
    EXPECT_GE(pixels[i], pixels[i - 1]) << i;
  }
  EXPECT_GT(pixels.back(), pixels.front());
}

}  // namespace
}  // namespace brotelia
