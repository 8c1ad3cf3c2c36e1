/*
 * Turns pointer gestures and keys into tool use, planting, placement and object requests, and
 * keeps hover state and previews current. Gestures arrive through the links made in
 * bind_gestures(); a tap or stroke resolves its position to an object or a cell, and apply() runs
 * the active tool's table entry over its area pattern. Tool, held object, building and stroke
 * depend on each other, so a tool change ends the stroke and drops whatever was being placed.
 * configure() must come first, because it fills the tables that apply() and action_preview()
 * search. Signals run listeners in the middle of these methods, which is why ids, references and
 * handlers are copied before use.
 */
#include "features/interaction/interaction_controller.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "engine/frame_driver.h"
#include "engine/render/camera.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/grid_traversal.h"
#include "features/interaction/interaction_picks.h"
#include "features/interaction/pointer_gestures.h"
#include "features/interaction/scene_picks.h"
#include "features/inventory/inventory_system.h"
#include "features/tools/tool_upgrade_system.h"
#include "features/ui/farm_modal.h"
#include "features/ui/input_actions.h"

namespace brotelia {

namespace {

constexpr Cell NO_CELL = FarmGrid::INVALID_CELL;

// The built-in records used when there is no content catalogue: one cell, no cost.
Ref<ToolDefinition> builtin_tool(const char* id, const char* action) {
  auto tool = std::make_shared<ToolDefinition>();
  tool->id = id;
  tool->display_name = id;
  tool->action = action;
  // One default level gives area_pattern() something to fall back on when no upgrade level is
  // known.
  tool->levels.push_back(std::make_shared<ToolLevel>());
  return tool;
}

// One shared instance for the whole run: is_plant_tool() compares by pointer, so a fresh record
// for each call would never match.
const Ref<ToolDefinition>& builtin_plant() {
  static const Ref<ToolDefinition> tool = builtin_tool("seed_selection", "apply_item");
  return tool;
}
const Ref<ToolDefinition>& builtin_fertilize() {
  static const Ref<ToolDefinition> tool = builtin_tool("item_selection", "apply_item");
  return tool;
}
const Ref<ToolDefinition>& builtin_move() {
  static const Ref<ToolDefinition> tool = builtin_tool("move", "move");
  return tool;
}

bool finite(const QPointF& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

int sign(double v) {
  return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// The floor of a grid-space coordinate as a cell index, kept far inside the int range.
int floor_index(double v) {
  // NaN would pass the clamp and make the conversion undefined, so callers hand in points from
  // grid_point(), which drops values that are not finite.
  return static_cast<int>(std::floor(std::clamp(v, -1.0e6, 1.0e6)));
}

bool is_clear_action(std::string_view action) {
  const auto& actions = PlaceableDefinition::CLEAR_ACTIONS;
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Tells the controller when the mouse enters or leaves the game window and when the window gains or
// loses focus.
class WindowWatch : public QObject {
 public:
  explicit WindowWatch(InteractionController& controller) : _controller(controller) {}

 protected:
  // Only observes: the base class answers false, so the window still handles each event itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Enter:
        _controller.pointer_entered();
        break;
      case QEvent::Leave:
        _controller.pointer_left();
        break;
      case QEvent::WindowActivate:
        _controller.focus_gained();
        break;
      case QEvent::WindowDeactivate:
        _controller.focus_lost();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  InteractionController& _controller;
};

}  // namespace

InteractionController::InteractionController() : _scene_picks(std::make_unique<ScenePicks>(*this)) {}

InteractionController::~InteractionController() = default;

// ---------------------------------------------------------------- set-up

void InteractionController::configure(FarmGrid* grid, IsometricCamera* rig, FarmingSystem* farming,
                                      const Ref<PlantDefinition>& crop) {
  // Cleared before new links are added, so after a second configure() the list holds just the
  // links to the current systems.
  _connections.clear();
  _grid = grid;
  _rig = rig;
  _farming = farming;
  _plant_definition = crop;
  _selected_item = crop ? crop->seed_item : nullptr;
  build_tables();
  if (_farming) {
    // Takes any arguments, so one handler serves signals of different shapes. A crop or soil
    // change can alter what lies under a resting pointer, and without this the next inspection
    // pass could be skipped as unchanged.
    auto invalidate = [this](auto&&...) { invalidate_inspection(); };
    _connections.emplace_back(_farming->planted.connect(invalidate));
    _connections.emplace_back(_farming->crop_changed.connect(invalidate));
    _connections.emplace_back(_farming->uprooted.connect(invalidate));
    _connections.emplace_back(_farming->tilled.connect(invalidate));
    _connections.emplace_back(_farming->grass_restored.connect(invalidate));
  }
  if (_grid && _grid->objects()) {
    _connections.emplace_back(
        _grid->objects()->moved.connect([this](const std::string&) { invalidate_inspection(); }));
  }
  _configured = true;
}

void InteractionController::watch_window(QWidget* window) {
  // Qt takes a destroyed event filter off the object it watched, so dropping the old watcher is
  // enough to stop it; a null window then leaves nothing watched.
  _window_watch.reset();
  if (!window) return;
  _window_watch = std::make_unique<WindowWatch>(*this);
  window->installEventFilter(_window_watch.get());
}

void InteractionController::bind_gestures(PointerGestures* gestures) {
  _gesture_links.clear();
  _gestures = gestures;
  if (!gestures) return;
  if (gestures->window()) watch_window(gestures->window());
  _gesture_links.emplace_back(gestures->driver().frame.connect([this](double) { process_frame(); }));
  _gesture_links.emplace_back(gestures->tap.connect([this](const QPointF& p) { tap(p, false); }));
  // Only touch mode acts on the start of a stroke, as a tap with dragging set. With a mouse the
  // tap signal alone can open a stroke, and stroke_move() does nothing until it has.
  _gesture_links.emplace_back(gestures->stroke_begin.connect([this](const QPointF& p) {
    if (touch_mode()) tap(p, true);
  }));
  _gesture_links.emplace_back(gestures->stroke_move.connect([this](const QPointF& p) { stroke_move(p); }));
  _gesture_links.emplace_back(gestures->stroke_end.connect([this](const QPointF&) { end_stroke(); }));
  // The press is consumed only when secondary() made use of it. That call runs listeners, so
  // _gestures is tested after it.
  _gesture_links.emplace_back(gestures->secondary.connect([this](const QPointF& p) {
    if (secondary(p) && _gestures) _gestures->consume_secondary();
  }));
  _gesture_links.emplace_back(gestures->long_press.connect([this](const QPointF& p) { long_press(p); }));
  _gesture_links.emplace_back(gestures->hover.connect([this](const QPointF& p) { hover(p); }));
}

// Bound gestures decide the mode; the controller's own flag counts only while none are bound.
bool InteractionController::touch_mode() const {
  if (_gestures) return _gestures->touch_mode;
  return _touch_mode;
}

// Handlers reach their systems through the controller when they run, so setting `gathering` later
// needs no rebuild. They use _farming and _grid without a test, because apply() and
// action_preview() have already ruled out null.
void InteractionController::build_tables() {
  _actions.clear();
  _previews.clear();
  _actions["till"] = [](InteractionController& c, Cell cell) {
    const auto result = c._farming->till(cell);
    c.tilling_finished(result, cell);
  };
  _actions["water"] = [](InteractionController& c, Cell cell) {
    const auto result = c._farming->water(cell);
    c.watering_finished(result, cell);
  };
  _actions["basket"] = [](InteractionController& c, Cell cell) {
    const auto result = c._farming->use_basket(cell);
    c.harvesting_finished(result, cell);
  };
  _actions["sickle"] = [](InteractionController& c, Cell cell) {
    // Gathering comes first: the sickle harvests a crop only where no gathering target asks for a
    // sickle.
    if (c.gathering && c.gathering->action_for(cell) == "sickle") {
      const auto result = c.gathering->strike(cell, "sickle");
      c.gathering_finished(result, cell);
      return;
    }
    const auto result = c._farming->use_sickle(cell);
    c.harvesting_finished(result, cell);
  };
  for (const char* action : {"chop", "mine"}) {
    // The captured pointer refers to a string literal, which lives as long as the program.
    _actions[action] = [action](InteractionController& c, Cell cell) {
      if (!c.gathering) return;
      const auto result = c.gathering->strike(cell, action);
      c.gathering_finished(result, cell);
    };
  }
  _actions["restore"] = [](InteractionController& c, Cell cell) {
    const bool ok = c._farming->restore_grass(cell);
    c.emit_notice(ok ? NOTICE_GRASS_RESTORED : NOTICE_RESTORE_REFUSED);
  };
  // Planting and fertilizing share this action, so the tool's identity, not its action, picks the
  // branch.
  _actions["apply_item"] = [](InteractionController& c, Cell cell) {
    if (c.is_plant_tool(c._active_tool)) {
      // A copy, because planting can run listeners that select another crop while this one is
      // still in use.
      const Ref<PlantDefinition> crop = c._plant_definition;
      const auto result = c._farming->plant(cell, crop);
      c.planting_finished(result, cell);
      return;
    }
    const Ref<ItemDefinition> item = c._selected_item;
    const bool ok = c._farming->apply_fertilizer(cell, item);
    c.emit_notice(ok ? NOTICE_FERTILIZED : NOTICE_FERTILIZE_REFUSED);
  };

  // is_tilled() asserts on a cell outside the grid; action_preview() lets only unlocked cells
  // reach this entry.
  _previews["till"] = [](const InteractionController& c, Cell cell) {
    const FarmGrid& g = *c._grid;
    return g.is_empty(cell) && !g.is_tilled(cell) && !g.has_object(cell) && !g.is_water(cell)
               ? PREVIEW_ALLOWED
               : PREVIEW_REFUSED;
  };
  _previews["restore"] = [](const InteractionController& c, Cell cell) {
    const FarmGrid& g = *c._grid;
    return g.is_empty(cell) && g.is_tilled(cell) && !g.has_object(cell) ? PREVIEW_ALLOWED : PREVIEW_REFUSED;
  };
  _previews["water"] = [](const InteractionController& c, Cell cell) {
    return c._farming->validate_water(cell) == FarmingSystem::WaterResult::SUCCESS ? PREVIEW_ALLOWED
                                                                                   : PREVIEW_REFUSED;
  };
  _previews["basket"] = [](const InteractionController& c, Cell cell) {
    return c._farming->validate_harvest(cell) == FarmingSystem::HarvestResult::SUCCESS ? PREVIEW_ALLOWED
                                                                                       : PREVIEW_REFUSED;
  };
  _previews["sickle"] = [](const InteractionController& c, Cell cell) {
    if (c.gathering && c.gathering->validate(cell, "sickle") == GatheringSystem::Result::HIT)
      return PREVIEW_GATHER;
    // A growing crop previews like a ripe one, so NOT_MATURE is no refusal here. apply() makes its
    // own exception for touch drags.
    const auto harvest = c._farming->validate_harvest(cell);
    return harvest == FarmingSystem::HarvestResult::SUCCESS ||
                   harvest == FarmingSystem::HarvestResult::NOT_MATURE
               ? PREVIEW_GATHER
               : PREVIEW_REFUSED;
  };
  for (const char* action : {"chop", "mine"}) {
    _previews[action] = [action](const InteractionController& c, Cell cell) {
      return c.gathering && c.gathering->validate(cell, action) == GatheringSystem::Result::HIT
                 ? PREVIEW_GATHER
                 : PREVIEW_REFUSED;
    };
  }
  _previews["apply_item"] = [](const InteractionController& c, Cell cell) {
    if (c.is_plant_tool(c._active_tool)) {
      return c._farming->validate_plant(cell, c._plant_definition) == FarmingSystem::PlantResult::SUCCESS
                 ? PREVIEW_ALLOWED
                 : PREVIEW_REFUSED;
    }
    return c._farming->can_fertilize(cell, c._selected_item) ? PREVIEW_ALLOWED : PREVIEW_REFUSED;
  };
}

// ---------------------------------------------------------------- selection

InteractionController::ToolRef InteractionController::plant_tool() const {
  // The catalogue's record under the built-in id wins, and the built-in one stands in when there
  // is no catalogue or no such record.
  if (registry) {
    if (auto tool = registry->get_tool(builtin_plant()->id)) return tool;
  }
  return builtin_plant();
}

InteractionController::ToolRef InteractionController::fertilize_tool() const {
  if (registry) {
    if (auto tool = registry->get_tool(builtin_fertilize()->id)) return tool;
  }
  return builtin_fertilize();
}

InteractionController::ToolRef InteractionController::move_tool() const {
  // Looked up by action rather than by id, so the catalogue may give its move tool any id.
  if (registry) {
    if (auto tool = registry->get_tool_for_action("move")) return tool;
  }
  return builtin_move();
}

bool InteractionController::is_plant_tool(const ToolRef& tool) const {
  // Accepts the built-in record as well, so a tool chosen before a registry was set is still
  // recognised afterwards.
  return tool && (tool == plant_tool() || tool == builtin_plant());
}

bool InteractionController::is_fertilize_tool(const ToolRef& tool) const {
  return tool && (tool == fertilize_tool() || tool == builtin_fertilize());
}

bool InteractionController::is_move_tool(const ToolRef& tool) const {
  return tool && tool->action == "move";
}

void InteractionController::set_tool(const ToolRef& requested) {
  ToolRef tool = requested;
  // Replaces the request with the catalogue's record of the same id, so later pointer comparisons
  // hold; an id the catalogue lacks changes nothing. Plant and fertilize tools skip this because
  // their built-in records may have no catalogue entry.
  if (tool && registry && !is_plant_tool(tool) && !is_fertilize_tool(tool)) {
    tool = registry->get_tool(tool->id);
    if (!tool) return;
  }
  if (tool == _active_tool) return;
  // The old tool's stroke, context and placement are taken down before _active_tool changes, so
  // listeners of those signals still find the old tool. Callers that set up a placement must
  // therefore fill in its fields after set_tool(), or they would be wiped here.
  end_stroke();
  clear_object_context();
  drop_placement();
  placement_changed(false);
  hide_ghost();
  _active_tool = tool;
  // Keeps the announced tool alive even if a listener calls set_tool() again during the signal.
  const ToolRef announced = tool;
  tool_changed(announced);
}

void InteractionController::select_seed(const Ref<PlantDefinition>& definition) {
  if (!definition) return;
  // Crop and item are stored before set_tool(), so its listeners already find the new choice.
  _plant_definition = definition;
  _selected_item = definition->seed_item;
  set_tool(plant_tool());
  // set_tool() stays silent when the plant tool is already active, so going from one crop to
  // another is announced here. When the tool did change, listeners hear tool_changed twice.
  const ToolRef announced = _active_tool;
  tool_changed(announced);
}

void InteractionController::select_item(const Ref<ItemDefinition>& item) {
  // The item must be the registry's own object: another object with the same id is refused, as is
  // one that has no place on the hotbar.
  if (!registry || !item || registry->get_item(item->id) != item || !registry->is_hotbar_item(item->id))
    return;
  // An item that is some crop's seed selects that crop; all others go to the fertilize tool.
  if (auto crop = registry->get_crop_for_seed(item->id)) {
    select_seed(crop);
    return;
  }
  _selected_item = item;
  set_tool(fertilize_tool());
  const ToolRef announced = _active_tool;
  tool_changed(announced);
}

void InteractionController::ensure_seed_available(const InventorySystem& inventory) {
  // A tool that uses up items is put away once the stock reads 0. Doing so through set_tool() also
  // ends a running stroke, which stops traverse() in the middle of its path. Other tools are left
  // alone.
  if (is_fertilize_tool(_active_tool)) {
    if (!_selected_item || inventory.get_quantity(_selected_item->id) == 0) set_tool(nullptr);
  } else if (is_plant_tool(_active_tool)) {
    const auto& seed = _plant_definition ? _plant_definition->seed_item : nullptr;
    if (!seed || inventory.get_quantity(seed->id) == 0) set_tool(nullptr);
  }
}

void InteractionController::cancel_tool() {
  clear_object_context();
  // Reset by hand because set_tool(nullptr) returns early when no tool is active and would then
  // leave these fields as they were.
  _build_preview_visible = false;
  _building_definition.reset();
  _stored_instance.clear();
  placement_changed(false);
  hide_ghost();
  // Sent while the active tool and a moved object are still set, so a listener can tell what is
  // being cancelled.
  cancelled();
  set_tool(nullptr);
  // Already in the inspect mode the tool does not change, and a moved object must still go.
  _moving_object.clear();
  select_cell(NO_CELL);
}

bool InteractionController::has_action(std::string_view action) const {
  return _active_tool && _active_tool->action == action;
}

void InteractionController::set_suspended(bool suspended) {
  const bool was = _suspended;
  _suspended = suspended;
  // Only the change into suspension acts. Passing false for over_world empties the hovered cell
  // and landmark; after resuming, the next hover or touch frame fills them again.
  if (suspended && !was && _configured) {
    end_stroke();
    update_inspection(QPointF(0, 0), false);
  }
}

void InteractionController::drop_placement() {
  _moving_object.clear();
  _building_definition.reset();
  _stored_instance.clear();
  _build_preview_visible = false;
}

void InteractionController::hide_ghost() {
  if (world().has_scenery()) world().preview({}, NO_CELL, _placement_rotation, false);
}

void InteractionController::emit_notice(const std::string& text) {
  // The text may belong to state that a listener changes, so the signal carries its own copy.
  const std::string copy = text;
  notice(copy);
}

// ---------------------------------------------------------------- cells and grid space

bool InteractionController::unlocked(Cell cell) const {
  return _grid && _grid->is_unlocked(cell);
}

bool InteractionController::inside_viewport(const QPointF& screen) const {
  // A missing rig or camera answers false, and pick_cell() relies on that before it uses _rig. The
  // right and bottom edges are outside: at width 800, x 799.5 counts and 800 does not.
  if (!_rig || !_rig->camera() || !finite(screen)) return false;
  const QSize size = _rig->camera()->viewport();
  return screen.x() >= 0.0 && screen.y() >= 0.0 && screen.x() < size.width() && screen.y() < size.height();
}

std::optional<InteractionController::GridPoint> InteractionController::grid_point(
    const QPointF& screen) const {
  if (!_rig || !_grid || !_rig->camera()) return std::nullopt;
  auto ground = _rig->ground_point(screen);
  if (!ground) return std::nullopt;
  const GroundPoint origin = _grid->origin();
  const double size = _grid->cell_size();
  // With origin x -5 and cell size 1.25, ground x -1.875 gives 3.125 / 1.25 = 2.5, the middle of
  // column 2. The result is not limited to the grid.
  GridPoint p{(ground->x() - origin.x) / size, (ground->z() - origin.z) / size};
  if (!std::isfinite(p.x) || !std::isfinite(p.z)) return std::nullopt;
  return p;
}

Cell InteractionController::pick_cell(const QPointF& screen) const {
  if (!_grid || !inside_viewport(screen)) return NO_CELL;
  auto ground = _rig->ground_point(screen);
  if (!ground) return NO_CELL;
  const Cell cell = _grid->world_to_cell(WorldPoint{ground->x(), 0.0, ground->z()});
  // Land that is not unlocked answers NO_CELL just like a miss, so callers need only one test.
  if (cell == NO_CELL || !_grid->is_unlocked(cell)) return NO_CELL;
  return cell;
}

Cell InteractionController::pick_build_cell(const QPointF& screen) const {
  auto p = grid_point(screen);
  if (!p) return NO_CELL;
  // Unlike pick_cell(), this may name a locked cell or one outside the grid, for instance x -0.3
  // gives -1. The ghost can then follow the pointer anywhere, and the build system decides whether
  // the place is allowed.
  return Cell{floor_index(p->x), floor_index(p->z)};
}

void InteractionController::select_cell(Cell cell) {
  // Cells outside the grid all become NO_CELL, so one miss after another counts as no change and
  // sends no signal.
  const Cell next = _grid && _grid->contains(cell) ? cell : NO_CELL;
  if (next == _selected_cell) return;
  _selected_cell = next;
  selection_changed(next);
}

void InteractionController::plant_selected() {
  if (!_farming) return;
  const Cell cell = _selected_cell;
  const auto result = _farming->plant(cell, _plant_definition);
  planting_finished(result, cell);
}

bool InteractionController::navigating() const {
  return _rig && _rig->is_dragging();
}

bool InteractionController::is_dialog_open() const {
  // A supplied callback replaces the modal stack test entirely.
  if (dialog_open) return dialog_open();
  return !FarmModal::stack().empty();
}

InteractionPicks& InteractionController::world() const {
  // Picks supplied from outside win over the controller's own ScenePicks.
  return picks ? *picks : *_scene_picks;
}

// ---------------------------------------------------------------- area patterns

InteractionController::Pattern InteractionController::area_pattern() const {
  if (!_active_tool) return {};
  // The current upgrade level decides, then the tool's first level, then a single cell. An empty
  // pattern gets the zero offset, so an active tool always works at least on the cell it is used
  // on.
  Ref<ToolLevel> level = tool_upgrades ? tool_upgrades->current(_active_tool->id) : nullptr;
  if (!level && !_active_tool->levels.empty()) level = _active_tool->levels.front();
  Pattern pattern = level ? level->area_pattern : Pattern{AreaOffset{}};
  if (pattern.empty()) pattern.push_back(AreaOffset{});
  return orient(pattern, line_axis());
}

// Only a line of two or more cells along x is turned, and only for the axis {0, 1}: x offsets -1,
// 0, 1 become z offsets -1, 0, 1. Squares and other shapes come back as they were.
InteractionController::Pattern InteractionController::orient(const Pattern& pattern, Cell axis) {
  if (pattern.size() < 2 || axis != Cell{0, 1}) return pattern;
  const bool line_along_x =
      std::all_of(pattern.begin(), pattern.end(), [](const AreaOffset& o) { return o.z == 0; });
  if (!line_along_x) return pattern;
  Pattern turned;
  turned.reserve(pattern.size());
  for (const AreaOffset& o : pattern) turned.push_back(AreaOffset{0, o.x});
  return turned;
}

Cell InteractionController::line_axis() const {
  // The line lies across the direction of movement, so a stroke along x works a strip as wide as
  // the line is long. Until the stroke has moved to a second cell there is no direction, and the
  // camera decides.
  if (_stroking && _stroke_dir != Cell{0, 0}) return _stroke_dir.x != 0 ? Cell{0, 1} : Cell{1, 0};
  return screen_axis();
}

Cell InteractionController::screen_axis() const {
  if (!_rig || !_rig->camera()) return Cell{1, 0};
  // Column 0 of the camera's transform is its right-hand direction in world space, which tells the
  // grid axis that looks most horizontal on screen.
  const QVector4D right = _rig->camera()->global_transform().column(0);
  return axis_for(right.x(), right.z());
}

Cell InteractionController::axis_for(double right_x, double right_z) {
  // The margin settles near ties in favour of x, so rounding at a 45 degree view cannot flip the
  // pattern: 0.7071 against 0.7075 still gives x, since 0.7065 is smaller.
  return std::abs(right_x) >= std::abs(right_z) - 0.001 ? Cell{1, 0} : Cell{0, 1};
}

// ---------------------------------------------------------------- previews

int InteractionController::action_preview(Cell cell) const {
  if (!_active_tool || is_move_tool(_active_tool)) return PREVIEW_NEUTRAL;
  // These tests come before the table lookup because the entries dereference _farming and _grid.
  // An action with no entry is refused as well.
  if (!_farming || !_grid || !_farming->is_active() || !unlocked(cell)) return PREVIEW_REFUSED;
  auto it = _previews.find(_active_tool->action);
  if (it == _previews.end()) return PREVIEW_REFUSED;
  return it->second(*this, cell);
}

InteractionController::AreaPreview InteractionController::area_preview(Cell cell) const {
  AreaPreview result;
  if (!_active_tool || is_move_tool(_active_tool) || !_grid || !_grid->contains(cell)) return result;
  for (const AreaOffset& offset : area_pattern()) {
    // The centre is left out because preview_changed reports it separately. The two lists run in
    // parallel, one state for each cell; locked neighbours stay in as refused, while cells outside
    // the grid are dropped.
    if (offset == AreaOffset{}) continue;
    const Cell target{cell.x + offset.x, cell.z + offset.z};
    if (!_grid->contains(target)) continue;
    result.cells.push_back(target);
    result.states.push_back(action_preview(target));
  }
  return result;
}

void InteractionController::refresh_preview(Cell cell) {
  _hovered_cell = cell;
  hover_changed(cell);
  preview_changed(action_preview(cell));
  const AreaPreview area = area_preview(cell);
  area_preview_changed(cell, area.cells, area.states);
}

// ---------------------------------------------------------------- running a tool

void InteractionController::apply(Cell cell, bool dragging) {
  select_cell(cell);
  if (!_active_tool || !_farming || !_grid) return;
  const ToolRef tool = _active_tool;
  // Only a tap reports a denial; a drag passes over unsuitable cells without one. The handler
  // still runs after a denial and reports its own result, unless a listener has changed the tool.
  if (!dragging && action_preview(cell) < 0) {
    action_denied(cell);
    if (_active_tool != tool) return;
  }
  auto it = _actions.find(tool->action);
  if (it == _actions.end()) return;
  // Copied because a listener may call configure(), which clears the table while the handler is
  // still running.
  const Action action = it->second;
  const Pattern pattern = area_pattern();
  const bool area = pattern.size() > 1;
  if (area) area_action_started(cell);
  // A touch drag with the sickle spares crops that are still growing. A tap, or a drag with the
  // mouse, does not.
  const bool skip_growing = touch_mode() && dragging && tool->action == "sickle";
  for (const AreaOffset& offset : pattern) {
    // A handler can cause a tool change, for example when the last seed is gone; the rest of the
    // pattern must not run for the old tool.
    if (_active_tool != tool) break;
    const Cell target{cell.x + offset.x, cell.z + offset.z};
    // Within one stroke each cell is worked once, even where patterns overlap: a 3 by 3 square
    // moved by one cell touches 9 cells and then only 3 new ones.
    if (_stroking && !_visited.insert(target).second) continue;
    if (!unlocked(target)) continue;
    if (skip_growing && _farming->validate_harvest(target) == FarmingSystem::HarvestResult::NOT_MATURE)
      continue;
    action(*this, target);
  }
  // Also reached after the loop breaks off, so every area_action_started gets its matching end.
  if (area) area_action_finished(cell);
}

// ---------------------------------------------------------------- taps and strokes

bool InteractionController::clearable_by_active_tool(const std::string& id) const {
  // A true answer means that the grid, its object layer and the object's anchor exist, so callers
  // dereference anchor_of() without another test. The object must also be the gathering target at
  // that anchor.
  if (id.empty() || !_active_tool || !is_clear_action(_active_tool->action) || !gathering || !_grid ||
      !_grid->objects())
    return false;
  auto anchor = _grid->objects()->anchor_of(id);
  if (!anchor || !_grid->objects()->is_placed(id)) return false;
  return gathering->target(*anchor) == id;
}

void InteractionController::tap(const QPointF& position, bool dragging) {
  if (_suspended) return;
  if (touch_mode()) {
    // Touch has no hover, so the tap runs the inspection itself and stores the spot for
    // process_frame() to keep refreshing.
    clear_object_context();
    _touch_inspection = position;
    update_inspection(position, true);
  }
  if (navigating()) return;
  // A land offer counts only while nothing is being placed and no object lies under the pointer;
  // otherwise the tap belongs to the object or the placement.
  if (_moving_object.empty() && !_building_definition && world().has_offers()) {
    if (Ref<LandArea> area = world().offer_at(position); area && world().inspect_at(position).empty()) {
      offer_requested(area);
      return;
    }
  }
  if (is_move_tool(_active_tool)) {
    placement_click(position);
    return;
  }
  const std::string object = world().has_scenery() ? world().object_at(position) : std::string{};
  if (!object.empty() && _grid && _grid->objects()) {
    if (Ref<PlaceableDefinition> definition = _grid->objects()->definition(object)) {
      // The market answers a tap whether or not opens_panel() is true.
      if (definition->processor_id == "market") {
        market_requested(object);
        return;
      }
      if (definition->opens_panel()) {
        open_object(object);
        return;
      }
    }
  }
  Cell target = pick_cell(position);
  // A tall object can cover ground several cells behind it. When the active tool can clear it, the
  // object's own anchor is the target instead of the cell under the pointer.
  if (clearable_by_active_tool(object)) target = *_grid->objects()->anchor_of(object);
  const bool open = unlocked(target);
  if (_active_tool && open) {
    // The stroke opens before apply() runs, so the cells worked by this tap are already in
    // _visited and a following drag leaves them alone. If the position has no ground point, the
    // path starts from the centre of the target cell.
    _stroking = true;
    _visited.clear();
    _last_point = grid_point(position).value_or(GridPoint{target.x + 0.5, target.z + 0.5});
    _stroke_anchors = {target};
    _stroke_last = target;
    _stroke_dir = Cell{0, 0};
  }
  // Without a tool, a tap off the owned land still goes through and clears the selection. With a
  // tool it does nothing.
  if (open || !_active_tool) apply(target, dragging);
}

void InteractionController::stroke_move(const QPointF& position) {
  if (!_stroking || _suspended) return;
  if (touch_mode()) _touch_inspection = position;
  if (navigating()) {
    end_stroke();
    return;
  }
  auto q = grid_point(position);
  if (pick_cell(position) == NO_CELL) {
    // Off the owned land the point moves on but no cell is entered, so a pointer that comes back
    // does not work the cells between where it left and where it returned.
    if (q) _last_point = *q;
    return;
  }
  if (q) traverse(*q);
}

void InteractionController::traverse(GridPoint q) {
  // Pointer samples can lie several cells apart: from (0.5, 0.5) to (3.5, 0.5) the path still
  // enters columns 1, 2 and 3, so fast drags leave no gaps.
  GridTraversal path(_last_point.x, _last_point.z, q.x, q.z);
  _last_point = q;
  // Listeners may end the stroke at any cell (the last seed planted): stop there.
  while (_stroking) {
    const std::optional<Cell> cell = path.next();
    if (!cell) break;
    enter_stroke_cell(*cell);
  }
}

void InteractionController::enter_stroke_cell(Cell cell) {
  // _stroke_anchors holds the cells the pointer itself entered, while _visited holds those the
  // pattern worked. Going back over an entered cell does nothing.
  if (!unlocked(cell) || _stroke_anchors.count(cell)) return;
  _stroke_anchors.insert(cell);
  if (_stroke_last != NO_CELL && _stroke_last != cell) {
    const int dx = cell.x - _stroke_last.x;
    const int dz = cell.z - _stroke_last.z;
    // The larger difference wins and a tie goes to x, so a diagonal step of (1, 1) gives {1, 0}.
    // This must be set before apply(), whose area_pattern() turns a line by it.
    _stroke_dir = std::abs(dx) >= std::abs(dz) ? Cell{sign(dx), 0} : Cell{0, sign(dz)};
  }
  _stroke_last = cell;
  apply(cell, true);
}

void InteractionController::end_stroke() {
  if (!_stroking) return;
  // The state is cleared first, so a listener that ends the stroke again hears nothing more.
  _stroking = false;
  _visited.clear();
  _stroke_anchors.clear();
  _stroke_last = NO_CELL;
  _stroke_dir = Cell{0, 0};
  stroke_ended();
}

// ---------------------------------------------------------------- secondary press, long press, keys

bool InteractionController::secondary(const QPointF& position) {
  if (_suspended) return false;
  // A position that is not finite names no place in the world, so the press can only cancel.
  if (!finite(position)) {
    cancel_tool();
    return true;
  }
  if (_building_definition || !_moving_object.empty()) {
    cancel_tool();
    return true;
  }
  const std::string object = world().has_scenery() ? world().object_at(position) : std::string{};
  if (!object.empty() && _grid && _grid->objects() && _grid->objects()->is_placed(object)) {
    // Cancelling comes first because it also clears any object context; in the other order the new
    // context would vanish at once.
    cancel_tool();
    show_object_context(object);
    return true;
  }
  if (_active_tool) {
    cancel_tool();
    return true;
  }
  // Nothing was there to cancel or open, so the press stays unconsumed.
  return false;
}

void InteractionController::long_press(const QPointF& position) {
  if (_suspended) return;
  // The stroke ends before anything else, so later movement of the same finger works no more
  // cells. On free ground the active tool stays selected and only the inspection moves there.
  end_stroke();
  const std::string object = world().has_scenery() ? world().object_at(position) : std::string{};
  if (!object.empty() && _grid && _grid->objects() && _grid->objects()->is_placed(object)) {
    cancel_tool();
    show_object_context(object);
    return;
  }
  _touch_inspection = position;
  update_inspection(position, true);
}

bool InteractionController::cancel_key() {
  if (!_configured || _suspended || is_dialog_open()) return false;
  if (text_input_focused ? text_input_focused() : false) return false;
  // Without a callback, Qt's focus widget decides: a text field or spin box keeps the key for
  // itself.
  if (!text_input_focused) {
    const QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
        qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus))
      return false;
  }
  // Each press undoes one layer, in this order: object context, building, moved object, then tool,
  // selection or highlight. Only when none is left does the key ask for the menu.
  if (!_context_object.empty()) {
    clear_object_context();
  } else if (_building_definition) {
    cancel_tool();
  } else if (!_moving_object.empty()) {
    // Lets go of the object but keeps the move tool, so another object can be chosen straight
    // away.
    _moving_object.clear();
    _build_preview_visible = false;
    placement_changed(false);
    emit_notice(NOTICE_CHOOSE_OBJECT);
    hide_ghost();
  } else if (_active_tool || _selected_cell != NO_CELL || !world().highlighted_ids().empty()) {
    cancel_tool();
  } else {
    menu_requested();
  }
  return true;
}

bool InteractionController::key_pressed(const QKeyEvent& event) {
  // A held key must not run through several layers of cancel_key() or keep turning the building.
  if (event.isAutoRepeat()) return false;
  if (InputActions::matches(event, InputActions::ROTATE_BUILDING) && rotate_key()) return true;
  return InputActions::matches(event, InputActions::CLEAR_SELECTION) && cancel_key();
}

bool InteractionController::rotate_key() {
  if (!can_rotate_placement()) return false;
  rotate_placement();
  return true;
}

// ---------------------------------------------------------------- hover and inspection

bool InteractionController::pointer_over_world(const QPointF& position) const {
  if (!_pointer_inside || !_window_focused || navigating()) return false;
  if (_rig && !_rig->window_focused) return false;
  if (_gestures && !_gestures->pointer_inside) return false;
  // The callback, when set, replaces the hit test of the gestures. With neither present the
  // pointer counts as over the world.
  if (control_under_pointer) return !control_under_pointer(position);
  if (_gestures) return _gestures->hit_test(position) == nullptr;
  return true;
}

void InteractionController::hover(const QPointF& position) {
  if (_suspended || !_configured) return;
  const bool over = pointer_over_world(position);
  if (!over) end_stroke();
  update_inspection(position, over);
  const Cell cell = _hovered_cell;
  // Sent on every hover, even over the same cell, because the cell's state or the tool can change
  // the preview while update_inspection() sees no new cell.
  preview_changed(action_preview(cell));
  const AreaPreview area = area_preview(cell);
  area_preview_changed(cell, area.cells, area.states);
}

void InteractionController::process_frame() {
  // Touch sends no hover, so the last touched spot is inspected again each frame to follow camera
  // and farm changes. An unchanged signature ends such a pass early, and an open dialog counts as
  // being off the world.
  if (!_configured || _suspended || !touch_mode() || !finite(_touch_inspection)) return;
  update_inspection(_touch_inspection, !is_dialog_open());
}

void InteractionController::pointer_entered() {
  _pointer_inside = true;
}

void InteractionController::pointer_left() {
  _pointer_inside = false;
  end_stroke();
  if (_configured) update_inspection(QPointF(0, 0), false);
}

void InteractionController::focus_gained() {
  _window_focused = true;
}

void InteractionController::focus_lost() {
  _window_focused = false;
  end_stroke();
}

void InteractionController::update_inspection(const QPointF& pointer, bool over_world) {
  // Gathers the inputs the pass depends on; if they equal those of the last pass, the rest is
  // skipped. Any new input must be added here, or a change in it alone goes unnoticed. Changes
  // that no other field shows are carried by the revision.
  Signature signature;
  signature.pointer = pointer;
  signature.over_world = over_world;
  if (_rig && _rig->camera()) {
    const QMatrix4x4 transform = _rig->camera()->global_transform();
    std::copy(transform.constData(), transform.constData() + 16, signature.camera.begin());
    signature.size = _rig->camera()->size;
    signature.viewport_width = _rig->camera()->viewport().width();
    signature.viewport_height = _rig->camera()->viewport().height();
  }
  signature.tool = _active_tool.get();
  signature.moving = _moving_object;
  signature.building = _building_definition.get();
  signature.stored = _stored_instance;
  signature.revision = _inspection_revision;
  // Recorded before the early return, so rotate_placement() repeats the pass with the latest
  // pointer.
  _pass_ran = true;
  _last_pass_pointer = pointer;
  _last_pass_over_world = over_world;
  if (_inspection_signature && *_inspection_signature == signature) return;
  _inspection_signature = signature;

  Cell cell = NO_CELL;
  std::string landmark;
  if (over_world && inside_viewport(pointer)) {
    if (world().has_scenery()) landmark = world().inspect_at(pointer);
    if (landmark.empty()) {
      // A crop drawn under the pointer wins over the ground cell behind it. A landmark leaves the
      // cell empty unless the active tool can clear it.
      cell = world().crop_at(pointer);
      if (cell == NO_CELL) cell = pick_cell(pointer);
    } else if (clearable_by_active_tool(landmark)) {
      cell = *_grid->objects()->anchor_of(landmark);
    }
  }
  if (world().has_offers()) {
    Ref<LandArea> area;
    if (over_world && landmark.empty() && _moving_object.empty()) area = world().offer_at(pointer);
    // Also called with a null area, so that an earlier offer does not stay marked once the pointer
    // has left it.
    world().set_offer_hover(area);
  }
  // Must stand before the check for an unchanged cell: a rotation alters the ghost while cell and
  // landmark stay the same.
  if (is_move_tool(_active_tool) && world().has_scenery()) update_ghost(pointer, over_world);

  if (cell == _hovered_cell && landmark == _hovered_landmark) return;
  if (cell != _hovered_cell) {
    _hovered_cell = cell;
    hover_changed(cell);
  }
  _hovered_landmark = landmark;
  const std::string announced = landmark;
  inspection_changed(cell, announced);
}

bool InteractionController::over_placement_controls(const QPointF& pointer) const {
  const QWidget* controls = placement_controls.data();
  if (!controls || !controls->isVisible() || !finite(pointer)) return false;
  // The pointer is in window coordinates and rect() in the widget's own, so it is mapped before
  // the test.
  const QPoint local = controls->mapFrom(controls->window(), pointer.toPoint());
  return controls->rect().contains(local);
}

void InteractionController::update_ghost(const QPointF& pointer, bool over_world) {
  const bool over_controls = over_placement_controls(pointer);
  const bool shows = over_world || over_controls;
  if (_building_definition) {
    const Ref<PlaceableDefinition> definition = _building_definition;
    // Over the placement controls the ghost keeps its last anchor, so using a button does not pull
    // the building under it.
    Cell anchor = over_controls ? _build_anchor : (over_world ? pick_build_cell(pointer) : NO_CELL);
    if (shows) _build_anchor = anchor;
    _build_preview_visible = shows;
    bool valid = false;
    int level = 1;
    if (buildings) {
      if (_stored_instance.empty()) {
        valid = buildings->can_place(definition, anchor, _placement_rotation);
      } else {
        valid = buildings->can_restore(_stored_instance, anchor, _placement_rotation);
        if (_grid && _grid->objects()) {
          if (auto entry = _grid->objects()->stored_entry(_stored_instance);
              entry && entry->contains("level") && (*entry)["level"].is_number())
            level = std::max(1, static_cast<int>((*entry)["level"].get<double>()));
        }
      }
    }
    if (shows) {
      world().preview_build(definition, anchor, valid, level, _placement_rotation);
    } else {
      world().preview({}, NO_CELL, _placement_rotation, false);
    }
    return;
  }
  // Moved objects follow owned cells only, unlike new buildings, whose anchor may leave the land.
  // Over the controls the last anchor stays.
  if (over_world && !over_controls) _build_anchor = pick_cell(pointer);
  _build_preview_visible = shows && !_moving_object.empty();
  const Cell anchor = shows ? _build_anchor : NO_CELL;
  // The ghost is red whenever a tap would be refused: off free land, and while the game is paused.
  bool valid = false;
  if (!_moving_object.empty() && _farming && _farming->is_active() &&
      (!buildings || buildings->is_active()) && _grid && _grid->objects() && anchor != NO_CELL)
    valid = _grid->objects()->can_place(_moving_object, anchor, *_grid, _placement_rotation);
  world().preview(_moving_object, anchor, _placement_rotation, valid);
}

// ---------------------------------------------------------------- placement

Ref<PlaceableDefinition> InteractionController::placement_definition() const {
  // A building being placed wins over an object being moved; with neither the answer is null, and
  // can_rotate_placement() then refuses.
  if (_building_definition) return _building_definition;
  if (!_moving_object.empty() && _grid && _grid->objects())
    return _grid->objects()->definition(_moving_object);
  return nullptr;
}

bool InteractionController::can_rotate_placement() const {
  if (_suspended || is_dialog_open() || !buildings || !buildings->is_active()) return false;
  const Ref<PlaceableDefinition> definition = placement_definition();
  return definition && definition->can_rotate();
}

void InteractionController::rotate_placement() {
  if (!can_rotate_placement()) return;
  // Quarter turns from 0 to 3, so after 3 comes (3 + 1) % 4 = 0. The repeated pass below redraws
  // the ghost without waiting for the pointer to move.
  _placement_rotation = (_placement_rotation + 1) % 4;
  invalidate_inspection();
  if (_pass_ran) update_inspection(_last_pass_pointer, _last_pass_over_world);
}

void InteractionController::begin_build(const Ref<PlaceableDefinition>& definition,
                                        const std::string& storage_id) {
  if (!definition) return;
  clear_object_context();
  // set_tool() drops any placement when the tool changes, so the new building is stored after it.
  // When the move tool is already active it returns early, hence the explicit clearing of the
  // moved object.
  set_tool(move_tool());
  _moving_object.clear();
  _building_definition = definition;
  _stored_instance = storage_id;
  _placement_rotation = 0;
  if (!storage_id.empty() && _grid && _grid->objects()) {
    // A stored building comes back with its saved rotation, limited to 0 to 3, so a saved 7
    // becomes 3. Without a numeric entry it starts at 0.
    if (auto entry = _grid->objects()->stored_entry(storage_id);
        entry && entry->contains("rotation") && (*entry)["rotation"].is_number())
      _placement_rotation = std::clamp(static_cast<int>((*entry)["rotation"].get<double>()), 0, 3);
  }
  _build_anchor = NO_CELL;
  placement_changed(true);
  invalidate_inspection();
  emit_notice(NOTICE_BUILD);
}

bool InteractionController::place_building_at(Cell anchor) {
  if (!_building_definition || !buildings) return false;
  // Copies, because placing runs listeners that can end the building and reset these fields; the
  // comparison after success relies on them too.
  const Ref<PlaceableDefinition> definition = _building_definition;
  const std::string stored = _stored_instance;
  const int rotation = _placement_rotation;
  bool ok = false;
  if (stored.empty()) {
    ok = !buildings->place(definition, anchor, rotation).empty();
  } else {
    ok = buildings->restore(stored, anchor, rotation);
  }
  // A refusal keeps the building in hand, so the player can try another cell.
  if (!ok) {
    action_denied(anchor);
    invalidate_inspection();
    return false;
  }
  // A listener of the placement may already have ended the building (a restore does).
  if (_building_definition != definition || _stored_instance != stored) return true;
  const auto footprint = definition->rotated_footprint(rotation);
  // A new one-cell building that can still be afforded stays in hand for the next tap. A larger
  // one, such as 2 by 1, or one brought back from storage ends the placement.
  if (stored.empty() && footprint.x == 1 && footprint.y == 1 && buildings->can_afford(definition)) {
    invalidate_inspection();
    emit_notice(NOTICE_BUILD_AGAIN);
  } else {
    cancel_tool();
  }
  return true;
}

void InteractionController::placement_click(const QPointF& position) {
  if (!world().has_scenery() || !_grid || !_grid->objects()) return;
  if (_building_definition) {
    place_building_at(pick_build_cell(position));
  } else if (!_moving_object.empty()) {
    move_click(position);
  } else {
    const std::string object = world().object_at(position);
    if (!object.empty()) begin_move(object);
  }
}

void InteractionController::move_click(const QPointF& position) {
  if (!_farming || !_farming->is_active()) {
    emit_notice(NOTICE_MOVE_PAUSED);
    return;
  }
  const std::string id = _moving_object;
  const Cell cell = pick_cell(position);
  // A refused move leaves the object held at its old place, so the next tap tries again.
  if (!buildings || !buildings->move(id, cell, _placement_rotation)) {
    emit_notice(NOTICE_MOVE_REFUSED);
    return;
  }
  // Cleared before the signals, so listeners find nothing in motion. The move tool stays active
  // and the next tap can pick another object.
  _moving_object.clear();
  _build_preview_visible = false;
  object_placed(id);
  placement_changed(false);
  hide_ghost();
  emit_notice(NOTICE_MOVED);
}

void InteractionController::begin_move(const std::string& requested) {
  // The argument may refer to _context_object, which clear_object_context() empties further down.
  const std::string id = requested;
  if (!buildings || !buildings->is_active() || !_grid || !_grid->objects() ||
      !_grid->objects()->is_placed(id))
    return;
  const Ref<PlaceableDefinition> definition = _grid->objects()->definition(id);
  if (!definition || !definition->movable) return;
  // Comes before _moving_object is set, since a tool change clears that field. The context is
  // cleared separately because set_tool() does nothing when the move tool is already active.
  set_tool(move_tool());
  clear_object_context();
  _building_definition.reset();
  _stored_instance.clear();
  _moving_object = id;
  _placement_rotation = _grid->objects()->rotation_of(id);
  // The ghost starts at the object's present anchor and rotation, so it does not jump before the
  // pointer moves.
  _build_anchor = _grid->objects()->anchor_of(id).value_or(NO_CELL);
  object_picked();
  placement_changed(true);
  invalidate_inspection();
  emit_notice(NOTICE_MOVE);
}

void InteractionController::store_object(const std::string& requested) {
  const std::string id = requested;
  // Nothing is cancelled when the removal fails, so the object stays held or in context.
  if (!buildings || !buildings->remove(id)) return;
  cancel_tool();
  emit_notice(NOTICE_STORED);
}

void InteractionController::store_moving_object() {
  // A held object goes before the one in context. With neither, the id passed on is empty.
  store_object(!_moving_object.empty() ? _moving_object : _context_object);
}

void InteractionController::open_object(const std::string& requested) {
  const std::string id = requested;
  if (!_grid || !_grid->objects() || !_grid->objects()->is_placed(id)) return;
  clear_object_context();
  const Ref<PlaceableDefinition> definition = _grid->objects()->definition(id);
  if (!definition) return;
  // The category is tested before the processor, so an animal always opens its own request.
  if (definition->category == "animal") {
    animal_requested(id);
    return;
  }
  // The reference stays valid through the signals below because the local definition keeps the
  // record alive.
  const std::string& processor = definition->processor_id;
  if (processor == "barn") {
    barn_requested();
  } else if (processor == "market") {
    market_requested(id);
  } else if (processor == "orders") {
    // Any other named processor takes the general request, and an object without one opens
    // nothing.
    orders_requested();
  } else if (!processor.empty()) {
    processor_requested(id);
  }
}

void InteractionController::show_object_context(const std::string& requested) {
  const std::string id = requested;
  if (!_grid || !_grid->objects()) return;
  // An empty request closes the context exactly as closing it does, so an object being moved keeps
  // its placement controls.
  if (id.empty()) {
    clear_object_context();
    return;
  }
  if (!_grid->objects()->is_placed(id)) return;
  _context_object = id;
  object_context_changed(id);
  placement_changed(true);
}

void InteractionController::clear_object_context() {
  // Returning early when there is no context keeps the signals to real changes, and clearing the
  // id before them makes a nested call harmless.
  if (_context_object.empty()) return;
  _context_object.clear();
  object_context_changed(std::string{});
  // The controls stay up while an object or building is still in hand; closing the context must
  // not end that placement.
  placement_changed(!_moving_object.empty() || _building_definition != nullptr);
  invalidate_inspection();
}

}  // namespace brotelia
