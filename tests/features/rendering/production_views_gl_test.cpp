// Production on the island as a player sees it, drawn by the GL back end under the software renderer:
// a working mill and a smoking bakery with their badges, chickens around their coop, and an order
// board with its cards. Checked by structure (where the badge colours are), the pictures kept as
// artefacts.
#include <gtest/gtest.h>

#include <QDir>

#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"
#include "features/camera/isometric_camera.h"
#include "features/rendering/production_badge.h"
#include "features/rendering/smoke_emitter.h"
#include "production_fixture.h"

namespace brotelia {
namespace {

using world_test::ProductionFarm;

constexpr QSize SIZE(1200, 680);

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

class ProductionViewsGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.is_valid()) GTEST_SKIP() << renderer.error();
  }
  QImage render(const QString& name) {
    QImage img = renderer.render(farm.scene, SIZE);
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
    return img;
  }
  void look_at(const std::string& id, float zoom) {
    const QVector3D c = farm.scenery->bounds().at(id).center();
    farm.rig->focus_on({c.x(), 0, c.z()});
    farm.rig->zoom(zoom);
    farm.tween(0.1f);
  }
  QPointF screen(const QVector3D& p) { return farm.rig->camera()->unproject_position(p); }
  // How many pixels within a square around a point are close to a colour.
  int near_colour(const QImage& img, QPointF at, QRgb colour, int r = 12) {
    int n = 0;
    for (int y = int(at.y()) - r; y <= int(at.y()) + r; ++y)
      for (int x = int(at.x()) - r; x <= int(at.x()) + r; ++x)
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && distance(img.pixel(x, y), colour) < 40)
          ++n;
    return n;
  }

  OffscreenRenderer renderer;
  ProductionFarm farm;
};

TEST_F(ProductionViewsGl, AWorkingMillShowsItsBadgeAndTheBakerySmokes) {
  farm.stock("wheat", 30);
  farm.stock("flour", 30);
  const std::string mill = farm.build("mill", {8, 4});
  const std::string bakery = farm.build("bakery", {11, 4});
  const std::string heap = farm.build("composter", {8, 7});  // nothing to compost: "!"
  ASSERT_TRUE(farm.session->processor.enqueue(mill, "mill_flour"));
  ASSERT_TRUE(farm.session->processor.enqueue(bakery, "bakery_bread"));
  farm.frames(4.0f);
  ASSERT_TRUE(farm.processors->is_smoking(bakery));
  ASSERT_EQ(farm.processors->badge(heap)->status.state, "missing_input");
  look_at(mill, -6);
  const QImage img = render(QStringLiteral("production_working.png"));
  ASSERT_FALSE(img.isNull());
  // The cream face of the working badge over the mill; gone in photo mode.
  const QPointF badge = screen(farm.processors->badge(mill)->face()->global_transform().map(QVector3D()));
  const QRgb cream = qRgb(0xff, 0xf4, 0xd7);
  EXPECT_GT(near_colour(img, badge, cream), 20);
  farm.processors->set_photo_active(true);
  const QImage photo = render(QStringLiteral("production_working_photo.png"));
  EXPECT_LT(near_colour(photo, badge, cream), near_colour(img, badge, cream) / 4);
}

// The four looks side by side over the island, as a player meets them.
TEST_F(ProductionViewsGl, EveryBadgeStateReads) {
  const char* states[] = {"ready", "working", "missing_input", "idle"};
  const QVector3D middle = farm.scenery->bounds().at("barn").center();
  std::vector<ProductionBadge*> shown;
  for (int i = 0; i < 4; ++i) {
    auto& badge = farm.scene.root().add<ProductionBadge>("Badge_" + std::to_string(i));
    ProductionStatus status;
    status.state = states[i];
    status.item_id = i == 2 ? "wheat" : "bread";
    status.progress = 0.6;
    badge.apply(status, *farm.session->registry);
    badge.set_position(QVector3D(middle.x(), 1.0f, middle.z()) +
                       QVector3D(-3.0f + 1.6f * float(i), 0.0f, 3.0f - 1.6f * float(i)));
    shown.push_back(&badge);
  }
  farm.rig->focus_on({middle.x(), 0, middle.z()});
  farm.rig->zoom(-9);
  farm.tween(0.1f);
  const QImage img = render(QStringLiteral("production_badge_states.png"));
  ASSERT_FALSE(img.isNull());
  // "Coletar" in brown under the ready face, "!" in red at the corner of the hungry one.
  const QPointF ready = screen(shown[0]->global_transform().map(QVector3D()));
  const QPointF hungry = screen(shown[2]->global_transform().map(QVector3D()));
  EXPECT_GT(near_colour(img, ready + QPointF(0, 45), qRgb(0x42, 0x37, 0x26), 30), 20);
  EXPECT_GT(near_colour(img, hungry + QPointF(20, -18), qRgb(0xb5, 0x2f, 0x28), 16), 5);
}

TEST_F(ProductionViewsGl, ChickensWalkAroundTheirCoop) {
  const std::string coop = farm.build("chicken_coop", {8, 4});
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(farm.session->animals.buy(coop, "chicken"));
  farm.stock("animal_feed", 20);
  farm.session->animals.add_feed(coop, "animal_feed", 20);
  farm.frames(5.0f);
  look_at(coop, -7);
  const QImage img = render(QStringLiteral("production_coop.png"));
  ASSERT_FALSE(img.isNull());
  // Every chicken is on screen and differs from the same spot without animals.
  std::vector<QPointF> spots;
  for (const auto& a : *farm.animals->flock(coop))
    spots.push_back(screen(a.model->position() + QVector3D(0, 0.1f, 0)));
  for (const auto& a : *farm.animals->flock(coop)) a.model->set_visible(false);
  const QImage bare = render(QStringLiteral("production_coop_bare.png"));
  int shown = 0;
  for (const QPointF& p : spots) {
    ASSERT_TRUE(QRectF(0, 0, SIZE.width(), SIZE.height()).contains(p));
    shown += distance(img.pixel(p.toPoint()), bare.pixel(p.toPoint())) > 30 ? 1 : 0;
  }
  EXPECT_GE(shown, 3);
}

TEST_F(ProductionViewsGl, TheOrderBoardShowsItsCards) {
  const std::string board = farm.build("order_board", {8, 4});
  farm.session->orders.advance(0.5);
  farm.boards->refresh_cards();
  look_at(board, -9);
  const QImage img = render(QStringLiteral("production_order_board.png"));
  ASSERT_FALSE(img.isNull());
  Node* model = farm.scenery->models().at(board);
  Node* card = model->find_child("Card_01_Cream");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->visible());
  for (const char* name : OrderBoardView::CARDS) model->find_child(name)->set_visible(false);
  const QImage bare = render(QStringLiteral("production_order_board_bare.png"));
  int changed = 0;
  for (int y = 0; y < SIZE.height(); y += 2)
    for (int x = 0; x < SIZE.width(); x += 2) changed += distance(img.pixel(x, y), bare.pixel(x, y)) > 30;
  EXPECT_GT(changed, 100);

  // A delivery: the coins and the reputation over the board.
  for (const char* name : OrderBoardView::CARDS) model->find_child(name)->set_visible(true);
  const Json order = farm.session->orders.active_orders().front();
  for (const auto& [item, quantity] : order["items"].items()) farm.stock(item, quantity.get<std::int64_t>());
  ASSERT_TRUE(farm.session->orders.deliver(order));
  farm.tween(0.45f);
  const QImage party = render(QStringLiteral("production_order_delivered.png"));
  const QPointF above =
      screen(farm.boards->find_child("OrderDelivered")->global_transform().map(QVector3D(0, 0.7f, 0)));
  EXPECT_GT(near_colour(party, above, qRgb(0xff, 0xd3, 0x4d), 30),
            10);  // the gold of the coins and their sum
}

}  // namespace
}  // namespace brotelia
