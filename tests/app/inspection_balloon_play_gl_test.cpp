// The inspection balloon in the real window, played with synthetic input: the mouse rests on a cell (a
// desktop) or a finger taps one (a phone held sideways) near each edge and corner of the screen, and
// the balloon must stay on the screen, keep off the top bar, the orders button, the hotbar, the touch
// row and the goal cards, and point its tail at the cell.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/farm_play_fixture.h"
#include "engine/render/ray.h"
#include "features/platform/farm_mobile.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/orders_button.h"

namespace brotelia {
namespace {

struct Screen {
  QSize size;
  bool phone;
  const char* name;
  // Whether the HUD leaves a gap of the balloon's size anywhere: the smallest phones have none, and
  // the balloon then covers as little of the cards as it can, drawn over them.
  bool room;
};

// Where on the screen the inspected cell should lie, as fractions of the window.
struct Target {
  double x;
  double y;
  const char* name;
};

constexpr Target TARGETS[] = {
    {0.98, 0.02, "top_right"},    {0.5, 0.02, "top"},          {0.02, 0.02, "top_left"},
    {0.02, 0.5, "left"},          {0.02, 0.98, "bottom_left"}, {0.5, 0.98, "bottom"},
    {0.98, 0.98, "bottom_right"}, {0.98, 0.5, "right"},        {0.5, 0.5, "middle"},
};

class BalloonPlay : public FarmPlayFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  BalloonPlay() {
    if (GetParam().phone) phone_mode(true);
  }
  ~BalloonPlay() override { phone_mode(false); }

  // The rectangle of a widget in the window's coordinates.
  QRect on_window(const QWidget* w) const { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); }

  // The HUD parts the balloon must leave readable, as they stand now: the hotbar's buttons and its
  // status line while it says something (the dock's empty paper around them may be covered).
  std::vector<QWidget*> cards() const {
    std::vector<QWidget*> out;
    QWidget* status = hud->status_label && !hud->status_label->text().isEmpty() ? hud->status_label : nullptr;
    for (QWidget* w : {hud->actions_panel, static_cast<QWidget*>(hud->orders_button), hud->toolbar, status,
                       hud->touch_controls, static_cast<QWidget*>(hud->objectives_panel),
                       static_cast<QWidget*>(hud->progression_hud->card)})
      if (w && w->isVisible()) out.push_back(w);
    return out;
  }

  // Whether the point reaches the world (no HUD card over it) and a free cell of land lies under it.
  bool reaches_world(QPoint at) const {
    if (!QRect(QPoint(10, 10), window->size() - QSize(20, 20)).contains(at)) return false;
    for (QWidget* card : cards())
      if (on_window(card).adjusted(-4, -4, 4, 4).contains(at)) return false;
    return hud->control_at(at) == nullptr;
  }

  // The world point on the ground under a screen point.
  QVector3D ground_under(QPoint at) {
    const Ray ray = world->camera_rig()->camera()->ray_through(QPointF(at));
    const float distance = std::abs(ray.direction.y()) < 1e-6f ? 0.0f : -ray.origin.y() / ray.direction.y();
    return ray.at(distance);
  }

  // The free cell of the player's land whose centre lies nearest the target and that the pointer can
  // reach there. The camera is panned first, as the player would, so that the land nearest the target
  // comes under it.
  Cell cell_near(QPoint target) {
    const FarmGrid& grid = farm().grid;
    auto nearest = [&](bool reachable) {
      Cell best = FarmGrid::INVALID_CELL;
      double best_distance = 1e9;
      for (int z = 0; z < grid.depth(); ++z)
        for (int x = 0; x < grid.width(); ++x) {
          const Cell cell{x, z};
          if (!grid.is_unlocked(cell) || !grid.is_empty(cell) || grid.has_object(cell) || grid.is_water(cell))
            continue;
          const QPoint at = cell_point(cell);
          if (reachable && !reaches_world(at)) continue;
          const double distance = std::hypot(at.x() - target.x(), at.y() - target.y());
          if (distance < best_distance) {
            best_distance = distance;
            best = cell;
          }
        }
      return best;
    };
    // Where the target lies under a card, the land comes a little further in, until the pointer can
    // reach some of it.
    const QPoint middle(window->width() / 2, window->height() / 2);
    for (double inward : {0.0, 0.15, 0.3, 0.45}) {
      const QPoint aim = target + (middle - target) * inward;
      const Cell land = nearest(false);
      if (land == FarmGrid::INVALID_CELL) return land;
      const WorldPoint p = grid.cell_to_world(land);
      world->camera_rig()->pan_world(QVector3D(float(p.x), 0.0f, float(p.z)) - ground_under(aim));
      frames(3);
      const Cell reached = nearest(true);
      if (reached != FarmGrid::INVALID_CELL) return reached;
    }
    return FarmGrid::INVALID_CELL;
  }

  void inspect_at(QPoint at) {
    if (GetParam().phone) {
      QTest::touchEvent(window->windowHandle(), touch_screen()).press(0, at, window->windowHandle());
      frames(2);
      QTest::touchEvent(window->windowHandle(), touch_screen()).release(0, at, window->windowHandle());
    } else {
      QTest::mouseMove(window->windowHandle(), at + QPoint(2, 0));
      frames(2);
      QTest::mouseMove(window->windowHandle(), at);
    }
    frames(4);
    settle_layout();
    frames(2);
  }
};

TEST_P(BalloonPlay, TheBalloonKeepsOffTheHudBesideEveryEdgeAndCorner) {
  const Screen screen = GetParam();
  window->resize(screen.size);
  frames(20);
  settle();
  const QRect window_rect(QPoint(0, 0), window->size());
  for (const Target& target : TARGETS) {
    SCOPED_TRACE(std::string(screen.name) + " " + target.name);
    world->camera_rig()->reset_view();
    frames(3);
    const QPoint aim(int(target.x * screen.size.width()), int(target.y * screen.size.height()));
    const Cell cell = cell_near(aim);
    ASSERT_NE(cell, FarmGrid::INVALID_CELL);
    const QPoint at = cell_point(cell);
    inspect_at(at);
    save_shot(
        QStringLiteral("balloon_%1_%2.png").arg(QLatin1String(screen.name), QLatin1String(target.name)));
    EXPECT_TRUE(hud->info_panel->isVisible()) << at.x() << "," << at.y();
    if (!hud->info_panel->isVisible()) continue;
    const QRect box = on_window(hud->info_panel);
    EXPECT_TRUE(window_rect.contains(box))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    for (QWidget* card : cards()) {
      if (!screen.room) break;
      EXPECT_FALSE(box.intersects(on_window(card)))
          << card->objectName().toStdString() << " at " << at.x() << "," << at.y();
    }
    if (!screen.room) {
      // Over the cards it cannot avoid, it is the one drawn on top.
      QWidget* root = hud->layout_root();
      auto layer = [&](QWidget* w) {
        while (w && w->parentWidget() != root) w = w->parentWidget();
        return root->children().indexOf(w);
      };
      for (QWidget* card : cards())
        if (box.intersects(on_window(card))) {
          EXPECT_GT(layer(hud->info_panel), layer(card)) << card->objectName().toStdString();
        }
    }
    // It leaves the cell itself in sight, and its tail leans from its corner toward the cell.
    EXPECT_FALSE(box.contains(at));
    ASSERT_TRUE(hud->balloon_tip->isVisible());
    const QRect tail = on_window(hud->balloon_tip);
    auto distance = [&](const QRect& r) {
      const int dx = std::max({r.left() - at.x(), 0, at.x() - r.right()});
      const int dy = std::max({r.top() - at.y(), 0, at.y() - r.bottom()});
      return std::hypot(dx, dy);
    };
    // The tail reaches nearer the cell than the frame does (or to within a few pixels of it, when the
    // frame itself stands that close).
    if (screen.room) {
      EXPECT_LT(distance(tail), std::max(distance(box), 10.0))
          << "tail " << tail.x() << "," << tail.y() << " cell " << at.x() << "," << at.y();
    }
    if (!screen.phone && std::string(target.name) == "middle") {
      // With room all round, it stands where it always did: below and right of the pointer.
      EXPECT_EQ(box.topLeft(), at + QPoint(16, 14));
    }
    // Every text of it reads whole: no wrapped line squeezed, no single line cut.
    for (QLabel* label : hud->info_panel->findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty()) {
        if (label->wordWrap()) {
          EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        } else {
          EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, BalloonPlay,
                         ::testing::Values(Screen{QSize(1280, 800), false, "1280x800", true},
                                           Screen{QSize(1920, 1080), false, "1920x1080", true}));
INSTANTIATE_TEST_SUITE_P(Phone, BalloonPlay,
                         ::testing::Values(Screen{QSize(915, 412), true, "915x412", true},
                                           Screen{QSize(800, 412), true, "800x412", true},
                                           Screen{QSize(740, 360), true, "740x360", false}));

}  // namespace
}  // namespace brotelia
