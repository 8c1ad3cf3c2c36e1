/*
 * Builds a whole farm that tests move forward by hand. The constructor adds the scenery and the
 * production views to the scene, hands them the shared session, clock and tweens, and connects the
 * rule systems' signals to the views' refresh methods. A test then calls build() to put up a
 * building and frames() to let time pass; a change in the rules reaches the views through the
 * signals. After a change made directly to the scenery's models, refresh() has to be called by
 * hand.
 */
#pragma once
// The packaged farm with its scenery and the three production views (processors, order boards,
// animals) over a hand-driven game clock, drawn by the recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../time/fake_time_source.h"
#include "core/signal.h"
#include "features/animals/animal_system.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_registry.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/inventory_system.h"
#include "features/orders/order_board.h"
#include "features/processing/processor_system.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "island_camera.h"
#include "world_fixture.h"

namespace brotelia::world_test {

struct ProductionFarm : Farm {
  FakeTimeSource time;
  // Initialised from the time source declared above it, so the order of these two members matters.
  GameClock clock{time};
  // The scene's root owns the nodes behind these pointers; they are set in the constructor and
  // must not be deleted here.
  IsometricCamera* rig = nullptr;
  FarmScenery* scenery = nullptr;
  ActionFeedback* feedback = nullptr;
  ProcessorView* processors = nullptr;
  OrderBoardView* boards = nullptr;
  AnimalView* animals = nullptr;

  ProductionFarm()
      : Farm(Json::object({{"coins", 200000}, {"progression", Json::object({{"xp", 500000}})}})) {
    Node& root = scene.root();
    rig = &add_island_camera(*this, {1200, 680});
    scenery = &root.add<FarmScenery>();
    scenery->configure(grid(), &session->expansion, library(), tweens);
    feedback = &root.add<ActionFeedback>();
    feedback->grid = &grid();
    feedback->configure(tweens, &library());
    processors = &root.add<ProcessorView>();
    processors->session = session.get();
    processors->scenery = scenery;
    processors->feedback = feedback;
    processors->clock = &clock;
    boards = &root.add<OrderBoardView>();
    boards->session = session.get();
    boards->scenery = scenery;
    boards->clock = &clock;
    boards->tweens = &tweens;
    animals = &root.add<AnimalView>();
    animals->session = session.get();
    animals->scenery = scenery;
    animals->clock = &clock;
    animals->models = &library();
    animals->tweens = &tweens;
    // The rule events, as the main scene links them.
    links.emplace_back(session->processor.changed.connect([this] { processors->refresh(); }));
    links.emplace_back(session->processor.progressed.connect([this] { processors->refresh_status(); }));
    links.emplace_back(session->processor.completed.connect(
        [this](const std::string& id, const std::string& recipe) { processors->on_completed(id, recipe); }));
    // Stock decides both whether a building lacks an input and what the order cards show, so both
    // are updated.
    links.emplace_back(session->inventory.changed.connect([this] {
      processors->refresh_status();
      boards->refresh_cards();
    }));
    links.emplace_back(session->orders.changed.connect([this] { boards->refresh_cards(); }));
    links.emplace_back(
        session->orders.order_completed.connect([this](const Json& o) { boards->on_completed(o); }));
    links.emplace_back(clock.running_changed.connect([this](bool) { boards->refresh_cards(); }));
    links.emplace_back(session->animals.changed.connect([this] { animals->refresh(); }));
    links.emplace_back(
        session->animals.produced.connect([this](const std::string& id, const std::string& item,
                                                 std::int64_t n) { animals->on_produced(id, item, n); }));
    // Fills the views once for what already stands on the farm, as no signal has been sent for it.
    refresh();
  }
  // Declared after the clock and so destroyed before it, and before the session in the base class:
  // the connections, whose callbacks use this object, are cut while both ends still exist.
  std::vector<ScopedConnection> links;
  IslandObjects& objects() { return *grid().objects(); }
  void refresh() {
    processors->refresh();
    boards->refresh();
    animals->refresh();
  }
  // Buys the kind at the first free spot (scanning from `from`), shows it and refreshes the views.
  std::string build(const std::string& def_id, Cell from = {0, 0}) {
    const auto definition = session->registry->placeables()->find(def_id);
    // An expectation and not an assertion, since GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value. An unknown kind is recorded as a failure and gives an empty
    // id.
    EXPECT_TRUE(definition) << def_id;
    if (!definition) return {};
    if (definition->granted) {
      // A granted kind is given once: the one already standing, else a new grant near `from`.
      for (const auto& id : objects().placed_ids())
        if (objects().definition(id) == definition) return id;
      const std::string id = session->buildings.grant(definition, from);
      EXPECT_FALSE(id.empty()) << def_id;
      scenery->refresh_instance(id);
      refresh();
      return id;
    }
    // The materials go into the inventory before the search, so the purchase does not fail for
    // want of them.
    for (const auto& [item, quantity] : definition->cost_materials) stock(item, quantity);
    for (int z = from.z; z < grid().depth(); ++z) {
      // Only the first row starts at from.x; later rows start at 0. From {3, 2} the search goes
      // (3, 2), (4, 2) and on to the row's end, then (0, 3). Cells before the start are not tried.
      for (int x = (z == from.z ? from.x : 0); x < grid().width(); ++x) {
        if (!session->buildings.can_place(definition, {x, z})) continue;
        const std::string id = session->buildings.place(definition, {x, z});
        EXPECT_FALSE(id.empty()) << def_id;
        // The scenery makes the model first, because the views look up models and bounds there
        // when they refresh.
        scenery->refresh_instance(id);
        refresh();
        return id;
      }
    }
    ADD_FAILURE() << "no room for " << def_id;
    return {};
  }
  // Frames of the views (real time), the clock's game time following while it runs.
  void frames(float seconds, float step = 1.0f / 30.0f) {
    // Runs whole steps, so the time is rounded up: 0.6 seconds at a step of 0.25 takes three
    // frames, 0.75 seconds in all.
    for (float t = 0; t < seconds; t += step) {
      const float game = clock.is_running() ? step : 0.0f;
      tweens.advance(step, game);
      // The systems move before the views, so each frame shows the state just reached. While
      // paused they stand still.
      if (game > 0.0f) {
        session->processor.advance(game);
        session->animals.advance(game);
      }
      // The views get the real step even during a pause, which lets effects already under way,
      // such as smoke puffs, run out.
      processors->advance(step);
      boards->advance(step);
      animals->advance(step);
    }
  }
};

}  // namespace brotelia::world_test
