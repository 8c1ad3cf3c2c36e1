// The placement ghost, the hover outline and the land markers as a player sees them, drawn by the GL
// back end under the software renderer over the packaged new farm. Checked by structure (where colours
// are); the pictures are kept as artefacts.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/standard_material.h"
#include "engine/render/text_label.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/expansion_squares.h"
#include "features/rendering/farm_art.h"
#include "features/rendering/farm_scenery.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

// The camera viewport and the rendered image share this size, so a point returned by screen() is
// directly a pixel position in the picture.
constexpr QSize SIZE(1200, 680);

void save(const QImage& img, const QString& name) {
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
}

// Averages the square of side 2r + 1 around p, so r = 6 covers 13 x 13 = 169 pixels and a single
// odd pixel hardly moves the result. Pixels outside the image are left out of both sum and count;
// a square wholly outside gives 0.
QRgb mean_around(const QImage& img, QPointF p, int r) {
  long red = 0, green = 0, blue = 0, n = 0;
  for (int y = int(p.y()) - r; y <= int(p.y()) + r; ++y)
    for (int x = int(p.x()) - r; x <= int(p.x()) + r; ++x) {
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      const QRgb c = img.pixel(x, y);
      red += qRed(c), green += qGreen(c), blue += qBlue(c), ++n;
    }
  return n ? qRgb(int(red / n), int(green / n), int(blue / n)) : 0;
}

class PlacementGl : public ::testing::Test {
 protected:
  // Without a usable GL context GTEST_SKIP leaves here before rig and scenery are set. GoogleTest
  // then does not run the test body, so the tests may use both pointers unchecked.
  void SetUp() override {
    if (!renderer.is_valid()) GTEST_SKIP() << renderer.error();
    Node& root = farm.scene.root();
    rig = &root.add<IsometricCamera>();
    rig->camera()->set_viewport(SIZE);
    rig->configure(farm.grid().get_world_bounds(), farm.tweens);
    // The tests never advance farm.tweens between moving the camera and rendering, so the view has
    // to be in its final place at once.
    rig->reduced_motion = true;
    farm.scene.camera = rig->camera();
    farm.scene.background = QColor(0x9c, 0xd3, 0xe8);
    scenery = &root.add<FarmScenery>();
    scenery->scene = &farm.scene;
    scenery->configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens);
  }
  // RGB32 pixels read back with full alpha, which lets them be compared with QColor::rgb()
  // directly. The picture is saved before it is checked, so it is also there to look at when an
  // expectation fails.
  QImage render(const QString& name) {
    QImage img = renderer.render(farm.scene, SIZE).convertToFormat(QImage::Format_RGB32);
    save(img, name);
    return img;
  }
  void focus(Cell c) {
    const WorldPoint p = farm.grid().cell_to_world(c);
    rig->focus_on({float(p.x), 0, float(p.z)});
  }
  // Projects with the camera as it stands now. Take the point before the next focus() or zoom(),
  // or it no longer belongs to the picture it is read from.
  QPointF screen(const QVector3D& world) const { return rig->camera()->unproject_position(world); }

  // Declared before the farm and so destroyed after it: the scene's nodes go while the renderer
  // that drew them still exists. The rig and scenery pointers below refer to nodes owned by that
  // scene.
  OffscreenRenderer renderer;
  Farm farm;
  IsometricCamera* rig = nullptr;
  FarmScenery* scenery = nullptr;
};

// Each ghost picture is paired with one from the same camera without the ghost. The tint is judged
// by how far the colour shifts between the two, so the ground's own colour does not decide the
// result.
TEST_F(PlacementGl, GhostIsGreenOnFreeLandAndRedOnOccupiedLand) {
  const auto coop = farm.grid().objects()->catalog()->find("chicken_coop");
  ASSERT_TRUE(coop);
  // Free grass, and a place across the layout's fence row.
  const Cell free_cell{13, 14}, fenced{7, 10};
  focus({12, 11});
  rig->zoom(-6);

  scenery->preview_build(coop, free_cell, true);
  const QImage green = render(QStringLiteral("ghost_free_land.png"));
  // Taken while the ghost still stands and the camera has not moved; the next lines clear the
  // preview and then refocus.
  const QPointF at_free = screen(FarmArt::world_bounds(*scenery->ghost()).center());
  // The empty id with the invalid cell ends the preview, which gives the bare ground for
  // comparison.
  scenery->preview("", FarmGrid::INVALID_CELL);
  const QImage plain = render(QStringLiteral("ghost_none.png"));
  focus(fenced);
  scenery->preview("market", fenced);
  // A refused cell still has to show its ghost, only marked invalid. Both are asserted because the
  // ghost's bounds are read just below.
  ASSERT_FALSE(scenery->ghost_valid());
  ASSERT_TRUE(scenery->ghost_shown());
  const QImage red = render(QStringLiteral("ghost_occupied_land.png"));
  const QPointF at_barn = screen(FarmArt::world_bounds(*scenery->ghost()).center());
  const QPointF mark = screen(scenery->denied_mark()->position());
  scenery->preview("", FarmGrid::INVALID_CELL);
  const QImage plain_barn = render(QStringLiteral("ghost_none_barn.png"));

  const QRgb g = mean_around(green, at_free, 6), g0 = mean_around(plain, at_free, 6);
  // Compares the lead of green over red. If bare grass leads by 20, the ghost must lead by more
  // than 50.
  EXPECT_GT(qGreen(g) - qRed(g), qGreen(g0) - qRed(g0) + 30) << std::hex << g << " over " << g0;
  // The comparison above would also pass for a tint towards cyan, so green must beat blue as well.
  EXPECT_GT(qGreen(g), qBlue(g) + 40) << std::hex << g;
  const QRgb r = mean_around(red, at_barn, 6), r0 = mean_around(plain_barn, at_barn, 6);
  EXPECT_GT(qRed(r) - qGreen(r), qRed(r0) - qGreen(r0) + 30) << std::hex << r << " over " << r0;
  EXPECT_GT(qRed(r), qGreen(r) + 40) << std::hex << r;
  // The denied mark stands above the red ghost: its dark border and red cross, over everything.
  int dark = 0, reddish = 0;
  // Searches 61 x 61 pixels around the mark, 3721 in all, and asks for a little over one per cent
  // of each colour. No pixel counts twice, since dark needs red below 70 and reddish needs it
  // above 220.
  for (int y = int(mark.y()) - 30; y <= int(mark.y()) + 30; ++y)
    for (int x = int(mark.x()) - 30; x <= int(mark.x()) + 30; ++x) {
      const QRgb c = red.pixel(x, y);
      if (qRed(c) < 70 && qGreen(c) < 60 && qBlue(c) < 60) ++dark;
      if (qRed(c) > 220 && qGreen(c) < 110 && qBlue(c) < 100) ++reddish;
    }
  EXPECT_GT(dark, 40);
  EXPECT_GT(reddish, 40);
}

TEST_F(PlacementGl, HoveredBuildingIsRingedByAWhiteOutline) {
  // The object is placed straight into the grid's objects, so the scenery is then told to build
  // its model; bounds().at() below needs that entry.
  farm.grid().objects()->place("chicken_coop_901", "chicken_coop", {13, 14}, 1, 0);
  scenery->refresh_instance("chicken_coop_901");
  focus({13, 14});
  rig->zoom(-6);
  const Aabb box = scenery->bounds().at("chicken_coop_901");
  // The coop's screen rectangle, from its box's corners.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  // The three low bits of i choose the low or high side on x, y and z. For i = 5 (binary 101) the
  // corner has the high x, the low y and the high z.
  for (int i = 0; i < 8; ++i) {
    const QVector3D c(i & 1 ? box.end().x() : box.position.x(), i & 2 ? box.end().y() : box.position.y(),
                      i & 4 ? box.end().z() : box.position.z());
    const QPointF p = screen(c);
    // The tilted box projects to a slanted shape; the smallest and largest coordinates of its
    // eight corners give the upright rectangle around it, whichever corner lies outermost.
    x0 = std::min(x0, p.x()), y0 = std::min(y0, p.y()), x1 = std::max(x1, p.x()), y1 = std::max(y1, p.y());
  }
  const QRectF rect(QPointF(x0, y0), QPointF(x1, y1));
  // Counts nearly white pixels, with each channel at 245 or more, in two groups: inside the
  // rectangle grown by 6 pixels, which leaves room for the ring outside the model, and everywhere
  // else.
  auto white_ring = [&](const QImage& img) {
    int near = 0, far = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y);
        if (qRed(c) < 245 || qGreen(c) < 245 || qBlue(c) < 245) continue;
        (rect.adjusted(-6, -6, 6, 6).contains(x, y) ? near : far) += 1;
      }
    return std::make_pair(near, far);
  };
  // Whatever is white in the scene already is counted here and subtracted later. For a rectangle
  // of 80 x 60 the hover must then add more than 140 white pixels, half the perimeter at a width
  // of one pixel.
  const auto before = white_ring(render(QStringLiteral("hover_none.png")));
  scenery->show_inspection({13, 14}, "chicken_coop_901");
  const auto after = white_ring(render(QStringLiteral("hover_outline.png")));
  // A ring at least as long as a good part of the rectangle's perimeter, and none elsewhere.
  EXPECT_GT(after.first - before.first, int(rect.width() + rect.height()));
  EXPECT_LE(after.second, before.second + 10);
  // The market hover draws its own overlay instead, and a decoration none.
  scenery->show_inspection({}, "");
  // Clearing the hover must bring the count back to where it began, give or take 10 pixels, so no
  // ring stays behind.
  EXPECT_LE(white_ring(render(QStringLiteral("hover_cleared.png"))).first, before.first + 10);
}

// The overlays of a frame (hover, group, tutorial and immature crops here) come out of one mask pass,
// each in its own colour around its own shapes.
TEST_F(PlacementGl, OutlinesShowTogetherInTheirColours) {
  farm.grid().objects()->place("chicken_coop_901", "chicken_coop", {13, 14}, 1, 0);
  scenery->refresh_instance("chicken_coop_901");
  MeshBuilder field(std::make_shared<StandardMaterial>());
  field.add_box({0, 0.2f, 0}, {2.0f, 0.4f, 2.0f}, QColor(0x6a, 0x9a, 0x30));
  auto& crops = farm.scene.root().add<MeshNode>("Crops");
  crops.set_mesh(field.build());
  const WorldPoint at = farm.grid().cell_to_world({9, 15});
  crops.set_position({float(at.x), -0.06f, float(at.z)});
  // The immature crops' overlay, as the app shell sets it up.
  BarnOutline immature;
  // This overlay is local to the test and so is destroyed before the fixture's scene, which it was
  // configured with.
  immature.configure(&farm.scene, BarnOutline::IMMATURE_CROP_LAYER, BarnOutline::IMMATURE);
  BarnOutline::mark(crops, BarnOutline::IMMATURE_CROP_LAYER);
  focus({11, 12});
  rig->zoom(-3);
  // Coop, crops and their mark are already in place, so this picture differs from the next one by
  // the overlays alone.
  const QImage plain = render(QStringLiteral("outlines_none.png"));
  // The mark only says which shapes belong to the overlay; nothing is ringed until the highlight
  // is switched on. The calls that follow must add their outlines without replacing one another.
  immature.set_highlight(true);
  scenery->show_inspection({13, 14}, "chicken_coop_901");
  scenery->highlight_definition(farm.grid().objects()->definition("fence_1"));
  scenery->mark_tutorial({"barn"});
  const QImage all = render(QStringLiteral("outlines_all_five.png"));
  // Counts the pixels of a window, cut to the image, whose three channel differences add up to
  // less than 24. Against white, (250, 248, 247) differs by 5 + 7 + 8 = 20 and counts; (245, 245,
  // 245) differs by 30 and does not. The comparison yields 0 or 1, which is what n grows by.
  auto count = [](const QImage& img, QRgb want, QRect where) {
    int n = 0;
    for (int y = std::max(0, where.top()); y <= std::min(img.height() - 1, where.bottom()); ++y)
      for (int x = std::max(0, where.left()); x <= std::min(img.width() - 1, where.right()); ++x) {
        const QRgb c = img.pixel(x, y);
        n += std::abs(qRed(c) - qRed(want)) + std::abs(qGreen(c) - qGreen(want)) +
                 std::abs(qBlue(c) - qBlue(want)) <
             24;
      }
    return n;
  };
  // A window of 180 x 180 pixels centred on the projected point, wide enough to hold an outline
  // around the object and not just its middle.
  auto around = [&](const QVector3D& p) {
    const QPointF s = screen(p);
    return QRect(int(s.x()) - 90, int(s.y()) - 90, 180, 180);
  };
  const QRect field_area = around(crops.position());
  const QRect coop_area = around(scenery->bounds().at("chicken_coop_901").center());
  const QRect barn_area = around(scenery->bounds().at("barn").center());
  const QRect fence_area = around(scenery->bounds().at("fence_1").center());
  EXPECT_GT(count(all, BarnOutline::IMMATURE.rgb(), field_area),
            count(plain, BarnOutline::IMMATURE.rgb(), field_area) + 60);
  EXPECT_GT(count(all, qRgb(255, 255, 255), coop_area), count(plain, qRgb(255, 255, 255), coop_area) + 60);
  // The tutorial mark on the barn and the group highlight on the fence share one colour, so only
  // the two windows tell them apart.
  EXPECT_GT(count(all, BarnOutline::HIGHLIGHT.rgb(), barn_area),
            count(plain, BarnOutline::HIGHLIGHT.rgb(), barn_area) + 60);
  EXPECT_GT(count(all, BarnOutline::HIGHLIGHT.rgb(), fence_area),
            count(plain, BarnOutline::HIGHLIGHT.rgb(), fence_area) + 20);
  // No red ring where no immature crop stands.
  EXPECT_LE(count(all, BarnOutline::IMMATURE.rgb(), coop_area),
            count(plain, BarnOutline::IMMATURE.rgb(), coop_area) + 5);
}

TEST_F(PlacementGl, LandMarkersLieOnPurchasableLots) {
  auto& squares = farm.scene.root().add<ExpansionSquares>();
  squares.configure(farm.grid(), farm.session->expansion);
  const auto east = farm.session->expansion.find_area("east");
  ASSERT_TRUE(east);
  const float cs = float(farm.grid().cell_size());
  // The lot's position and size are in cells, so half the size is added before scaling to world
  // units. With cell size 1 and origin 0, a lot 5 cells wide at x = 10 has its centre at 12.5; the
  // division by 2.0f keeps that half cell.
  const QVector3D centre(
      float(farm.grid().origin().x) + (east->cells.position.x + east->cells.width / 2.0f) * cs,
      ExpansionSquares::SURFACE_Y,
      float(farm.grid().origin().z) + (east->cells.position.z + east->cells.depth / 2.0f) * cs);
  rig->focus_on({centre.x(), 0, centre.z()});
  // The three pictures share one camera position, so the same pixel can be compared across markers
  // shown, hidden and hovered.
  const QImage with = render(QStringLiteral("land_markers.png"));
  squares.set_visible(false);
  const QImage without = render(QStringLiteral("land_markers_hidden.png"));
  // The squares were hidden for the picture before and have to be visible again for the hover to
  // show.
  squares.set_visible(true);
  squares.set_hover(east);
  const QImage hovered = render(QStringLiteral("land_markers_hovered.png"));

  // The tile's pale square lies over the water beside the island, away from its icon.
  const QPointF corner =
      screen(centre + QVector3D(east->cells.width * cs / 2 - 0.6f, 0, east->cells.depth * cs / 2 - 0.6f));
  // The sample lies 0.6 units inside the lot's corner on both axes. Red and green are summed and
  // blue is left out, because water is already strong in blue and a pale tile shows mainly in the
  // other two.
  const QRgb tile = mean_around(with, corner, 3), water = mean_around(without, corner, 3);
  EXPECT_GT(qRed(tile) + qGreen(tile), qRed(water) + qGreen(water) + 40) << std::hex << tile << " " << water;
  // Hovering must brighten the tile beyond its normal look: if red plus green was 300 without the
  // hover, it must now be above 320.
  const QRgb lit = mean_around(hovered, corner, 3);
  EXPECT_GT(qRed(lit) + qGreen(lit), qRed(tile) + qGreen(tile) + 20) << std::hex << lit << " " << tile;
  // The hovered lot's discovery icon floats fully opaque above the tile's centre: its gold star.
  const QPointF icon = screen(squares.icon("east")->global_transform().map(QVector3D()));
  // Gold means strong red and green with little blue, a mix that neither the pale tile nor the
  // water gives. More than 30 of the 41 x 41 = 1681 pixels must have it.
  int gold = 0;
  for (int y = int(icon.y()) - 20; y <= int(icon.y()) + 20; ++y)
    for (int x = int(icon.x()) - 20; x <= int(icon.x()) + 20; ++x) {
      const QRgb c = hovered.pixel(x, y);
      if (qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 120) ++gold;
    }
  EXPECT_GT(gold, 30);
  // Owned land away from every tile is not touched.
  const QPointF home = screen(
      {float(farm.grid().cell_to_world({9, 15}).x), -0.06f, float(farm.grid().cell_to_world({9, 15}).z)});
  // Compared without tolerance: both means come from the same 25 pixels, so even a faint overlay
  // reaching this cell would show.
  EXPECT_EQ(mean_around(with, home, 2), mean_around(without, home, 2));
}

// The mask variants (two targets, max blending) and the shared edge pass, on desktop GL and on ES 3.0.
TEST(OutlineProgramsGl, DrawOnDesktopAndEs) {
  // Desktop comes first and must work. The skip for a missing ES context ends the whole test, so
  // by then the desktop checks have already run.
  for (bool es : {false, true}) {
    QSurfaceFormat format;
    if (es) {
      format.setRenderableType(QSurfaceFormat::OpenGLES);
      format.setVersion(3, 0);
    }
    OffscreenRenderer renderer(format);
    if (!renderer.is_valid()) {
      if (es) GTEST_SKIP() << "no OpenGL ES context here: " << renderer.error();
      FAIL() << renderer.error();
    }
    Scene scene;
    scene.background = QColor(0, 0, 0);
    auto& cam = scene.root().add<Camera>("Camera");
    // Looking exactly straight down would make the view direction parallel to a vertical up vector
    // and leave the camera's roll undefined; the small offset in z avoids that.
    cam.look_at({0, 10, 0.01f}, {0, 0, 0});
    cam.size = 10;
    scene.camera = &cam;
    // Six overlays: the sixth lands in the second mask target.
    const QColor colours[6] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (int k = 0; k < 6; ++k) {
      // Each overlay gets a layer bit of its own, 15 to 20, and one box carrying that bit, so a
      // colour can only come from its own overlay.
      const std::uint32_t bit = 1u << (15 + k);
      scene.add_outline(bit, colours[k]).enabled = true;
      auto unlit = std::make_shared<StandardMaterial>();
      // Unlit dark grey boxes on black keep their exact colour, so neither box nor background can
      // match one of the six overlay colours.
      unlit->unshaded = true;
      unlit->albedo = QColor(40, 40, 40);
      MeshBuilder b(unlit);
      // Lays the boxes out in two rows of three. For k = 4, k % 3 = 1 gives x = 0 and k / 3 = 1
      // gives z = 2. The gaps leave room for a full ring around each.
      b.add_box({float(k % 3) * 3.0f - 3.0f, 0, float(k / 3) * 4.0f - 2.0f}, {1.5f, 0.5f, 1.5f});
      auto& node = scene.root().add<MeshNode>("Box");
      node.set_mesh(b.build());
      node.set_layer_bit(bit, true);
    }
    const QImage img = renderer.render(scene, {200, 200}, 0).convertToFormat(QImage::Format_RGB32);
    save(img, es ? QStringLiteral("outline_programs_es.png") : QStringLiteral("outline_programs.png"));
    ASSERT_FALSE(img.isNull());
    // A context that started well can still fail while drawing, so the error text is checked again
    // after the render.
    EXPECT_EQ(renderer.error(), "") << (es ? "es" : "desktop");
    // Only exact matches count, so pixels blended at a ring's edge are left out; more than 40 pure
    // ones must remain for each overlay.
    for (int k = 0; k < 6; ++k) {
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colours[k].rgb();
      EXPECT_GT(n, 40) << "overlay " << k << (es ? " es" : " desktop");
    }
  }
}

}  // namespace
}  // namespace brotelia
