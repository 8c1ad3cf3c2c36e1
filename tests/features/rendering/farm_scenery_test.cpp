// The island scenery over a new packaged farm: every placed object shown once (modelled or batched),
// the landmarks, rails between fence posts, stable per-cell variation and the clearing animations.
#include "features/rendering/farm_scenery.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/inventory/item_definition.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/island_ground.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_offer.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

class FarmSceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenery = &farm.scene.root().add<FarmScenery>();
    scenery->configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens);
  }
  IslandObjects& objects() { return *farm.grid().objects(); }
  void post(const std::string& id, Cell c) {
    objects().place(id, "fence", c, 1, 0);
    scenery->refresh_instance(id);
  }
  Farm farm;
  FarmScenery* scenery = nullptr;
};

TEST_F(FarmSceneryTest, ShowsEveryPlacedObjectOnceWithItsBounds) {
  const auto ids = objects().placed_ids();
  ASSERT_FALSE(ids.empty());
  int batched = 0;
  for (const auto& id : ids) {
    const auto definition = objects().definition(id);
    ASSERT_TRUE(definition) << id;
    EXPECT_TRUE(scenery->shows(id)) << id;
    EXPECT_EQ(scenery->models().count(id) == 1, !FarmScenery::is_batched(*definition)) << id;
    EXPECT_TRUE(scenery->bounds().count(id)) << id;
    if (FarmScenery::is_batched(*definition)) {
      ++batched;
      EXPECT_TRUE(scenery->wild_batch(definition->id)->has(*objects().anchor_of(id)));
    }
  }
  ASSERT_NE(scenery->barn, nullptr);
  EXPECT_EQ(scenery->barn, scenery->models().at("barn"));
  EXPECT_EQ(scenery->market, scenery->models().at("market"));
  EXPECT_EQ(scenery->processor("barn"), "barn");
  EXPECT_EQ(scenery->processor(""), "");
  EXPECT_FALSE(scenery->opens_panel("no_such_object"));
  EXPECT_NE(scenery->models().at("market")->find_child("Slot5"), nullptr);
  EXPECT_EQ(scenery->ground, farm.scene.root().find<IslandGround>("Island"));
  (void)batched;
}

TEST_F(FarmSceneryTest, VariationIsStableAndBounded) {
  for (Cell c : {Cell{0, 0}, Cell{3, 9}, Cell{31, 31}}) {
    const float turn = FarmScenery::variation_turn(c), size = FarmScenery::variation_size(c);
    EXPECT_GE(turn, 0.0f);
    EXPECT_LT(turn, 6.2832f);
    EXPECT_GE(size, 0.85f);
    EXPECT_LE(size, 1.15f);
    // A whole number of degrees.
    const float degrees = turn * 180.0f / 3.14159265f;
    EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
  }
  EXPECT_NE(FarmScenery::variation_turn({3, 9}), FarmScenery::variation_turn({9, 3}));
}

TEST_F(FarmSceneryTest, FencePostsGetRailsButASquareNeverADiagonal) {
  const std::size_t base = scenery->rail_count();  // the layout's own fences
  post("fence_901", {7, 7});
  post("fence_902", {8, 7});
  post("fence_903", {8, 8});
  EXPECT_EQ(scenery->rail_count(), base + 2);
  EXPECT_TRUE(scenery->has_rail({7, 7}, {8, 7}));
  EXPECT_TRUE(scenery->has_rail({8, 7}, {8, 8}));
  post("fence_904", {7, 8});
  EXPECT_EQ(scenery->rail_count(), base + 4);
  EXPECT_FALSE(scenery->has_rail({7, 7}, {8, 8}));
  // Two posts only diagonal to each other share one rail.
  post("fence_905", {12, 12});
  post("fence_906", {13, 13});
  EXPECT_TRUE(scenery->has_rail({12, 12}, {13, 13}));
  // Taking a post away drops its rails and only those.
  const std::size_t with_diagonal = scenery->rail_count();
  ASSERT_TRUE(objects().remove_anchor("fence_906"));
  scenery->refresh_instance("fence_906");
  EXPECT_FALSE(scenery->has_rail({12, 12}, {13, 13}));
  EXPECT_EQ(scenery->rail_count(), with_diagonal - 1);
}

TEST_F(FarmSceneryTest, ClearingAWildObjectLeavesItsNeighboursInPlace) {
  const auto rock = farm.session->registry->placeables()->find("wild_rock");
  ASSERT_TRUE(rock);
  ASSERT_TRUE(FarmScenery::is_batched(*rock));
  objects().place("wild_rock_901", "wild_rock", {9, 14}, 1, 0);
  objects().place("wild_rock_902", "wild_rock", {11, 14}, 1, 0);
  scenery->refresh_instance("wild_rock_901");
  scenery->refresh_instance("wild_rock_902");
  CellMultiMesh* batch = scenery->wild_batch("wild_rock");
  ASSERT_NE(batch, nullptr);
  const int before = batch->count();
  scenery->reduced_motion = true;
  objects().erase("wild_rock_901");
  scenery->drop("wild_rock_901", {9, 14}, rock);
  EXPECT_EQ(batch->count(), before - 1);
  EXPECT_TRUE(batch->has({11, 14}));
  EXPECT_FALSE(scenery->shows("wild_rock_901"));
  EXPECT_EQ(farm.scene.root().find_child("Remnant"), nullptr);
  // A modelled object tips over and is freed when the animation ends.
  scenery->reduced_motion = false;
  const std::string barn_like = "barn";
  Node* model = scenery->models().at(barn_like);
  std::weak_ptr<Node> watch = model->weak_from_this();
  scenery->drop(barn_like, *objects().anchor_of(barn_like), objects().definition(barn_like));
  EXPECT_FALSE(scenery->shows(barn_like));
  EXPECT_FALSE(watch.expired());
  farm.tween(0.3f);
  EXPECT_TRUE(watch.expired());
}

// Every animation of the scenery a little into it, against what it shows once settled: under reduced
// motion the two are the same (the change is made at once), otherwise it is still moving.
TEST_F(FarmSceneryTest, ReducedMotionMakesEveryAnimationAnImmediateChange) {
  // What an object looks like now: its model's scale and turn, or its instance in the wild batch; and
  // how many things the scenery holds (a tipping model or a shrinking remnant counts until it is gone).
  auto looks = [this](const std::string& id) {
    std::vector<float> out{float(scenery->children().size())};
    if (auto m = scenery->models().find(id); m != scenery->models().end()) {
      const QMatrix4x4 t = m->second->transform();
      out.insert(out.end(), t.constData(), t.constData() + 16);
    } else if (CellMultiMesh* batch = scenery->wild_batch("wild_rock"); batch && objects().anchor_of(id)) {
      const QMatrix4x4& t = batch->transforms()[std::size_t(batch->slots().at(*objects().anchor_of(id)))];
      out.insert(out.end(), t.constData(), t.constData() + 16);
    }
    return out;
  };
  const auto rock = farm.session->registry->placeables()->find("wild_rock");
  ASSERT_TRUE(rock && FarmScenery::is_batched(*rock));
  struct Case {
    const char* name;
    const char* kind;  // what is placed for the case: a modelled fence or a batched rock
    std::function<void(const std::string&)> act;
  };
  const std::vector<Case> cases = {
      {"placing bounces", "fence", [&](const std::string& id) { scenery->bounce_object(id); }},
      {"a revealed model grows in", "fence", [&](const std::string& id) { scenery->sprout_objects({id}); }},
      {"a revealed rock grows in", "wild_rock",
       [&](const std::string& id) { scenery->sprout_objects({id}); }},
      {"a struck model wobbles", "fence", [&](const std::string& id) { scenery->shake(id); }},
      {"a struck rock wobbles", "wild_rock", [&](const std::string& id) { scenery->shake(id); }},
      {"a cleared model tips over", "fence",
       [&](const std::string& id) {
         const Cell anchor = *objects().anchor_of(id);
         const auto definition = objects().definition(id);
         objects().erase(id);
         scenery->drop(id, anchor, definition);
       }},
      {"a cleared rock shrinks away", "wild_rock",
       [&](const std::string& id) {
         const Cell anchor = *objects().anchor_of(id);
         objects().erase(id);
         scenery->drop(id, anchor, rock);
       }},
  };
  for (bool reduced : {false, true}) {
    scenery->reduced_motion = reduced;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      const std::string id = std::string(c.kind) + "_9" + std::to_string(i) + (reduced ? "1" : "0");
      objects().place(id, c.kind, {6 + 2 * int(i), reduced ? 16 : 14}, 1, 0);
      scenery->refresh_instance(id);
      ASSERT_TRUE(scenery->shows(id)) << id;
      c.act(id);
      farm.tween(0.04f);
      const std::vector<float> early = looks(id);
      farm.tween(1.0f);
      EXPECT_EQ(early == looks(id), reduced) << c.name << (reduced ? ", reduced" : "");
    }
  }
}

// The goods on the stall counters, from the market hub, as the renderer is handed them.
class MarketStockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenery = &farm.scene.root().add<FarmScenery>();
    scenery->market_hub = &hub();
    scenery->configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens);
    auto& camera = farm.scene.root().add<Camera>("Camera");
    camera.look_at({30, 30, 30}, {12, 0, 12});
    camera.size = 60;
    camera.set_viewport({800, 600});
    farm.scene.camera = &camera;
    for (const auto& offer : farm.session->registry->get_offers()) {
      if (offer->item && offer->sell_price > 0 && !offer->item->market_scene.empty())
        goods.push_back(offer->item);
    }
    ASSERT_GE(goods.size(), 2u);
  }
  MarketHub& hub() { return farm.session->market; }
  Node* counter(int k) { return scenery->models().at("market")->find_child("Slot" + std::to_string(k + 1)); }
  Node* copy(int k, int i) { return counter(k)->find_child("Produce" + std::to_string(i), false); }
  std::vector<bool> shown(int k) {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(copy(k, i) && copy(k, i)->visible());
    return out;
  }
  Billboard* icon(int k) { return counter(k)->find<Billboard>("ProduceIcon", false); }
  void lots(std::vector<MarketQueue::Lot> lots) {
    hub().queue("market").lots = std::move(lots);
    scenery->show_market_stock(hub());
  }
  // Opaque draws of the goods and billboard draws of the icons, in the last frame.
  std::pair<int, int> drawn() {
    farm.draw();
    int models = 0, icons = 0;
    for (const auto& d : farm.device.draws()) {
      if (d.billboard && d.node == "ProduceIcon") ++icons;
      if (d.pass == RecordingDevice::Pass::Opaque && !d.billboard) ++models;
    }
    return {models, icons};
  }
  int surfaces_of(const Ref<ItemDefinition>& item) {
    int n = 0;
    for (const auto& mesh : world_test::library().load(item->market_scene).scene->meshes())
      n += mesh->surface_count();
    return n;
  }
  world_test::Farm farm;
  FarmScenery* scenery = nullptr;
  std::vector<Ref<ItemDefinition>> goods;
};

TEST_F(MarketStockTest, EachCounterShowsItsLotByQuantityOrItsIcon) {
  const int counters = int(hub().queue("market").slot_count);
  ASSERT_GE(counters, 3);
  EXPECT_NE(counter(counters - 1), nullptr);
  EXPECT_EQ(counter(counters), nullptr);
  const auto [bare_models, bare_icons] = drawn();
  EXPECT_EQ(bare_icons, 0);

  lots({{0, 2, goods[0]->id, 0.0}, {1, 7, goods[1]->id, 0.0}, {2, 1, "carrot_seed", 0.0}});
  EXPECT_EQ(shown(0), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(shown(1), (std::vector<bool>{true, true, true}));
  // An item without a market model shows its icon instead.
  EXPECT_EQ(copy(2, 0), nullptr);
  ASSERT_TRUE(icon(2)->visible());
  ASSERT_TRUE(icon(2)->image());
  EXPECT_FALSE(icon(2)->image()->isNull());
  EXPECT_FLOAT_EQ(icon(2)->width, 0.35f);
  EXPECT_FALSE(icon(0)->visible());
  EXPECT_FALSE(icon(3)->visible());
  const auto [models, icons] = drawn();
  EXPECT_EQ(models - bare_models, 2 * surfaces_of(goods[0]) + 3 * surfaces_of(goods[1]));
  EXPECT_EQ(icons, 1);

  // A new quantity only shows or hides copies; a new item replaces them.
  Node* first = copy(0, 0);
  lots({{0, 3, goods[0]->id, 0.0}, {2, 1, "carrot_seed", 0.0}});
  EXPECT_EQ(copy(0, 0), first);
  EXPECT_EQ(shown(0), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(shown(1), (std::vector<bool>{false, false, false}));
  lots({{0, 1, "carrot_seed", 0.0}});
  EXPECT_EQ(copy(0, 0), nullptr);
  EXPECT_TRUE(icon(0)->visible());
  EXPECT_FALSE(icon(2)->visible());
  EXPECT_EQ(drawn(), std::make_pair(bare_models, 1));
}

TEST_F(MarketStockTest, ASingleQueueIsShownOnEveryStallAndARebuiltStallShowsItAgain) {
  MarketQueue& queue = hub().queue("market");
  queue.lots = {{1, 1, goods[0]->id, 0.0}};
  scenery->show_market_stock(queue);
  EXPECT_EQ(shown(1), (std::vector<bool>{true, false, false}));
  // Rebuilding the stall's model starts from empty counters until the stock is shown again.
  scenery->refresh_instance("market");
  EXPECT_EQ(copy(1, 0), nullptr);
  scenery->show_market_stock(hub());
  EXPECT_EQ(shown(1), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace brotelia
