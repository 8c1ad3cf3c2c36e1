#pragma once
// The one place where the player's pointer reaches the farm rules. Gestures (taps, drag strokes, long
// presses, secondary presses, hover) come in; the active tool runs on every cell of its area pattern;
// every outcome goes out as an event for the HUD, the views, the feedback and the sound. It also keeps
// the hover inspection, the object context and building placement (the ghost, rotation, moving,
// storing and restoring).
//
// Plain C++ over the rules, the camera model and the pick functions: no widget is needed to run it.
// Events are delivered synchronously and listeners may change the tool in the middle of a pattern or
// a stroke, so every loop works on copies and re-checks the state after each call.
#include <QKeyEvent>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/farming/farming_system.h"
#include "features/gathering/gathering_system.h"
#include "features/grid/cell.h"
#include "features/tools/tool_definition.h"
#include "features/tools/tool_level.h"

namespace brotelia {

class BuildSystem;
class ContentRegistry;
class CropView;
class ExpansionSquares;
class FarmGrid;
class FarmScenery;
class InteractionPicks;
class InventorySystem;
class IsometricCamera;
class PointerGestures;
class ToolUpgradeSystem;
struct ItemDefinition;
struct LandArea;
struct PlaceableDefinition;
struct PlantDefinition;

class InteractionController {
 public:
  // Preview states, shared with the cell markers and the placement ghost.
  static constexpr int PREVIEW_NEUTRAL = 0;
  static constexpr int PREVIEW_ALLOWED = 1;
  static constexpr int PREVIEW_REFUSED = -1;
  static constexpr int PREVIEW_GATHER = 2;

  using ToolRef = Ref<ToolDefinition>;
  using Pattern = std::vector<AreaOffset>;
  struct AreaPreview {
    std::vector<Cell> cells;
    std::vector<int> states;  // one per cell
  };
  // A point in grid space: cell units from the grid's origin.
  struct GridPoint {
    double x = 0.0;
    double z = 0.0;
  };

  // Notices, as Portuguese source texts (the HUD translates them).
  static constexpr const char* NOTICE_GRASS_RESTORED = "Grama restaurada.";
  static constexpr const char* NOTICE_RESTORE_REFUSED =
      "Escolha um canteiro arado vazio com o jogo em andamento.";
  static constexpr const char* NOTICE_FERTILIZED = "Adubo aplicado para este ciclo.";
  static constexpr const char* NOTICE_FERTILIZE_REFUSED =
      "Use adubo num canteiro arado, sem adubo e ainda não maduro.";
  static constexpr const char* NOTICE_CHOOSE_OBJECT = "Escolha um objeto.";
  static constexpr const char* NOTICE_BUILD = "Escolha um espaço de grama livre. Cancelar sai sem gastar.";
  static constexpr const char* NOTICE_BUILD_AGAIN = "Clique para colocar outro · Esc ou Cancelar sai";
  static constexpr const char* NOTICE_MOVE = "Escolha um espaço de grama livre · Esc solta o objeto";
  static constexpr const char* NOTICE_MOVE_PAUSED = "Retome o jogo para mover objetos.";
  static constexpr const char* NOTICE_MOVED = "Objeto movido. Escolha outro para mover.";
  static constexpr const char* NOTICE_MOVE_REFUSED = "O objeto precisa caber em grama livre.";
  static constexpr const char* NOTICE_STORED = "Objeto guardado no depósito. Sem reembolso.";

  InteractionController();
  ~InteractionController();
  InteractionController(const InteractionController&) = delete;
  InteractionController& operator=(const InteractionController&) = delete;

  // ---- collaborators (set by the composition root; each may be absent) ----
  std::shared_ptr<const ContentRegistry> registry;
  ToolUpgradeSystem* tool_upgrades = nullptr;
  GatheringSystem* gathering = nullptr;
  BuildSystem* buildings = nullptr;
  ExpansionSquares* offers = nullptr;
  FarmScenery* scenery = nullptr;
  CropView* crops = nullptr;
  // The panel of the placement label; the ghost stays put while the pointer rests on it.
  QPointer<QWidget> placement_controls;
  // Replaces the scenery, crop and land-marker queries when set (tests script the world with it).
  InteractionPicks* picks = nullptr;
  // Whether a dialog is open; by default the dialog stack is asked.
  std::function<bool()> dialog_open;
  // Whether a control lies under a mouse position (the HUD's hit test); none: never.
  std::function<bool(const QPointF&)> control_under_pointer;
  // Whether the keyboard focus is in a text field; by default the focused widget is asked.
  std::function<bool()> text_input_focused;

  // ---- set-up ----
  // After registry, tool_upgrades and gathering are set. Selects the crop and its seed and listens to
  // the crop and object rules to keep the inspection fresh.
  void configure(FarmGrid* grid, IsometricCamera* rig, FarmingSystem* farming,
                 const Ref<PlantDefinition>& crop);
  bool configured() const { return _configured; }
  FarmGrid* grid() const { return _grid; }
  IsometricCamera* rig() const { return _rig; }
  FarmingSystem* farming() const { return _farming; }
  // Connects the gestures, follows their window (enter, leave, focus) and runs the touch inspection on
  // their frame driver every frame.
  void bind_gestures(PointerGestures* gestures);
  // Follows the mouse entering and leaving this window and its focus; bind_gestures does it for the
  // gestures' window.
  void watch_window(QWidget* window);
  PointerGestures* gestures() const { return _gestures; }
  // Touch behaviour; follows the gestures once bound, else what was set here.
  bool touch_mode() const;
  void set_touch_mode(bool touch) { _touch_mode = touch; }

  // ---- selection ----
  const ToolRef& active_tool() const { return _active_tool; }
  const Ref<ItemDefinition>& selected_item() const { return _selected_item; }
  const Ref<PlantDefinition>& plant_definition() const { return _plant_definition; }
  Cell selected_cell() const { return _selected_cell; }
  Cell hovered_cell() const { return _hovered_cell; }
  // The seed-selection, item-selection and move tool records in use.
  ToolRef plant_tool() const;
  ToolRef fertilize_tool() const;
  ToolRef move_tool() const;

  void set_tool(const ToolRef& tool);
  void select_seed(const Ref<PlantDefinition>& definition);
  void select_item(const Ref<ItemDefinition>& item);
  void ensure_seed_available(const InventorySystem& inventory);
  void cancel_tool();
  bool has_action(std::string_view action) const;

  bool suspended() const { return _suspended; }
  void set_suspended(bool suspended);

  // ---- tool actions ----
  void apply(Cell cell, bool dragging = false);
  void use_tool_at(Cell cell, bool dragging = false) { apply(cell, dragging); }
  int action_preview(Cell cell) const;
  AreaPreview area_preview(Cell cell) const;
  void refresh_preview(Cell cell);
  Pattern area_pattern() const;
  Cell line_axis() const;
  Cell screen_axis() const;
  static Pattern orient(const Pattern& pattern, Cell axis);
  static Cell axis_for(double right_x, double right_z);
  Cell pick_cell(const QPointF& screen) const;
  Cell pick_build_cell(const QPointF& screen) const;
  void select_cell(Cell cell);
  void plant_selected();

  // ---- gestures (bind_gestures connects them; callers that drive input themselves may call them) ----
  void tap(const QPointF& position, bool dragging = false);
  void stroke_move(const QPointF& position);
  void end_stroke();
  bool stroking() const { return _stroking; }
  // True when the press was taken (no camera orbit should follow).
  bool secondary(const QPointF& position = QPointF(std::numeric_limits<double>::infinity(),
                                                   std::numeric_limits<double>::infinity()));
  void long_press(const QPointF& position);
  // One frame of mouse hover: the inspection pass, then the hover previews.
  void hover(const QPointF& position);
  // Every frame: the touch inspection at the last touch point.
  void process_frame();
  void pointer_entered();
  void pointer_left();
  void focus_gained();
  void focus_lost();
  // The "clear_selection" and "rotate_building" actions; true when used.
  bool cancel_key();
  bool rotate_key();
  // A key press that no control took: runs the action it stands for (not on auto-repeat). True when
  // used, so the caller marks the event handled.
  bool key_pressed(const QKeyEvent& event);

  // ---- inspection ----
  void invalidate_inspection() { ++_inspection_revision; }
  void update_inspection(const QPointF& pointer, bool over_world);
  const std::string& hovered_landmark() const { return _hovered_landmark; }
  std::int64_t inspection_revision() const { return _inspection_revision; }

  // ---- placement and the object context ----
  const std::string& moving_object() const { return _moving_object; }
  const Ref<PlaceableDefinition>& building_definition() const { return _building_definition; }
  const std::string& stored_instance() const { return _stored_instance; }
  int placement_rotation() const { return _placement_rotation; }
  Cell build_anchor() const { return _build_anchor; }
  bool build_preview_visible() const { return _build_preview_visible; }
  const std::string& context_object() const { return _context_object; }

  Ref<PlaceableDefinition> placement_definition() const;
  bool can_rotate_placement() const;
  void rotate_placement();
  void begin_build(const Ref<PlaceableDefinition>& definition, const std::string& storage_id = {});
  bool place_building_at(Cell anchor);
  void begin_move(const std::string& id);
  void store_object(const std::string& id);
  void store_moving_object();
  void open_object(const std::string& id);
  void show_object_context(const std::string& id);
  void clear_object_context();

  // ---- events (each after the state changed) ----
  Signal<const ToolRef&> tool_changed;
  Signal<Cell> selection_changed;
  Signal<FarmingSystem::TillResult, Cell> tilling_finished;
  Signal<FarmingSystem::WaterResult, Cell> watering_finished;
  Signal<FarmingSystem::HarvestResult, Cell> harvesting_finished;
  Signal<FarmingSystem::PlantResult, Cell> planting_finished;
  Signal<GatheringSystem::Result, Cell> gathering_finished;
  Signal<const std::string&> notice;
  Signal<Cell> action_denied;
  Signal<Cell> area_action_started;
  Signal<Cell> area_action_finished;
  Signal<> stroke_ended;
  Signal<int> preview_changed;
  Signal<Cell, const std::vector<Cell>&, const std::vector<int>&> area_preview_changed;
  Signal<Cell> hover_changed;
  Signal<Cell, const std::string&> inspection_changed;
  Signal<> cancelled;
  Signal<bool> placement_changed;
  Signal<> object_picked;
  Signal<const std::string&> object_placed;
  Signal<const std::string&> object_context_changed;
  Signal<const Ref<LandArea>&> offer_requested;
  Signal<const std::string&> market_requested;
  Signal<const std::string&> processor_requested;
  Signal<const std::string&> animal_requested;
  Signal<> barn_requested;
  Signal<> orders_requested;
  Signal<> menu_requested;

 private:
  using Action = std::function<void(InteractionController&, Cell)>;
  using Preview = std::function<int(const InteractionController&, Cell)>;

  bool is_plant_tool(const ToolRef& tool) const;
  bool is_fertilize_tool(const ToolRef& tool) const;
  bool is_move_tool(const ToolRef& tool) const;
  bool unlocked(Cell cell) const;
  std::optional<GridPoint> grid_point(const QPointF& screen) const;
  bool inside_viewport(const QPointF& screen) const;
  bool navigating() const;
  bool is_dialog_open() const;
  InteractionPicks& world() const;
  bool clearable_by_active_tool(const std::string& id) const;
  void build_tables();
  void run_action(Cell cell);
  void traverse(GridPoint to);
  void enter_stroke_cell(Cell cell);
  void drop_placement();
  void hide_ghost();
  void placement_click(const QPointF& position);
  void move_click(const QPointF& position);
  void inspect_now(const QPointF& pointer, bool over_world);
  bool over_placement_controls(const QPointF& pointer) const;
  void update_ghost(const QPointF& pointer, bool over_world);
  bool pointer_over_world(const QPointF& position) const;
  void emit_notice(const std::string& text);

  FarmGrid* _grid = nullptr;
  IsometricCamera* _rig = nullptr;
  FarmingSystem* _farming = nullptr;
  PointerGestures* _gestures = nullptr;
  bool _configured = false;
  bool _touch_mode = false;
  bool _pointer_inside = true;
  bool _window_focused = true;
  bool _suspended = false;

  ToolRef _active_tool;
  Ref<PlantDefinition> _plant_definition;
  Ref<ItemDefinition> _selected_item;
  Cell _selected_cell{-1, -1};
  Cell _hovered_cell{-1, -1};

  bool _stroking = false;
  std::set<Cell> _stroke_anchors;
  Cell _stroke_last{-1, -1};
  Cell _stroke_dir{0, 0};
  std::set<Cell> _visited;
  GridPoint _last_point;

  std::map<std::string, Action> _actions;
  std::map<std::string, Preview> _previews;

  std::string _moving_object;
  Ref<PlaceableDefinition> _building_definition;
  std::string _stored_instance;
  int _placement_rotation = 0;
  Cell _build_anchor{-1, -1};
  bool _build_preview_visible = false;
  std::string _context_object;
  std::string _hovered_landmark;
  QPointF _touch_inspection{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  std::int64_t _inspection_revision = 0;
  struct Signature {
    QPointF pointer;
    bool over_world = false;
    std::array<float, 16> camera{};
    float size = 0.0f;
    int viewport_width = 0;
    int viewport_height = 0;
    const ToolDefinition* tool = nullptr;
    std::string moving;
    const PlaceableDefinition* building = nullptr;
    std::string stored;
    std::int64_t revision = 0;
    bool operator==(const Signature&) const = default;
  };
  std::optional<Signature> _inspection_signature;
  bool _pass_ran = false;
  QPointF _last_pass_pointer;
  bool _last_pass_over_world = false;

  std::unique_ptr<InteractionPicks> _scene_picks;
  std::vector<ScopedConnection> _connections;
  std::vector<ScopedConnection> _gesture_links;
  std::unique_ptr<QObject> _window_watch;
};

}  // namespace brotelia
