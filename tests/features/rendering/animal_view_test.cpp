// The animal view over the packaged farm: one model per animal record around its shelter, the feed
// grains of a chicken coop, re-placing on a move, the product pop-ups, and standing still while paused
// or under reduced motion.
#include "features/rendering/animal_view.h"

#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/text_label.h"
#include "features/rendering/production_badge.h"
#include "production_fixture.h"

namespace brotelia {
namespace {

using world_test::ProductionFarm;

class AnimalViewTest : public ::testing::Test {
 protected:
  // The id given to the new coop is the key for every lookup below and part of the node names. An
  // empty id means that it could not be built, and the test stops there.
  void SetUp() override {
    coop = farm.build("chicken_coop", {4, 4});
    ASSERT_FALSE(coop.empty());
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The tests do not refresh
  // after buying, so the view has to follow the purchase by itself.
  void buy(int n = 1) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(farm.session->animals.buy(coop, "chicken"));
  }
  // Copies the positions in flock order, so two calls can be compared exactly to show that nothing
  // moved in between. The shelter must have a flock, as the result is used unchecked.
  std::vector<QVector3D> positions() const {
    std::vector<QVector3D> out;
    for (const auto& a : *farm.animals->flock(coop)) out.push_back(a.model->position());
    return out;
  }
  int pops() const {
    int n = 0;
    for (const auto& child : farm.animals->children()) n += child->name() == "ProductPop";
    return n;
  }
  ProductionFarm farm;
  std::string coop;
};

TEST_F(AnimalViewTest, AnEmptyShelterShowsOnlyItsQuietBadge) {
  EXPECT_EQ(farm.animals->animal_count(coop), 0);
  ProductionBadge* badge = farm.animals->badge(coop);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->name(), "Production_" + coop);
  EXPECT_EQ(badge->status.state, "idle");
  EXPECT_TRUE(badge->quiet());
  EXPECT_EQ(badge->label()->text.toStdString(), "zz");
  const Aabb box = farm.scenery->bounds().at(coop);
  EXPECT_NEAR(badge->position().y(), box.end().y() + 0.75f, 1e-4);
  farm.animals->show_inspection({0, 0}, coop);
  EXPECT_FALSE(badge->quiet());
  EXPECT_EQ(farm.animals->animal_count("no_such_shelter"), 0);
}

TEST_F(AnimalViewTest, EachBoughtAnimalAddsOneModelThatARefreshLeavesInPlace) {
  buy();
  ASSERT_EQ(farm.animals->animal_count(coop), 1);
  const auto& first = farm.animals->flock(coop)->front();
  EXPECT_EQ(first.model->name(), "Animal_" + coop + "_0");
  EXPECT_TRUE(first.chicken);
  EXPECT_NE(first.head, nullptr);
  EXPECT_NE(first.tail, nullptr);
  const AnimalView::Region* region = farm.animals->region(coop);
  ASSERT_NE(region, nullptr);
  const QVector3D p = first.model->position();
  // The region has two parts: an animal has to be inside the area and outside the part kept clear
  // within it. The feed spot is held to the same two conditions.
  EXPECT_TRUE(region->area.contains({p.x(), p.z()}));
  EXPECT_FALSE(region->keep.contains({p.x(), p.z()}));
  buy(2);
  EXPECT_EQ(farm.animals->animal_count(coop), 3);
  EXPECT_EQ(farm.animals->flock(coop)->at(2).model->name(), "Animal_" + coop + "_2");
  const auto before = positions();
  // Refreshing with unchanged records must leave the models exactly where they are; placing them
  // again would make the animals jump at every update.
  farm.animals->refresh();
  EXPECT_EQ(positions(), before);
  // Hungry chickens: the badge asks for feed.
  EXPECT_TRUE(farm.animals->is_hungry(coop));
}

TEST_F(AnimalViewTest, FeedBringsTheGrainsAndTheChickensToThem) {
  buy(3);
  EXPECT_FALSE(farm.animals->has_grains(coop));
  // The batch is there with its full number of instances before any feed is added, so the count
  // alone does not tell whether grains show. has_grains is the check for that.
  auto* grains = farm.animals->find<InstancedBatch>("FeedGrains_" + coop);
  ASSERT_NE(grains, nullptr);
  EXPECT_EQ(grains->visible_count(), AnimalView::GRAINS);
  EXPECT_FALSE(grains->cast_shadows);
  farm.stock("animal_feed", 20);
  ASSERT_GT(farm.session->animals.add_feed(coop, "animal_feed", 20), 0);
  EXPECT_TRUE(farm.animals->has_grains(coop));
  EXPECT_FALSE(farm.animals->is_hungry(coop));
  const AnimalView::Region* region = farm.animals->region(coop);
  ASSERT_TRUE(region->feed_spot);
  const QVector2D spot = *region->feed_spot;
  EXPECT_TRUE(region->area.contains(spot));
  EXPECT_FALSE(region->keep.contains(spot));
  // Within some seconds of walking most chickens have pecked near the grains.
  int near = 0;
  bool nodded = false;
  // Runs 600 steps of a thirtieth, 20 seconds in all. A nod at any step is enough, while the
  // distance is counted on the last step only, and one of the three chickens within 0.3 of the
  // spot will do.
  for (int i = 0; i < 600; ++i) {
    farm.frames(1.0f / 30);
    for (const auto& a : *farm.animals->flock(coop)) {
      nodded = nodded || a.peck > 0.0f;
      const QVector3D p = a.model->position();
      if ((QVector2D(p.x(), p.z()) - spot).length() < 0.3f && i == 599) ++near;
    }
  }
  EXPECT_TRUE(nodded);
  EXPECT_GE(near, 1);
  // The feeder emptied: the grains go and every nod stops at once.
  farm.session->animals.take_feed(coop, "animal_feed", 1000);
  EXPECT_FALSE(farm.animals->has_grains(coop));
  for (const auto& a : *farm.animals->flock(coop)) EXPECT_FLOAT_EQ(a.peck, 0.0f);
}

TEST_F(AnimalViewTest, MovingTheShelterPlacesItsAnimalsAnewInTheNewArea) {
  buy(2);
  farm.stock("animal_feed", 5);
  farm.session->animals.add_feed(coop, "animal_feed", 5);
  // Copied by value, because the region is placed again after the move and the old spot is needed
  // for the comparison.
  const QVector2D old_spot = *farm.animals->region(coop)->feed_spot;
  const Cell anchor = *farm.objects().anchor_of(coop);
  bool moved = false;
  // Tries shifts of 4 to 11 cells along x and stops at the first that is accepted, so the test
  // does not depend on which land is free.
  for (int dx = 4; dx < 12 && !moved; ++dx)
    moved = farm.session->buildings.move(coop, {anchor.x + dx, anchor.z});
  ASSERT_TRUE(moved);
  farm.scenery->refresh_instance(coop);
  farm.refresh();
  const AnimalView::Region* region = farm.animals->region(coop);
  for (const auto& a : *farm.animals->flock(coop)) {
    const QVector3D p = a.model->position();
    EXPECT_TRUE(region->area.contains({p.x(), p.z()}));
  }
  ASSERT_TRUE(region->feed_spot);
  EXPECT_GT((*region->feed_spot - old_spot).length(), 1.0f);
  // Stored away, the flock, its grains and badge go.
  ASSERT_TRUE(farm.session->buildings.remove(coop));
  farm.scenery->refresh_instance(coop);
  farm.refresh();
  EXPECT_EQ(farm.animals->animal_count(coop), 0);
  EXPECT_EQ(farm.animals->badge(coop), nullptr);
  EXPECT_EQ(farm.animals->find_child("FeedGrains_" + coop), nullptr);
  EXPECT_EQ(farm.animals->find_child("Animal_" + coop + "_0"), nullptr);
}

TEST_F(AnimalViewTest, PausedOrUnderReducedMotionTheAnimalsStandStill) {
  buy(3);
  farm.frames(3.0f);
  farm.clock.set_paused(true);
  const auto held = positions();
  std::vector<QQuaternion> tails;
  for (const auto& a : *farm.animals->flock(coop)) tails.push_back(a.tail->rotation());
  const float time = farm.animals->time();
  farm.frames(2.0f);
  EXPECT_EQ(positions(), held);
  for (std::size_t i = 0; i < tails.size(); ++i)
    EXPECT_EQ(farm.animals->flock(coop)->at(i).tail->rotation(), tails[i]);
  EXPECT_FLOAT_EQ(farm.animals->time(), time);
  farm.clock.set_paused(false);
  farm.animals->reduced_motion = true;
  // A short step with reduced motion on brings any animal caught above the ground back to height
  // zero. Only then are the positions taken as the baseline, since the earlier ones could still
  // hold a hop.
  farm.frames(0.1f);
  const auto grounded = positions();
  for (const auto& p : grounded) EXPECT_FLOAT_EQ(p.y(), 0.0f);
  farm.frames(3.0f);
  EXPECT_EQ(positions(), grounded);
}

TEST_F(AnimalViewTest, ProductsRiseOverTheShelter) {
  farm.animals->on_produced(coop, "egg", 1);
  ASSERT_EQ(pops(), 1);
  auto* pop = farm.animals->find<Billboard>("ProductPop");
  EXPECT_FALSE(pop->depth_test);
  EXPECT_FLOAT_EQ(pop->width, 0.55f);
  const float start = pop->position().y();
  EXPECT_NEAR(start, farm.scenery->bounds().at(coop).end().y() + 0.2f, 1e-4);
  // By 1.1 s the pop has risen its full 0.9 but still exists, so the pointer may be read; at 1.6 s
  // it is gone.
  farm.tween(1.1f);
  EXPECT_NEAR(pop->position().y(), start + 0.9f, 1e-3);
  farm.tween(0.5f);
  EXPECT_EQ(pops(), 0);
  // Manure pops up too; an unknown item or shelter does nothing; reduced motion shows nothing.
  farm.animals->on_produced(coop, "manure", 1);
  farm.animals->on_produced(coop, "no_such_item", 1);
  farm.animals->on_produced("no_such_shelter", "egg", 1);
  EXPECT_EQ(pops(), 1);
  farm.animals->reduced_motion = true;
  farm.animals->on_produced(coop, "egg", 1);
  EXPECT_EQ(pops(), 1);
}

}  // namespace
}  // namespace brotelia
