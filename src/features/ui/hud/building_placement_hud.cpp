/*
 * Shows a label beside the object being placed, with its cost, the reason it cannot go there and a
 * rotate button, and sends receipt chips from the coin counter to an object just bought. The label
 * is polled: on each frame update_label() reads the controller, rebuilds the texts when the
 * subject changed, and place_label() moves the panel. Receipts are driven by the purchase signal
 * instead and live on their own layer, so hiding the label does not touch them. Until configure()
 * has supplied the session and the controller, the label stays hidden.
 */
#include "features/ui/hud/building_placement_hud.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/render/camera.h"
#include "engine/render/model_library.h"
#include "engine/translation.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/farm_build_panel.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

// The tops of the terrain lie a little under zero; the label's anchor floats above the footprint.
constexpr double GROUND_HEIGHT = -0.06;
// Added to GROUND_HEIGHT, this puts the label's anchor at a height of 0.54.
constexpr double LABEL_LIFT = 0.6;

// Out of the HUD at once (its state is right straight away), freed once the current event is over.
void discard(QWidget* widget) {
  // Dropping the parent matters: deletion comes later, and until then the widget would still be
  // listed among its parent's children and be counted by show_spend().
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

// The size goes through the font and just the colour through the style sheet, as style sheets here
// leave font sizes alone.
QLabel* text_label(QWidget* parent, int size, const QColor& color) {
  auto* label = new QLabel(parent);
  WidgetText::set_pixel_font(label, size);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(color)));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

// Builds the whole widget tree once; later calls change texts, visibility and positions, and only
// the cost row and the receipts get new widgets. The layer covers its parent and follows its size
// through the event filter. The frame callback is registered last, when the widgets it uses exist.
BuildingPlacementHUD::BuildingPlacementHUD(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : QWidget(parent), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("BuildingPlacementHUD"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The HUD root's mask takes only the label and the chips, never this whole layer.
  setProperty("hud_passthrough", true);
  if (parent) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }

  panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("PlacementLabel"));
  panel->setStyleSheet(
      QStringLiteral("QFrame#PlacementLabel { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 10, 10, 10)));
  panel->setMinimumWidth(LABEL_WIDTH);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // The panel's minimum size follows its content as texts and chips change; place_label() reads
  // that minimum when it sizes the panel.
  column->setSizeConstraint(QLayout::SetMinimumSize);
  title_label = text_label(panel, 16, FarmSkin::INK);
  title_label->setObjectName(QStringLiteral("PlacementTitle"));
  column->addWidget(title_label);
  costs = new QWidget(panel);
  costs->setObjectName(QStringLiteral("PlacementCosts"));
  costs->setAttribute(Qt::WA_TransparentForMouseEvents);
  _cost_row = new QHBoxLayout(costs);
  _cost_row->setContentsMargins(0, 0, 0, 0);
  _cost_row->setSpacing(9);
  column->addWidget(costs);
  reason_label = text_label(panel, 15, REASON_COLOR);
  reason_label->setObjectName(QStringLiteral("PlacementReason"));
  column->addWidget(reason_label);
  hint = text_label(panel, 12, FarmSkin::MUTED);
  hint->setObjectName(QStringLiteral("PlacementHint"));
  column->addWidget(hint);
  // Wrapped text has no width of its own to hold on to, so a minimum keeps these labels from
  // folding into narrow columns.
  for (QLabel* label : {title_label, reason_label, hint}) {
    label->setMinimumWidth(LABEL_WIDTH);
    label->setWordWrap(true);
  }
  rotate_button = new QPushButton(panel);
  rotate_button->setObjectName(QStringLiteral("RotateBuilding"));
  rotate_button->setMinimumSize(96, 48);
  // A click must not take the keyboard focus away from where it was.
  rotate_button->setFocusPolicy(Qt::NoFocus);
  connect(rotate_button, &QPushButton::clicked, this, [this] {
    // Asked again at the click, since the enabled state was set on an earlier frame and the
    // controller is null before configure().
    if (_controller && _controller->can_rotate_placement()) _controller->rotate_placement();
  });
  column->addWidget(rotate_button, 0, Qt::AlignLeft);
  // The wording binder keeps the button's text in step with the input mode and the language.
  FarmInputHints::for_node(this).bind(rotate_button, "text", QStringLiteral("Girar · R"));
  FarmSkin::clickable_tree(panel);
  panel->hide();

  // A sibling of the panel rather than its child, so receipts stay on screen when the label hides.
  receipts = new QWidget(this);
  receipts->setObjectName(QStringLiteral("BuildingSpendReceipts"));
  receipts->setAttribute(Qt::WA_TransparentForMouseEvents);
  receipts->setProperty("hud_passthrough", true);
  receipts->setGeometry(rect());

  _thumbnails = new PlaceableThumbnailCache(this);
  _driver.on_frame(this, [this](double) { update_label(); });
  show();
}

BuildingPlacementHUD::~BuildingPlacementHUD() = default;

// Keeps plain pointers and takes no ownership, so the session and the controller have to outlive
// their use here. The camera, wallet and dock may be null: the label then falls back to the middle
// of the view, receipts to a fixed starting point, and the dock sets no lower limit. The link list
// is emptied first, so it holds just the links of the latest session.
void BuildingPlacementHUD::configure(FarmSession& session, InteractionController& controller,
                                     IsometricCamera* camera, QWidget* wallet, QWidget* dock) {
  _session = &session;
  _controller = &controller;
  _camera = camera;
  _wallet = wallet;
  _dock = dock;
  controller.placement_controls = panel;
  _links.clear();
  _links.emplace_back(session.buildings.purchased.connect([this](const std::string& id) { show_spend(id); }));
}

// No layout manages the receipts layer, so it is resized by hand along with this one. The event is
// passed on, not consumed.
bool BuildingPlacementHUD::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    receipts->setGeometry(rect());
  }
  return QWidget::eventFilter(watched, event);
}

bool BuildingPlacementHUD::is_preview_active() const {
  return _controller && _controller->placement_definition() != nullptr;
}

bool BuildingPlacementHUD::dialog_open() const {
  return !FarmModal::stack().empty();
}

// Turns a placement result into the text under the costs. An empty string means there is nothing
// to complain about, and update_label() hides the reason on it. Cases that break out of the
// switch, such as a material shortage with no material found short, end at the general text on the
// last line.
QString BuildingPlacementHUD::result_text(BuildSystem::PlacementResult result,
                                          const Ref<PlaceableDefinition>& definition) const {
  using R = BuildSystem::PlacementResult;
  switch (result) {
    case R::SUCCESS:
      return {};
    case R::OUTSIDE:
      return WidgetText::from(brotelia::tr("Fora da ilha"));
    case R::TILLED:
      return WidgetText::from(brotelia::tr("Solo arado"));
    case R::WATER:
      return WidgetText::from(brotelia::tr("Água"));
    case R::OCCUPIED:
      return WidgetText::from(brotelia::tr("Ocupado"));
    case R::PAUSED:
      return WidgetText::from(brotelia::tr("Jogo pausado"));
    case R::LOCKED:
      return WidgetText::from(brotelia::trf("Nível %d", definition ? definition->unlock_level : 1));
    case R::NO_COINS: {
      const std::int64_t balance = _session ? _session->economy.get_balance() : 0;
      // The floor of 1 keeps the text from reading zero or less if the balance already covers the
      // cost. A cost of 50 with 49 held gives 1 and the singular wording; with 20 held it gives 30
      // and the plural.
      const std::int64_t missing =
          std::max<std::int64_t>(1, (definition ? definition->cost_coins : 0) - balance);
      return WidgetText::from(missing == 1 ? brotelia::trf("Falta %d moeda", missing)
                                           : brotelia::trf("Faltam %d moedas", missing));
    }
    case R::NO_MATERIALS: {
      if (!_session || !definition) break;
      // The first material that falls short is the one named; later shortages show up once that
      // one is met.
      for (const auto& [item_id, needed] : definition->cost_materials) {
        const std::int64_t held = _session->inventory.get_quantity(item_id);
        if (held >= needed) continue;
        const std::int64_t missing = needed - held;
        return FarmBuildPanel::missing_material_text(*_session->registry, item_id, missing);
      }
      break;
    }
    case R::LIMIT:
      return WidgetText::from(brotelia::tr("Limite de objetos atingido"));
    case R::UNAVAILABLE:
      break;
  }
  return WidgetText::from(brotelia::tr("Construção indisponível"));
}

// Asks the question that fits what the player is doing. An object being moved needs just a place,
// one taken from storage is checked with space_result(), as it is restored for free, and a new one
// goes through validate_place(). The moving case is tested first, so it wins over the other two.
// Empty means no objection, or nothing to place.
QString BuildingPlacementHUD::reason() const {
  if (!_controller || !_session) return {};
  const Ref<PlaceableDefinition> definition = _controller->placement_definition();
  if (!definition) return {};
  const BuildSystem& build = _session->buildings;
  const Cell anchor = _controller->build_anchor();
  const int turns = _controller->placement_rotation();
  if (!_controller->moving_object().empty()) {
    if (!build.is_active()) return WidgetText::from(brotelia::tr("Jogo pausado"));
    const IslandObjects* objects = _session->grid.objects();
    // can_place() answers yes or no, so a refused move has one text whatever the cause; a grid
    // without objects counts as refused too.
    if (objects && objects->can_place(_controller->moving_object(), anchor, _session->grid, turns)) return {};
    return WidgetText::from(brotelia::tr(InteractionController::NOTICE_MOVE_REFUSED));
  }
  if (!_controller->stored_instance().empty()) {
    if (!build.is_active()) return WidgetText::from(brotelia::tr("Jogo pausado"));
    return result_text(build.space_result(definition, anchor, turns), definition);
  }
  return result_text(build.validate_place(definition, anchor, turns), definition);
}

// Finds the picture of a chip, where an empty id stands for coins. An item's own icon comes first,
// then a thumbnail of its icon scene. A null pixmap is a valid answer: chip() then writes the
// item's name instead.
QPixmap BuildingPlacementHUD::picture(const std::string& item_id) {
  if (item_id.empty()) return QPixmap(FarmSkin::asset(QString::fromLatin1(FarmSkin::COIN)));
  if (!_session) return {};
  const Ref<ItemDefinition> item = _session->registry->get_item(item_id);
  if (!item) return {};
  QPixmap icon = ItemPictures::get(*item, 24);
  // An item with neither icon nor scene also returns here, with the null pixmap.
  if (!icon.isNull() || item->icon_scene.empty()) return icon;
  const GltfImporter::Result& loaded = models().load(item->icon_scene);
  if (!loaded.ok()) return {};
  std::shared_ptr<const QImage> image = _thumbnails->get_texture(loaded.scene, item->icon_materials);
  return image ? QPixmap::fromImage(*image) : QPixmap();
}

// Builds one picture-and-amount pair, used both in the cost row and in receipts. The two differ in
// object name and in the minus sign before a receipt's amount. The raw amount and item id are also
// kept as properties, so they can be read without parsing the text.
QWidget* BuildingPlacementHUD::chip(QWidget* parent, const std::string& item_id, std::int64_t amount,
                                    bool receipt) {
  auto* row = new QWidget(parent);
  row->setObjectName(receipt ? QStringLiteral("ReceiptChip") : QStringLiteral("CostChip"));
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->setProperty("hud_passthrough", true);
  row->setProperty("amount", QVariant::fromValue<qlonglong>(amount));
  row->setProperty("item", WidgetText::from(item_id));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  const QPixmap pixmap = picture(item_id);
  if (!pixmap.isNull()) {
    auto* image = new QLabel(row);
    image->setObjectName(QStringLiteral("ChipPicture"));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setFixedSize(24, 24);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(pixmap.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    line->addWidget(image);
  } else {
    const Ref<ItemDefinition> item = _session ? _session->registry->get_item(item_id) : nullptr;
    QLabel* name = text_label(row, 13, FarmSkin::INK);
    name->setObjectName(QStringLiteral("ChipName"));
    // An id the registry does not know is shown as it is, so the amount never stands without a
    // subject.
    name->setText(WidgetText::from(item ? brotelia::tr(item->display_name) : item_id));
    line->addWidget(name);
  }
  QLabel* value = text_label(row, 16, FarmSkin::INK);
  value->setObjectName(QStringLiteral("ChipAmount"));
  // The receipt's minus is the typographic one.
  value->setText(receipt ? QStringLiteral("\u2212%1").arg(amount) : QString::number(amount));
  line->addWidget(value);
  // Receipt chips sit in a widget without a layout, so nothing else would give them their size.
  row->adjustSize();
  return row;
}

// Refills the title, the cost row and the hint. It creates new widgets, so update_label() calls it
// on a change and not on each frame.
void BuildingPlacementHUD::rebuild_texts(const Ref<PlaceableDefinition>& definition, bool restoring) {
  // Deleting a layout item leaves its widget alive, so the widget is discarded separately; it is
  // hidden at once, and the old chips do not show beside the new ones.
  while (QLayoutItem* item = _cost_row->takeAt(0)) {
    if (QWidget* widget = item->widget()) discard(widget);
    delete item;
  }
  title_label->setText(definition ? WidgetText::from(brotelia::tr(definition->display_name)) : QString());
  QLabel* cost = text_label(costs, 14, FarmSkin::INK);
  cost->setText(WidgetText::from(brotelia::tr("Custo")) + QLatin1Char(':'));
  _cost_row->addWidget(cost);
  if (restoring) {
    QLabel* free = text_label(costs, 14, FarmSkin::INK);
    free->setObjectName(QStringLiteral("PlacementFree"));
    free->setText(WidgetText::from(brotelia::tr("Grátis")));
    _cost_row->addWidget(free);
  } else if (definition) {
    _cost_row->addWidget(chip(costs, {}, definition->cost_coins, false));
    for (const auto& [item_id, count] : definition->cost_materials)
      _cost_row->addWidget(chip(costs, item_id, count, false));
  }
  _cost_row->addStretch(1);
  // The hint offers another placement just for a new object of one cell; restored and larger
  // objects get the plain way out.
  const bool again = definition && !restoring && definition->footprint.x == 1 && definition->footprint.y == 1;
  FarmInputHints::for_node(this).bind(hint, "text",
                                      again
                                          ? QStringLiteral("Clique para colocar outro · Esc ou Cancelar sai")
                                          : QStringLiteral("Esc ou Cancelar sai"));
  panel->adjustSize();
}

// Runs on each frame and brings the label in line with the controller. The order counts: texts and
// visibility are settled first, because place_label() needs the final size.
void BuildingPlacementHUD::update_label() {
  if (!_controller || !_session) {
    panel->hide();
    return;
  }
  const bool over = panel->isVisible() && _gestures &&
                    panel->rect().contains(panel->mapFrom(window(), _gestures->position.toPoint()));
  const Ref<PlaceableDefinition> definition = _controller->placement_definition();
  const bool wanted =
      (definition != nullptr || _controller->build_preview_visible() || over) && !dialog_open();
  // Hiding keeps the remembered state, so when the same object comes back after a dialog its texts
  // are reused.
  if (!wanted || !definition) {
    panel->hide();
    return;
  }
  const bool restoring = !_controller->stored_instance().empty();
  const bool moving = !_controller->moving_object().empty();
  const QString locale = Translation::locale();
  // Everything the built texts depend on is compared here; a new dependency needs its own
  // remembered value, or the label goes stale. Moving from cell to cell or rotating changes none
  // of these, so it causes no rebuild. The definition is compared by address and not read through
  // the remembered pointer.
  if (!_built_once || definition.get() != _last_definition || restoring != _last_restoring ||
      moving != _last_moving || locale != _last_locale) {
    _built_once = true;
    _last_definition = definition.get();
    _last_restoring = restoring;
    _last_moving = moving;
    _last_locale = locale;
    rebuild_texts(definition, restoring);
    costs->setVisible(!moving);
    // Has to follow rebuild_texts(), which binds the hint without knowing about a move and could
    // offer to place another.
    if (moving) FarmInputHints::for_node(this).bind(hint, "text", QStringLiteral("Esc ou Cancelar sai"));
  }
  rotate_button->setVisible(definition->can_rotate());
  rotate_button->setEnabled(_controller->can_rotate_placement());
  // Read on each frame, because the cell, the balance and the stock can change while the object
  // stays the same. The text is set just when it differs, which spares the layout needless work.
  const QString why = reason();
  if (reason_label->text() != why) reason_label->setText(why);
  reason_label->setVisible(!why.isEmpty());
  if (panel->isHidden()) {
    panel->show();
    // The receipts layer was created after the panel and would otherwise lie above it.
    panel->raise();
  }
  place_label();
}

// Sizes the panel to its content, finds the footprint's centre on screen, shifts the panel beside
// it and keeps it within the view, clear of the dock. Without a camera or a cell it starts from
// the middle of the view.
void BuildingPlacementHUD::place_label() {
  panel->adjustSize();
  panel->resize(panel->minimumSizeHint().expandedTo(panel->minimumSize()));
  const int w = panel->width();
  const int h = panel->height();
  const int view_w = width();
  const int view_h = height();
  QPointF point(view_w / 2.0, view_h / 2.0);
  const Ref<PlaceableDefinition> definition = _controller->placement_definition();
  const Cell anchor = _controller->build_anchor();
  // A negative anchor.x means there is no cell to point at.
  if (_camera && _camera->camera() && definition && anchor.x >= 0) {
    const FarmGrid& grid = _session->grid;
    const PlaceableDefinition::Footprint size =
        definition->rotated_footprint(_controller->placement_rotation());
    // Half the turned footprint is added to reach its centre: with origin 0 and cell size 1, an
    // object 2 cells wide at cell 3 is centred on 4.
    const double x = grid.origin().x + (anchor.x + size.x * 0.5) * grid.cell_size();
    const double z = grid.origin().z + (anchor.z + size.y * 0.5) * grid.cell_size();
    point = _camera->camera()->unproject_position(
        QVector3D(float(x), float(GROUND_HEIGHT + LABEL_LIFT), float(z)));
    if (QWidget* view = parentWidget() ? parentWidget()->parentWidget() : nullptr) {
      point = mapFrom(view, point.toPoint());
    }
  }
  // Taking off w + 56 mirrors the 28 units of offset. In a view 1000 wide, a point at 800 with a
  // 240 wide label gives 828, whose right edge of 1068 passes 990, so the label moves to 532 and
  // ends at 772, 28 left of the point.
  point += QPointF(28, 12);
  // Near the right edge the label flips to the other side of the ghost.
  if (point.x() + w > view_w - 10) point.rx() -= w + 56;
  int lower = view_h - 148;
  if (_dock && _dock->isVisible()) {
    // The dock's position is in its parent's coordinates, and mapFrom() needs that parent to be an
    // ancestor of this widget.
    const int dock_top = mapFrom(_dock->parentWidget(), _dock->geometry().topLeft()).y();
    lower = std::min(lower, dock_top - 10);
  }
  // std::clamp requires the upper bound not to lie below the lower one, hence the inner max: a 240
  // wide label in a 200 wide view would give -50, and the label stays at 10.
  const double left = std::clamp(point.x(), 10.0, double(std::max(10, view_w - w - 10)));
  const double top = std::clamp(point.y(), 90.0, double(std::max(90, lower - h)));
  panel->move(int(left), int(top));
}

// Shows what a purchase cost, one chip for each material and a last one for the coins. The amounts
// come from the definition of the placed object, so the object must already be on the grid. A free
// object gives no receipt.
void BuildingPlacementHUD::show_spend(const std::string& instance_id) {
  if (!_session) return;
  const IslandObjects* objects = _session->grid.objects();
  if (!objects) return;
  const Ref<PlaceableDefinition> definition = objects->definition(instance_id);
  if (!definition) return;
  std::vector<std::pair<std::string, std::int64_t>> amounts(definition->cost_materials.begin(),
                                                            definition->cost_materials.end());
  if (definition->cost_coins > 0) amounts.emplace_back(std::string(), definition->cost_coins);
  if (amounts.empty()) return;

  // Collected before anything is discarded, since discard() takes widgets out of the very list
  // being walked.
  std::vector<QWidget*> live;
  for (QObject* child : receipts->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget->objectName() == QLatin1String("SpendReceipt")) live.push_back(widget);
  }
  // Leaves room for the new receipt, oldest going first: if the limit were 3 and 3 were showing,
  // index 0 would go and 2 would stay.
  for (std::size_t i = 0; i + MAX_RECEIPTS <= live.size(); ++i) discard(live[i]);

  auto* receipt = new QWidget(receipts);
  receipt->setObjectName(QStringLiteral("SpendReceipt"));
  receipt->setAttribute(Qt::WA_TransparentForMouseEvents);
  receipt->setProperty("hud_passthrough", true);
  receipt->setGeometry(receipts->rect());

  QPointF target(width() / 2.0, height() / 2.0);
  const std::optional<Cell> anchor = objects->anchor_of(instance_id);
  if (_camera && _camera->camera() && anchor) {
    const CellRect area = objects->instance_area(instance_id, *anchor);
    const FarmGrid& grid = _session->grid;
    // The half cells add up to the middle of the area: position 3 and width 2 give 3 + 0.5 + 0.5 =
    // 4 cells from the origin.
    const double x = grid.origin().x + (area.position.x + 0.5 + (area.width - 1) * 0.5) * grid.cell_size();
    const double z = grid.origin().z + (area.position.z + 0.5 + (area.depth - 1) * 0.5) * grid.cell_size();
    target = _camera->camera()->unproject_position(QVector3D(float(x), float(GROUND_HEIGHT), float(z)));
    if (QWidget* view = parentWidget() ? parentWidget()->parentWidget() : nullptr) {
      target = mapFrom(view, target.toPoint());
    }
  }
  // Used when there is no wallet or it sits in another window, where mapping through this one
  // would be meaningless.
  QPointF start(width() - 200.0, 20.0);
  // The coin counter sits in another branch of the window (the top bar): map through the window.
  if (_wallet && _wallet->window() == window()) start = mapFrom(window(), _wallet->mapTo(window(), QPoint()));
  start += QPointF(-28, 48);

  const bool still = FarmPreferences::reduced_motion();
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    QWidget* c = chip(receipt, amounts[i].first, amounts[i].second, true);
    const QPointF from = start + QPointF(double(i) * 64, 0);
    c->move(from.toPoint());
    c->show();
    // With reduced motion the chips stay where they start and vanish with the receipt, so the
    // amounts can still be read.
    if (still) continue;
    // Chips start 64 apart and close up to 26 at the target: the second one begins 64 right of the
    // start and ends 8 right of the target.
    const QPointF to = target + QPointF(double(i) * 26 - 18, -28);
    auto* fade = new QGraphicsOpacityEffect(c);
    fade->setOpacity(1.0);
    // The chip takes ownership of the effect, so the two are freed together.
    c->setGraphicsEffect(fade);
    QPointer<QWidget> guard = c;
    auto flight = _tweens.create(Tween::Clock::Real);
    flight->bind(c);
    // The step runs k from 0 to 1 and places the chip between its two ends; at 0.5 it is halfway.
    flight->step<float>(
        [guard, from, to](const float& k) {
          if (guard) guard->move((from + (to - from) * double(k)).toPoint());
        },
        0.0f, 1.0f, float(FLIGHT_SECONDS), Transition::Quad, Ease::In);
    flight->step<float>([fade](const float& a) { fade->setOpacity(a); }, 1.0f, 0.0f, float(FADE_SECONDS));
  }
  receipt->show();
  receipt->raise();
  QPointer<QWidget> holder = receipt;
  // The receipt may be discarded earlier to make room for a newer one, so the timer holds a
  // guarded pointer and checks it.
  _driver.start_timer(receipt, RECEIPT_SECONDS, [holder] {
    if (holder) discard(holder);
  });
}

// Prefers the library set from elsewhere. Otherwise an own one is made on first need, that is,
// when an item has no icon but names a scene, and is kept for later calls.
ModelLibrary& BuildingPlacementHUD::models() {
  if (_models) return *_models;
  if (!_own_models) _own_models = std::make_unique<ModelLibrary>();
  return *_own_models;
}

}  // namespace brotelia
