/*
 * Gives the interaction tests one ready setup and a set of shortcuts. SetUp starts a farm session,
 * aims the camera, hands the controller its collaborators and ends by connecting its signals to
 * log. at turns a cell into a screen point; a test passes that to the controller, which asks
 * ScriptedPicks what lies there, and the outcome is read from log, from the farm or from the
 * recorded ghosts. Helpers such as till and plant act on the session directly, not through the
 * controller.
 */
#pragma once
// The interaction controller over a packaged farm, a real camera rig and a scripted world: tests say
// which object lies under which screen point, and the ghost calls are recorded. Every event the
// controller emits is written to one log, in order, so tests read the whole story of a gesture.
#include <gtest/gtest.h>

#include <QPointF>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../../bench/packaged_config.h"
#include "engine/render/camera.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/interaction/interaction_picks.h"
#include "features/tools/tool_definition.h"

namespace brotelia::interaction_test {

// The world under the pointer, as a test scripts it.
class ScriptedPicks : public InteractionPicks {
 public:
  bool scenery = true;
  // By default nothing lies under the pointer, neither object nor crop. Both members must stay
  // callable: object_at and crop_at call them unchecked, and an empty std::function would throw
  // std::bad_function_call.
  std::function<std::string(const QPointF&)> object = [](const QPointF&) { return std::string{}; };
  std::function<Cell(const QPointF&)> crop = [](const QPointF&) { return FarmGrid::INVALID_CELL; };
  std::function<Ref<LandArea>(const QPointF&)> offer;  // none: no land markers
  std::vector<std::string> highlighted;
  // Mutable because object_at is const. inspect_at goes through object_at, so either kind of query
  // counts, and a test can tell whether the controller asked again or kept its earlier answer.
  mutable int object_queries = 0;

  struct Ghost {
    std::string id;  // "build:<definition>" for a new or stored building
    Cell anchor;
    int turns = 0;
    bool valid = false;
  };
  std::vector<Ghost> ghosts;
  Ref<LandArea> hovered_offer;

  bool has_scenery() const override { return scenery; }
  std::string object_at(const QPointF& p) const override {
    ++object_queries;
    return object(p);
  }
  std::string inspect_at(const QPointF& p) const override { return object_at(p); }
  Cell crop_at(const QPointF& p) const override { return crop(p); }
  // Whether offer is set decides this, not what it would return: a callable that returns null
  // still counts as having offers.
  bool has_offers() const override { return static_cast<bool>(offer); }
  Ref<LandArea> offer_at(const QPointF& p) const override { return offer ? offer(p) : nullptr; }
  void set_offer_hover(const Ref<LandArea>& area) override { hovered_offer = area; }
  void preview(const std::string& id, Cell anchor, int turns, bool valid) override {
    ghosts.push_back({id, anchor, turns, valid});
  }
  // The unnamed int is not recorded. The prefix keeps these ghosts apart from moved objects, which
  // preview records by their own id: building a fence gives build:fence, moving one gives fence_1.
  void preview_build(const Ref<PlaceableDefinition>& definition, Cell anchor, bool valid, int,
                     int turns) override {
    ghosts.push_back({"build:" + (definition ? definition->id : std::string{}), anchor, turns, valid});
  }
  std::vector<std::string> highlighted_ids() const override { return highlighted; }
};

inline std::string text(Cell c) {
  return std::to_string(c.x) + "," + std::to_string(c.z);
}

class InteractionTest : public ::testing::Test {
 protected:
  using Controller = InteractionController;

  // The order matters: the camera needs the farm's bounds, and configure takes the grid, the rig
  // and a crop that must exist by then. record comes last, so whatever the controller emits during
  // this setup stays out of log. If the config fails to load, the ASSERT returns before farm is
  // created and GoogleTest skips the test body.
  void SetUp() override {
    const auto& config = packaged::PackagedConfig::get();
    ASSERT_TRUE(config.ok()) << config.error;
    farm = config.new_session();
    rig = std::make_shared<IsometricCamera>();
    rig->reduced_motion = true;
    rig->configure(farm->grid.get_world_bounds(), tweens);
    rig->reset_view(false);
    // at projects through this viewport, so screen points in the tests are pixels of a 1280 by 720
    // view.
    rig->camera()->set_viewport(QSize(1280, 720));
    look_at(Cell{12, 14});

    controller.registry = farm->registry;
    controller.tool_upgrades = &farm->tool_upgrades;
    controller.gathering = &farm->gathering;
    controller.buildings = &farm->buildings;
    controller.picks = &world;
    // Reads the field at each call, so a test can open or close the dialog midway.
    controller.dialog_open = [this] { return dialog; };
    controller.text_input_focused = [] { return false; };
    crop = farm->registry->get_crops().front();
    controller.configure(&farm->grid, rig.get(), &farm->farming, crop);
    record();
  }

  // Centres the camera on a cell.
  void look_at(Cell cell) {
    const WorldPoint w = farm->grid.cell_to_world(cell);
    rig->set_position(QVector3D(float(w.x), rig->position().y(), float(w.z)));
  }

  // The screen point over a grid-space point (cell units from the grid's origin) on the ground.
  QPointF at(double x, double z) const {
    // For example, (12.5, 14.5) lies 12.5 cell sizes in x and 14.5 in z from the origin, at height
    // 0. The result depends on the current camera, so points taken before a look_at no longer fit
    // after it.
    const GroundPoint o = farm->grid.origin();
    const double size = farm->grid.cell_size();
    return rig->camera()->unproject_position(QVector3D(float(o.x + x * size), 0.0f, float(o.z + z * size)));
  }
  // Adds half a cell on both axes to aim at the middle, away from the borders where rounding could
  // tip the point into a neighbour.
  QPointF at(Cell cell) const { return at(cell.x + 0.5, cell.z + 0.5); }

  Ref<ToolDefinition> tool(std::string_view id) const { return farm->registry->get_tool(id); }

  // A tool record of our own (used as it is: the controller then runs without a catalogue).
  static Ref<ToolDefinition> custom_tool(const std::string& action, std::vector<AreaOffset> pattern) {
    auto level = std::make_shared<ToolLevel>();
    level->area_pattern = std::move(pattern);
    auto t = std::make_shared<ToolDefinition>();
    t->id = "custom_" + action;
    t->action = action;
    t->levels.push_back(level);
    return t;
  }

  // Row by row from (-radius, -radius): radius 1 gives 9 offsets, radius 0 just {0, 0}, a negative
  // radius none.
  static std::vector<AreaOffset> square(int radius) {
    std::vector<AreaOffset> cells;
    for (int z = -radius; z <= radius; ++z)
      for (int x = -radius; x <= radius; ++x) cells.push_back({x, z});
    return cells;
  }

  // An ASSERT in this and the other void helpers leaves only the helper: the test is marked failed
  // but its body runs on.
  void give(std::string_view item, std::int64_t amount) {
    ASSERT_TRUE(farm->inventory.add(farm->registry->get_item(item), amount));
  }

  void till(Cell cell) {
    ASSERT_EQ(farm->farming.till(cell), FarmingSystem::TillResult::SUCCESS) << text(cell);
  }

  void plant(Cell cell) {
    give(crop->seed_item->id, 1);
    till(cell);
    ASSERT_EQ(farm->farming.plant(cell, crop), FarmingSystem::PlantResult::SUCCESS) << text(cell);
  }

  // Raises the player far enough to buy every level, then buys `times` levels of the tool.
  void upgrade(std::string_view tool_id, int times) {
    // With times 0 the loop is skipped but the XP, coins and materials still arrive, so a test can
    // raise the player without upgrading a tool.
    farm->progression.add_xp(10'000'000, "test");
    farm->economy.earn(1'000'000);
    for (const char* material : {"wood", "stone", "brick"}) give(material, 500);
    for (int i = 0; i < times; ++i) ASSERT_TRUE(farm->tool_upgrades.upgrade(tool_id)) << tool_id;
  }

  void pause(bool paused = true) {
    farm->farming.set_simulation_active(!paused);
    farm->buildings.set_simulation_active(!paused);
  }

  // Events of one kind, in order.
  std::vector<std::string> events(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      // The space keeps one kind from matching another that merely begins with the same letters;
      // the second comparison finds events logged without arguments, such as cancelled.
      if (line.rfind(kind + " ", 0) == 0 || line == kind) out.push_back(line);
    }
    return out;
  }
  int count(const std::string& kind) const { return static_cast<int>(events(kind).size()); }

  // Each lambda holds a copy of add, which points back to this fixture, so log must outlive the
  // connections. Result codes are logged as their enum numbers, a null tool as none and a null
  // offer as an empty id.
  void record() {
    auto add = [this](std::string line) { log.push_back(std::move(line)); };
    auto& c = controller;
    links.emplace_back(c.tool_changed.connect(
        [add](const Controller::ToolRef& t) { add("tool_changed " + (t ? t->id : std::string("none"))); }));
    links.emplace_back(
        c.selection_changed.connect([add](Cell cell) { add("selection_changed " + text(cell)); }));
    links.emplace_back(c.tilling_finished.connect([add](FarmingSystem::TillResult r, Cell cell) {
      add("tilling_finished " + std::to_string(int(r)) + " " + text(cell));
    }));
    links.emplace_back(c.watering_finished.connect([add](FarmingSystem::WaterResult r, Cell cell) {
      add("watering_finished " + std::to_string(int(r)) + " " + text(cell));
    }));
    links.emplace_back(c.harvesting_finished.connect([add](FarmingSystem::HarvestResult r, Cell cell) {
      add("harvesting_finished " + std::to_string(int(r)) + " " + text(cell));
    }));
    links.emplace_back(c.planting_finished.connect([add](FarmingSystem::PlantResult r, Cell cell) {
      add("planting_finished " + std::to_string(int(r)) + " " + text(cell));
    }));
    links.emplace_back(c.gathering_finished.connect([add](GatheringSystem::Result r, Cell cell) {
      add("gathering_finished " + std::to_string(int(r)) + " " + text(cell));
    }));
    links.emplace_back(c.notice.connect([add](const std::string& m) { add("notice " + m); }));
    links.emplace_back(c.action_denied.connect([add](Cell cell) { add("action_denied " + text(cell)); }));
    links.emplace_back(
        c.area_action_started.connect([add](Cell cell) { add("area_action_started " + text(cell)); }));
    links.emplace_back(
        c.area_action_finished.connect([add](Cell cell) { add("area_action_finished " + text(cell)); }));
    links.emplace_back(c.stroke_ended.connect([add] { add("stroke_ended"); }));
    links.emplace_back(c.hover_changed.connect([add](Cell cell) { add("hover_changed " + text(cell)); }));
    links.emplace_back(c.inspection_changed.connect(
        [add](Cell cell, const std::string& id) { add("inspection_changed " + text(cell) + " " + id); }));
    links.emplace_back(c.cancelled.connect([add] { add("cancelled"); }));
    links.emplace_back(c.placement_changed.connect(
        [add](bool on) { add(std::string("placement_changed ") + (on ? "true" : "false")); }));
    links.emplace_back(c.object_picked.connect([add] { add("object_picked"); }));
    links.emplace_back(c.object_placed.connect([add](const std::string& id) { add("object_placed " + id); }));
    links.emplace_back(c.object_context_changed.connect(
        [add](const std::string& id) { add("object_context_changed " + id); }));
    links.emplace_back(c.offer_requested.connect(
        [add](const Ref<LandArea>& a) { add("offer_requested " + (a ? a->id : std::string())); }));
    links.emplace_back(
        c.market_requested.connect([add](const std::string& id) { add("market_requested " + id); }));
    links.emplace_back(
        c.processor_requested.connect([add](const std::string& id) { add("processor_requested " + id); }));
    links.emplace_back(
        c.animal_requested.connect([add](const std::string& id) { add("animal_requested " + id); }));
    links.emplace_back(c.barn_requested.connect([add] { add("barn_requested"); }));
    links.emplace_back(c.orders_requested.connect([add] { add("orders_requested"); }));
    links.emplace_back(c.menu_requested.connect([add] { add("menu_requested"); }));
  }

  TweenSystem tweens;
  std::unique_ptr<FarmSession> farm;
  std::shared_ptr<IsometricCamera> rig;
  ScriptedPicks world;
  InteractionController controller;
  Ref<PlantDefinition> crop;
  bool dialog = false;
  std::vector<std::string> log;
  // Declared last and so destroyed first, while log and controller still exist. Likewise the
  // controller goes before the world, rig and farm it points to.
  std::vector<ScopedConnection> links;
};

}  // namespace brotelia::interaction_test
