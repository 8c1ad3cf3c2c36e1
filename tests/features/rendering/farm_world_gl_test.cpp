// The island as a player sees it, drawn by the GL back end under the software renderer: the packaged
// new farm, a planted and watered field, a quarter turn and a lot revealed strip by strip. Checked by
// structure (where colours are), the pictures kept as artefacts.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <optional>

#include "../../../bench/fullest_farm.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/item_definition.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/island_ground.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_offer.h"
#include "features/vegetation/vegetation_wind.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

// The camera's viewport and the rendered image share this size, so a point projected by the camera
// can be used directly as a pixel coordinate in the picture.
constexpr QSize SIZE(1200, 680);

void save(const QImage& img, const QString& name) {
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
}

// Sums the three channel differences, so the result runs from 0 for equal colours to 765 for black
// against white. Alpha does not count.
int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The mean colour of a small square around a point.
QRgb mean_around(const QImage& img, QPointF p, int r = 4) {
  long red = 0, green = 0, blue = 0, n = 0;
  for (int y = int(p.y()) - r; y <= int(p.y()) + r; ++y)
    for (int x = int(p.x()) - r; x <= int(p.x()) + r; ++x) {
      // Pixels outside the image are left out of the mean instead of being clamped, so a square
      // cut by the frame's edge averages only what is in the picture.
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      const QRgb c = img.pixel(x, y);
      red += qRed(c);
      green += qGreen(c);
      blue += qBlue(c);
      ++n;
    }
  // A square wholly outside the image has no pixels; it yields 0, which distance() reads as black.
  return n ? qRgb(int(red / n), int(green / n), int(blue / n)) : 0;
}

// Builds one farm scene per test: camera, scenery, beds and crops hang under the farm's root and
// follow the session's signals. Tests change the farm through its systems, move the camera, then
// call render() and look at pixels.
class FarmWorldGl : public ::testing::Test {
 protected:
  FarmWorldGl() : farm(Json::object({{"coins", 200000}, {"progression", Json::object({{"xp", 500000}})}})) {}

  void SetUp() override {
    // Without a usable GL renderer the test is skipped here, before the node pointers are set; the
    // test body does not run then.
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
    // The view draws its beds into the scenery's ground, so the scenery has to be configured
    // first.
    view->configure(farm.grid(), world_test::library(), scenery->ground);
    crops = &root.add<CropView>();
    crops->configure(farm.grid(), world_test::library(), farm.tweens, &wind);
    links.emplace_back(farm.session->farming.tilled.connect([this](Cell c) { view->on_tilled(c); }));
    // Watering goes to the same handler as tilling, so a bed is taken up again when it turns wet.
    links.emplace_back(farm.session->farming.watered.connect([this](Cell c) { view->on_tilled(c); }));
    links.emplace_back(farm.session->farming.planted.connect(
        [this](Cell c, const Ref<PlantDefinition>& d) { crops->show_plant(c, d, false); }));
  }
  QImage render(const QString& name) {
    view->process_frame();
    QImage img = renderer.render(farm.scene, SIZE);
    save(img, name);
    return img;
  }
  // Gives the pixel of a cell's middle for the camera as it stands now. Call it after focusing,
  // zooming or turning, since an earlier result no longer fits the picture.
  QPointF screen(Cell c, float height = -0.06f) {
    const WorldPoint p = farm.grid().cell_to_world(c);
    return rig->camera()->unproject_position({float(p.x), height, float(p.z)});
  }
  // The margin of 30 is summed over the channels: a pixel 9 off in each channel (27) is still sky,
  // one 10 off in each (30) is land.
  bool sky(QRgb c) { return distance(c, farm.scene.background.rgb()) < 30; }

  OffscreenRenderer renderer;
  Farm farm;
  VegetationWind wind;
  IsometricCamera* rig = nullptr;
  FarmScenery* scenery = nullptr;
  FarmView* view = nullptr;
  CropView* crops = nullptr;
  // Declared last and so destroyed first: the connections go before the farm whose signals they
  // listen to and whose scene owns the nodes they call.
  std::vector<ScopedConnection> links;
};

TEST_F(FarmWorldGl, NewFarmIslandFillsTheMiddleOfTheFrame) {
  const QImage img = render(QStringLiteral("island_new_farm.png"));
  ASSERT_FALSE(img.isNull());
  int land = 0, total = 0;
  // Samples the middle half of the frame at every fourth pixel: 150 columns by 85 rows give 12750
  // samples, of which more than 10200 must not be sky.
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
  // Row 11 gives the wet beds and row 13 the dry ones, with row 12 left between them. Cells that
  // cannot be tilled are passed over; if all can, x = 8, 9 and 10 fill both lists.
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
  // Set before the camera moves: no tween time is advanced in this test, so an animated move would
  // not have arrived when the picture is taken.
  rig->reduced_motion = true;
  rig->focus_on({float(farm.grid().cell_to_world(wet[0]).x), 0, float(farm.grid().cell_to_world(wet[0]).z)});
  rig->zoom(-8);
  const QImage img = render(QStringLiteral("field_wet_and_dry.png"));
  // The bed's near edge, beside the plant.
  const QRgb wet_colour = mean_around(img, screen(wet[0]) + QPointF(0, 14));
  // Uses the same 14 pixel offset as the wet sample, so both squares lie on the same part of their
  // beds.
  const QRgb dry_colour = mean_around(img, screen(dry[0]) + QPointF(0, 14));
  EXPECT_GT(distance(wet_colour, dry_colour), 40) << std::hex << wet_colour << " " << dry_colour;
}

TEST_F(FarmWorldGl, QuarterTurnMovesWhatStandsOnACell) {
  rig->reduced_motion = true;
  const auto anchor = farm.grid().objects()->anchor_of("barn");
  ASSERT_TRUE(anchor);
  // The box is in world space and the barn does not move; only the camera turns. Projecting the
  // same centre before and after therefore gives the barn's two places on screen.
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
  // The changes at the old and the new place are added up, because one of them alone may happen to
  // look much the same in both pictures.
  EXPECT_GT(distance(mean_around(before, p0, 3), mean_around(after, p0, 3)) +
                distance(mean_around(before, p1, 3), mean_around(after, p1, 3)),
            40);
}

TEST_F(FarmWorldGl, BoughtLotIsRevealedStripByStrip) {
  Ref<LandArea> lot;
  // Takes the first lot that can be bought in the farm's present state, so the test does not
  // depend on a particular lot's name.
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
  // Looks at one pixel per cell of the lot, at the cell's projected middle, and counts those that
  // are no longer sky.
  auto land_pixels = [&](const QImage& img) {
    int n = 0;
    for (int z = cells.position.z; z < cells.end_z(); ++z)
      for (int x = cells.position.x; x < cells.end_x(); ++x)
        n += sky(img.pixel(screen({x, z}).toPoint())) ? 0 : 1;
    return n;
  };
  // The reveal runs away from the owned side. If that side lies along x the strips are columns,
  // otherwise rows: a lot 3 wide and 2 deep has 3 strips when entered from the west and 2 when
  // entered from the north.
  const int strips = (farm.session->expansion.offer_edge(*lot).x != 0) ? cells.width : cells.depth;
  std::vector<int> counts{shown()};
  std::vector<int> pixels{land_pixels(render(QStringLiteral("lot_reveal_0.png")))};
  for (int i = 1; i <= strips; ++i) {
    // Each step advances one strip's share of the time, so the last step reaches the full
    // REVEAL_SECONDS.
    farm.tweens.advance(IslandGround::REVEAL_SECONDS / float(strips), 0);
    counts.push_back(shown());
    pixels.push_back(land_pixels(render(QStringLiteral("lot_reveal_%1.png").arg(i))));
  }
  EXPECT_EQ(counts.front(), 0);
  EXPECT_EQ(counts.back(), int(cells.cell_count()));
  for (std::size_t i = 1; i < counts.size(); ++i) {
    // Every step must show more cells, but the pixels need only not drop: a cell's pixel may
    // already be covered by something else in front of the sky.
    EXPECT_GT(counts[i], counts[i - 1]) << i;
    EXPECT_GE(pixels[i], pixels[i - 1]) << i;
  }
  EXPECT_GT(pixels.back(), pixels.front());
}

double luminance(QRgb c) {
  return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

// Pixels that the sun's shadows darken clearly, between one frame with shadows and one without.
struct Shade {
  int shaded = 0;
  // Stays at 1.0 when nothing is shaded, so a check for a low ratio fails instead of dividing by
  // zero.
  double mean_ratio = 1.0;
};
// Both pictures must have the same size and camera, since they are compared pixel by pixel. Every
// second pixel in each direction is read, a quarter of the image.
Shade shade_between(const QImage& with, const QImage& without) {
  Shade out;
  double sum = 0;
  for (int y = 0; y < with.height(); y += 2)
    for (int x = 0; x < with.width(); x += 2) {
      const double lit = luminance(without.pixel(x, y));
      // Very dark pixels are left out: their ratio would swing on tiny differences, and black
      // would divide by zero.
      if (lit < 20) continue;
      const double ratio = luminance(with.pixel(x, y)) / lit;
      // Only a loss of more than a fifth counts. From a luminance of 150, 105 gives 0.7 and is
      // shaded, while 130 gives 0.87 and is not.
      if (ratio < 0.8) {
        ++out.shaded;
        sum += ratio;
      }
    }
  if (out.shaded) out.mean_ratio = sum / out.shaded;
  return out;
}

TEST_F(FarmWorldGl, ObjectsAndCropsCastClearShadowsInSight) {
  farm.stock("carrot_seed", 40);
  farm.stock("wheat_seed", 40);
  const Aabb barn = scenery->bounds().at("barn");
  int planted = 0;
  for (int z = 6; z < 18 && planted < 30; ++z)
    for (int x = 6; x < 18 && planted < 30; ++x) {
      const Cell c{x, z};
      // Only successful plantings advance the counter, so carrot and wheat keep alternating across
      // cells that refuse a plant.
      if (!farm.plant(c, planted % 2 ? "wheat" : "carrot")) continue;
      farm.session->farming.water(c);
      ++planted;
    }
  ASSERT_GT(planted, 10);
  // Four steps of a third take the wheat past its full growth time. Every plant is watered again
  // after each step.
  for (int i = 0; i < 4; ++i) {
    farm.session->farming.advance_time(farm.crop("wheat")->growth_duration_seconds / 3);
    for (int z = 0; z < farm.grid().depth(); ++z)
      for (int x = 0; x < farm.grid().width(); ++x) {
        if (farm.grid().plant_id_at({x, z}).empty()) continue;
        farm.session->farming.water({x, z});
      }
  }
  // The fixture's link shows a crop only at the moment of planting, so the plants are shown again
  // now that time has passed.
  for (int z = 0; z < farm.grid().depth(); ++z)
    for (int x = 0; x < farm.grid().width(); ++x) {
      const std::string id = farm.grid().plant_id_at({x, z});
      if (!id.empty()) crops->show_plant({x, z}, farm.crop(id), false);
    }
  // A tree on open grass in the south-west of the home land, where its shadow has room.
  const CellRect home = farm.grid().home();
  std::optional<Cell> spot;
  // Searches from the south edge northwards and from west to east, starting one cell in. With
  // end_z at 18 the first row tried is 16, whose neighbours 15 to 17 are still home land.
  for (int dz = 1; dz < home.depth && !spot; ++dz)
    for (int dx = 1; dx < home.width && !spot; ++dx) {
      const Cell c{home.position.x + dx, int(home.end_z()) - 1 - dz};
      bool open = true;  // the cell and its neighbours hold nothing
      for (int oz = -1; oz <= 1; ++oz)
        for (int ox = -1; ox <= 1; ++ox) {
          const Cell n{c.x + ox, c.z + oz};
          // The order matters: contains() comes before the owner and soil lookups, so these are
          // asked only about cells on the grid.
          open = open && farm.grid().contains(n) && farm.grid().objects()->owner_at(n).empty() &&
                 !farm.grid().is_tilled(n);
        }
      if (open) spot = c;
    }
  ASSERT_TRUE(spot);
  farm.grid().objects()->place("tree_901", "wild_tree", *spot, 1, 0);
  scenery->refresh_instance("tree_901");
  rig->reduced_motion = true;
  rig->focus_on({barn.center().x(), 0, barn.center().z()});
  rig->zoom(-2);
  const QImage with = render(QStringLiteral("shadows_near.png"));
  // Nothing but the shadow flag changes between the two pictures, so any darkening comes from
  // shadows. The flag is set back for the far pictures.
  farm.scene.sun.shadows = false;
  const QImage without = render(QStringLiteral("shadows_off_near.png"));
  farm.scene.sun.shadows = true;
  const Shade near = shade_between(with, without);
  // Shadows cover a fair part of the frame (mostly open grass here), clearly darker than the light.
  EXPECT_GT(near.shaded, with.width() * with.height() / 4 / 150);
  EXPECT_LT(near.mean_ratio, 0.7);
  // The tree's shadow falls to its right on screen, where it can be seen, not behind it.
  const QPointF at = screen(*spot);
  int right = 0, left = 0;
  // Compares two mirrored windows, 10 to 138 pixels to either side of the tree's foot. The strip
  // in the middle, where the trunk stands, is left out.
  for (int y = int(at.y()) - 80; y < int(at.y()) + 20; y += 2)
    for (int x = 10; x < 140; x += 2) {
      for (int side : {1, -1}) {
        const int px = int(at.x()) + side * x;
        if (px < 0 || px >= with.width() || y < 0 || y >= with.height()) continue;
        if (luminance(with.pixel(px, y)) < 0.8 * luminance(without.pixel(px, y))) (side > 0 ? right : left)++;
      }
    }
  // The margin of 20 keeps a few stray pixels from passing: with 30 on the left, the right needs
  // more than 80.
  EXPECT_GT(right, 2 * left + 20) << right << " " << left;
  // From afar the crops' stand-ins still cast their shadows.
  rig->zoom(8);
  ASSERT_GE(rig->camera()->size, CropView::FAR_CAMERA_SIZE);
  const QImage far_with = render(QStringLiteral("shadows_far.png"));
  farm.scene.sun.shadows = false;
  const QImage far_without = render(QStringLiteral("shadows_off_far.png"));
  farm.scene.sun.shadows = true;
  EXPECT_GT(shade_between(far_with, far_without).shaded, 150);
}

TEST_F(FarmWorldGl, MarketCountersShowTheirGoods) {
  MarketQueue& queue = farm.session->market.queue("market");
  std::vector<std::string> goods;
  for (const auto& offer : farm.session->registry->get_offers()) {
    // Keeps items that can be sold and have a market scene of their own. The first four fill lots
    // below; the fifth lot holds a seed, chosen by name.
    if (offer->item && offer->sell_price > 0 && !offer->item->market_scene.empty())
      goods.push_back(offer->item->id);
  }
  ASSERT_GE(goods.size(), 4u);
  rig->reduced_motion = true;
  const Aabb stall = scenery->bounds().at("market");
  rig->focus_on({stall.center().x(), 0, stall.center().z()});
  rig->zoom(-12);
  // Taken before the stock is shown, with the same camera, so that later differences at the slots
  // come from the goods.
  const QImage empty = render(QStringLiteral("market_empty.png"));
  queue.lots = {{0, 3, goods[0], 0.0},
                {1, 2, goods[1], 0.0},
                {2, 1, goods[2], 0.0},
                {3, 3, goods[3], 0.0},
                {4, 5, "carrot_seed", 0.0}};
  scenery->show_market_stock(queue);
  const QImage stocked = render(QStringLiteral("market_goods.png"));
  Node* model = scenery->models().at("market");
  for (int k = 0; k < 5; ++k) {
    // The model's slots count from 1 and the loop from 0, so k = 0 looks for Slot1.
    Node* slot = model->find_child("Slot" + std::to_string(k + 1));
    ASSERT_NE(slot, nullptr);
    // Goods or an icon stand on the counter (an awning post may hide part of it).
    const QPointF p = rig->camera()->unproject_position(slot->global_transform().map(QVector3D(0, 0.06f, 0)));
    int changed = 0;
    for (int y = int(p.y()) - 14; y <= int(p.y()) + 14; ++y)
      for (int x = int(p.x()) - 14; x <= int(p.x()) + 14; ++x)
        changed += distance(empty.pixel(x, y), stocked.pixel(x, y)) > 60 ? 1 : 0;
    EXPECT_GT(changed, 25) << k;
  }
}

// The fullest farm the content allows, every cell planted, as the player sees it zoomed out and in.
TEST_F(FarmWorldGl, FullestFarmReadsFromAfarAndNear) {
  auto fullest = fullest::build_fullest_farm(world_test::config());
  // A scene of its own, apart from the fixture's, which lends only the renderer, tweens, wind and
  // this class's helpers. Declared after the farm it shows, it is destroyed first, while the grid
  // its nodes were configured with still exists.
  Scene scene;
  scene.background = QColor(0x9c, 0xd3, 0xe8);
  auto& view_rig = scene.root().add<IsometricCamera>();
  view_rig.camera()->set_viewport(SIZE);
  view_rig.configure(fullest->grid.get_world_bounds(), farm.tweens);
  view_rig.reduced_motion = true;
  scene.camera = view_rig.camera();
  auto& fullest_scenery = scene.root().add<FarmScenery>();
  fullest_scenery.configure(fullest->grid, &fullest->expansion, world_test::library(), farm.tweens, 5, &wind);
  scene.root().add<FarmView>().configure(fullest->grid, world_test::library(), fullest_scenery.ground);
  auto& field = scene.root().add<CropView>();
  field.configure(fullest->grid, world_test::library(), farm.tweens, &wind);
  // No signals are connected for this farm, so its plants, and the giants after them, are handed
  // to the crop view one by one.
  for (int z = 0; z < fullest->grid.depth(); ++z)
    for (int x = 0; x < fullest->grid.width(); ++x) {
      const std::string id = fullest->grid.plant_id_at({x, z});
      if (!id.empty()) field.show_plant({x, z}, fullest->registry->get_crop(id), false);
    }
  for (const auto& [origin, id] : fullest->farming.get_giants())
    field.show_giant(origin, fullest->registry->get_crop(id), 0, false);
  view_rig.zoom(4);
  ASSERT_GE(view_rig.camera()->size, CropView::FAR_CAMERA_SIZE);
  const QImage far = renderer.render(scene, SIZE);
  save(far, QStringLiteral("fullest_far.png"));
  // Copied before the next render, after which last_stats() describes the near picture.
  const auto far_stats = renderer.last_stats();
  view_rig.zoom(-4);
  const QImage near = renderer.render(scene, SIZE);
  save(near, QStringLiteral("fullest_near.png"));
  // The far view is much lighter though it shows the whole island.
  EXPECT_LT(far_stats.primitives * 2, renderer.last_stats().primitives);
  int land = 0, total = 0;
  for (int y = SIZE.height() / 4; y < 3 * SIZE.height() / 4; y += 4)
    for (int x = SIZE.width() / 4; x < 3 * SIZE.width() / 4; x += 4) {
      ++total;
      land += sky(far.pixel(x, y)) ? 0 : 1;
    }
  EXPECT_GT(land, total * 9 / 10);
  // Either side of the switch to the stand-ins the field keeps its look: the same colours on the whole.
  auto field_colour = [&](float size) {
    // Sets the size directly instead of zooming, to land exactly half a unit on either side of the
    // switch.
    view_rig.camera()->size = size;
    const QImage img = renderer.render(scene, SIZE);
    // Ten times the size keeps the half units apart in the file name: 20.5 would become 205.
    save(img, QStringLiteral("fullest_size_%1.png").arg(int(size * 10)));
    // Averages a square of 301 by 301 pixels in the middle of the frame, so single plants do not
    // matter, only the field's overall colour.
    return mean_around(img, QPointF(SIZE.width() / 2, SIZE.height() / 2), 150);
  };
  const QRgb before = field_colour(CropView::FAR_CAMERA_SIZE - 0.5f);
  const QRgb after = field_colour(CropView::FAR_CAMERA_SIZE + 0.5f);
  EXPECT_LT(distance(before, after), 30) << std::hex << before << " " << after;
}

}  // namespace
}  // namespace brotelia
