/*
 * Shows inventory stacks as a grid of tiles, either as a barn view with two tabs or, when only
 * sellable goods are wanted, as one list whose tiles carry send buttons. Nothing is drawn until
 * configure has supplied the inventory, shop and registry; after that an inventory change, a tab
 * switch or a language change runs refresh, which asks shown_stacks for the ids and fills one tile
 * for each. Tiles are reused by position, so a tile's stack can change under it and lookups go
 * through the current tile list. The panel moves no goods itself: sending, touching and dragging
 * leave it as signals or as drag data.
 */
#include "features/ui/panels/farm_inventory_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QDrag>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_quality.h"
#include "features/inventory/stack_order.h"
#include "features/shop/shop_system.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/panels/seed_drag.h"
#include "features/ui/quality_style.h"
#include "features/ui/stock_button.h"
#include "features/ui/widget_text.h"

namespace brotelia {

FarmInventoryPanel::FarmInventoryPanel(FrameDriver& driver, bool sellable_only, QWidget* parent)
    : QWidget(parent), _driver(driver), _sellable_only(sellable_only) {
  setObjectName(QStringLiteral("InventoryPanel"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(8);

  _tab_row = new QWidget(this);
  _tab_row->setObjectName(QStringLiteral("InventoryTabs"));
  auto* tabs = new QHBoxLayout(_tab_row);
  tabs->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(_tab_row);
  group->setExclusive(true);
  // A title's position here is the tab index used by select_tab and shown_stacks: 0 lists
  // products, 1 lists stock. changeEvent keeps the same titles in the same order, so the two lists
  // have to change together.
  std::vector<const char*> titles = {"Produtos"};
  if (!_sellable_only) titles.push_back("Sementes, adubo e materiais");
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto* tab = new QPushButton(WidgetText::from(brotelia::tr(titles[i])), _tab_row);
    tab->setObjectName(i == 0 ? QStringLiteral("ProductsTab") : QStringLiteral("StockTab"));
    tab->setCheckable(true);
    tab->setChecked(i == 0);
    tab->setMinimumHeight(44);
    tab->setCursor(Qt::PointingHandCursor);
    group->addButton(tab, static_cast<int>(i));
    tabs->addWidget(tab);
    _tabs.push_back(tab);
    connect(tab, &QPushButton::clicked, this, [this, i] { select_tab(static_cast<int>(i)); });
  }
  box->addWidget(_tab_row);
  _tab_row->setVisible(!_sellable_only);

  _seed_hint = new QLabel(this);
  _seed_hint->setObjectName(QStringLiteral("SeedHint"));
  _seed_hint->setWordWrap(true);
  WidgetText::set_pixel_font(_seed_hint, 13);
  _seed_hint->hide();
  box->addWidget(_seed_hint);

  _rows = new QWidget(this);
  _rows->setObjectName(QStringLiteral("InventoryRows"));
  _grid = new QGridLayout(_rows);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setHorizontalSpacing(5);
  _grid->setVerticalSpacing(5);
  box->addWidget(_rows);
}

FarmInventoryPanel::~FarmInventoryPanel() = default;

// Keeps plain pointers to the three arguments, which must therefore outlive the panel's use of
// them. The item lists are taken from the offers once, here; later refreshes reread quantities and
// prices but not the offers, so a changed set of offers needs another configure.
void FarmInventoryPanel::configure(InventorySystem& inventory, ShopSystem& shop,
                                   const ContentRegistry& registry) {
  _inventory = &inventory;
  _shop = &shop;
  _registry = &registry;
  _products.clear();
  _stock_items.clear();
  for (const Ref<ShopOffer>& offer : registry.get_offers()) {
    if (!offer || !offer->item) continue;
    // The two tests are independent: an item with both a sell price and a buy price goes into both
    // lists and appears on both tabs, while one with neither appears on none.
    if (offer->sell_price > 0) _products.push_back(offer->item);
    if (offer->buy_price > 0) _stock_items.push_back(offer->item);
  }
  // Built from the finished product list, so it has to follow the loop. shown_stacks uses it to
  // sort the quality stacks.
  _product_order = StackOrder(_products);
  FarmInputHints& hints = FarmInputHints::for_node(this);
  hints.bind(_seed_hint, "text",
             QString::fromUtf8("Arraste sementes ou adubo para os espaços 7–0 da barra."));
  // Dropping the earlier connections first keeps a second configure from leaving two refreshes
  // hooked to one inventory change.
  _links.clear();
  _links.push_back(hints.changed.connect([this] { queue_dialog_layout(); }));
  _links.push_back(inventory.changed.connect([this] { refresh(); }));
  refresh();
}

// Out-of-range numbers are clamped to an existing tab, and the sellable-only panel stays on tab 0.
// setChecked does not emit clicked, so updating the buttons here cannot call back into this
// method.
void FarmInventoryPanel::select_tab(int tab) {
  if (_sellable_only) tab = 0;
  tab = std::clamp(tab, 0, static_cast<int>(_tabs.size()) - 1);
  _tab = tab;
  for (std::size_t i = 0; i < _tabs.size(); ++i) _tabs[i]->setChecked(static_cast<int>(i) == tab);
  refresh();
}

// Gives the ids in tile order. Base items are listed even when none are held, so their tiles stay
// in place as quantities reach zero; quality stacks appear only while some are held and the shop
// pays for them.
std::vector<std::string> FarmInventoryPanel::shown_stacks() const {
  std::vector<std::string> stacks;
  if (!_inventory || !_shop) return stacks;
  if (_tab == 0) {
    for (const Ref<ItemDefinition>& item : _products) stacks.push_back(item->id);
    // The quality stacks follow the products' order rather than the barn's: the barn lists its stacks
    // as they were made, which a save does not keep, so its tiles would move after a continue.
    std::vector<std::string> better;
    for (const auto& [key, quantity] : _inventory->get_stacks()) {
      // Normal quality is skipped because the loop over the products has already listed those ids;
      // taking it here too would show the item twice.
      if (quantity <= 0 || ItemQuality::from_key(key) <= ItemQuality::NORMAL) continue;
      if (_shop->sell_price(key) > 0) better.push_back(key);
    }
    _product_order.sort(better);
    stacks.insert(stacks.end(), better.begin(), better.end());
  } else {
    for (const Ref<ItemDefinition>& item : _stock_items) stacks.push_back(item->id);
  }
  return stacks;
}

// Builds the empty widget tree for one tile; fill_tile gives it its content. In the barn the face
// is the frame itself. In the sellable view the face sits inside a row, so that the second button
// fill_tile adds can stand beside it.
FarmInventoryPanel::Tile FarmInventoryPanel::make_tile() {
  Tile tile;
  auto* frame = new QFrame(_rows);
  tile.frame = frame;
  if (_sellable_only) {
    frame->setMinimumSize(52, 60);
    auto* row_box = new QHBoxLayout(frame);
    row_box->setContentsMargins(0, 0, 0, 0);
    row_box->setSpacing(4);
    auto* row = new QWidget(frame);
    row->setObjectName(QStringLiteral("TransferRow"));
    auto* transfer_box = new QHBoxLayout(row);
    transfer_box->setContentsMargins(0, 0, 0, 0);
    transfer_box->setSpacing(4);
    row_box->addWidget(row);
    tile.face = new QWidget(row);
    tile.face->setObjectName(QStringLiteral("StackFace"));
    tile.face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    transfer_box->addWidget(tile.face, 1);
  } else {
    frame->setMinimumSize(96, 78);
    tile.face = frame;
  }
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The face stacks the send button (market style) under a mouse-transparent column of labels.
  auto* stack = new QGridLayout(tile.face);
  stack->setContentsMargins(0, 0, 0, 0);
  auto* labels = new QWidget(tile.face);
  labels->setObjectName(QStringLiteral("TileLabels"));
  labels->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(labels);
  column->setContentsMargins(6, 4, 6, 6);
  column->setSpacing(2);
  tile.icon = new QLabel(labels);
  tile.icon->setObjectName(QStringLiteral("Icon"));
  tile.icon->setAlignment(Qt::AlignCenter);
  tile.icon->setMinimumSize(24, 24);
  tile.icon->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  tile.name = new QLabel(labels);
  tile.name->setObjectName(QStringLiteral("MaterialName"));
  tile.name->setAlignment(Qt::AlignCenter);
  WidgetText::set_pixel_font(tile.name, 13);
  tile.quantity = new QLabel(labels);
  tile.quantity->setObjectName(QStringLiteral("Quantity"));
  tile.quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Each label too: a finger's hit test looks through a transparent parent at its children, and a tap
  // on the picture must reach the send button or the tile beneath it.
  for (QLabel* label : {tile.icon, tile.name, tile.quantity})
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(tile.icon, 1);
  column->addWidget(tile.name);
  column->addWidget(tile.quantity);
  stack->addWidget(labels, 0, 0);
  // The labels let the mouse through, so in the barn presses land on the frame, where eventFilter
  // can recognise the start of a drag.
  frame->installEventFilter(this);
  frame->show();
  return tile;
}

// Matches the number of tiles to the number of stacks, then refills all of them. Because tile i
// simply takes stack i, fill_tile must set or reset everything that depends on the stack, or
// traces of the previous one would remain.
void FarmInventoryPanel::refresh() {
  if (!_inventory || !_shop || !_registry) return;
  _seed_hint->setVisible(!_sellable_only && _tab == 1);
  std::vector<std::string> stacks = shown_stacks();
  // Surplus tiles go at once, nameless, so a lookup by name never finds one that is on its way out.
  while (_tiles.size() > stacks.size()) {
    Tile tile = _tiles.back();
    _tiles.pop_back();
    if (tile.frame) {
      tile.frame->setObjectName(QString());
      for (QObject* part : tile.frame->findChildren<QObject*>()) part->setObjectName(QString());
      tile.frame->hide();
      // Deferred deletion keeps the frame alive until control returns to the event loop, so a
      // refresh reached from an event of this very tile does not destroy it in the middle of that
      // event.
      tile.frame->deleteLater();
    }
  }
  while (_tiles.size() < stacks.size()) _tiles.push_back(make_tile());
  transfer_buttons.clear();
  quality_transfer_buttons.clear();
  // Send buttons survive with their tiles, so their old connections must go before refilling.
  // Otherwise a reused button would also request its previous stack.
  _send_links.clear();
  for (std::size_t i = 0; i < stacks.size(); ++i) fill_tile(_tiles[i], i, stacks[i]);
  // Keep the grid in tile order at the current column count.
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    _grid->removeWidget(_tiles[i].frame);
    // Row and column follow from the index: with 5 columns, tile 7 goes to row 1, column 2.
    _grid->addWidget(_tiles[i].frame, static_cast<int>(i) / _columns, static_cast<int>(i) % _columns);
  }
  queue_dialog_layout();
}

void FarmInventoryPanel::fill_tile(Tile& tile, std::size_t index, const std::string& stack) {
  Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(stack));
  // A negative quality counts as 0, since the value later serves as an index into the quality
  // names.
  const std::int64_t quality = std::max<std::int64_t>(0, ItemQuality::from_key(stack));
  const std::int64_t held = _inventory->get_quantity(stack);
  tile.stack = stack;
  tile.item = item;
  tile.frame->setObjectName(QStringLiteral("Item_") + WidgetText::from(stack));
  // By an attribute selector: the "@" of a quality stack's key is no valid "#name" selector, and a
  // style sheet that does not parse leaves the tile without its quality frame.
  tile.frame->setStyleSheet(
      QStringLiteral("QFrame[objectName=\"%1\"] { %2 }")
          .arg(tile.frame->objectName(), QualityStyle::panel(static_cast<int>(quality))));

  const bool material = item && item->category == "material";
  tile.name->setVisible(material);
  tile.name->setText(material ? WidgetText::from(brotelia::tr(item->display_name)) : QString());

  // Touch: only a held, unlocked hotbar item in the barn chooses a slot.
  const bool touchable = !_sellable_only && item && _registry->is_hotbar_item(item->id) &&
                         _shop->is_item_unlocked(item->id) && held > 0;
  if (touchable) {
    // The guarded pointer becomes null if the frame is destroyed first; touch_tile then finds no
    // tile and returns false.
    QPointer<QWidget> frame = tile.frame;
    PointerGestures::set_touch_action(tile.frame, [this, frame] { touch_tile(frame); });
  } else {
    PointerGestures::clear_touch_action(tile.frame);
  }
  // touch_tile reads this flag again before it emits, so it has to be renewed on each fill along
  // with the action.
  tile.frame->setProperty("seed_touch", touchable);

  QString tip;
  if (item) {
    std::string title = QualityStyle::title(*item, static_cast<int>(quality)).toStdString();
    // The first matching case decides the tip: a sale price comes before the growth time, so a
    // seed that can also be sold shows its price. With 12 held at a price of 5, the tip names 5
    // each and 60 in total.
    Ref<ShopOffer> offer = _shop->get_offer(stack);
    if (offer && offer->sell_price > 0) {
      std::int64_t price = _shop->sell_price(stack);
      tip = WidgetText::from(
          trf("%s ×%d\nVende por %d cada · %d no total", title, held, price, sat_mul(held, price)));
    } else if (Ref<PlantDefinition> crop = _registry->get_crop_for_seed(item->id)) {
      std::string line =
          trf("Colheita em %s",
              GameClock::format_duration(static_cast<std::int64_t>(crop->growth_duration_seconds)));
      if (crop->regrowth_stage) line += brotelia::tr(" · rebrota");
      tip = WidgetText::from(title + "\n" + line);
    } else if (item->id == "fertilizer") {
      tip = WidgetText::from(
          title + "\n" +
          brotelia::tr("+10% velocidade · 20% prata · 7% ouro. Aplicar pela barra antes de amadurecer."));
    } else {
      tip = WidgetText::from(title);
    }
  }
  tile.frame->setToolTip(tip);

  if (quality > ItemQuality::NORMAL) {
    tile.quantity->setText(
        WidgetText::from(brotelia::tr(ItemQuality::NAMES[static_cast<std::size_t>(quality)])) +
        QString::fromUtf8(" · ") + QString::number(held));
    WidgetText::set_pixel_font(tile.quantity, 12);
  } else {
    tile.quantity->setText(QString::number(held));
    WidgetText::set_pixel_font(tile.quantity, 16);
  }
  tile.icon->setPixmap(item ? ItemPictures::get(*item, 48, held > 0 ? 1.0 : 0.35) : QPixmap());

  if (!_sellable_only) return;
  // The button is made on the first fill and kept afterwards; only its names and connections
  // change. The cast of the layout below relies on make_tile having given the face a QGridLayout.
  if (!tile.send) {
    tile.send = new StockButton(_driver, QString(), tile.face);
    tile.send->setFlat(true);
    tile.send->setCursor(Qt::PointingHandCursor);
    tile.send->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tile.send->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    auto* stack_layout = static_cast<QGridLayout*>(tile.face->layout());
    stack_layout->addWidget(tile.send, 0, 0);
    // Button and labels share one grid cell. Lowering the button lets the labels paint over it,
    // while clicks pass through them to the button.
    tile.send->lower();
    QWidget* row = tile.face->parentWidget();
    tile.send->setObjectName(QStringLiteral("Send"));
    tile.send->add_all_button(row);
  }
  // The first tile's button has a fixed name whatever it holds; the others are named after their
  // stack. The companion button adds "All", as in "SendProduceAll".
  QString name =
      index == 0 ? QStringLiteral("SendProduce") : QStringLiteral("Send_") + WidgetText::from(stack);
  tile.send->setObjectName(name);
  if (tile.send->all_button()) tile.send->all_button()->setObjectName(name + QStringLiteral("All"));
  if (quality > ItemQuality::NORMAL) {
    // Copied because the parameter refers to a list local to refresh, which is gone by the time
    // the button is pressed. Quality stacks are requested by key, normal ones by item definition,
    // since the definition alone does not tell the quality.
    std::string key = stack;
    _send_links.push_back(
        tile.send->transfer.connect([this, key](bool all) { stack_send_requested.emit(all, key); }));
    quality_transfer_buttons.emplace_back(stack, tile.send);
  } else {
    Ref<ItemDefinition> sent = item;
    _send_links.push_back(
        tile.send->transfer.connect([this, sent](bool all) { send_requested.emit(all, sent); }));
    transfer_buttons.emplace_back(item, tile.send);
  }
}

// Chooses 1 to 5 columns and moves the tiles only when that number changes.
void FarmInventoryPanel::adapt_layout(double width, bool compact) {
  int columns = 5;
  if (compact) {
    // Each divisor is a tile's minimum width plus the gap of 5: 52 + 5 or 96 + 5. The last column
    // needs no gap, hence width + 5. At width 300 the barn gets 305 / 101, so 3 columns; a very
    // narrow width still gives 1.
    columns = std::clamp(static_cast<int>((width + 5) / (_sellable_only ? 57 : 101)), 1, 5);
  }
  if (_sellable_only && FarmInputHints::for_node(this).touch() && !_tiles.empty()) {
    int widest = 1;
    for (const Tile& tile : _tiles) {
      if (tile.frame) widest = std::max(widest, tile.frame->minimumSizeHint().width());
    }
    // With touch, the widest tile's real minimum replaces the fixed width, compact or not: a
    // widest tile of 110 at width 300 gives 305 / 115, so 2 columns.
    columns = std::clamp(static_cast<int>((width + 5) / (widest + 5)), 1, 5);
  }
  if (columns == _columns) return;
  _columns = columns;
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    _grid->removeWidget(_tiles[i].frame);
    _grid->addWidget(_tiles[i].frame, static_cast<int>(i) / _columns, static_cast<int>(i) % _columns);
  }
}

QWidget* FarmInventoryPanel::tile(const std::string& stack) const {
  for (const Tile& t : _tiles) {
    if (t.stack == stack) return t.frame;
  }
  return nullptr;
}

// Matches frames only, not widgets inside them. The pointer leads into the tile vector and must
// not be kept across a refresh, which can grow or shrink it.
FarmInventoryPanel::Tile* FarmInventoryPanel::tile_of(QObject* widget) {
  for (Tile& t : _tiles) {
    if (t.frame == widget) return &t;
  }
  return nullptr;
}

bool FarmInventoryPanel::touch_tile(QWidget* widget) {
  Tile* t = tile_of(widget);
  if (!t || !t->frame->property("seed_touch").toBool()) return false;
  seed_touch_requested.emit(t->item, t->frame);
  return true;
}

// An empty map means the stack cannot be dragged. The payload carries the base id, so quality is
// dropped, and the held quantity plays no part.
QVariantMap FarmInventoryPanel::drag_payload(const std::string& stack) const {
  if (_sellable_only || !_registry || !_shop) return {};
  Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(stack));
  if (!item || !_registry->is_hotbar_item(item->id) || !_shop->is_item_unlocked(item->id)) return {};
  return SeedDrag::payload(WidgetText::from(item->id));
}

void FarmInventoryPanel::start_drag(const Tile& tile) {
  QVariantMap payload = drag_payload(tile.stack);
  if (payload.isEmpty() || !tile.item) return;
  seed_drag_started.emit();
  auto* drag = new QDrag(tile.frame);
  // QDrag takes ownership of the mime data, which is why the unique pointer is released here.
  drag->setMimeData(SeedDrag::mime(SeedDrag::seed_id(payload)).release());
  drag->setPixmap(ItemPictures::get(*tile.item, 48, 1.0));
  drag->setHotSpot(QPoint(24, 24));
  drag->exec(Qt::CopyAction);
}

// Presses are only noted and passed on, so ordinary clicks still work. A drag begins once the
// pointer has moved far enough from the press, horizontal and vertical distance added: 6 right and
// 4 down reaches a start distance of 10.
bool FarmInventoryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && tile_of(watched)) {
      _pressed_tile = static_cast<QWidget*>(watched);
      _press_at = mouse->position().toPoint();
    }
  } else if (event->type() == QEvent::MouseMove && _pressed_tile == watched) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if ((mouse->buttons() & Qt::LeftButton) &&
        (mouse->position().toPoint() - _press_at).manhattanLength() >= QApplication::startDragDistance()) {
      // Cleared before the drag starts, because the drag runs its own event loop and the release
      // that would normally clear it may never arrive here.
      _pressed_tile = nullptr;
      if (Tile* t = tile_of(watched)) {
        // Works on a copy since listeners to the drag signal, or events handled during the drag,
        // can refresh the panel and invalidate the pointer into the tile vector.
        Tile copy = *t;
        start_drag(copy);
      }
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    _pressed_tile = nullptr;
  }
  return QWidget::eventFilter(watched, event);
}

void FarmInventoryPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    static const char* titles[] = {"Produtos", "Sementes, adubo e materiais"};
    for (std::size_t i = 0; i < _tabs.size(); ++i)
      _tabs[i]->setText(WidgetText::from(brotelia::tr(titles[i])));
    // Names, tips and quality labels are translated as tiles are filled, so a new language needs a
    // refill.
    refresh();
  }
  QWidget::changeEvent(event);
}

// Asks the nearest enclosing dialog to lay itself out again, as a changed number of tiles alters
// the height needed. Outside such a dialog it does nothing.
void FarmInventoryPanel::queue_dialog_layout() {
  for (QWidget* node = parentWidget(); node; node = node->parentWidget()) {
    if (auto* dialog = dynamic_cast<FarmModal*>(node)) {
      dialog->queue_layout();
      return;
    }
  }
}

}  // namespace brotelia
