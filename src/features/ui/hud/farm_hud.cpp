#include "features/ui/hud/farm_hud.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/translation.h"
#include "engine/tween_system.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/inventory_system.h"
#include "features/orders/order_board.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/tools/tool_definition.h"
#include "features/tools/tool_selection.h"
#include "features/tools/tool_upgrade_system.h"
#include "features/ui/dialogs/farm_achievements_panel.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/building_placement_hud.h"
#include "features/ui/hud/farm_achievement_hud.h"
#include "features/ui/hud/farm_object_menu.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/farm_storage_toast.h"
#include "features/ui/hud/first_time_tip_card.h"
#include "features/ui/hud/harvest_hint_button.h"
#include "features/ui/hud/hud_hotbar.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/hud/hud_layer.h"
#include "features/ui/hud/hud_notices.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/hud_shortcuts.h"
#include "features/ui/hud/inspection_balloon.h"
#include "features/ui/hud/land_offer.h"
#include "features/ui/hud/level_up_celebration.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/hud/top_bar.h"
#include "features/ui/input_actions.h"
#include "features/ui/panels/farm_animal_panel.h"
#include "features/ui/panels/farm_build_panel.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_market_panel.h"
#include "features/ui/panels/farm_orders_panel.h"
#include "features/ui/panels/farm_processor_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

namespace {

// Where a card built with `panel` sits: offsets from the anchored edges and its least size.
struct Anchor {
  QPointF offset;
  QPointF size;
  bool right = false;
  bool bottom = false;
};

const char* const ANCHOR_X = "hud_anchor_x";
const char* const ANCHOR_Y = "hud_anchor_y";
const char* const ANCHOR_W = "hud_anchor_w";
const char* const ANCHOR_H = "hud_anchor_h";
const char* const ANCHOR_RIGHT = "hud_anchor_right";
const char* const ANCHOR_BOTTOM = "hud_anchor_bottom";

std::string_view last_part(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Places an anchored card inside its parent; a card whose content needs more room grows away from
// the edges it is anchored to.
void place_anchored(QWidget* card) {
  QWidget* parent = card->parentWidget();
  if (!parent || !card->property(ANCHOR_X).isValid()) return;
  const double w = parent->width();
  const double h = parent->height();
  const bool right = card->property(ANCHOR_RIGHT).toBool();
  const bool bottom = card->property(ANCHOR_BOTTOM).toBool();
  const double x = card->property(ANCHOR_X).toDouble();
  const double y = card->property(ANCHOR_Y).toDouble();
  const QSize need = card->sizeHint().expandedTo(card->minimumSizeHint());
  const int width = std::max(static_cast<int>(card->property(ANCHOR_W).toDouble()), need.width());
  const int height = std::max(static_cast<int>(card->property(ANCHOR_H).toDouble()), need.height());
  const double left_edge = (right ? w : 0.0) + x;
  const double top_edge = (bottom ? h : 0.0) + y;
  const double size_w = card->property(ANCHOR_W).toDouble();
  const double size_h = card->property(ANCHOR_H).toDouble();
  // Anchored to the right: the right edge stays; to the bottom: the bottom edge stays.
  const int left = right ? static_cast<int>(left_edge + size_w) - width : static_cast<int>(left_edge);
  const int top = bottom ? static_cast<int>(top_edge + size_h) - height : static_cast<int>(top_edge);
  card->setGeometry(left, top, width, height);
}

}  // namespace

FarmHUD::FarmHUD(QWidget* host, FrameDriver& driver, TweenSystem& tweens, FarmInputHints* hints,
                 QObject* parent)
    : QObject(parent), _host(host), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("HUD"));
  _hints = hints ? hints : &FarmInputHints::for_node(host);
  build();
}

FarmHUD::~FarmHUD() {
  _links.clear();
  delete _shortcuts;
  _shortcuts = nullptr;
  // The layer lives under the host; it goes with the HUD. Its cards are half gone while it is taken
  // down, so the HUD's event watch stops listening first.
  _tearing_down = true;
  delete _layout;
}

QString FarmHUD::record_file(const std::string& path) {
  if (path.empty()) return {};
  return QDir::cleanPath(QDir(FarmSkin::asset(QStringLiteral(".."))).filePath(QString::fromStdString(path)));
}

bool FarmHUD::reduced_motion() {
  return FarmPreferences::reduced_motion();
}

QWidget* FarmHUD::layout_root() const {
  return _layout;
}

Ref<ToolDefinition> FarmHUD::seed_tool() const {
  return registry ? registry->get_tool(last_part(ToolSelection::PLANT)) : nullptr;
}

Ref<ToolDefinition> FarmHUD::item_tool() const {
  return registry ? registry->get_tool(last_part(ToolSelection::FERTILIZE)) : nullptr;
}

bool FarmHUD::is_seed_tool(const Ref<ToolDefinition>& t) const {
  return t && t->id == last_part(ToolSelection::PLANT);
}

bool FarmHUD::is_item_tool(const Ref<ToolDefinition>& t) const {
  return t && t->id == last_part(ToolSelection::FERTILIZE);
}

// ---- building ----

void FarmHUD::build() {
  top_bar = new HudTopBar(*this);
  hotbar = new HudHotbar(*this);
  inspection_balloon = new HudInspectionBalloon(*this);
  notices = new HudNotices(*this);
  land_offer = new HudLandOffer(*this);

  _layout = new HudLayer(_host);
  _layout->setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(_hints));
  FarmSkin::apply_theme(_layout);
  FarmSkin::clickable_tree(_layout);

  // The top bar (with the progression card) and the objectives card come first, so that the cards
  // below are drawn above them.
  top_bar->build(_layout);
  actions_panel->installEventFilter(this);
  progression_hud->notice->installEventFilter(this);
  build_goal_cards();
  build_placement_row();
  inspection_balloon->build(_layout);
  land_offer->build(_layout);
  hotbar->build(_layout);
  if (hotbar_dock) hotbar_dock->installEventFilter(this);
  build_help_card();
  HarvestHintButton* help = icon_button(_layout, QStringLiteral("HelpButton"), QStringLiteral("help"),
                                        QStringLiteral("Ajuda e controles"),
                                        [this] { show_help_card(help_card && help_card->isHidden()); });
  top_bar->add_action(help);
  achievement_toast = new FarmAchievementHUD(_layout, _driver, _tweens);
  achievement_toast->installEventFilter(this);
  build_dialogs();

  if (_host) _host->installEventFilter(this);
  _shortcuts = new HudShortcuts(*this);

  ui_scale = new UiScale(_driver, this);
  ui_scale->configure(_layout, [this] { layout_hud(); });

  _driver.on_frame(this, [this](double dt) { frame(dt); });
  _locale = Translation::locale();
  _links.emplace_back(FarmPreferences::events.changed.connect([this] { refresh_language(); }));
  queue_layout();
  _layout->show();
}

void FarmHUD::build_dialogs() {
  // The in-game dialogs come last, above every card; the welcome panel, the production, orders and
  // build dialogs, the placement overlay, the object menu and the farm menu take their places here
  // in that order as they arrive.
  orders_button = new HudOrdersButton(_layout, hints());
  orders_button->hide();
  connect(orders_button, &QPushButton::clicked, this, [this] { open_orders(); });
  welcome_panel = new FarmWelcomePanel(_layout, _driver, _tweens);
  welcome_panel->setObjectName(QStringLiteral("WelcomePanel"));
  shop_panel = new FarmShopPanel(_layout, _driver, _tweens, false);
  shop_panel->setObjectName(QStringLiteral("ShopPanel"));
  barn_panel = new FarmShopPanel(_layout, _driver, _tweens, true);
  barn_panel->setObjectName(QStringLiteral("BarnPanel"));
  inventory_panel = barn_panel->inventory_panel;
  market_panel = new FarmMarketPanel(_layout, _driver, _tweens);
  market_panel->setObjectName(QStringLiteral("MarketPanel"));
  processor_panel = new FarmProcessorPanel(_layout, _driver, _tweens);
  animal_panel = new FarmAnimalPanel(_layout, _driver, _tweens);
  orders_panel = new FarmOrdersPanel(_layout, _driver, _tweens);
  achievements_panel = new FarmAchievementsPanel(_layout, _driver, _tweens);
  achievements_panel->setObjectName(QStringLiteral("AchievementsPanel"));
  telemetry_prompt = new FarmTelemetryPrompt(_layout, _driver, _tweens);
  telemetry_prompt->setObjectName(QStringLiteral("TelemetryPrompt"));
  build_panel = new FarmBuildPanel(_layout, _driver, _tweens);
  placement_hud = new BuildingPlacementHUD(_layout, _driver, _tweens);
  object_menu = new FarmObjectMenu(_layout, _driver);
  storage_toast = new FarmStorageToast(_layout, _driver);

  // The requests of the top bar, the orders button and the progression card that the HUD's own
  // dialogs answer.
  _links.emplace_back(build_requested.connect([this] {
    if (build_panel) build_panel->open_shop();
  }));
  _links.emplace_back(orders_requested.connect([this] {
    if (orders_panel) orders_panel->open_orders();
  }));
  _links.emplace_back(build_definition_requested.connect([this](const Ref<PlaceableDefinition>& definition) {
    if (build_panel && definition) build_panel->open_definition(definition);
  }));
  // A granted building is shown where it stands, as the catalogue's own "show on the map" does.
  _links.emplace_back(highlight_requested.connect([this](const Ref<PlaceableDefinition>& definition) {
    if (build_panel && definition) build_panel->highlight_requested.emit(definition);
  }));
  // A building being placed or an open object menu has the pointer's attention.
  balloon_blocked = [this] {
    return (placement_hud && placement_hud->is_preview_active()) || (object_menu && object_menu->isVisible());
  };
}

void FarmHUD::build_placement_row() {
  build_actions = new QWidget(_layout);
  build_actions->setObjectName(QStringLiteral("BuildActions"));
  build_actions->setProperty("hud_passthrough", true);
  auto* row = new QHBoxLayout(build_actions);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  placement_cancel =
      button(build_actions, QStringLiteral("Cancelar"), [this] { clear_selection_requested.emit(); });
  placement_cancel->setObjectName(QStringLiteral("CancelPlacementButton"));
  placement_store =
      button(build_actions, QStringLiteral("Guardar"), [this] { store_object_requested.emit(); });
  placement_store->setObjectName(QStringLiteral("StoreObjectButton"));
  placement_cancel->hide();
  placement_store->hide();
  build_actions->move(20, 140);
  build_actions->hide();
}

void FarmHUD::build_help_card() {
  QWidget* column = panel(_layout, QPointF(-338, -160), QPointF(314, 0), true, true);
  help_card = column->parentWidget();
  help_card->setObjectName(QStringLiteral("HelpCard"));

  auto* title_row = new QWidget(column);
  title_row->setProperty("hud_passthrough", true);
  auto* title_layout = new QHBoxLayout(title_row);
  title_layout->setContentsMargins(0, 0, 0, 0);
  HudLabel* title = label(title_row, QStringLiteral("Guia da fazenda"), 17, FarmSkin::INK);
  title_layout->addWidget(title, 1);
  HarvestHintButton* close = button(title_row, QStringLiteral("×"), [this] { show_help_card(false); });
  close->setObjectName(QStringLiteral("CloseHelpButton"));
  hints().bind(close, "toolTip", QStringLiteral("Fechar · Esc"));
  title_layout->addWidget(close);
  column->layout()->addWidget(title_row);

  HudLabel* farming_help =
      label(column,
            QStringLiteral("Clique e arraste para cultivar.\nPasse o mouse para inspecionar.\n"
                           "Celeiro: consultar estoque.\nBarraca: vender a colheita."),
            13, FarmSkin::INK);
  farming_help->setObjectName(QStringLiteral("FarmingHelp"));
  farming_help->setWordWrap(true);
  column->layout()->addWidget(farming_help);
  HudLabel* control_help = label(column,
                                 QStringLiteral("WASD / meio: mover · Roda no campo: zoom\n"
                                                "Q / E: girar · 1–0: selecionar na barra\n"
                                                "Direito: opções · No vazio: cancelar ou girar"),
                                 13, FarmSkin::MUTED);
  control_help->setObjectName(QStringLiteral("ControlHelp"));
  control_help->setWordWrap(true);
  column->layout()->addWidget(control_help);

  auto* camera_row = new QWidget(column);
  camera_row->setProperty("hud_passthrough", true);
  auto* camera_layout = new QHBoxLayout(camera_row);
  camera_layout->setContentsMargins(0, 0, 0, 0);
  camera_layout->addWidget(
      button(camera_row, QStringLiteral("Centralizar · R"), [this] { reset_camera_requested.emit(); }));
  // The audio credits button joins this row with the credits dialog.
  column->layout()->addWidget(camera_row);
  column->layout()->addWidget(button(column, QStringLiteral("Cancelar ferramenta · Esc"),
                                     [this] { clear_selection_requested.emit(); }));
  help_card->hide();
}

// ---- builders ----

QWidget* FarmHUD::panel(QWidget* parent, QPointF offset, QPointF size, bool right, bool bottom) {
  auto* card = new QFrame(parent);
  card->setProperty("hud_card", true);
  card->setStyleSheet(QStringLiteral(".QFrame { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 10)));
  card->setProperty(ANCHOR_X, offset.x());
  card->setProperty(ANCHOR_Y, offset.y());
  card->setProperty(ANCHOR_W, size.x());
  card->setProperty(ANCHOR_H, size.y());
  card->setProperty(ANCHOR_RIGHT, right);
  card->setProperty(ANCHOR_BOTTOM, bottom);
  auto* outer = new QVBoxLayout(card);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* column = new QWidget(card);
  column->setProperty("hud_passthrough", true);
  auto* inner = new QVBoxLayout(column);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(5);
  outer->addWidget(column);
  place_anchored(card);
  return column;
}

HudLabel* FarmHUD::label(QWidget* parent, const QString& text, int font_size, const QColor& color) {
  auto* l = new HudLabel(QString(), parent);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = l->font();
  font.setPixelSize(font_size);
  l->setFont(font);
  l->set_colors(color, Qt::transparent, 0);
  hints().bind(l, "text", text);
  return l;
}

HarvestHintButton* FarmHUD::button(QWidget* parent, const QString& text, std::function<void()> action) {
  auto* b = new HarvestHintButton(parent);
  b->registry = registry.get();
  QFont font = b->font();
  font.setPixelSize(13);
  b->setFont(font);
  if (!text.isEmpty()) hints().bind(b, "text", text);
  b->action = std::move(action);
  return b;
}

HarvestHintButton* FarmHUD::icon_button(QWidget* parent, const QString& name, const QString& icon,
                                        const QString& hint, std::function<void()> action) {
  HarvestHintButton* b = button(parent, QString(), std::move(action));
  b->setObjectName(name);
  hints().bind(b, "toolTip", hint);
  b->setMinimumSize(40, 40);
  b->setIcon(QIcon(FarmSkin::asset(QStringLiteral("ui/") + icon + QStringLiteral(".svg"))));
  b->setIconSize(QSize(25, 25));
  return b;
}

QLabel* FarmHUD::texture(QWidget* parent, const QString& image_path, QSize minimum) {
  auto* picture = new QLabel(parent);
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture->setProperty("ui_picture", true);
  picture->setMinimumSize(minimum);
  picture->setAlignment(Qt::AlignCenter);
  if (!image_path.isEmpty()) {
    QPixmap image(image_path);
    if (!image.isNull())
      picture->setPixmap(
          image.scaled(minimum.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  return picture;
}

QString FarmHUD::style(const QColor& color, int radius) {
  return QStringLiteral("background-color: %1; border-radius: %2px; padding: 0px 8px 0px 8px;")
      .arg(FarmSkin::css(color))
      .arg(radius);
}

// ---- configure ----

void FarmHUD::configure(FarmGrid& g, FarmingSystem& f, std::shared_ptr<const ContentRegistry> r, GameClock& c,
                        InventorySystem& i, EconomySystem& e, FarmSession& s) {
  session = &s;
  grid = &g;
  farming = &f;
  registry = std::move(r);
  const auto& crops = registry->get_crops();
  definition = crops.empty() ? nullptr : crops.front();
  primary_crop = definition;
  clock = &c;
  _links.emplace_back(clock->speed_changed.connect([this] { refresh_speed(); }));
  inventory = &i;
  economy = &e;
  _links.emplace_back(economy->changed.connect([this] { refresh_coins(); }));
  _links.emplace_back(inventory->changed.connect([this] { refresh_seed_count(); }));
  hotbar->build_buttons();
  _links.emplace_back(session->hotbar_changed.connect([this] { refresh_seed_count(); }));
  if (inventory_panel) {
    _links.emplace_back(inventory_panel->seed_drag_started.connect([this] { lift_hotbar(); }));
    _links.emplace_back(inventory_panel->seed_touch_requested.connect(
        [this](const Ref<ItemDefinition>& item, QWidget* control) { hotbar->choose_slot(item, control); }));
  }
  if (progression_hud) progression_hud->configure(s.progression, *registry);
  show_tool(nullptr);
  show_selection(FarmGrid::INVALID_CELL);
  show_running(clock->is_running());
  refresh_seed_count();
  refresh_coins();
}

void FarmHUD::configure_expansion(ExpansionSystem& e) {
  expansion = &e;
  _links.emplace_back(expansion->changed.connect([this] { refresh_purchase(); }));
  refresh_crop();
}

void FarmHUD::refresh_language() {
  const QString locale = Translation::locale();
  if (locale == _locale) return;
  _locale = locale;
  // The binder re-words every bound text itself; the texts written directly are written again here.
  if (!is_configured() || !expansion) return;
  refresh_crop();
  refresh_seed_count(false);
  refresh_purchase();
  refresh_speed();
  for (auto& [t, b] : tool_buttons) b->setToolTip(tool_hint(t));
  if (status_label) status_label->setText(tool_message());
  if (QWidget* build = _layout->findChild<QWidget*>(QStringLiteral("BuildButton"))) {
    hints().bind(build, "toolTip", QStringLiteral("Construir · C"));
    build->setAccessibleName(QString::fromStdString(brotelia::tr("Construir")));
  }
}

void FarmHUD::configure_orders(FarmSession& s, GameClock&) {
  // The orders dialog itself is configured, and its help linked, once by the main scene's wiring of
  // the production dialogs.
  _links.emplace_back(s.orders.changed.connect([this] { refresh_orders_button(); }));
  _links.emplace_back(s.inventory.changed.connect([this] { refresh_orders_button(); }));
  _links.emplace_back(s.progression.level_up.connect([this](auto&&...) { refresh_orders_button(); }));
  refresh_orders_button();
}

bool FarmHUD::orders_unlocked() const {
  if (!session) return false;
  if (!session->orders.active_orders().empty()) return true;
  const std::int64_t level = session->progression.level();
  for (const auto& t : session->registry->get_order_templates())
    if (t->min_level <= level) return true;
  return false;
}

void FarmHUD::refresh_orders_button() {
  if (!session || !orders_button) return;
  const bool was_visible = !orders_button->isHidden();
  const bool unlocked = orders_unlocked();
  orders_button->setVisible(unlocked);
  const std::vector<Json> active = session->orders.active_orders();
  int deliverable = 0;
  for (const Json& order : active)
    if (session->orders.can_deliver(order)) ++deliverable;
  orders_button->show_counts(static_cast<int>(active.size()), deliverable);
  if (unlocked != was_visible) queue_layout();
}

void FarmHUD::open_orders() {
  clear_selection_requested.emit();
  orders_requested.emit();
}

void FarmHUD::bind_gestures(PointerGestures& pointer) {
  gestures = &pointer;
  pointer.set_ui_scale(ui_scale);
  if (_shortcuts) _shortcuts->reinstall();
  // The HUD answers for its layer: its controls stop the pointer, its gaps and labels do not. Other
  // layers of the window keep the recogniser's own test.
  QPointer<PointerGestures> recogniser = &pointer;
  pointer.set_hit_test([this, recogniser](const QPointF& window_point) -> QWidget* {
    QWidget* found = recogniser ? recogniser->default_hit_test(window_point) : nullptr;
    if (!found || !_layout || (found != _layout && !_layout->isAncestorOf(found))) return found;
    QWidget* window = recogniser->window();
    const QPoint at = window_point.toPoint();
    return control_at(window && _host && window != _host ? _host->mapFrom(window, at) : at);
  });
  auto point = [this](const QPointF& at) { inspection_pointer = at; };
  _links.emplace_back(pointer.tap.connect(point));
  _links.emplace_back(pointer.long_press.connect(point));
  _links.emplace_back(pointer.stroke_move.connect(point));
  _links.emplace_back(pointer.hover.connect([this](const QPointF& at) { hover_point = at; }));
  build_touch_row();
  _links.emplace_back(pointer.modality_changed.connect([this](bool touch) { pointer_modality(touch); }));
  pointer_modality(pointer.touch_mode);
}

void FarmHUD::build_touch_row() {
  if (touch_controls) return;
  touch_controls = new QWidget(_layout);
  touch_controls->setObjectName(QStringLiteral("TouchActions"));
  touch_controls->setProperty("hud_passthrough", true);
  auto* row = new QHBoxLayout(touch_controls);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->setAlignment(Qt::AlignCenter);
  struct Entry {
    const char* name;
    const char* text;
    const char* tooltip;
    std::function<void()> action;
    int symbol_px;  // a square button with one symbol, drawn this large; 0 for a text button
  };
  const Entry entries[] = {
      {"PreviousSeedButton", "◀", "Semente anterior", [this] { cycle_seed(-1); }, 0},
      {"CancelToolButton", "Cancelar ferramenta", "", [this] { clear_selection_requested.emit(); }, 0},
      {"NextSeedButton", "▶", "Próxima semente", [this] { cycle_seed(1); }, 0},
      {"RotateCameraButton", "↻", "Girar câmera 90°", [this] { rotate_camera_requested.emit(); }, 24},
      {"CenterCameraButton", "⌖", "Recentralizar câmera", [this] { reset_camera_requested.emit(); }, 28},
  };
  for (const Entry& entry : entries) {
    HarvestHintButton* b = button(touch_controls, QString::fromUtf8(entry.text), entry.action);
    b->setObjectName(QString::fromLatin1(entry.name));
    if (*entry.tooltip) b->setToolTip(QString::fromStdString(brotelia::tr(entry.tooltip)));
    if (entry.symbol_px > 0) {
      // A lone symbol at the text size reads as a speck on a phone: draw it large in its square (the
      // crosshair's glyph fills little of its em square, so it is asked for larger still).
      QFont font = b->font();
      font.setPixelSize(entry.symbol_px);
      b->setFont(font);
      b->setMinimumSize(48, 48);
      b->setAccessibleName(b->toolTip());
    }
    row->addWidget(b);
  }
  touch_controls->hide();
}

void FarmHUD::pointer_modality(bool touch) {
  if (touch_controls) touch_controls->setVisible(touch);
  if (ui_scale) ui_scale->set_touch(touch);
  const bool showed_tool_message = status_label && status_label->text() == tool_message();
  hints().set_touch(touch);
  refresh_seed_count(false);
  for (auto& [t, b] : tool_buttons) b->setToolTip(tool_hint(t));
  refresh_crop();
  refresh_purchase();
  if (showed_tool_message) show_notice(tool_message());
  queue_layout();
}

// ---- forwarding ----

void FarmHUD::show_notice(const QString& message) {
  notices->show_notice(message);
}
void FarmHUD::begin_area_action() {
  notices->begin_area_action();
}
void FarmHUD::end_area_action() {
  notices->end_area_action();
}
void FarmHUD::on_harvested(Cell cell, const Ref<PlantDefinition>& plant) {
  notices->on_harvested(cell, plant);
}
void FarmHUD::on_produce_harvested(Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity,
                                   int quality) {
  notices->on_produce_harvested(cell, plant, quantity, quality);
}
void FarmHUD::show_harvesting_result(FarmingSystem::HarvestResult result, Cell cell) {
  notices->show_harvesting_result(result, cell);
}
void FarmHUD::show_planting_result(FarmingSystem::PlantResult result, Cell cell) {
  notices->show_planting_result(result, cell);
}
void FarmHUD::show_watering_result(FarmingSystem::WaterResult result, Cell cell) {
  notices->show_watering_result(result, cell);
}
void FarmHUD::show_tilling_result(FarmingSystem::TillResult result, Cell cell) {
  notices->show_tilling_result(result, cell);
}
void FarmHUD::show_gathering_result(GatheringSystem::Result result, Cell cell) {
  notices->show_gathering_result(result, cell);
}
void FarmHUD::show_gathered(const std::vector<std::pair<Ref<ItemDefinition>, std::int64_t>>& items) {
  notices->show_gathered(items);
}
void FarmHUD::show_sale(std::int64_t amount) {
  notices->show_sale(amount);
}

void FarmHUD::show_tool(const Ref<ToolDefinition>& t) {
  hotbar->show_tool(t);
  if (objectives_panel) objectives_panel->refresh_hint();
}
QString FarmHUD::tool_message() const {
  return hotbar->tool_message();
}
QString FarmHUD::tool_hint(const Ref<ToolDefinition>& t) const {
  return hotbar->tool_hint(t);
}
void FarmHUD::refresh_seed_count(bool update_status) {
  hotbar->refresh_seed_count(update_status);
}
void FarmHUD::select_seed_slot(int index, bool toggle) {
  hotbar->select_seed_slot(index, toggle);
}
void FarmHUD::cycle_seed(int direction) {
  hotbar->cycle_seed(direction);
}
void FarmHUD::lift_hotbar() {
  hotbar->lift_hotbar();
}
void FarmHUD::refresh_tool_tiers() {
  hotbar->refresh_tool_tiers();
}

// ---- the top bar ----

void FarmHUD::show_running(bool running) {
  top_bar->show_running(running);
}
void FarmHUD::refresh_speed() {
  top_bar->refresh_speed();
}
void FarmHUD::refresh_coins() {
  top_bar->refresh_coins();
}
void FarmHUD::view_unlock(const UnlockPresentation::Record& record) {
  top_bar->view_unlock(record);
}

// ---- inspection ----

void FarmHUD::set_inspection_learned(bool learned) {
  inspection_balloon->set_inspection_learned(learned);
}
void FarmHUD::show_inspection(Cell cell, const std::string& object) {
  inspection_balloon->show_inspection(cell, object);
}
void FarmHUD::refresh_crop() {
  inspection_balloon->refresh_crop();
}
void FarmHUD::on_planted(Cell cell, const Ref<PlantDefinition>& plant) {
  inspection_balloon->on_planted(cell, plant);
}

// ---- own operations ----

void FarmHUD::show_selection(Cell) {
  close_offer();
}

void FarmHUD::show_placement(bool active, bool can_store) {
  placement_cancel->setVisible(active);
  placement_store->setVisible(active && can_store);
  build_actions->setVisible(active);
  build_actions->adjustSize();
}

void FarmHUD::open_offer(const Ref<LandArea>& area) {
  land_offer->open_offer(area);
}
void FarmHUD::close_offer() {
  land_offer->close_offer();
}
void FarmHUD::refresh_purchase() {
  land_offer->refresh_purchase();
}

void FarmHUD::show_help_card(bool shown) {
  if (!help_card) return;
  help_card->setVisible(shown);
  if (shown) {
    place_anchored(help_card);
    help_card->raise();
  }
}

void FarmHUD::set_visible(bool visible) {
  _visible = visible;
  if (_layout) _layout->setVisible(visible);
}

bool FarmHUD::is_visible() const {
  return _visible && _layout && !_layout->isHidden() && (!_host || _host->isVisible());
}

void FarmHUD::queue_layout() {
  if (_layout_queued) return;
  _layout_queued = true;
  _driver.call_deferred(this, [this] {
    _layout_queued = false;
    layout_hud();
  });
}

bool FarmHUD::enlarged_layout() const {
  const bool mobile = ui_scale && ui_scale->is_mobile && ui_scale->is_mobile();
  if (mobile) return false;
  const QString size = FarmPreferences::ui_size();
  const bool deck = ui_scale && ui_scale->is_deck && ui_scale->is_deck();
  return size == QLatin1String("125") || size == QLatin1String("150") ||
         (size == QLatin1String("auto") && deck);
}

void FarmHUD::layout_hud() {
  if (!_layout) return;
  const double s = ui_scale ? ui_scale->factor : 1.0;
  const int w = _layout->width();
  const int h = _layout->height();
  const bool enlarged = enlarged_layout();
  const bool touch = hints().touch();
  auto px = [](double v) { return static_cast<int>(std::lround(v)); };
  int visible_buttons = 0;
  if (toolbar) {
    for (QWidget* child : toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isHidden()) ++visible_buttons;
  }
  QWidget* progression = progression_hud ? progression_hud->card : nullptr;
  // A phone held sideways, or any window as short: there is not the height for every card at its full
  // size, so the progression card drops its title sign, the orders button joins the top row and the
  // objectives card makes way for an open land offer.
  const bool short_screen = !enlarged && h < 480.0 * s;
  if (progression_hud) progression_hud->set_short_card(short_screen);
  const bool offer_open = purchase_panel && !purchase_panel->isHidden();
  if (!offer_open) _offer_over_objectives = false;
  if (objectives_panel)
    objectives_panel->set_making_way(offer_open && (short_screen || _offer_over_objectives));
  QWidget* objectives = objectives_panel;
  const bool objectives_shown = objectives && !objectives->isHidden();
  const bool orders_shown = orders_button && !orders_button->isHidden();

  // The top row: the progression card on the left and the actions on the right, stacked when narrow.
  // The actions' one-line width: the row wraps only when the compact layout has less room.
  const int actions_min = actions_panel ? actions_panel->sizeHint().width() : 0;
  double aw = std::max(440.0 * s, static_cast<double>(actions_min));
  bool compact = w < std::max(900.0 * s, 320.0 * s + aw + 60.0);
  double pw = 320.0 * s;
  if (enlarged) {
    pw = std::min(pw, w - aw - 60.0);
    compact = progression && pw < progression->minimumSizeHint().width();
  }
  // A short window (a phone held sideways) where the stacked column would run into the hotbar keeps
  // the top row side by side, like the enlarged layout: the progression card narrows to its least
  // width and the actions wrap into the rest of the row.
  if (compact && !enlarged && progression && actions_panel &&
      (short_screen || stacked_column_meets_dock(s))) {
    double narrow = std::min(pw, w - aw - 60.0);
    // Short, the left column also leaves the hotbar its width beside it, down where they meet.
    if (short_screen) narrow = std::min(narrow, w - 52.0 - touch_dock_width(s));
    narrow = std::max(static_cast<double>(progression->minimumSizeHint().width()), narrow);
    if (w - narrow - 60.0 >= actions_panel->minimumSizeHint().width()) {
      pw = narrow;
      aw = w - narrow - 60.0;
      compact = false;
    }
  }
  // The progression card's layer covers the whole layout; the card keeps its corner at (20, 18).
  if (progression_hud) progression_hud->setGeometry(_layout->rect());
  if (progression) {
    if (progression->layout()) progression->layout()->activate();
    const int height = std::max(short_screen ? 0 : px(112 * s), progression->minimumSizeHint().height());
    progression->setGeometry(20, 18, px(compact ? w - 40 : pw), height);
  }
  // Without the card the row below it starts where the card would begin.
  const int progression_bottom = progression ? progression->geometry().bottom() + 1 : 6;
  int top_end = 18;
  bool orders_in_row = false;
  if (actions_panel) {
    const int top = compact ? progression_bottom + 12 : 18;
    const int left = compact ? 20 : px(w - aw - 20);
    int width = compact ? w - 40 : px(aw);
    for (QLayout* layout : actions_panel->findChildren<QLayout*>()) layout->invalidate();
    auto content_at = [&](int at) {
      return actions_panel->hasHeightForWidth() ? actions_panel->heightForWidth(at)
                                                : actions_panel->minimumSizeHint().height();
    };
    int content = content_at(width);
    // Short, the orders button stands at the end of the top row when the row keeps its height
    // there: below the row it would meet the hotbar.
    if (!compact && short_screen && orders_shown) {
      const int narrower = width - px(60 * s) - 12;
      if (narrower >= actions_panel->minimumSizeHint().width() && content_at(narrower) <= content) {
        width = narrower;
        content = content_at(width);
        orders_in_row = true;
      }
    }
    actions_panel->setGeometry(left, top, width, std::max(px(64 * s), content));
    top_end = actions_panel->geometry().bottom() + 1;
  }
  int left_top = compact ? top_end + 12 : 140;
  if (objectives_shown) {
    // The card keeps the progression card's width: a short screen narrows that one beside the actions.
    int ow = px(compact ? w - 40 : pw);
    // Compact, the card leaves room at its right for the orders button.
    if (compact && orders_shown) ow -= px(60 * s) + 12;
    objectives->setMinimumWidth(ow);
    if (objectives->layout()) objectives->layout()->activate();
    int height = objectives->minimumSizeHint().height();
    if (objectives->hasHeightForWidth()) height = std::max(height, objectives->heightForWidth(ow));
    const int top = compact ? top_end + 12 : progression_bottom + 12;
    objectives->setGeometry(20, top, ow, height);
    left_top = objectives->geometry().bottom() + 1 + 12;
    if (compact) top_end = objectives->geometry().bottom() + 1;
  }
  if (build_actions) build_actions->move(20, left_top);
  if (purchase_panel) purchase_panel->move(20, left_top + 56);
  if (orders_button) {
    const int side = px(60 * s);
    orders_button->setMinimumSize(side, side);
    const int below = actions_panel && !orders_in_row ? actions_panel->geometry().bottom() + 1 + 12 : 18;
    orders_button->setGeometry(w - 20 - side, below, side, side);
  }
  // The level-up notice, the celebration's title and the achievement toast come below the top row; a
  // notice or toast centred over the objective column drops below the column instead.
  int notice_top = compact ? top_end + 12 : 94;
  int toast_top = std::max(top_end, progression_bottom) + 16;
  if (progression_hud) {
    progression_hud->celebration->set_top_margin(compact ? top_end + 12 : 80);
    progression_hud->celebration->set_compact(compact);
  }
  if (!compact && progression_hud && actions_panel) {
    // A top row taller than its 64 would reach under the notice's corner: the notice keeps below it.
    progression_hud->set_notice_top(notice_top);
    if ((w + progression_hud->notice->width()) / 2 > actions_panel->x())
      notice_top = std::max(notice_top, top_end + 12);
  }
  if (!compact && objectives_shown) {
    const int column_right = objectives->geometry().right() + 1 + 12;
    if (progression_hud) {
      progression_hud->set_notice_top(notice_top);
      if ((w - progression_hud->notice->width()) / 2 < column_right) notice_top = left_top;
    }
    const double toast_width = std::min(380.0 * s, w - 40.0);
    if ((w - toast_width) / 2.0 < column_right) toast_top = left_top;
  }

  auto place_touch_row = [&](bool shown) {
    if (!touch_controls) return;
    touch_controls->setVisible(shown);
    if (QWidget* cancel = touch_controls->findChild<QWidget*>(QStringLiteral("CancelToolButton")))
      cancel->setVisible(tool != nullptr);
    touch_controls->adjustSize();
    touch_controls->move(w - touch_controls->width() - 20, h - touch_controls->height() - 20);
  };
  place_touch_row(touch);
  bool touch_row = touch_controls && !touch_controls->isHidden();

  // Short, the toolbar's buttons stand closer, so that the hotbar fits beside the objectives column.
  const int gap = short_screen ? SHORT_TOOLBAR_GAP : 10;
  // The room the dock and the land offer keep from the other cards: as close as the buttons there.
  const int keep = short_screen ? gap : 12;
  if (toolbar_grid) {
    toolbar_grid->setHorizontalSpacing(gap);
    toolbar_grid->setVerticalSpacing(gap);
  }
  const double cell = HudHotbar::BUTTON_SIZE * s + gap;
  int columns = compact ? std::clamp(static_cast<int>((w - 30) / cell), 1, 5) : std::max(10, visible_buttons);
  if (enlarged || touch) {
    const double available = enlarged && touch_row ? touch_controls->x() - 32.0 : w - 40.0;
    columns = std::min(std::max(visible_buttons, 1), std::max(1, static_cast<int>(available / cell)));
  }
  if (toolbar_grid && toolbar) {
    // Re-flow the buttons into the columns, keeping their toolbar order.
    std::vector<QWidget*> order;
    for (int i = 0; i < toolbar_grid->count(); ++i)
      if (QWidget* widget = toolbar_grid->itemAt(i)->widget()) order.push_back(widget);
    std::stable_sort(order.begin(), order.end(), [](QWidget* a, QWidget* b) {
      return a->property("hud_order").toInt() < b->property("hud_order").toInt();
    });
    for (QWidget* widget : order) toolbar_grid->removeWidget(widget);
    int placed = 0;
    for (QWidget* widget : order) {
      if (widget->isHidden()) continue;
      toolbar_grid->addWidget(widget, placed / columns, placed % columns);
      ++placed;
    }
    for (QWidget* widget : order)
      if (widget->isHidden()) toolbar_grid->addWidget(widget, 0, 0);
  }
  // The dock, its left edge at least `min_left` (the land offer may need the corner beside it); false
  // when it would then pass the right edge.
  auto place_dock = [&](int min_left) {
    if (!hotbar_dock) return true;
    const bool wide_dock = compact || s != 1.0 || touch || columns > 10;
    double half = wide_dock ? (columns * cell - gap) / 2.0 : 213.0;
    // The dock widens equally to both sides when its buttons need more room.
    if (toolbar) {
      toolbar->layout()->activate();
      half = std::max(half, toolbar->minimumSizeHint().width() / 2.0);
    }
    const int rows = (std::max(visible_buttons, 1) + columns - 1) / columns;
    const int dock_min = hotbar_dock->minimumSizeHint().height();
    double top = -(rows * 68.0 + 70.0) * s;
    if (enlarged || touch_row) top = -dock_min - 20.0;
    if (-top < dock_min + 20) top = -dock_min - 20.0;
    double bottom = -20.0;
    double left = w / 2.0 - half;
    double right = w / 2.0 + half;
    if (touch_row && enlarged) {
      // Beside the touch row on a big screen: the dock moves to the bottom-left corner.
      left = 20.0;
      right = left + std::max(columns * cell - gap, 2.0 * half);
    }
    if (left < min_left) {
      right += min_left - left;
      left = min_left;
    }
    if (touch_row && !enlarged && right + 12.0 > touch_controls->x()) {
      const double lift = std::max(52.0 * s, touch_controls->height() + 8.0);
      top -= lift;
      bottom -= lift;
    }
    hotbar_dock->setGeometry(px(left), px(h + top), px(right) - px(left), px(bottom - top));
    if (min_left <= 0) return true;
    // Pushed aside, it must still keep off the top row and the orders button (closer on a short
    // screen, as its buttons are).
    const QRect clear = hotbar_dock->geometry().adjusted(-keep, -keep, keep, keep);
    for (QWidget* o : {static_cast<QWidget*>(progression), actions_panel,
                       orders_shown ? static_cast<QWidget*>(orders_button) : nullptr})
      if (o && clear.intersects(o->geometry())) return false;
    return right <= w - 20.0 + 0.5;
  };
  // On a short screen (a phone held sideways) the objectives card reaches down beside the hotbar:
  // the dock then stands right of the card's column, rising above the touch row where they meet.
  auto place_dock_clear = [&] {
    place_dock(0);
    if (!objectives_shown || !hotbar_dock) return;
    if (!hotbar_dock->geometry().adjusted(-12, -12, 12, 12).intersects(objectives->geometry())) return;
    const QRect home = hotbar_dock->geometry();
    if (!place_dock(objectives->geometry().right() + 1 + 12)) hotbar_dock->setGeometry(home);
  };
  place_dock_clear();
  // The hotbar counts as there while it only makes way for the land offer (below).
  auto dock_present = [&] { return hotbar_dock && (!hotbar_dock->isHidden() || _dock_made_way); };
  bool dock_makes_way = false;
  if (purchase_panel && land_offer && !purchase_panel->isHidden()) {
    // The land offer below the placement row, kept clear of the top row, the orders button, the dock
    // and the touch row. On a short screen (a phone) it rises over the objectives card, takes the
    // width of the column, moves the dock aside into the corner beside it, and at last has the touch
    // row give way while it is open, rather than cover the hotbar.
    std::vector<QWidget*> fixed{progression, actions_panel, orders_shown ? orders_button : nullptr};
    if (build_actions && !build_actions->isHidden()) fixed.push_back(build_actions);
    auto obstacles = [&](bool with_objectives) {
      std::vector<QRect> out;
      for (QWidget* o : fixed)
        if (o) out.push_back(o->geometry());
      if (dock_present()) out.push_back(hotbar_dock->geometry());
      if (touch_controls && !touch_controls->isHidden()) out.push_back(touch_controls->geometry());
      if (with_objectives && objectives_shown) out.push_back(objectives->geometry());
      return out;
    };
    const int natural = left_top + 56;
    const int base = compact ? w - 40 - (orders_shown ? px(60 * s) + 12 : 0) : HudLandOffer::WIDTH;
    std::vector<int> widths{base};
    if (compact && w - 40 != base) widths.push_back(w - 40);
    // Short, it may take the width of the left column (where the objectives card made way for it),
    // and keeps the closer gaps of the other cards there.
    if (!compact && short_screen && px(pw) > base) widths.push_back(px(pw));
    auto fits_here = [&] {
      for (bool with_objectives : {true, false})
        for (int width : widths)
          if (land_offer->place(width, natural, 18, obstacles(with_objectives), keep)) return true;
      return false;
    };
    // Beside the dock: the card as wide as the dock leaves it, the dock pushed right of it.
    auto fits_beside_dock = [&] {
      if (!dock_present()) return false;
      int width = std::min(w - 40, w - 20 - hotbar_dock->width() - 12 - 20);
      // Short, it keeps to the left column, clear of the top row's right half.
      if (!compact && short_screen) width = std::min(width, px(pw));
      if (width < HudLandOffer::WIDTH) return false;
      const QRect home = hotbar_dock->geometry();
      if (place_dock(20 + land_offer->fitted_size(width).width() + 12)) {
        for (bool with_objectives : {true, false})
          if (land_offer->place(width, natural, 18, obstacles(with_objectives), keep)) return true;
      }
      hotbar_dock->setGeometry(home);
      return false;
    };
    bool fitted = fits_here() || fits_beside_dock();
    if (!fitted && touch_row) {
      place_touch_row(false);
      touch_row = false;
      place_dock_clear();
      fitted = fits_here() || fits_beside_dock();
      if (!fitted) {
        place_touch_row(true);
        touch_row = true;
        place_dock_clear();
      }
    }
    // The smallest phones held sideways, with a long offer: the hotbar gives way as well while the
    // card is open, and the card takes the column or the width below the top row, down to the
    // bottom row's place. The hotbar comes back as the card closes (a purchase's own notice then
    // shows on its status line).
    if (!fitted && short_screen && hotbar_dock) {
      const bool had_touch_row = touch_row;
      place_touch_row(false);
      touch_row = false;
      dock_makes_way = true;
      std::vector<QRect> others;
      for (QWidget* o : fixed)
        if (o) others.push_back(o->geometry());
      for (int width : {px(pw), w - 40})
        if (!fitted) fitted = land_offer->place(width, natural, 18, others, keep, 12);
      if (!fitted) {
        dock_makes_way = false;
        place_touch_row(had_touch_row);
        touch_row = had_touch_row;
        place_dock_clear();
      }
    }
    // Nowhere clear (a window smaller than the phones this was made for): below the row, as on a
    // desktop, but on the screen.
    if (!fitted) {
      const QSize size = land_offer->fitted_size(widths.front());
      const int top = std::clamp(natural, 18, std::max(18, h - 20 - size.height()));
      purchase_panel->setGeometry(20, top, size.width(), size.height());
    }
  }
  // An offer that could only rise over the objectives card (a small desktop window) takes the card's
  // place instead, as on a phone: two cards one over the other read as neither.
  if (offer_open && objectives_shown && purchase_panel->geometry().intersects(objectives->geometry())) {
    _offer_over_objectives = true;
    objectives_panel->set_making_way(true);
    queue_layout();
  }
  if (hotbar_dock && dock_makes_way != _dock_made_way) {
    _dock_made_way = dock_makes_way;
    hotbar_dock->setVisible(!dock_makes_way);
  }
  if (help_card && !help_card->isHidden()) place_anchored(help_card);
  if (progression_hud) {
    // Dropped below the objectives column on a short screen (a phone held sideways) the notice would
    // leave the screen: it lies over the column instead, as wide as the column, for its few seconds,
    // leaving the hotbar beside the column free.
    int left = 0, width = 0;
    const int height = progression_hud->notice_height();
    if (notice_top + height > h - 8) {
      if (!compact && objectives_shown) {
        left = objectives->x();
        width = objectives->width();
        notice_top = objectives->y();
      } else {
        notice_top = top_end + 12;
      }
      notice_top = std::max(0, std::min(notice_top, h - 8 - height));
    }
    progression_hud->set_notice_box(left, width);
  }
  layout_goal_cards(notice_top, toast_top);
  if (_layout) _layout->update_mask();
}

int FarmHUD::touch_dock_width(double s) const {
  int buttons = 0;
  if (toolbar) {
    for (QWidget* child : toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isHidden()) ++buttons;
  }
  const double cell = HudHotbar::BUTTON_SIZE * s + SHORT_TOOLBAR_GAP;
  const int columns =
      std::min(std::max(buttons, 1), std::max(1, static_cast<int>((_layout->width() - 40.0) / cell)));
  return static_cast<int>(std::lround(columns * cell - SHORT_TOOLBAR_GAP));
}

bool FarmHUD::stacked_column_meets_dock(double s) const {
  // Stacked, the progression card, the actions and the objectives card end above the compact
  // hotbar (which itself takes more rows than the wide one)?
  const int w = _layout->width();
  const int h = _layout->height();
  auto px = [](double v) { return static_cast<int>(std::lround(v)); };
  int bottom = 18;
  if (progression_hud)
    bottom += std::max(px(112 * s), progression_hud->card->minimumSizeHint().height()) + 12;
  if (actions_panel) {
    const int content = actions_panel->hasHeightForWidth() ? actions_panel->heightForWidth(w - 40)
                                                           : actions_panel->minimumSizeHint().height();
    bottom += std::max(px(64 * s), content);
  }
  if (objectives_panel && !objectives_panel->isHidden()) {
    int height = objectives_panel->minimumSizeHint().height();
    if (objectives_panel->hasHeightForWidth())
      height = std::max(height, objectives_panel->heightForWidth(w - 40 - px(60 * s) - 12));
    bottom += 12 + height;
  }
  int buttons = 0;
  if (toolbar) {
    for (QWidget* child : toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isHidden()) ++buttons;
  }
  const double cell = HudHotbar::BUTTON_SIZE * s + 10.0;
  int columns = std::clamp(static_cast<int>((w - 30) / cell), 1, 5);
  if (hints().touch())
    columns = std::min(std::max(buttons, 1), std::max(1, static_cast<int>((w - 40.0) / cell)));
  const int rows = (std::max(buttons, 1) + columns - 1) / columns;
  const int dock_top = h - px((rows * 68.0 + 70.0) * s);
  return bottom + 12 > dock_top;
}

void FarmHUD::frame(double) {
  if (drag_lifted && QGuiApplication::mouseButtons() == Qt::NoButton) {
    drag_lifted = false;
    hotbar->refresh_seed_count(false);
    hotbar->lower_hotbar();
  }
  if (land_offer->needs_fitting()) queue_layout();
  inspection_balloon->update_position();
}

bool FarmHUD::open_dialog_shortcut(const QKeyEvent& event) {
  if (InputActions::matches(event, InputActions::OPEN_SHOP) && shop_panel) {
    shop_panel->open_shop();
    return true;
  }
  if (InputActions::matches(event, InputActions::OPEN_BUILD) && build_panel) {
    open_build();
    return true;
  }
  // The barn's key opens here once it exists.
  return false;
}

void FarmHUD::open_build() {
  if (!build_panel) return;
  clear_selection_requested.emit();
  build_requested.emit();
}

QWidget* FarmHUD::control_at(QPoint point) const {
  if (!_layout || !is_visible()) return nullptr;
  return _layout->control_at(_layout->mapFrom(_host.data(), point));
}

std::function<bool(QPoint)> FarmHUD::pointer_hit_test() const {
  QPointer<QWidget> layer = _layout;
  return [layer](QPoint global) {
    if (!layer || !layer->isVisible()) return false;
    return static_cast<HudLayer*>(layer.data())->control_at(layer->mapFromGlobal(global)) != nullptr;
  };
}

bool FarmHUD::eventFilter(QObject* watched, QEvent* event) {
  if (_tearing_down) return false;
  // A change of the least size of the top row or of the dock lays the HUD out again.
  if (event->type() == QEvent::LayoutRequest && watched &&
      (watched == actions_panel || watched == hotbar_dock))
    queue_layout();
  if (progression_hud && watched == progression_hud->notice &&
      (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    // The level-up notice comes before the achievement toast.
    if (achievement_toast) achievement_toast->blocked = event->type() == QEvent::Show;
    // Laid over the objectives card (a short screen), the notice is drawn above it while it shows:
    // the card goes under the notice's layer, and back above it once the notice is gone.
    if (objectives_panel) {
      if (event->type() == QEvent::Show &&
          progression_hud->notice->geometry().intersects(objectives_panel->geometry()))
        objectives_panel->stackUnder(progression_hud);
      else if (event->type() == QEvent::Hide)
        progression_hud->lower();
    }
  }
  if (objectives_panel && watched == objectives_panel &&
      (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    queue_layout();
  }
  if (watched == _host && event->type() == QEvent::Resize) {
    if (_layout) _layout->setGeometry(_host->rect());
    layout_hud();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brotelia
