// A few feedback effects over the packaged island, drawn by the GL back end under the software
// renderer: a gold harvest with its icon, an area watering receipt, a denial blink, tilled soil grains
// and the giant burst. Checked by where their colours land on screen, the pictures kept as artefacts.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "engine/render/offscreen_renderer.h"
#include "engine/render/text_label.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/farm_scenery.h"
#include "features/ui/quality_style.h"
#include "features/vegetation/vegetation_wind.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

constexpr QSize SIZE(1200, 680);

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels near a colour in the square of half side `r` around a point that were not that colour before
// (`before` null: all of them).
int new_colour_pixels(const QImage& img, const QImage* before, QPointF at, QRgb colour, int r = 70,
                      int tolerance = 45) {
  int n = 0;
  for (int y = int(at.y()) - r; y <= int(at.y()) + r; ++y)
    for (int x = int(at.x()) - r; x <= int(at.x()) + r; ++x) {
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      if (distance(img.pixel(x, y), colour) > tolerance) continue;
      n += before && distance(before->pixel(x, y), colour) <= tolerance ? 0 : 1;
    }
  return n;
}

const TextLabel* first_label(const Node& node) {
  for (const auto& child : node.children()) {
    if (auto* l = dynamic_cast<const TextLabel*>(child.get())) return l;
    if (auto* l = first_label(*child)) return l;
  }
  return nullptr;
}

class ActionFeedbackGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.is_valid()) GTEST_SKIP() << renderer.error();
    Node& root = farm.scene.root();
    rig = &root.add<IsometricCamera>();
    rig->camera()->set_viewport(SIZE);
    rig->configure(farm.grid().get_world_bounds(), farm.tweens);
    rig->reduced_motion = true;
    farm.scene.camera = rig->camera();
    farm.scene.background = QColor(0x9c, 0xd3, 0xe8);
    auto& scenery = root.add<FarmScenery>();
    scenery.configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens, 5, &wind);
    view = &root.add<FarmView>();
    view->configure(farm.grid(), world_test::library());
    crops = &root.add<CropView>();
    crops->configure(farm.grid(), world_test::library(), farm.tweens, &wind);
    feedback = &root.add<ActionFeedback>();
    feedback->grid = &farm.grid();
    feedback->configure(farm.tweens, &world_test::library());
    links.emplace_back(farm.session->farming.tilled.connect([this](Cell c) {
      view->on_tilled(c);
      feedback->tilled(c);
    }));
    links.emplace_back(farm.session->farming.watered.connect([this](Cell c) {
      view->on_tilled(c);
      feedback->watered(c);
    }));
    links.emplace_back(farm.session->farming.planted.connect(
        [this](Cell c, const Ref<PlantDefinition>& d) { crops->show_plant(c, d, false); }));
  }
  QImage render(const QString& name) {
    QImage img = renderer.render(farm.scene, SIZE);
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
    return img;
  }
  QPointF screen_of(const Node& node) const {
    return rig->camera()->unproject_position(node.global_transform().column(3).toVector3D());
  }
  QPointF screen_of(Cell c, float height = 0.0f) {
    const WorldPoint p = farm.grid().cell_to_world(c);
    return rig->camera()->unproject_position({float(p.x), height, float(p.z)});
  }

  OffscreenRenderer renderer;
  Farm farm;
  VegetationWind wind;
  IsometricCamera* rig = nullptr;
  FarmView* view = nullptr;
  CropView* crops = nullptr;
  ActionFeedback* feedback = nullptr;
  std::vector<ScopedConnection> links;
};

TEST_F(ActionFeedbackGl, EffectsShowOverTheIsland) {
  farm.stock("carrot_seed", 40);
  FarmingSystem& farming = farm.session->farming;
  // The home land's free south rows (z 12 to 17, x 6 to 17), as the new farm lays it out.
  const Cell harvest{8, 13}, denied{15, 16}, giant{12, 12};
  ASSERT_TRUE(farm.plant(harvest));
  for (int x = 6; x < 12; ++x) ASSERT_TRUE(farm.plant({x, 16}));
  const WorldPoint mid = farm.grid().cell_to_world({12, 14});
  rig->focus_on({float(mid.x), 0, float(mid.z)});
  rig->zoom(-3);
  farm.tween(1.2f);  // the tilling labels are gone
  const QImage before = render(QStringLiteral("feedback_before.png"));

  feedback->produce_harvested(harvest, farm.crop("carrot"), 3, 2);
  feedback->begin_batch({7, 16});
  for (int x = 6; x < 12; ++x) ASSERT_EQ(farming.water({x, 16}), FarmingSystem::WaterResult::SUCCESS);
  feedback->end_batch();
  ASSERT_EQ(farming.till({16, 13}), FarmingSystem::TillResult::SUCCESS);
  feedback->giant(giant);
  feedback->denied(denied);
  // Mid-flight: the labels have popped, grains are in the air and the blink is in its second flash.
  farm.tween(0.25f);
  const QImage after = render(QStringLiteral("feedback_effects.png"));
  ASSERT_FALSE(after.isNull());

  const Node* harvest_root = feedback->effect_at(harvest);
  const Node* giant_root = feedback->effect_at({giant.x + 1, giant.z + 1});
  const Node* receipt = feedback->find_child("AreaReceipt", false);
  ASSERT_TRUE(harvest_root && giant_root && receipt);
  struct Mark {
    const char* what;
    QPointF at;
    QRgb colour;
    int at_least;
  };
  const Mark marks[] = {
      {"gold harvest label", screen_of(*first_label(*harvest_root)), QualityStyle::COLORS[2].rgb(), 150},
      {"watering receipt", screen_of(*first_label(*receipt)), qRgb(0x9d, 0xdf, 0xeb), 150},
      {"giant title", screen_of(*first_label(*giant_root)), qRgb(0xff, 0xe1, 0x7a), 300},
      {"denial outline", screen_of(denied), qRgb(0xff, 0x49, 0x3b), 40},
  };
  for (const Mark& m : marks) {
    EXPECT_GE(new_colour_pixels(after, &before, m.at, m.colour), m.at_least)
        << m.what << " at " << m.at.x() << "," << m.at.y();
  }
  // Soil grains of the tilled cell fly above its bed.
  EXPECT_GT(new_colour_pixels(after, &before, screen_of({16, 13}, 0.25f), qRgb(0x97, 0x51, 0x26), 30, 60),
            10);

  // Once their lifetimes are over the island looks as it did.
  farm.tween(1.2f);
  EXPECT_TRUE(feedback->children().empty());
  const QImage later = render(QStringLiteral("feedback_after.png"));
  for (const Mark& m : marks) EXPECT_LE(new_colour_pixels(later, &before, m.at, m.colour), 10) << m.what;
}

}  // namespace
}  // namespace brotelia
