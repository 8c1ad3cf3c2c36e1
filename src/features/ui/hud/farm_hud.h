#pragma once
// The in-game overlay of the farm: one HUD state that owns every HUD control, card and in-game dialog,
// turns the player's clicks and keys on the HUD into requests for the main scene, and receives the
// outcomes of the rules and of the interaction controller through its public operations.
//
// The state is public on purpose: the parts (hotbar, notices, and later the top bar and the inspection
// balloon) and the cards read and write these fields, so that every forwarding operation reaches one
// HUD state. Everything is built into the root control "Layout", a full-view layer masked to the cards
// it holds, so the world under the empty parts of the screen keeps its clicks, hover and wheel.
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/farming/farming_system.h"
#include "features/gathering/gathering_system.h"
#include "features/grid/cell.h"
#include "features/grid/farm_grid.h"
#include "features/ui/unlock_presentation.h"

class QBoxLayout;
class QKeyEvent;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace brotelia {

class ContentRegistry;
class EconomySystem;
class Achievements;
class ExpansionSystem;
class BuildingPlacementHUD;
class FarmAchievementsPanel;
class FarmBuildPanel;
class FarmInputHints;
class FarmInventoryPanel;
class FarmAnimalPanel;
class FarmMarketPanel;
class FarmObjectMenu;
class FarmOrdersPanel;
class FarmProcessorPanel;
class FarmSession;
class FarmShopPanel;
class FarmStorageToast;
class FarmTelemetryPrompt;
class FarmWelcomePanel;
class FrameDriver;
class GameClock;
class HarvestHintButton;
class HudLandOffer;
class HudOrdersButton;
class HudHotbar;
class HudLabel;
class HudLayer;
class HudNotices;
class HudShortcuts;
class InventorySystem;
class PointerGestures;
class TweenSystem;
class UiScale;
struct ItemDefinition;
struct LandArea;
struct PlaceableDefinition;
struct PlantDefinition;
struct ToolDefinition;

class HudTopBar;
class HudInspectionBalloon;

// The goal cards.
class Achievements;
class FarmAchievementHUD;
class FarmProgressionHUD;
class FirstTimeTipCard;
class HudObjectivesPanel;
class HudOffscreenPointer;
class ObjectiveSystem;
struct ObjectiveDefinition;

class FarmHUD : public QObject {
 public:
  // The gap between the toolbar's buttons on a short screen (a phone held sideways); 10 elsewhere.
  static constexpr int SHORT_TOOLBAR_GAP = 6;

  // The HUD builds itself into `host` (the 3D view, or the plain widget standing in for it): "Layout"
  // covers the host and follows its size. The binder is the main scene's; without one the HUD finds or
  // makes one on its host.
  FarmHUD(QWidget* host, FrameDriver& driver, TweenSystem& tweens, FarmInputHints* hints = nullptr,
          QObject* parent = nullptr);
  ~FarmHUD() override;
  FarmHUD(const FarmHUD&) = delete;
  FarmHUD& operator=(const FarmHUD&) = delete;

  // ---- events (the main scene's wiring listens) ----
  Signal<> reset_camera_requested;
  Signal<> rotate_camera_requested;
  Signal<> clear_selection_requested;
  Signal<Ref<ToolDefinition>> tool_requested;  // null: inspect
  Signal<Ref<PlantDefinition>> seed_selected;
  Signal<Ref<ItemDefinition>> item_selected;
  Signal<> pause_requested;
  Signal<> store_object_requested;
  Signal<> inspection_learned;
  // The dialogs the top bar and the orders button open but the HUD does not own: the main scene opens
  // them (the build catalogue, the farm menu and the order board).
  Signal<> build_requested;
  Signal<> menu_requested;
  Signal<> orders_requested;
  // A level-up unlock to show: a placeable at its card in the build catalogue, or a granted one on the
  // map (its placed instances highlighted).
  Signal<Ref<PlaceableDefinition>> build_definition_requested;
  Signal<Ref<PlaceableDefinition>> highlight_requested;

  // ---- collaborators ----
  FarmGrid* grid = nullptr;  // set: the HUD is configured
  FarmingSystem* farming = nullptr;
  std::shared_ptr<const ContentRegistry> registry;
  GameClock* clock = nullptr;
  InventorySystem* inventory = nullptr;
  EconomySystem* economy = nullptr;
  FarmSession* session = nullptr;
  ExpansionSystem* expansion = nullptr;
  PointerGestures* gestures = nullptr;

  // ---- selection and inspection state ----
  Ref<ToolDefinition> tool;  // null: inspect
  Ref<PlantDefinition> definition;
  Ref<PlantDefinition> primary_crop;
  Ref<ItemDefinition> selected_item;
  Cell selected_cell = FarmGrid::INVALID_CELL;
  std::string landmark;
  bool has_inspected = false;
  std::string inspection_key;
  int inspection_layout_frames = 0;
  QPointF inspection_pointer;
  // The last position of the mouse over the world as the gesture recogniser reported it, which the
  // balloon follows; unset until the mouse first moves there.
  std::optional<QPointF> hover_point;
  Cell purchase_cell = FarmGrid::INVALID_CELL;
  bool drag_lifted = false;

  // ---- the hotbar's controls ----
  std::vector<std::pair<Ref<ToolDefinition>, HarvestHintButton*>> tool_buttons;  // toolbar order
  std::array<HarvestHintButton*, 4> seed_slots{};
  std::map<Ref<PlantDefinition>, HarvestHintButton*> seed_buttons;
  std::map<int, HarvestHintButton*> hotkeys;  // hotkey slot 1..10
  HudLabel* status_label = nullptr;           // "ActionStatus"
  QWidget* toolbar = nullptr;                 // its parent is the dock "Hotbar"
  QGridLayout* toolbar_grid = nullptr;
  QWidget* hotbar_dock = nullptr;

  // ---- the top bar's controls (built by the top bar) ----
  QLabel* coins_label = nullptr;
  QPushButton* pause_button = nullptr;
  QPushButton* speed_button = nullptr;
  QWidget* actions_panel = nullptr;

  // ---- the placement row ----
  QWidget* build_actions = nullptr;
  QPushButton* placement_cancel = nullptr;
  QPushButton* placement_store = nullptr;

  // ---- the land offer card ----
  QWidget* purchase_panel = nullptr;
  QLabel* purchase_details = nullptr;
  QPushButton* expand_button = nullptr;

  // ---- the inspection balloon's controls ----
  QWidget* info_panel = nullptr;
  QWidget* balloon_tip = nullptr;
  QLabel* inspection_icon = nullptr;
  HudLabel* selection_label = nullptr;
  HudLabel* detail_label = nullptr;
  QWidget* progress = nullptr;  // a QProgressBar "GrowthProgress"
  QLabel* action_icon = nullptr;
  HudLabel* growth_label = nullptr;

  // Whether something else has the pointer's attention (an open object menu): the balloon hides.
  std::function<bool()> balloon_blocked;

  // ---- the orders button (shown once orders are unlocked) ----
  HudOrdersButton* orders_button = nullptr;

  QWidget* help_card = nullptr;
  QWidget* touch_controls = nullptr;  // "TouchActions", made by bind_gestures

  // ---- the parts ----
  HudTopBar* top_bar = nullptr;
  HudHotbar* hotbar = nullptr;
  HudInspectionBalloon* inspection_balloon = nullptr;
  HudNotices* notices = nullptr;
  HudLandOffer* land_offer = nullptr;

  // ---- the goal cards ----
  FarmProgressionHUD* progression_hud = nullptr;  // "ProgressionPanel" and the level-up notice
  HudObjectivesPanel* objectives_panel = nullptr;
  FarmAchievementHUD* achievement_toast = nullptr;
  FirstTimeTipCard* tip_card = nullptr;
  HudOffscreenPointer* objective_pointer = nullptr;  // made by the main scene's wiring with the world views

  // ---- dialogs (the barn dialog's stock grid is `inventory_panel`) ----
  FarmShopPanel* shop_panel = nullptr;
  FarmShopPanel* barn_panel = nullptr;
  FarmMarketPanel* market_panel = nullptr;
  FarmProcessorPanel* processor_panel = nullptr;
  FarmAnimalPanel* animal_panel = nullptr;
  FarmOrdersPanel* orders_panel = nullptr;
  FarmInventoryPanel* inventory_panel = nullptr;
  FarmWelcomePanel* welcome_panel = nullptr;            // "WelcomePanel"
  FarmTelemetryPrompt* telemetry_prompt = nullptr;      // "TelemetryPrompt"
  FarmAchievementsPanel* achievements_panel = nullptr;  // "AchievementsPanel"
  FarmBuildPanel* build_panel = nullptr;                // "BuildPanel"

  // ---- placement and the object context ----
  BuildingPlacementHUD* placement_hud = nullptr;
  FarmObjectMenu* object_menu = nullptr;
  FarmStorageToast* storage_toast = nullptr;

  UiScale* ui_scale = nullptr;

  // ---- the coin pop under the coin counter ----
  int coin_pop_sum = 0;

  // ---- builders (every text is a source bound through the wording binder) ----
  // A paper card under `parent` at `offset` with `size`, anchored to the right and/or bottom edge;
  // returns its column (the card is the column's parent widget).
  QWidget* panel(QWidget* parent, QPointF offset, QPointF size, bool right = false, bool bottom = false);
  HudLabel* label(QWidget* parent, const QString& text, int font_size, const QColor& color);
  HarvestHintButton* button(QWidget* parent, const QString& text, std::function<void()> action);
  HarvestHintButton* icon_button(QWidget* parent, const QString& name, const QString& icon,
                                 const QString& hint, std::function<void()> action);
  QLabel* texture(QWidget* parent, const QString& image_path, QSize minimum);
  static QString style(const QColor& color, int radius);

  // ---- configure calls, in the order the main scene makes them ----
  void configure(FarmGrid& grid, FarmingSystem& farming, std::shared_ptr<const ContentRegistry> registry,
                 GameClock& clock, InventorySystem& inventory, EconomySystem& economy, FarmSession& session);
  void configure_expansion(ExpansionSystem& expansion);
  void configure_orders(FarmSession& session, GameClock& clock);
  void bind_gestures(PointerGestures& pointer);
  // The achievements dialog and the toast follow the farm's ledger.
  void configure_achievements(Achievements& ledger);
  void configure_objectives(ObjectiveSystem& objectives);
  void configure_first_time_tips(FarmSession& session);

  // ---- the goal cards' hooks ----
  // The HUD control a goal's step needs (the shop button for buying, the hoe for tilling, ...).
  QWidget* objective_target(const Ref<ObjectiveDefinition>& objective) const;
  // The HUD control a help code sends the player to.
  QWidget* objective_help_target(const std::string& code) const;
  // The world targets of a goal: instance ids of placed objects, or one land area.
  std::vector<std::variant<std::string, Ref<LandArea>>> objective_world_targets(
      const Ref<ObjectiveDefinition>& objective) const;
  // The picture of a goal's world target, null without a goal.
  QPixmap objective_world_icon(const Ref<ObjectiveDefinition>& objective) const;
  // The switch between touch and mouse presentation.
  void pointer_modality(bool touch);
  bool is_configured() const { return grid != nullptr; }

  // ---- forwarded to the notices ----
  void show_notice(const QString& message);
  void show_notice(const std::string& message) { show_notice(QString::fromStdString(message)); }
  void begin_area_action();
  void end_area_action();
  void on_harvested(Cell cell, const Ref<PlantDefinition>& plant);
  void on_produce_harvested(Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity, int quality);
  void show_harvesting_result(FarmingSystem::HarvestResult result, Cell cell);
  void show_planting_result(FarmingSystem::PlantResult result, Cell cell);
  void show_watering_result(FarmingSystem::WaterResult result, Cell cell);
  void show_tilling_result(FarmingSystem::TillResult result, Cell cell);
  void show_gathering_result(GatheringSystem::Result result, Cell cell);
  void show_gathered(const std::vector<std::pair<Ref<ItemDefinition>, std::int64_t>>& items);
  void show_sale(std::int64_t amount);

  // ---- forwarded to the hotbar ----
  void show_tool(const Ref<ToolDefinition>& tool);
  QString tool_message() const;
  QString tool_hint(const Ref<ToolDefinition>& tool) const;
  void refresh_seed_count(bool update_status = true);
  void select_seed_slot(int index, bool toggle = true);
  void cycle_seed(int direction);
  void lift_hotbar();
  void refresh_tool_tiers();

  // ---- forwarded to the top bar ----
  void refresh_speed();
  void refresh_coins();
  void view_unlock(const UnlockPresentation::Record& definition);

  // ---- the orders button ----
  // Orders exist for the player: an active order, or a template fitting the level.
  bool orders_unlocked() const;
  void refresh_orders_button();
  // Clears the selection, then asks for the order board dialog.
  void open_orders();

  // ---- forwarded to the inspection balloon ----
  void set_inspection_learned(bool learned);
  void show_inspection(Cell cell, const std::string& landmark);
  void refresh_crop();
  void on_planted(Cell cell, const Ref<PlantDefinition>& plant);

  // ---- own operations ----
  // The game clock started (true) or stopped.
  void show_running(bool running);
  // The interaction controller's selection changed; closes the land offer.
  void show_selection(Cell cell);
  void show_placement(bool active, bool can_store = false);
  // ---- forwarded to the land offer ----
  void open_offer(const Ref<LandArea>& area);
  void close_offer();
  void refresh_purchase();
  void layout_hud();
  // A desktop with a large UI size (or the handheld deck): the layout keeps the top row side by side
  // as long as the progression card fits, and the dock may move aside for the touch row.
  bool enlarged_layout() const;
  // After a change of language: the texts the HUD writes itself are written again.
  void refresh_language();
  // A layout at the end of the frame.
  void queue_layout();
  // Keeps a listener for the HUD's lifetime.
  void hold(ScopedConnection link) { _links.push_back(std::move(link)); }
  void set_visible(bool visible);
  bool is_visible() const;
  // The main scene shows the help card on a first visit.
  void show_help_card(bool shown);

  // The dialog keys (shop, build, barn): opens the dialog; false when the key is none of them or its
  // dialog does not exist.
  bool open_dialog_shortcut(const QKeyEvent& event);
  // The build catalogue, after clearing the current selection (the build button and key).
  void open_build();

  // ---- pointer routing ----
  // The HUD control that stops the pointer at `point` (in the host's coordinates), or null when the
  // point reaches the world. Disabled and refused controls stop it too; labels and layout gaps do not.
  QWidget* control_at(QPoint point) const;
  // The same test as a function for the gesture recogniser, in global screen coordinates.
  std::function<bool(QPoint)> pointer_hit_test() const;

  QWidget* host() const { return _host.data(); }
  QWidget* layout_root() const;  // "Layout"
  FrameDriver& driver() { return _driver; }
  TweenSystem& tweens() { return _tweens; }
  FarmInputHints& hints() const { return *_hints; }
  HudShortcuts* shortcuts() const { return _shortcuts; }

  // The seed-selection and item-selection tool records of the registry, null without one.
  Ref<ToolDefinition> seed_tool() const;
  Ref<ToolDefinition> item_tool() const;
  bool is_seed_tool(const Ref<ToolDefinition>& tool) const;
  bool is_item_tool(const Ref<ToolDefinition>& tool) const;
  // The file of a record's path ("assets/icons/carrot.png" is relative to the project).
  static QString record_file(const std::string& path);
  // Whether reduced motion is on (animations become immediate changes).
  static bool reduced_motion();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void build_placement_row();
  void build_help_card();
  void build_dialogs();
  void build_touch_row();
  void build_goal_cards();
  // The goal cards' own geometry: the tip card's cover, the level-up notice's and the achievement
  // toast's tops as the layout found them.
  void layout_goal_cards(int notice_top, int toast_top);
  bool stacked_column_meets_dock(double scale) const;
  // The hotbar's width on a short screen in touch mode, its buttons in one row as far as the window
  // allows.
  int touch_dock_width(double scale) const;
  void queue_goal_refresh(bool card);
  bool _goal_refresh_queued = false;
  bool _goal_refresh_card = false;
  void frame(double dt);

  QPointer<QWidget> _host;
  FrameDriver& _driver;
  TweenSystem& _tweens;
  FarmInputHints* _hints = nullptr;
  HudLayer* _layout = nullptr;
  HudShortcuts* _shortcuts = nullptr;
  bool _layout_queued = false;
  // The layout hid the hotbar for an open land offer on a short screen; the next layout shows it.
  bool _dock_made_way = false;
  // The open land offer found no room but over the objectives card, which makes way until it closes.
  bool _offer_over_objectives = false;
  bool _tearing_down = false;
  QString _locale;
  bool _visible = true;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
