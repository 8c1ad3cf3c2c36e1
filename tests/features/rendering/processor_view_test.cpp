// The processor view over the packaged farm: one badge per building with recipes and what it shows,
// smoke and sails while a queue works and the clock runs, the compost heap's height, and the
// completion effect.
#include "features/rendering/processor_view.h"

#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/text_label.h"
#include "features/processing/processor_system.h"
#include "features/rendering/production_badge.h"
#include "features/rendering/smoke_emitter.h"
#include "production_fixture.h"

namespace brotelia {
namespace {

using world_test::ProductionFarm;

class ProcessorViewTest : public ::testing::Test {
 protected:
  Node* model(const std::string& id) { return farm.scenery->models().at(id); }
  void empty_barn() {
    for (const auto& [stack, quantity] : farm.session->inventory.get_stacks())
      farm.session->inventory.remove(stack, quantity);
  }
  ProductionFarm farm;
};

TEST_F(ProcessorViewTest, EveryBuildingWithRecipesCarriesABadgeOverItsModel) {
  empty_barn();
  const std::string mill = farm.build("mill");
  ASSERT_FALSE(mill.empty());
  ProductionBadge* badge = farm.processors->badge(mill);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->name(), "Production_" + mill);
  for (const auto& [id, b] : farm.processors->badges())
    EXPECT_FALSE(farm.session->processor.recipes(id).empty()) << id;
  const Aabb box = farm.scenery->bounds().at(mill);
  EXPECT_NEAR(badge->position().x(), box.center().x(), 1e-4);
  EXPECT_NEAR(badge->position().y(), box.end().y() + 0.75f, 1e-4);
  EXPECT_NEAR(badge->position().z(), box.center().z(), 1e-4);

  // Nothing usable in the barn: "!" with the first recipe's first input.
  EXPECT_EQ(badge->status.state, "missing_input");
  EXPECT_EQ(badge->label()->text.toStdString(), "!");
  EXPECT_EQ(badge->status.item_id, farm.session->processor.recipes(mill).front()->inputs.begin().key());
  EXPECT_TRUE(badge->face_params().has_icon);
  // Inputs in the barn, queue empty: the small quiet "zz", back to full strength under inspection.
  farm.stock("wheat", 10);
  EXPECT_EQ(badge->status.state, "idle");
  EXPECT_TRUE(badge->quiet());
  farm.processors->show_inspection({0, 0}, mill);
  EXPECT_FALSE(badge->quiet());
  EXPECT_FLOAT_EQ(badge->face()->width, 0.48f);
  farm.processors->show_inspection({0, 0}, "");
  farm.processors->show_open_instance(mill);
  EXPECT_FALSE(badge->quiet());
  farm.processors->show_open_instance("");
  EXPECT_TRUE(badge->quiet());

  // Photo mode hides every badge, also one refreshed meanwhile.
  farm.processors->set_photo_active(true);
  farm.processors->refresh_status();
  EXPECT_FALSE(badge->visible());
  farm.processors->set_photo_active(false);
  EXPECT_TRUE(badge->visible());

  // Stored away, the badge goes.
  ASSERT_TRUE(farm.session->buildings.remove(mill));
  farm.scenery->refresh_instance(mill);
  farm.refresh();
  EXPECT_EQ(farm.processors->badge(mill), nullptr);
  EXPECT_EQ(farm.processors->find_child("Production_" + mill), nullptr);
}

TEST_F(ProcessorViewTest, SmokeAndSailsRunWhileTheHeadWorksAndTheClockRuns) {
  farm.stock("wheat", 20);
  farm.stock("flour", 20);
  const std::string mill = farm.build("mill");
  const std::string bakery = farm.build("bakery");
  Node* sails = model(mill)->find_child("Sails");
  Node* point = model(bakery)->find_child("SmokePoint");
  ASSERT_NE(sails, nullptr);
  ASSERT_NE(point, nullptr);
  farm.frames(0.2f);
  EXPECT_FALSE(farm.processors->is_turning(mill));
  EXPECT_FALSE(farm.processors->is_smoking(bakery));
  auto* smoke = point->find<SmokeEmitter>("ChimneySmoke", false);
  ASSERT_NE(smoke, nullptr);  // made on the first frame, not emitting
  EXPECT_EQ(smoke->live_puffs(), 0);

  ASSERT_TRUE(farm.session->processor.enqueue(mill, "mill_flour"));
  ASSERT_TRUE(farm.session->processor.enqueue(bakery, "bakery_bread"));
  EXPECT_EQ(farm.processors->badge(mill)->status.state, "working");
  const QQuaternion rest = sails->rotation();
  farm.frames(1.0f);
  EXPECT_TRUE(farm.processors->is_turning(mill));
  EXPECT_TRUE(farm.processors->is_smoking(bakery));
  EXPECT_GT(smoke->live_puffs(), 1);
  // About 1.1 radians a second at speed 1.
  EXPECT_NEAR(QQuaternion::dotProduct(rest, sails->rotation()), std::cos(1.1 / 2), 0.03);
  EXPECT_GT(farm.processors->badge(mill)->face_params().progress, 0.0f);

  // The recording device draws the badges and the puffs, none of them into the shadow map.
  farm.draw();
  using Pass = RecordingDevice::Pass;
  EXPECT_NE(farm.device.find(Pass::Overlay, "Face"), nullptr);  // over the buildings, with its label
  EXPECT_NE(farm.device.find(Pass::Transparent, "Puff_0"), nullptr);
  EXPECT_EQ(farm.device.find(Pass::Shadow, "Puff_0"), nullptr);
  EXPECT_EQ(farm.device.find(Pass::Shadow, "Face"), nullptr);

  // Paused: the sails stand, no new puff starts, the old ones finish.
  farm.clock.set_paused(true);
  const QQuaternion held = sails->rotation();
  farm.frames(0.5f);
  EXPECT_FALSE(farm.processors->is_turning(mill));
  EXPECT_FALSE(farm.processors->is_smoking(bakery));
  EXPECT_EQ(sails->rotation(), held);
  farm.frames(2.5f);
  EXPECT_EQ(smoke->live_puffs(), 0);
  farm.clock.set_paused(false);
  farm.frames(0.2f);
  EXPECT_TRUE(farm.processors->is_smoking(bakery));
}

TEST_F(ProcessorViewTest, AHeapRisesWithItsQueueAndACompletionShowsAndRebuilds) {
  farm.stock("crop_scraps", 50);
  const std::string heap_id = farm.build("composter");
  Node* heap = model(heap_id)->find_child("CompostHeap");
  ASSERT_NE(heap, nullptr);
  EXPECT_FLOAT_EQ(heap->scale().y(), ProcessorView::HEAP_EMPTY);
  const int capacity = farm.session->processor.capacity(heap_id);
  ASSERT_GT(capacity, 1);
  ASSERT_TRUE(farm.session->processor.enqueue(heap_id, "composter_fertilizer"));
  EXPECT_FLOAT_EQ(farm.processors->heap_fill(heap_id), 1.0f / float(capacity));
  EXPECT_NEAR(heap->scale().y(), 0.35f + 0.65f / float(capacity), 1e-5);
  while (farm.session->processor.enqueue(heap_id, "composter_fertilizer")) {
  }
  EXPECT_FLOAT_EQ(heap->scale().y(), 1.0f);
  EXPECT_FLOAT_EQ(farm.processors->heap_fill("no_such_object"), 0.0f);

  // A finished batch: the done effect at the building (the view refreshed with it).
  const std::size_t effects = farm.feedback->children().size();
  const double seconds = farm.session->processor.recipes(heap_id).front()->seconds;
  farm.frames(float(seconds) + 0.5f, 0.25f);
  EXPECT_GT(farm.feedback->children().size(), effects);
  EXPECT_LT(heap->scale().y(), 1.0f);
  // A completion of an object no longer placed only refreshes.
  farm.processors->on_completed("gone_42", "composter_fertilizer");
}

TEST_F(ProcessorViewTest, ARebuiltModelFindsItsSmokeAgain) {
  farm.stock("flour", 20);
  const std::string bakery = farm.build("bakery");
  ASSERT_TRUE(farm.session->processor.enqueue(bakery, "bakery_bread"));
  farm.frames(0.3f);
  EXPECT_TRUE(farm.processors->is_smoking(bakery));
  // The scenery swaps the model (an upgrade or a move); the view follows on its refresh.
  farm.scenery->refresh_instance(bakery);
  farm.processors->refresh();
  farm.frames(0.3f);
  EXPECT_TRUE(farm.processors->is_smoking(bakery));
  Node* point = model(bakery)->find_child("SmokePoint");
  int emitters = 0;
  for (const auto& child : point->children()) emitters += child->name() == "ChimneySmoke";
  EXPECT_EQ(emitters, 1);
}

}  // namespace
}  // namespace brotelia
