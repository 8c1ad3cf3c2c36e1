/*
 * Presents one pending tip at a time on a paper panel inside a transparent widget the size of its
 * parent. Changes in tips, dialogs, preferences or blocking widgets lead to refresh, which hides a
 * blocked card at once and defers show_next; that fills the texts, shows the card and places it.
 * Later size changes go through the event filter and queue_layout to layout_card, which has
 * separate rules for phones and desktops. Acknowledging hides the card and tells the session's
 * tips. Both deferred paths use a flag so that bursts of events cost one pass.
 */
#include "features/ui/hud/first_time_tip_card.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/translation.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_quality.h"
#include "features/objectives/first_time_tips.h"
#include "features/orders/order_board.h"
#include "features/orders/order_template.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_system.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/free_regions.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/quality_style.h"

namespace brotelia {

namespace {

QString qtr(const char* source) {
  return QString::fromStdString(brotelia::tr(source));
}

// Indexed by the reputation tier, 0 to 3, in step with the OrderBoard tables that fill reads.
const char* const TIER_NAMES[] = {"Reputação Bronze", "Reputação Prata", "Reputação Ouro",
                                  "Reputação Diamante"};

// The reward multiplier of plain orders; 1 when the content has no "board_fresh" template.
double fresh_multiplier(const FarmSession& session) {
  const Ref<OrderTemplate> fresh =
      session.registry ? session.registry->get_order_template("board_fresh") : nullptr;
  return fresh ? fresh->reward_multiplier : 1.0;
}

}  // namespace

FirstTimeTipCard::FirstTimeTipCard(QWidget* parent, FrameDriver& driver) : QWidget(parent), _driver(driver) {
  setObjectName(QStringLiteral("FirstTimeTipCard"));
  setProperty("hud_passthrough", true);
  if (parent) setGeometry(parent->rect());
  build();
  hide();
}

// The links go first, so no signal can reach refresh while the remaining members are being
// destroyed.
FirstTimeTipCard::~FirstTimeTipCard() {
  _links.clear();
}

void FirstTimeTipCard::build() {
  auto* paper = new QFrame(this);
  paper->setObjectName(QStringLiteral("TipPaper"));
  paper->setProperty("hud_card", true);
  panel = paper;
  _column = new QVBoxLayout(paper);
  _column->setContentsMargins(0, 0, 0, 0);

  auto* icon_row_widget = new QWidget(paper);
  icon_row_widget->setProperty("hud_passthrough", true);
  auto* icon_row = new QHBoxLayout(icon_row_widget);
  icon_row->setContentsMargins(0, 0, 0, 0);
  icon_row->setSpacing(12);
  _quality = new QFrame(icon_row_widget);
  _quality->setObjectName(QStringLiteral("TipQuality"));
  _quality->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* quality_layout = new QHBoxLayout(_quality);
  quality_layout->setContentsMargins(4, 4, 4, 4);
  _basket = new QLabel(_quality);
  _basket->setObjectName(QStringLiteral("TipBasket"));
  _basket->setAlignment(Qt::AlignCenter);
  quality_layout->addWidget(_basket);
  icon_row->addWidget(_quality, 0, Qt::AlignVCenter);
  // The orders button's look, as a picture: no pointer, no focus, no counter.
  // Named apart from the HUD's own orders button, which the objectives card looks up by name.
  auto* orders = new HudOrdersButton(icon_row_widget, FarmInputHints::for_node(this));
  orders->setObjectName(QStringLiteral("TipOrders"));
  orders->setAttribute(Qt::WA_TransparentForMouseEvents);
  orders->setFocusPolicy(Qt::NoFocus);
  orders->setCursor(Qt::ArrowCursor);
  orders->setFixedSize(60, 60);
  _orders = orders;
  icon_row->addWidget(_orders, 0, Qt::AlignVCenter);
  _reputation = new QProgressBar(icon_row_widget);
  _reputation->setObjectName(QStringLiteral("TipReputation"));
  _reputation->setAttribute(Qt::WA_TransparentForMouseEvents);
  _reputation->setFixedSize(100, 22);
  _reputation->setTextVisible(false);
  _reputation->setStyleSheet(
      QStringLiteral("QProgressBar { background: #eadcbd; border: 2px solid %1; border-radius: 6px; }"
                     "QProgressBar::chunk { background: %2; border-radius: 4px; }")
          .arg(FarmSkin::css(FarmSkin::INK), FarmSkin::css(QualityStyle::color(2))));
  icon_row->addWidget(_reputation, 0, Qt::AlignVCenter);
  heading = new QLabel(icon_row_widget);
  heading->setObjectName(QStringLiteral("TipHeading"));
  heading->setWordWrap(true);
  heading->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon_row->addWidget(heading, 1);
  _column->addWidget(icon_row_widget);

  body = new QLabel(paper);
  body->setObjectName(QStringLiteral("TipBody"));
  detail = new QLabel(paper);
  detail->setObjectName(QStringLiteral("TipDetail"));
  for (QLabel* l : {body, detail}) {
    l->setWordWrap(true);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    _column->addWidget(l);
  }
  understood = new QPushButton(paper);
  understood->setObjectName(QStringLiteral("UnderstoodTip"));
  understood->setFixedSize(120, 48);
  understood->setCursor(Qt::PointingHandCursor);
  FarmSkin::primary(understood);
  connect(understood, &QPushButton::clicked, this, [this] { acknowledge(); });
  _column->addWidget(understood, 0, Qt::AlignRight);
  // Comes after the widgets are built, because styling dereferences the panel, the column, the
  // basket and the three labels.
  style_for_phone(FarmPreferences::is_mobile());
  panel->installEventFilter(this);
}

// Sets the sizes that differ between phone and desktop and records which set is in force, so
// layout_card can tell when the preference has changed. It can be called repeatedly: fonts and
// style sheets are replaced, not added to.
void FirstTimeTipCard::style_for_phone(bool phone) {
  _phone_style = phone;
  panel->setStyleSheet(QStringLiteral(".QFrame#TipPaper { %1 }")
                           .arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, phone ? 12 : 20)));
  _column->setSpacing(phone ? 6 : 12);
  const QString ink = QStringLiteral("color: %1;").arg(FarmSkin::css(FarmSkin::INK));
  QFont heading_font = heading->font();
  heading_font.setPixelSize(phone ? 16 : 22);
  heading_font.setBold(true);
  heading->setFont(heading_font);
  heading->setStyleSheet(ink);
  for (QLabel* l : {body, detail}) {
    QFont font = l->font();
    font.setPixelSize(phone ? 14 : 18);
    l->setFont(font);
    l->setStyleSheet(ink);
  }
  const int edge = phone ? 32 : 52;
  _basket->setFixedSize(edge, edge);
  QPixmap basket(FarmSkin::asset(QStringLiteral("icons/tools/basket.png")));
  // If the picture cannot be loaded, the label keeps its fixed size and the heading stays where it
  // was.
  if (!basket.isNull())
    _basket->setPixmap(basket.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Blockers and avoided widgets play different parts: a visible blocker hides the card, while an
// avoided widget just takes space away from it in the phone layout. The toolbar counts in both
// layouts. Null entries are skipped, and the event filter on these widgets is what reports their
// later changes.
void FirstTimeTipCard::configure(FarmSession& session, std::vector<QWidget*> blockers, QWidget* toolbar,
                                 std::vector<QWidget*> avoid) {
  _links.clear();
  _session = &session;
  for (QWidget* b : blockers)
    if (b) {
      _blockers.emplace_back(b);
      b->installEventFilter(this);
    }
  _toolbar = toolbar;
  if (toolbar) toolbar->installEventFilter(this);
  for (QWidget* a : avoid)
    if (a) {
      _avoid.emplace_back(a);
      a->installEventFilter(this);
    }
  _links.emplace_back(session.first_time_tips.changed.connect([this] { refresh(); }));
  _links.emplace_back(FarmModal::events.changed.connect([this] { refresh(); }));
  _links.emplace_back(FarmPreferences::events.changed.connect([this] { refresh(); }));
  refresh();
}

bool FirstTimeTipCard::is_blocked() const {
  if (!FarmModal::stack().empty()) return true;
  // A blocker deleted since configure leaves a null QPointer and no longer blocks.
  return std::any_of(_blockers.begin(), _blockers.end(),
                     [](const QPointer<QWidget>& b) { return b && b->isVisible(); });
}

// Hiding is immediate, so the card does not linger over a dialog, but showing is deferred. Several
// signals in a row therefore produce one show_next, which sees the state they settled on.
void FirstTimeTipCard::refresh() {
  if (is_blocked()) hide();
  if (_show_queued) return;
  _show_queued = true;
  _driver.call_deferred(this, [this] {
    _show_queued = false;
    show_next();
  });
}

void FirstTimeTipCard::show_next() {
  if (!_session || !parentWidget()) return;
  const Json tip = _session->first_time_tips.current();
  // The block is tested again here because a dialog or blocker may have opened between the request
  // and this deferred call.
  if (!tip.is_object() || !tip.contains("id") || is_blocked()) {
    hide();
    return;
  }
  // Read before show() changes it; it decides whether the button takes the focus below.
  const bool was_hidden = isHidden();
  fill(tip);
  show();
  raise();
  // Placed after fill, since the height depends on the texts, and after show, since layout_card
  // does nothing on a hidden card.
  layout_card();
  // Focus moves just when the card appears; refreshing a tip already on screen leaves the player's
  // focus alone.
  if (was_hidden) understood->setFocus(Qt::OtherFocusReason);
}

QString FirstTimeTipCard::number(double value) {
  return number(value, Translation::locale());
}

// Rounds to two decimals, drops trailing zeros and uses a decimal comma for Portuguese locales:
// 1.5 becomes "1.50", then "1.5", then "1,5", while 2 becomes "2.00" and ends as "2".
QString FirstTimeTipCard::number(double value, const QString& locale) {
  QString text = QString::fromStdString(brotelia::format_fixed(std::round(value * 100.0) / 100.0, 2));
  // Zeros are trimmed just when there is a decimal point, so a whole number such as "100" could
  // not shrink to "1".
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // A tiny negative such as -0.001 rounds to negative zero, which would otherwise print with its
  // sign.
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  if (locale.startsWith(QStringLiteral("pt"))) text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

// Sets the texts and the picture from the tip's id and value. Ids other than "quality" and
// "orders" take the reputation texts, and a missing or non-numeric value counts as 0.
void FirstTimeTipCard::fill(const Json& tip) {
  const std::string id = tip.value("id", std::string());
  const std::int64_t value =
      tip.contains("value") && tip["value"].is_number() ? tip["value"].get<std::int64_t>() : 0;
  const bool replay = tip.value("replay", false);
  understood->setText(qtr("Entendi"));
  _quality->setVisible(id == "quality");
  _orders->setVisible(id == "orders");
  _reputation->setVisible(id == "reputation");
  if (id == "quality") {
    heading->setText(value == 1 ? qtr("Colheita prata!") : qtr("Colheita ouro!"));
    // The multipliers are indexed by quality, 1 for silver and 2 for gold. The defaults stand in
    // when the shop has no configuration, and an entry missing from a short table reads as 1.
    const auto& multipliers = _session->shop.quality_config
                                  ? _session->shop.quality_config->multipliers
                                  : std::vector<double>(ItemQuality::DEFAULT_MULTIPLIERS.begin(),
                                                        ItemQuality::DEFAULT_MULTIPLIERS.end());
    const double silver = multipliers.size() > 1 ? multipliers[1] : 1.0;
    const double gold = multipliers.size() > 2 ? multipliers[2] : 1.0;
    body->setText(QString::fromStdString(brotelia::trf(
        "Qualidade prata vale %s× e qualidade ouro %s× na barraca e no valor dos itens pedidos.",
        number(silver).toStdString(), number(gold).toStdString())));
    detail->setText(
        qtr("O adubo aumenta a chance. Entregar qualidade melhor que a pedida não muda o pagamento."));
    _quality->setStyleSheet(
        QStringLiteral(".QFrame#TipQuality { %1 }").arg(QualityStyle::panel(static_cast<int>(value))));
  } else if (id == "orders") {
    heading->setText(qtr("Quadro de pedidos"));
    body->setText(qtr("Cada pedido paga mais que a barraca e dá +1 de reputação."));
    detail->setText(qtr("Pedidos com selo prata ou ouro pedem essa qualidade ou melhor."));
  } else {
    // The clamp keeps the index inside the four-entry tier tables below: -1 becomes 0 and 7
    // becomes 3.
    const std::size_t tier = static_cast<std::size_t>(std::clamp<std::int64_t>(value, 0, 3));
    heading->setText(replay ? qtr("Reputação dos pedidos") : qtr("Reputação subiu!"));
    // The multiplier shown is the plain order's base plus the tier bonus; a base of 1 with a bonus
    // of 0.25 would read "1,25×" in Portuguese.
    body->setText(QString::fromStdString(
        brotelia::trf("Com mais reputação os novos pedidos pagam mais. %s: a partir de %d entregas, pedidos "
                      "comuns pagam %s×.",
                      brotelia::tr(TIER_NAMES[tier]), OrderBoard::TIERS[tier],
                      number(fresh_multiplier(*_session) + OrderBoard::TIER_BONUS[tier]).toStdString())));
    // This text states the gold tier's pay and its 4 orders in fixed words instead of reading the
    // tables, so a change to the tiers has to be carried over here.
    if (tier == 2) {
      detail->setText(
          qtr("Reputação Ouro mantém o pagamento e os 4 pedidos da Reputação Prata. O próximo aumento é "
              "na Reputação Diamante."));
    } else {
      detail->setText(QString::fromStdString(
          brotelia::trf("%d pedidos ao mesmo tempo. O pagamento dos pedidos já abertos não muda.",
                        OrderBoard::TIER_SLOTS[tier])));
    }
    // The bar measures this tier's threshold against the next one: thresholds of 10 and 25 would
    // fill 40% of it. The top tier is compared with itself and shows full.
    const std::size_t next = std::min<std::size_t>(tier + 1, 3);
    // The maximum is set before the value because QProgressBar ignores values outside its range.
    // It is at least 1, as a range of 0 to 0 would show a busy indicator.
    _reputation->setMaximum(static_cast<int>(std::max<std::int64_t>(OrderBoard::TIERS[next], 1)));
    _reputation->setValue(static_cast<int>(OrderBoard::TIERS[tier]));
  }
}

void FirstTimeTipCard::acknowledge() {
  // A hidden card acknowledges nothing, so a stray second click cannot dismiss a tip the player
  // has not seen.
  if (!_session || isHidden()) return;
  // Hidden before the tips are told, so a refresh they trigger finds the card closed and treats
  // the next tip as newly shown, focus included.
  hide();
  _session->first_time_tips.acknowledge();
}

// Picks the open rectangle that gives the paper the most useful area, keeping 12 units from the
// card's edges and 8 from each obstacle.
QRect FirstTimeTipCard::free_region(QRect card, const std::vector<QRect>& obstacles) {
  const QRect inset = card.adjusted(12, 12, -12, -12);
  std::vector<QRect> grown;
  for (const QRect& raw : obstacles) grown.push_back(raw.adjusted(-8, -8, 8, 8));
  const std::vector<QRect> regions = free_regions(inset, grown);
  const double cap = card.width() * 0.6;
  QRect best;
  double best_score = -1.0;
  for (const QRect& region : regions) {
    if (region.width() < 240) continue;
    // Width beyond 60% of the card earns nothing, since the paper cannot use it. On a card 1000
    // wide, a 900 by 200 region scores 600 × 200 = 120000 and loses to a 300 by 500 one with
    // 150000.
    const double score = std::min(cap, static_cast<double>(region.width())) * region.height();
    if (score > best_score) {
      best_score = score;
      best = region;
    }
  }
  // With no region at least 240 wide, the whole inset area is returned, so the paper may then
  // overlap obstacles.
  return best_score < 0.0 ? inset : best;
}

void FirstTimeTipCard::queue_layout() {
  if (_layout_queued) return;
  _layout_queued = true;
  _driver.call_deferred(this, [this] {
    _layout_queued = false;
    layout_card();
  });
}

void FirstTimeTipCard::layout_card() {
  if (!parentWidget() || isHidden()) return;
  const bool phone = FarmPreferences::is_mobile();
  // Restyled before measuring, because font sizes and padding change the height computed below.
  if (phone != _phone_style) style_for_phone(phone);
  const int w = width();
  const int h = height();
  if (phone) {
    std::vector<QRect> obstacles;
    auto add = [&](QWidget* control) {
      if (control && control->isVisible())
        obstacles.emplace_back(mapFromGlobal(control->mapToGlobal(QPoint(0, 0))), control->size());
    };
    for (const auto& a : _avoid) add(a.data());
    add(_toolbar.data());
    const QRect region = free_region(rect(), obstacles);
    const double factor = parentWidget()->property("ui_density_factor").isValid()
                              ? parentWidget()->property("ui_density_factor").toDouble()
                              : 1.0;
    // The tightest limit wins: with a factor of 1, a card 800 wide and a region 500 wide, the
    // limits are 560, 480 and 500, giving 480.
    const int paper_width =
        static_cast<int>(std::min({560.0 * factor, w * 0.6, static_cast<double>(region.width())}));
    panel->setMinimumWidth(0);
    panel->setFixedWidth(std::max(1, paper_width));
    // The labels wrap, so the height follows from the width; the size hint is used when the layout
    // reports no height for it.
    const int paper_height = panel->heightForWidth(paper_width) > 0 ? panel->heightForWidth(paper_width)
                                                                    : panel->sizeHint().height();
    // Centred on the region, but never past the card's inset edges when the region is shorter.
    const QRect inset = rect().adjusted(12, 12, -12, -12);
    // On a card 360 high with paper 200 high, top stays between 12 and 148: a region centred at 60
    // asks for -40 and gets 12. The inner max keeps the bounds in order when the paper is taller
    // than the inset, as std::clamp requires.
    const int top = std::clamp(region.center().y() - paper_height / 2, inset.top(),
                               std::max(inset.top(), inset.bottom() + 1 - paper_height));
    panel->setGeometry(region.center().x() - paper_width / 2, top, paper_width, paper_height);
    clip_to_paper();
    return;
  }
  // Leaves 20 units on each side, within 240 to 560: a card 1280 wide gives 560, and one 400 wide
  // gives 360.
  const int paper_width = std::min(560, std::max(240, w - 40));
  panel->setMinimumWidth(paper_width);
  panel->setMaximumWidth(paper_width);
  const int paper_height = panel->heightForWidth(paper_width) > 0 ? panel->heightForWidth(paper_width)
                                                                  : panel->sizeHint().height();
  int bottom = h - 20;
  if (_toolbar && _toolbar->isVisible())
    bottom = std::min(bottom, mapFromGlobal(_toolbar->mapToGlobal(QPoint(0, 0))).y() - 12);
  // Centred vertically unless that would reach the toolbar. With a height of 720, paper 300 high
  // and a toolbar at 500, bottom is 488, so y is 188 instead of 210. The 20-unit top margin takes
  // precedence if both cannot fit.
  const int y = std::max(20, std::min((h - paper_height) / 2, bottom - paper_height));
  panel->setGeometry((w - paper_width) / 2, y, paper_width, paper_height);
  clip_to_paper();
}

void FirstTimeTipCard::clip_to_paper() {
  // The card covers the whole layout, above the other cards: masked to its paper, the clicks, hover
  // and wheel around the paper reach the hotbar, the cards and the island beneath.
  const QRegion paper(panel->geometry());
  // Layout passes often end with the same geometry, and then the mask is left as it is.
  if (mask() != paper) setMask(paper);
}

void FirstTimeTipCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  queue_layout();
}

// Watches the blockers, the toolbar, the avoided widgets and the card's own panel, and passes each
// event on to the base class without consuming it.
bool FirstTimeTipCard::eventFilter(QObject* watched, QEvent* event) {
  const bool blocker = std::any_of(_blockers.begin(), _blockers.end(),
                                   [watched](const QPointer<QWidget>& b) { return b == watched; });
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
      // A blocker appearing hides the card at once; one disappearing queues show_next, which
      // brings the waiting tip back.
      if (blocker) refresh();
      if (watched != panel) queue_layout();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // The panel's own moves and resizes are left out because layout_card causes them, and
      // reacting would queue layout after layout. A blocker's position does not matter, as the
      // card is hidden while it is visible.
      if (watched != panel && !blocker) queue_layout();
      break;
    case QEvent::LayoutRequest:
      // Qt sends this to the panel when its contents need a new layout, for example after a text
      // change, so the paper is measured again.
      if (watched == panel) queue_layout();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace brotelia
