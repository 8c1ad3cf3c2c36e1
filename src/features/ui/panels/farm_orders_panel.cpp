/*
 * Shows the board of one farm session as cards and turns the buttons of a card into deliver and
 * decline calls on that board. The constructor builds the widgets that exist once, configure
 * supplies the session and clock, and open_orders shows the result. redraw is the path from game
 * state to widgets: the frame callback, the two change signals and the button handlers lead to it,
 * and it passes each slot to fill_order or fill_empty. Cards are made on demand and reused from
 * then on. While a card is celebrating, redraw leaves its contents alone until the stamp's tween
 * clears the flag.
 */
#include "features/ui/panels/farm_orders_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/translation.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/orders/order_board.h"
#include "features/orders/order_template.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/centred_picture_effect.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/dialog_parts.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/quality_style.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

const QColor HELD_COLOR(0x3f, 0x7a, 0x1f);
// The stamp starts at 1.4 times its size, shrinks to 1.0 during STAMP_SETTLE and then rests for
// STAMP_HOLD, so it shows for 0.25 + 0.3 = 0.55 seconds in all.
constexpr double STAMP_SCALE = 1.4;
constexpr float STAMP_SETTLE = 0.25f;
constexpr float STAMP_HOLD = 0.3f;

// Runs for each item row on every redraw, so it compares first: setting a style sheet makes Qt
// work out the widget's style again even when the text is the same.
void set_colour(QLabel* label, const QColor& colour) {
  const QString sheet = QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(colour));
  if (label->styleSheet() != sheet) label->setStyleSheet(sheet);
}

}  // namespace

// Nothing here reads the session, which arrives later through configure. The card grid stays empty
// until redraw learns how many slots the board has.
FarmOrdersPanel::FarmOrdersPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens), _tween_system(tweens) {
  setObjectName(QStringLiteral("OrdersPanel"));
  build(WidgetText::from(brotelia::tr("Pedidos")), PREFERRED_WIDTH, QStringLiteral("CloseOrdersButton"));

  // 1. Reputation, its progress and the help button.
  auto* row = new QWidget(content);
  row->setObjectName(QStringLiteral("ReputationRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  _reputation = DialogParts::label(row, QStringLiteral("ReputationLabel"), 16);
  // setStretchFactor only acts on a widget the layout already holds, so the label has to be made
  // after the layout is set on its row. The factor gives the label the spare width beside the
  // fixed bar and button.
  line->setStretchFactor(_reputation, 1);
  _bar = new QProgressBar(row);
  _bar->setObjectName(QStringLiteral("ReputationBar"));
  _bar->setFixedSize(180, 18);
  _bar->setTextVisible(false);
  _bar->setStyleSheet(QStringLiteral("QProgressBar { %1 } QProgressBar::chunk { %2 }")
                          .arg(FarmSkin::enamel(QColor(0xe1, 0xc0, 0x8d), QColor(0xe1, 0xc0, 0x8d), 6),
                               FarmSkin::enamel(QColor(0xd9, 0xa3, 0x3b), QColor(0xb8, 0x82, 0x2a), 6)));
  line->addWidget(_bar, 0, Qt::AlignVCenter);
  _help = new QPushButton(QStringLiteral("?"), row);
  _help->setObjectName(QStringLiteral("OrdersHelp"));
  _help->setFixedSize(44, 44);
  hints().bind(_help, "toolTip", WidgetText::from(brotelia::tr("Sobre pedidos e reputação")));
  hints().bind(_help, "accessibleName", WidgetText::from(brotelia::tr("Sobre pedidos e reputação")));
  line->addWidget(_help);
  connect(_help, &QPushButton::clicked, this, [this] {
    close_shop();
    help_requested.emit();
  });
  add_to_layout(content, row);

  // 2. The cards.
  auto* scroll = _scroll = new QScrollArea(content);
  scroll->setObjectName(QStringLiteral("OrdersScroll"));
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumHeight(MIN_SCROLL_HEIGHT);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  _grid_host = new QWidget();
  _grid_host->setObjectName(QStringLiteral("OrderCards"));
  _grid_host->setAutoFillBackground(false);
  _grid = new QGridLayout(_grid_host);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setHorizontalSpacing(10);
  _grid->setVerticalSpacing(10);
  scroll->setWidget(_grid_host);
  // Cards change height when item rows appear or a text wraps. Qt then sends the host a
  // LayoutRequest, which eventFilter turns into a new layout of the dialog.
  _grid_host->installEventFilter(this);
  scroll->viewport()->setAutoFillBackground(false);
  add_to_layout(content, scroll);

  // 3. The status line.
  _status = DialogParts::label(content, QStringLiteral("OrdersStatus"), 14);

  // A redraw per frame keeps the countdown of a waiting slot and the paused line current without
  // needing a signal for them. A hidden panel only pays for the visibility test.
  driver.on_frame(this, [this](double) {
    if (!isVisible()) return;
    redraw();
    // Reduced motion may be switched on during a stamp: it stops growing at once.
    if (FarmPreferences::reduced_motion()) {
      for (auto& card : _cards) {
        if (card->celebrating && card->stamp_effect) card->stamp_effect->scale = 1.0;
      }
    }
  });
}

// The callbacks of a running stamp hold raw pointers to this panel and to a card, so they have to
// be stopped before _cards is destroyed. A card without a running stamp has a null celebration.
FarmOrdersPanel::~FarmOrdersPanel() {
  for (auto& card : _cards) {
    if (card->celebration) card->celebration->kill();
  }
}

// Session and clock are kept as plain pointers, so both must outlive the panel's use of them. The
// catalogue order is taken from the registry here and is not refreshed by redraw. Clearing _links
// drops the connections of an earlier call before the new ones are made.
void FarmOrdersPanel::configure(FarmSession& session, GameClock& clock) {
  _session = &session;
  _clock = &clock;
  _stack_order = StackOrder(session.registry->get_items());
  _links.clear();
  auto follow = [this] {
    if (isVisible()) redraw();
  };
  _links.push_back(session.orders.changed.connect(follow));
  _links.push_back(session.inventory.changed.connect(follow));
}

// The signal and frame callbacks skip a hidden panel, so its contents may be stale. Redrawing
// before showing keeps the old state from appearing first.
void FarmOrdersPanel::open_orders() {
  redraw();
  open_shop();
}

std::string FarmOrdersPanel::tier_name(std::int64_t tier) {
  return brotelia::tr(TIER_NAMES[static_cast<std::size_t>(std::clamp<std::int64_t>(tier, 0, 3))]);
}

// Rounds to tenths before formatting: 1.75 becomes 18 tenths and reads "1.8", while 2.04 becomes
// 20 tenths, reads "2.0" and is cut to "2". A value that is not finite counts as 0. The comma
// replaces the point last, because the test for ".0" looks for a point.
std::string FarmOrdersPanel::multiplier_text(double value) {
  if (!std::isfinite(value)) value = 0.0;
  std::string text = format_fixed(std::round(value * 10.0) / 10.0, 1);
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  if (Translation::locale().startsWith(QStringLiteral("pt")))
    std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Adds up one inventory key per quality level, from the stack's own level to DIAMOND. With level 1
// asked, 4 units at level 0 and 2 at level 1, the 4 are left out and the 2 count, plus those at
// higher levels. A quality that reads below zero starts at level 0, and without a session the
// answer is 0.
std::int64_t FarmOrdersPanel::have(std::string_view stack) const {
  if (!_session) return 0;
  const std::string item = ItemQuality::base_id(stack);
  const int quality = std::max(0, ItemQuality::from_key(stack));
  std::int64_t total = 0;
  for (int level = quality; level <= ItemQuality::DIAMOND; ++level) {
    total += _session->inventory.get_quantity(ItemQuality::key(item, level));
  }
  return total;
}

// The event is only observed here; the base class still decides what happens to it. The test of
// _scroll covers events that arrive before the scroll area exists.
bool FarmOrdersPanel::eventFilter(QObject* watched, QEvent* event) {
  // The scrolled part changed its height: the dialog sizes itself again.
  if (_scroll && watched == _scroll->widget() && event->type() == QEvent::LayoutRequest) queue_layout();
  return FarmModal::eventFilter(watched, event);
}

// Compact mode forces one column whatever the width; otherwise a width of exactly TWO_COLUMN_WIDTH
// still gets two. Cards are placed again only when the number of columns changes, but the scroll
// area is fitted on each call.
void FarmOrdersPanel::adapt_layout(double width, bool compact) {
  const int columns = compact || width < TWO_COLUMN_WIDTH ? 1 : 2;
  if (columns != _columns) {
    _columns = columns;
    place_cards();
  }
  DialogParts::fit_scroll(_scroll, content, height() - 84, compact, MIN_SCROLL_HEIGHT);
}

// Takes the cards out of the grid and puts them back row by row. Three cards in two columns land
// in cells (0,0), (0,1) and (1,0); in one column they take rows 0, 1 and 2. removeWidget only ends
// the layout's hold on a panel and does not delete it.
void FarmOrdersPanel::place_cards() {
  for (auto& card : _cards) _grid->removeWidget(card->panel);
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    const int index = static_cast<int>(i);
    _grid->addWidget(_cards[i]->panel, index / _columns, index % _columns);
  }
  // A grid keeps the stretch of a column even when the column is empty, so both are set each time.
  // Left at 1, the second column would take half the width in the one-column layout.
  for (int column = 0; column < 2; ++column) _grid->setColumnStretch(column, column < _columns ? 1 : 0);
  // Spare height goes below the last row, never into the cards.
  const int rows = (static_cast<int>(_cards.size()) + _columns - 1) / _columns;
  // Goes one past the number of cards because in one column the spare row has that index: three
  // cards use spare row 3, or row 2 in two columns. The other rows are reset to 0, since an
  // earlier placing may have given one of them the stretch.
  for (int row = 0; row <= static_cast<int>(_cards.size()); ++row)
    _grid->setRowStretch(row, row == rows ? 1 : 0);
}

// Builds an empty card for the next slot; its texts come from fill_order or fill_empty in the same
// redraw. Names are numbered from 1 in slot order. Title, items, reward and buttons are created in
// the order in which they appear from top to bottom.
FarmOrdersPanel::Card& FarmOrdersPanel::add_card() {
  auto card = std::make_unique<Card>();
  // The click handlers and the stamp's callbacks keep this address. It stays valid when _cards
  // grows, because the vector moves the unique_ptr and not the card it owns.
  Card* c = card.get();
  QVBoxLayout* box = FarmModal::card(_grid_host);
  c->panel = static_cast<QFrame*>(box->parentWidget());
  _grid->removeWidget(c->panel);  // placed in its cell below
  const int n = static_cast<int>(_cards.size()) + 1;
  c->panel->setProperty("order_card", n);
  c->title = DialogParts::label(c->panel, QStringLiteral("OrderTitle%1").arg(n), 17);
  c->items = new QWidget(c->panel);
  c->items->setObjectName(QStringLiteral("OrderItems%1").arg(n));
  auto* items = new QVBoxLayout(c->items);
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(4);
  box->addWidget(c->items);
  c->reward = DialogParts::label(c->panel, QStringLiteral("OrderReward%1").arg(n), 14);
  auto* buttons = new QWidget(c->panel);
  auto* button_row = new QHBoxLayout(buttons);
  button_row->setContentsMargins(0, 0, 0, 0);
  button_row->setSpacing(8);
  c->deliver = new QPushButton(buttons);
  FarmSkin::primary(c->deliver);
  const int tall = 44;
  c->deliver->setMinimumSize(120, tall);
  button_row->addWidget(c->deliver, 1);
  c->decline = new QPushButton(buttons);
  c->decline->setMinimumSize(96, tall);
  button_row->addWidget(c->decline);
  box->addWidget(buttons);
  // Cards side by side share the height of the taller one; the stretch collects the difference at
  // the bottom instead of spreading the rows apart.
  box->addStretch(1);

  // The stamp lies over the card on a layer the pointer passes through; the layer carries the
  // effect, so the grown stamp is not clipped to its own box.
  auto* layer = new QWidget(c->panel);
  layer->setObjectName(QStringLiteral("StampLayer"));
  layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  c->stamp = new QLabel(layer);
  c->stamp->setObjectName(QStringLiteral("DeliveredStamp"));
  c->stamp->setAlignment(Qt::AlignCenter);
  c->stamp->setFixedSize(220, 48);
  WidgetText::set_pixel_font(c->stamp, 26);
  c->stamp->setStyleSheet(QStringLiteral("QLabel#DeliveredStamp { color: #3f7a1f; %1 }")
                              .arg(FarmSkin::enamel(QColor(0xff, 0xf4, 0xd7), QColor(0x72, 0x97, 0x45), 8)));
  hints().bind(c->stamp, "text", WidgetText::from(brotelia::tr("Entregue!")));
  layer->hide();

  connect(c->deliver, &QPushButton::clicked, this, [this, c] { deliver(*c); });
  connect(c->decline, &QPushButton::clicked, this, [this, c] { decline(*c); });
  // The card has to be in _cards before place_cards runs, as that walks the vector. After the move
  // the local pointer is empty, so the function goes on with c.
  _cards.push_back(std::move(card));
  place_cards();
  queue_layout();
  return *c;
}

// The stamp layer belongs to no layout, so its size is copied from the panel by hand. In a panel
// of 360 by 180 the stamp of 220 by 48 lands at (70, 66). Raising the layer keeps the stamp above
// the card's other children.
void FarmOrdersPanel::centre_stamp(Card& card) {
  QWidget* layer = card.stamp->parentWidget();
  layer->setGeometry(card.panel->rect());
  card.stamp->move((layer->width() - card.stamp->width()) / 2, (layer->height() - card.stamp->height()) / 2);
  layer->raise();
}

// Can be called at any time, also from signals in the middle of a delivery, and returns at once
// before configure has run.
void FarmOrdersPanel::redraw() {
  if (!_session) return;
  OrderBoard& board = _session->orders;
  // 1. and 2. Reputation.
  const std::int64_t tier = std::clamp<std::int64_t>(board.reputation_tier(), 0, 3);
  const std::int64_t points = board.reputation();
  const std::string pays =
      multiplier_text(BASE_MULTIPLIER + OrderBoard::TIER_BONUS[static_cast<std::size_t>(tier)]);
  // Progress is counted from the tier's own threshold: with thresholds of, say, 10 and 30, 17
  // points give a range of 20, a value of 7 and the text "7/20". The value is clamped because
  // QProgressBar ignores one outside its range and would keep the old one.
  if (tier < 3) {
    const std::int64_t low = OrderBoard::TIERS[static_cast<std::size_t>(tier)];
    const std::int64_t high = OrderBoard::TIERS[static_cast<std::size_t>(tier) + 1];
    _bar->setRange(0, static_cast<int>(high - low));
    _bar->setValue(static_cast<int>(std::clamp<std::int64_t>(points - low, 0, high - low)));
    _reputation->setText(WidgetText::from(trf("%s · %d/%d para %s · pedidos pagam %s×", tier_name(tier),
                                              points - low, high - low, tier_name(tier + 1), pays)));
  } else {
    // The top tier has no next threshold, so the bar is simply drawn full. A range of 0 to 0 would
    // make Qt show a busy indicator instead.
    _bar->setRange(0, 1);
    _bar->setValue(1);
    _reputation->setText(
        WidgetText::from(trf("%s · %d pedidos · pedidos pagam %s×", tier_name(tier), points, pays)));
  }
  // 3. The cards, one per slot in board order; cards beyond the slots are hidden, never removed.
  const Json slots = board.slots();
  // Slots that are not an array count as none, which hides every card.
  const std::size_t count = slots.is_array() ? slots.size() : 0;
  while (_cards.size() < count) add_card();
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    Card& card = *_cards[i];
    card.panel->setVisible(i < count);
    if (i >= count) continue;
    // Done before the celebrating test, so that a stamp in progress stays centred when the card
    // changes size.
    centre_stamp(card);
    if (card.celebrating) continue;  // keeps the delivered order's texts until its stamp is done
    const Json& slot = slots[i];
    const Json* order = find_field(slot, "order");
    // An order needs a positive id, because 0 in order_id means that the card shows none. Anything
    // else is drawn as a waiting slot, and a missing wait counts as 0.
    if (order && order->is_object() && integer_or(*order, "id", 0) > 0) {
      fill_order(card, *order);
    } else {
      fill_empty(card, number_or(slot, "wait", 0.0));
    }
  }
  // 4. The status line.
  std::string status;
  // The paused text comes first, whatever the board holds; a panel without a clock counts as
  // paused too.
  if (!_clock || !_clock->is_running()) {
    status = brotelia::tr("Jogo pausado");
  } else if (board.active_orders().empty()) {
    status = brotelia::tr("Nenhum pedido agora. Novos pedidos chegam com o tempo.");
  } else {
    status =
        brotelia::tr("Entregar usa primeiro a qualidade mais baixa que serve. O pagamento é o do pedido.");
  }
  _status->setText(WidgetText::from(status));
  // 5. The focus ring follows the buttons that are enabled now.
  trap_focus();
}

// Setting order_id to 0 also disarms the card, as deliver and decline return early on it. The item
// rows are hidden and kept for the slot's next order.
void FarmOrdersPanel::fill_empty(Card& card, double wait) {
  card.order_id = 0;
  card.title->setText(WidgetText::from(brotelia::tr("Esperando pedido")));
  card.reward->setText(WidgetText::from(
      trf("Novo pedido em %s",
          GameClock::format_duration(DialogParts::real_seconds(wait, DialogParts::speed(_clock))))));
  for (ItemRow& row : card.item_rows) row.row->hide();
  card.items->hide();
  card.deliver->hide();
  card.decline->hide();
  // A stale name would let a search find the button of an order that is gone.
  card.deliver->setObjectName(QString());
  card.decline->setObjectName(QString());
}

// Uses _session without a test; redraw has already made it. A template that cannot be found gives
// the plain title.
void FarmOrdersPanel::fill_order(Card& card, const Json& order) {
  const ContentRegistry& registry = *_session->registry;
  OrderBoard& board = _session->orders;
  card.order_id = integer_or(order, "id", 0);
  card.deliver->setObjectName(QStringLiteral("DeliverOrder_%1").arg(card.order_id));
  card.decline->setObjectName(QStringLiteral("DeclineOrder_%1").arg(card.order_id));

  Ref<OrderTemplate> source = registry.get_order_template(text_field(order, "template_id").value_or(""));
  if (source && source->quality_min > ItemQuality::NORMAL) {
    card.title->setText(WidgetText::from(
        trf("Pedido premium · qualidade %s", utf8_lower(ItemQuality::name(source->quality_min)))));
  } else {
    card.title->setText(WidgetText::from(brotelia::tr("Pedido")));
  }

  // The stacks asked, in catalogue order rather than the order's own: the goods of an order come back
  // from a save with their keys sorted, and a row must not move when the player continues.
  auto stack_title = [&registry](const std::string& stack) {
    Ref<ItemDefinition> item = registry.get_item(ItemQuality::base_id(stack));
    return item ? QualityStyle::title(*item, std::max(0, ItemQuality::from_key(stack))).toStdString() : stack;
  };
  StackOrder::Stacks asked;
  // Goods that are not an object leave the list empty, and a quantity that is not an integer
  // counts as 0.
  if (const Json* items = find_field(order, "items"); items && items->is_object()) {
    for (auto it = items->begin(); it != items->end(); ++it)
      asked.emplace_back(it.key(), as_integer(it.value()).value_or(0));
  }
  _stack_order.sort(asked);
  std::vector<std::string> missing;
  std::size_t shown = 0;
  for (const auto& [stack, quantity] : asked) {
    // One row at most is missing here, since shown grows by one per pass and the rows of earlier
    // orders are kept. Qt parents own the widgets; ItemRow only carries pointers and can be copied
    // freely.
    if (card.item_rows.size() <= shown) {
      ItemRow row;
      row.row = new QWidget(card.items);
      auto* line = new QHBoxLayout(row.row);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(8);
      row.icon = new QLabel(row.row);
      row.icon->setFixedSize(30, 30);
      row.icon->setAlignment(Qt::AlignCenter);
      line->addWidget(row.icon);
      row.label = DialogParts::label(row.row, QStringLiteral("OrderItem"), 15);
      line->setStretchFactor(row.label, 1);
      card.items->layout()->addWidget(row.row);
      card.item_rows.push_back(row);
    }
    ItemRow& row = card.item_rows[shown];
    row.row->show();
    Ref<ItemDefinition> item = registry.get_item(ItemQuality::base_id(stack));
    const QString icon_key = item ? QString::fromStdString(item->id) : QString();
    // The item shown is remembered as a property on the label, so the picture is fetched again
    // only when the item changes. The null test also covers a new label and tries again while
    // there is no picture.
    if (row.icon->property("icon_item").toString() != icon_key || row.icon->pixmap().isNull()) {
      row.icon->setProperty("icon_item", icon_key);
      row.icon->setPixmap(item ? ItemPictures::get(*item, 30) : QPixmap());
    }
    const std::string title = stack_title(stack);
    const std::int64_t held = have(stack);
    row.label->setText(WidgetText::from(trf("%s ×%d · você tem %d", title, quantity, held)));
    // With 5 asked and 3 held the row keeps the ink colour and ×2 goes into the list of missing
    // goods; with 5 held it turns to HELD_COLOR and adds nothing.
    set_colour(row.label, held >= quantity ? HELD_COLOR : FarmSkin::INK);
    if (held < quantity) missing.push_back(fill("%s ×%d", title, quantity - held));
    ++shown;
  }
  // Rows left over from a longer order would otherwise still show its goods.
  for (std::size_t i = shown; i < card.item_rows.size(); ++i) card.item_rows[i].row->hide();
  card.items->show();

  card.reward->setText(
      WidgetText::from(trf("Recompensa: %d moedas · %d XP · +1 reputação",
                           integer_or(order, "reward_coins", 0), integer_or(order, "reward_xp", 0))));

  const Json id(card.order_id);
  card.deliver->show();
  card.decline->show();
  card.deliver->setText(WidgetText::from(brotelia::tr("Entregar")));
  card.decline->setText(WidgetText::from(brotelia::tr("Recusar")));
  // Whether the buttons work is the board's decision; the counts above feed only the texts and
  // colours.
  card.deliver->setEnabled(board.can_deliver(id));
  card.decline->setEnabled(board.can_decline(id));
  if (!missing.empty()) {
    card.deliver->setToolTip(WidgetText::from(trf("Falta: %s", DialogParts::joined(missing, ", "))));
  } else {
    std::vector<std::string> uses;
    // The plan names the stacks that would be taken, which may be of better quality than those
    // asked. It is sorted like the rows so that both lists read in the same order.
    StackOrder::Stacks plan = board.delivery_plan(id);
    _stack_order.sort(plan);
    for (const auto& [stack, quantity] : plan) uses.push_back(fill("%s ×%d", stack_title(stack), quantity));
    card.deliver->setToolTip(WidgetText::from(trf("Usa: %s", DialogParts::joined(uses, ", "))));
  }
  card.decline->setToolTip(WidgetText::from(
      trf("Recusar sem custo. Outro pedido chega em %s.",
          GameClock::format_duration(static_cast<std::int64_t>(FarmSession::ORDER_DECLINE_SECONDS)))));
}

// Starts the delivery and, if the board accepts it, the stamp. A click does nothing without a
// session, on a waiting card or while the stamp of this card is still running.
void FarmOrdersPanel::deliver(Card& card) {
  if (!_session || card.order_id == 0 || card.celebrating) return;
  // Marked first: the redraws that the delivery's own events cause leave this card as it is.
  card.celebrating = true;
  // On refusal the flag has to fall before redraw, which would otherwise skip this card.
  if (!_session->orders.deliver(Json(card.order_id))) {
    card.celebrating = false;
    redraw();
    return;
  }
  // redraw passes over a celebrating card, so nothing else would disable the buttons of the order
  // just delivered.
  card.deliver->setEnabled(false);
  card.decline->setEnabled(false);
  centre_stamp(card);
  QWidget* layer = card.stamp->parentWidget();
  const bool still = FarmPreferences::reduced_motion();
  if (!card.stamp_effect) {
    card.stamp_effect = new CentredPictureEffect(layer);
    layer->setGraphicsEffect(card.stamp_effect);
  }
  // With reduced motion the tween runs from 1.0 to 1.0: the stamp does not move but stays up just
  // as long.
  card.stamp_effect->scale = still ? 1.0 : STAMP_SCALE;
  layer->show();
  if (card.celebration) card.celebration->kill();
  auto tween = _tween_system.create(Tween::Clock::Real);
  tween->bind(this);
  // The callbacks run after this function has returned, so they capture the card's lasting
  // address.
  Card* c = &card;
  // The setting is read on each step, so switching it on takes effect in the middle of a stamp.
  // Back with Ease::Out runs a little past its end, so the stamp dips below 1.0 before it settles
  // there.
  tween->step<float>(
      [c](const float& scale) {
        if (!c->stamp_effect) return;
        c->stamp_effect->scale = FarmPreferences::reduced_motion() ? 1.0 : scale;
        c->stamp_effect->update();
      },
      static_cast<float>(still ? 1.0 : STAMP_SCALE), 1.0f, STAMP_SETTLE, Transition::Back, Ease::Out);
  tween->wait(STAMP_HOLD);
  tween->call([this, c] {
    c->stamp->parentWidget()->hide();
    // Plain drawing again until the next stamp.
    c->stamp->parentWidget()->setGraphicsEffect(nullptr);
    // Taking the effect off the layer deletes it, so this pointer has to be cleared: the frame
    // callback reads it, and the next deliver makes a new effect only when it is null.
    c->stamp_effect = nullptr;
    // Cleared before redraw, which then fills the card with the slot's present order or wait.
    c->celebrating = false;
    c->celebration.reset();
    redraw();
  });
  card.celebration = tween;
}

// There is no stamp to wait for, so the redraw shows the slot's new state at once. If the board
// refuses, the card is drawn as before.
void FarmOrdersPanel::decline(Card& card) {
  if (!_session || card.order_id == 0 || card.celebrating) return;
  _session->orders.decline(Json(card.order_id));
  redraw();
}

}  // namespace brotelia
