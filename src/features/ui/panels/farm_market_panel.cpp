/*
 * Turns the state of the hub, barn, shop and wallet into labels and button states, and turns
 * button presses back into hub calls. A press only asks the hub to move goods; the widgets follow
 * when one of the signals connected in configure() runs refresh(), which recomputes the dialog
 * from current values. Between those signals a frame callback runs write_headings(), so countdowns
 * and bars keep moving while the dialog is visible. Counter rows are rebuilt when their number
 * differs from the hub's slot count. configure() must come first: until then refreshing, sending
 * and building rows do nothing.
 */
#include "features/ui/panels/farm_market_panel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/caps.h"
#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_quality.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_system.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/quality_style.h"
#include "features/ui/stock_button.h"

namespace brotelia {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Used by the send tooltips and the footer. It is stored untranslated and passed through tr() at
// each use, so a refresh after a language change picks up the new text.
constexpr const char* NO_STALL = "Nenhuma barraca de vendas no terreno. Construa uma para vender.";
constexpr const char* RETURN_TIP =
    "Clique para devolver 1. Mantenha pressionado para repetir. Shift + clique devolve a pilha.";
constexpr const char* FREE_TIP = "Balcão livre. Clique num produto do celeiro para expor aqui.";
constexpr const char* FREE_HEADING = "Clique num produto para expor";

void set_pixel_font(QWidget* widget, int size) {
  QFont font = widget->font();
  font.setPixelSize(size);
  widget->setFont(font);
}

// The enamel card under a name of its own (its style names the frame).
void restyle_card(QWidget* card, const QString& name) {
  card->setObjectName(name);
  // The selector needs the object name because QLabel is also a QFrame: a plain QFrame rule would
  // paint the enamel on the labels inside the card too.
  card->setStyleSheet(
      QStringLiteral("QFrame#%1 { %2 }")
          .arg(name, FarmSkin::enamel(QColor(0xff, 0xf0, 0xcc), QColor(0xdc, 0xa7, 0x67), 14)));
}

// Sale bars count in thousandths of a second.
int bar_units(double seconds) {
  // QProgressBar works in int. The clamp keeps the product at 1,000,000,000 or less, which fits 32
  // bits, and turns negative time into 0; 2.5 seconds becomes 2500.
  return static_cast<int>(std::lround(std::clamp(seconds, 0.0, 1e6) * 1000.0));
}

}  // namespace

FarmMarketPanel::FarmMarketPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  setObjectName(QStringLiteral("MarketPanel"));
  build(q(brotelia::tr("Barraca de vendas")), PREFERRED_WIDTH, QStringLiteral("CloseMarketButton"));
  _balance = wallet();
  _balance->setObjectName(QStringLiteral("MarketBalance"));

  _stall_label = new QLabel(content);
  _stall_label->setObjectName(QStringLiteral("StallLabel"));
  _stall_label->setWordWrap(true);
  set_pixel_font(_stall_label, 15);
  add_to_layout(content, _stall_label);

  _halves = new QWidget(content);
  _halves->setObjectName(QStringLiteral("MarketHalves"));
  auto* halves = new QBoxLayout(QBoxLayout::LeftToRight, _halves);
  halves->setContentsMargins(0, 0, 0, 0);
  halves->setSpacing(12);
  add_to_layout(content, _halves);

  QVBoxLayout* left = card(_halves);
  _stock_card = left->parentWidget();
  restyle_card(_stock_card, QStringLiteral("StockCard"));
  caption(_stock_card, q(brotelia::tr("Estoque do celeiro")), 20);
  _stock = new FarmInventoryPanel(driver, true, _stock_card);
  left->addWidget(_stock);
  left->addStretch(1);

  QVBoxLayout* right = card(_halves);
  _counter_card = right->parentWidget();
  restyle_card(_counter_card, QStringLiteral("CounterCard"));
  caption(_counter_card, q(brotelia::tr("Balcão")), 20);
  _counter_box = new QWidget(_counter_card);
  _counter_box->setObjectName(QStringLiteral("Counters"));
  auto* counters = new QVBoxLayout(_counter_box);
  counters->setContentsMargins(0, 0, 0, 0);
  counters->setSpacing(6);
  right->addWidget(_counter_box);
  right->addStretch(1);

  transfer_help(content, false);
  _footer = new QLabel(content);
  _footer->setObjectName(QStringLiteral("MarketFooter"));
  _footer->setWordWrap(true);
  set_pixel_font(_footer, 14);
  add_to_layout(content, _footer);

  // Only the headings and bars depend on passing time, so a frame skips the full refresh. The _hub
  // test covers frames that arrive before configure().
  driver.on_frame(this, [this](double) {
    if (isVisible() && _hub) write_headings();
  });
}

FarmMarketPanel::~FarmMarketPanel() = default;

// Keeps plain pointers without taking ownership, so the objects passed in must outlive their use
// here. The clock may be null; refresh() needs the other five.
void FarmMarketPanel::configure(MarketHub& hub, ShopSystem& shop, InventorySystem& inventory,
                                EconomySystem& economy, const ContentRegistry& registry, GameClock* clock) {
  _hub = &hub;
  _shop = &shop;
  _inventory = &inventory;
  _economy = &economy;
  _registry = &registry;
  _clock = clock;
  rebuild_rows();
  // The grid subscribes to the barn first, so its tiles exist before this dialog sets their states.
  _stock->configure(inventory, shop, registry);
  _links.clear();
  // This signal carries an item, whose id is the key of its normal-quality stack. The next one
  // already carries a stack key, so both end in the same send().
  _links.push_back(_stock->send_requested.connect([this](bool all, const Ref<ItemDefinition>& item) {
    if (item) send(all, item->id);
  }));
  _links.push_back(
      _stock->stack_send_requested.connect([this](bool all, const std::string& stack) { send(all, stack); }));
  _links.push_back(hub.changed.connect([this] { refresh(); }));
  _links.push_back(inventory.changed.connect([this] { refresh(); }));
  _links.push_back(economy.changed.connect([this] { refresh(); }));
  _links.push_back(shop.availability_changed.connect([this] { refresh(); }));
  _links.push_back(hints().changed.connect([this] { refresh(); }));
  refresh();
}

bool FarmMarketPanel::without_stall() const {
  return _hub && _hub->active_id() == MarketHub::FALLBACK;
}

void FarmMarketPanel::send(bool all, const std::string& stack) {
  if (!_hub || !_inventory) return;
  // Goods sent to the stand-in queue would not survive a save: refuse while no stall stands.
  if (without_stall()) return;
  // The whole stack is measured at the moment of the press, so 37 held units ask for 37. An empty
  // stack gives 0 and stops at the next line.
  std::int64_t amount = all ? _inventory->get_quantity(stack) : 1;
  if (amount <= 0) return;
  _hub->send_items(stack, amount);
}

void FarmMarketPanel::open_instance(const std::string& id) {
  if (!_hub) return;
  // Selecting comes first because refresh() reads the hub's active stall for the stall line and
  // the counters.
  _hub->select(id);
  if (static_cast<std::int64_t>(_rows.size()) != _hub->slot_count()) rebuild_rows();
  refresh();
  open_shop();
}

void FarmMarketPanel::open_shop() {
  if (_hub && static_cast<std::int64_t>(_rows.size()) != _hub->slot_count()) rebuild_rows();
  FarmModal::open_shop();
}

// Replaces all counter rows with fresh, empty ones. They show lots only after refresh() has filled
// them, so a caller has to follow with one.
void FarmMarketPanel::rebuild_rows() {
  if (!_hub) return;
  _row_links.clear();
  // Old rows leave nameless at once, so "Counter1" always finds the live row.
  for (CounterRow& row : _rows) {
    if (!row.row) continue;
    row.row->setObjectName(QString());
    for (QObject* part : row.row->findChildren<QObject*>()) part->setObjectName(QString());
    row.row->hide();
    // Deletion waits for the event loop because a rebuild can start inside a press on one of these
    // very buttons, by way of the hub's change signal and refresh().
    row.row->deleteLater();
  }
  _rows.clear();
  const std::int64_t count = std::clamp<std::int64_t>(_hub->slot_count(), 0, MarketQueue::MAX_SLOTS);
  auto* box = static_cast<QVBoxLayout*>(_counter_box->layout());
  for (std::int64_t i = 0; i < count; ++i) {
    CounterRow row;
    row.row = new QWidget(_counter_box);
    row.row->setObjectName(QStringLiteral("CounterRow%1").arg(i + 1));
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    row.button = new StockButton(driver(), QString(), row.row);
    row.button->setObjectName(QStringLiteral("Counter%1").arg(i + 1));
    row.button->setMinimumSize(98, 41);
    row.button->setIconSize(QSize(30, 30));
    line->addWidget(row.button);
    row.button->add_all_button(row.row);
    hints().bind(row.button, "toolTip", QString::fromUtf8(RETURN_TIP));
    auto* column = new QWidget(row.row);
    auto* column_box = new QVBoxLayout(column);
    column_box->setContentsMargins(0, 0, 0, 0);
    column_box->setSpacing(2);
    row.heading = new QLabel(column);
    row.heading->setObjectName(QStringLiteral("CounterHeading%1").arg(i + 1));
    row.heading->setWordWrap(true);
    set_pixel_font(row.heading, 13);
    row.bar = new QProgressBar(column);
    row.bar->setObjectName(QStringLiteral("CounterBar%1").arg(i + 1));
    row.bar->setTextVisible(false);
    row.bar->setFixedHeight(8);
    row.bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #eadcbd; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: #79bd47; border-radius: 4px; }"));
    // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 shows a busy
    // animation instead of progress.
    row.bar->setRange(0, std::max(1, bar_units(_hub->seconds_per_sale())));
    column_box->addWidget(row.heading);
    column_box->addWidget(row.bar);
    line->addWidget(column, 1);
    box->addWidget(row.row);
    const std::int64_t slot = i;
    // The handler holds the slot's index, not its lot, so a press acts on whatever occupies that
    // counter at that time.
    _row_links.push_back(row.button->transfer.connect([this, slot](bool all) {
      if (_hub) _hub->return_item(slot, all);
    }));
    _rows.push_back(row);
  }
  queue_layout();
}

void FarmMarketPanel::refresh() {
  if (!_hub || !_shop || !_inventory || !_economy || !_registry) return;
  FarmInputHints& words = hints();
  // 1. The stall line.
  std::vector<std::string> ids = _hub->ids();
  const std::string active = _hub->active_id();
  auto at = std::find(ids.begin(), ids.end(), active);
  // Positions count from 1: with three stalls and the second one active, the offset is 1 and the
  // line reads "2 de 3". If the active id is not in the list, or the list is empty, both numbers
  // fall back to 1 as needed.
  const std::int64_t position = at == ids.end() ? 1 : static_cast<std::int64_t>(at - ids.begin()) + 1;
  const std::int64_t placed = std::max<std::int64_t>(1, static_cast<std::int64_t>(ids.size()));
  const std::int64_t level = _hub->objects() && !active.empty() ? _hub->objects()->level_of(active) : 1;
  _stall_label->setText(q(trf("Barraca %d de %d · nível %d · %d balcões × %d", position, placed, level,
                              _hub->slot_count(), _hub->slot_capacity())));
  if (static_cast<std::int64_t>(_rows.size()) != _hub->slot_count()) rebuild_rows();
  // 2. Focus ring.
  driver().call_deferred(this, [this] { trap_focus(); });

  const bool active_shop = _shop->is_active();
  const bool no_stall = without_stall();
  // 3. and 4. The send buttons.
  for (auto& [item, button] : _stock->transfer_buttons) {
    if (!item) continue;
    const bool can =
        active_shop && !no_stall && _inventory->get_quantity(item->id) > 0 && _hub->has_space(item->id);
    button->setEnabled(can);
    button->sync_all_button();
    // An item without an offer shows a price of 0 in its tooltip.
    Ref<ShopOffer> offer = _shop->get_offer(item->id);
    button->setToolTip(no_stall ? q(brotelia::tr(NO_STALL))
                                : q(trf("%s · %d moedas por unidade", brotelia::tr(item->display_name),
                                        offer ? offer->sell_price : 0)));
  }
  for (auto& [stack, button] : _stock->quality_transfer_buttons) {
    const bool can =
        active_shop && !no_stall && _inventory->get_quantity(stack) > 0 && _hub->has_space(stack);
    button->setEnabled(can);
    button->sync_all_button();
    // The registry knows items by base id, so the quality part of the key is removed for the
    // lookup. An item it does not know is titled with the raw key.
    Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(stack));
    std::string title = item ? QualityStyle::title(*item, ItemQuality::from_key(stack)).toStdString() : stack;
    button->setToolTip(no_stall ? q(brotelia::tr(NO_STALL))
                                : q(trf("%s · %d moedas por unidade", title, _shop->sell_price(stack))));
  }
  // 5. The wallet.
  _balance->setText(QString::number(_economy->get_balance()));

  // 6. The counters.
  bool first_free = true;
  // One lot whose sale the wallet can accept is enough to set this. The full-wallet message
  // appears only when there are lots and none of them can be paid out.
  bool can_proceed = false;
  bool has_batches = false;
  // Starts false without rows, so a dialog with no counters never reports full ones. With a
  // capacity of 10, lots of 10, 10 and 4 leave it false.
  bool all_full = !_rows.empty();
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    CounterRow& row = _rows[i];
    const auto slot = static_cast<std::int64_t>(i);
    std::optional<MarketQueue::Lot> lot = _hub->find_slot(slot);
    Ref<ItemDefinition> item = _hub->item_in_slot(slot);
    const int quality = lot ? std::max(0, ItemQuality::from_key(lot->item)) : 0;
    // The barn must have room for at least one more unit of this exact quality, since quality
    // stacks are stored under keys of their own.
    const bool can_return = lot && active_shop && item && _inventory->can_add(item, 1, quality);
    row.button->setEnabled(can_return);
    row.button->sync_all_button();
    row.button->setStyleSheet(
        QStringLiteral("QPushButton#%1 { %2 }").arg(row.button->objectName(), QualityStyle::panel(quality)));
    row.button->setIcon(item && lot ? QIcon(ItemPictures::get(*item, 30)) : QIcon());
    row.button->setText(lot ? QStringLiteral("%1/%2").arg(lot->quantity).arg(_hub->slot_capacity())
                            : q(brotelia::tr("Livre")));
    words.bind(row.button, "toolTip", QString::fromUtf8(lot ? RETURN_TIP : FREE_TIP));
    row.bar->setRange(0, std::max(1, bar_units(_hub->seconds_per_sale())));
    row.bar->setVisible(lot.has_value());
    row.bar->setValue(lot ? bar_units(lot->elapsed) : 0);
    // Binding an empty text replaces the invitation a free counter may hold from an earlier pass,
    // so it cannot return over a sale heading. Only the first free counter gets the invitation
    // again; write_headings() fills the occupied ones at the end.
    words.bind(row.heading, "text", QString());
    row.heading->setText(QString());
    if (!lot && first_free) {
      first_free = false;
      words.bind(row.heading, "text", QString::fromUtf8(FREE_HEADING));
    }
    if (lot) {
      has_batches = true;
      if (_economy->can_earn(_shop->sell_price(lot->item))) can_proceed = true;
    }
    if (!lot || lot->quantity < _hub->slot_capacity()) all_full = false;
  }

  // 7. The footer.
  std::string footer;
  // The order sets priority: a pause hides every other reason, a missing stall comes before a full
  // wallet, and a full wallet before full counters, because waiting for a sale would not help
  // then.
  if (!active_shop) {
    footer = brotelia::tr("Jogo pausado.");
  } else if (no_stall) {
    footer = brotelia::tr(NO_STALL);
  } else if (has_batches && !can_proceed) {
    footer = brotelia::tr("Saldo cheio. Gaste moedas para continuar as vendas.");
  } else if (all_full) {
    footer = brotelia::tr("Balcões cheios. Aguarde uma venda ou devolva itens ao celeiro.");
  } else {
    footer = brotelia::tr("Celeiro → balcão: vender · balcão → celeiro: devolver");
  }
  _footer->setText(q(footer));
  // 8. The sale headings.
  write_headings();
}

void FarmMarketPanel::write_headings() {
  if (!_hub || !_shop || !_registry) return;
  // Speeds below 1 count as 1, which also keeps the division below from dividing by zero.
  const double speed = _clock ? std::max(1, _clock->speed()) : 1.0;
  const double per_sale = _hub->seconds_per_sale();
  const bool active_shop = _shop->is_active();
  for (const MarketQueue::Lot& lot : _hub->lots()) {
    // The frame callback can run while the rows do not match the hub's slots, so a lot without a
    // row is skipped instead of indexing past the end.
    if (lot.slot < 0 || lot.slot >= static_cast<std::int64_t>(_rows.size())) continue;
    CounterRow& row = _rows[static_cast<std::size_t>(lot.slot)];
    // The elapsed time belongs to the unit now selling. Three units at 10 seconds each with 4
    // elapsed leave 26 game seconds, or 13 real seconds at speed 2.
    const double left = static_cast<double>(lot.quantity) * per_sale - lot.elapsed;
    // Rounds up so a started second still counts. The small subtraction absorbs floating-point
    // noise: 13.0000000001 shows as 13, not 14.
    const auto remaining = static_cast<std::int64_t>(std::ceil(std::max(0.0, left) / speed - 1e-9));
    std::string time = active_shop ? GameClock::format_duration(remaining) : brotelia::tr("Jogo pausado");
    Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(lot.item));
    std::string title =
        item ? QualityStyle::title(*item, ItemQuality::from_key(lot.item)).toStdString() : lot.item;
    row.heading->setText(q(trf("%s ×%d · %d moedas · ~%s", title, lot.quantity,
                               sat_mul(lot.quantity, _shop->sell_price(lot.item)), time)));
    row.bar->setValue(bar_units(lot.elapsed));
  }
}

void FarmMarketPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  FarmModal::changeEvent(event);
}

void FarmMarketPanel::adapt_layout(double width, bool compact) {
  // The cast relies on the constructor having given this widget a QBoxLayout.
  static_cast<QBoxLayout*>(_halves->layout())
      ->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Stacked cards give the grid the full width less 32, side by side it gets half: a width of 700
  // becomes 668 or 350.
  _stock->adapt_layout(compact ? width - 32 : width / 2, compact);
}

}  // namespace brotelia
