/*
 * Shows, sizes and places the card that offers one lot of land, and carries out its purchase. The
 * state it works from is the HUD's `purchase_cell`: `open_offer` and `close_offer` only change
 * that cell and call `refresh_purchase`, which looks the lot up, rewrites the texts and asks the
 * HUD for a new layout. Layout comes back through `place`, which measures the card with
 * `fitted_size` and seeks a spot with `free_top`. `build` has to run first, since it creates the
 * widgets the other methods reach through the HUD's fields.
 */
#include "features/ui/hud/land_offer.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "core/text.h"
#include "features/expansion/land_area.h"
#include "features/expansion/land_discovery.h"
#include "features/grid/farm_grid.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/harvest_hint_button.h"
#include "features/ui/hud/hud_label.h"

namespace brotelia {

HudLandOffer::HudLandOffer(FarmHUD& owner) : QObject(&owner), hud(owner) {
  setObjectName(QStringLiteral("LandOffer"));
}

void HudLandOffer::build(QWidget* root) {
  // `panel` hands back the inner column that takes the contents; the column's parent is the card
  // itself, which is the widget shown, hidden and moved from here on.
  QWidget* column = hud.panel(root, QPointF(20, 196), QPointF(WIDTH, 0));
  hud.purchase_panel = column->parentWidget();
  hud.purchase_panel->setObjectName(QStringLiteral("PurchasePanel"));
  HudLabel* details = hud.label(column, QString(), 13, FarmSkin::INK);
  details->setObjectName(QStringLiteral("PurchaseDetails"));
  details->setWordWrap(true);
  hud.purchase_details = details;
  column->layout()->addWidget(details);
  // The buy button and "Cancelar" stand one above the other on the narrow card and side by side
  // where the card is wide enough for both (a phone's full-width card is short of height instead).
  auto* row = new QWidget(column);
  row->setObjectName(QStringLiteral("OfferButtons"));
  row->setProperty("hud_passthrough", true);
  _buttons = new QBoxLayout(QBoxLayout::TopToBottom, row);
  _buttons->setContentsMargins(0, 0, 0, 0);
  _buttons->setSpacing(column->layout()->spacing());
  column->layout()->addWidget(row);
  HarvestHintButton* expand = hud.button(row, QStringLiteral("Expandir"), [this] { purchase_land(); });
  expand->setObjectName(QStringLiteral("ExpandButton"));
  FarmSkin::primary(expand);
  expand->hide();
  hud.expand_button = expand;
  // The stretch of 1 gives the buy button the spare width when the two stand side by side;
  // "Cancelar" keeps its own width.
  _buttons->addWidget(expand, 1);
  HarvestHintButton* cancel = hud.button(row, QStringLiteral("Cancelar"), [this] { close_offer(); });
  cancel->setObjectName(QStringLiteral("CancelOfferButton"));
  _buttons->addWidget(cancel);
  hud.purchase_panel->hide();
}

// More than a measurement: it also turns the button row to the direction that suits `width`, so
// the height it returns belongs to that direction. Asking for another width can turn the row
// again.
QSize HudLandOffer::fitted_size(int width) {
  QWidget* card = hud.purchase_panel;
  if (!card) return {};
  // The side-by-side row's width against the room the card's paper leaves inside `width`: the HUD's
  // paper cards have 18 of rim and 10 of padding on either side.
  const int frame = 2 * (18 + 10);
  // Starts with the single gap between two buttons. At width 245 the room is 245 - 56 = 189, so
  // buttons of 110 and 80 with a gap of 6 need 196 and are stacked; at width 400 the room is 344
  // and they share a line. `isHidden` is asked because `isVisible` would be false for both buttons
  // while the card itself is closed.
  int one_line = _buttons->spacing();
  for (int i = 0; i < _buttons->count(); ++i)
    if (QWidget* button = _buttons->itemAt(i)->widget(); button && !button->isHidden())
      one_line += button->sizeHint().expandedTo(button->minimumSize()).width();
  const auto direction = one_line <= width - frame ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (_buttons->direction() != direction) _buttons->setDirection(direction);
  // The scale and the touch sizes change the controls' least sizes after the text was set; the
  // layouts' cached heights are measured again.
  for (QLayout* layout : card->findChildren<QLayout*>()) layout->invalidate();
  for (QWidget* part : {_buttons->parentWidget(), _buttons->parentWidget()->parentWidget()})
    part->updateGeometry();
  // The minimum width wins over `width`, and the height is then asked for the widened card,
  // because wrapped text needs fewer lines on a wider one.
  const int w = std::max(width, card->minimumSizeHint().width());
  const int h = card->hasHeightForWidth() ? card->heightForWidth(w) : card->sizeHint().height();
  return {w, std::max(h, card->minimumSizeHint().height())};
}

bool HudLandOffer::needs_fitting() {
  QWidget* card = hud.purchase_panel;
  if (!card || card->isHidden()) return false;
  return fitted_size(card->width()) != card->size();
}

// Tries `preferred` and, for each obstacle, the spots just below and just above it. Example: a
// card 200 high, preferred 196, range 60 to 500, gap 12, one obstacle from y 150 to 249 across its
// column. 196 collides, below gives 249 + 1 + 12 = 262, above gives 150 - 12 - 200 = -62, clamped
// to 60, which collides too; the result is 262.
std::optional<int> HudLandOffer::free_top(QRect card, int preferred, int highest, int lowest,
                                          const std::vector<QRect>& obstacles, int gap) {
  // Must come before the clamp below, which is undefined when its lower bound exceeds the upper
  // one.
  if (lowest < highest) return std::nullopt;
  std::vector<int> tops{preferred};
  for (const QRect& o : obstacles) {
    // `QRect::bottom()` is the last row inside the rectangle, so the first free row is one further
    // down.
    tops.push_back(o.bottom() + 1 + gap);
    tops.push_back(o.top() - gap - card.height());
  }
  std::optional<int> best;
  for (int top : tops) {
    top = std::clamp(top, highest, lowest);
    const QRect at(QPoint(card.x(), top), card.size());
    const bool clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect& o) {
      // Empty rectangles are skipped before they are grown: a default `QRect` widened by 12 on
      // each side would become a 24 by 24 obstacle at the origin.
      return !o.isEmpty() && at.intersects(o.adjusted(-gap, -gap, gap, gap));
    });
    // The strict comparison keeps the earlier candidate on a tie, so the spot below an obstacle
    // wins over an equally distant one above it.
    if (clear && (!best || std::abs(top - preferred) < std::abs(*best - preferred))) best = top;
  }
  return best;
}

bool HudLandOffer::place(int width, int preferred, int highest, const std::vector<QRect>& obstacles, int gap,
                         int bottom) {
  QWidget* card = hud.purchase_panel;
  QWidget* root = card ? card->parentWidget() : nullptr;
  if (!card || !root) return false;
  const QSize size = fitted_size(width);
  // The lowest top leaves `bottom` free under the card: on a root 720 high, with a card of 180 and
  // a bottom of 20, it is 520. The height must therefore be known before a top is sought.
  const std::optional<int> top = free_top(QRect(QPoint(20, 0), size), preferred, highest,
                                          root->height() - bottom - size.height(), obstacles, gap);
  if (!top) return false;
  // Built after the objectives card, it is drawn above it where it rises over it.
  card->setGeometry(20, *top, size.width(), size.height());
  return true;
}

// A null area stores the invalid cell, which closes the card just as `close_offer` does.
void HudLandOffer::open_offer(const Ref<LandArea>& area) {
  hud.purchase_cell = area ? area->cells.position : FarmGrid::INVALID_CELL;
  refresh_purchase();
}

void HudLandOffer::close_offer() {
  hud.purchase_cell = FarmGrid::INVALID_CELL;
  refresh_purchase();
}

// Also has a text for SUCCESS, because `refresh_purchase` shows the reminder about the seed
// reserve on a lot that can be bought. The switch has no default label, so a compiler that checks
// enum switches can report a result added later; results without a text of their own end at the
// general line below.
QString HudLandOffer::expansion_reason(ExpansionSystem::Result result) const {
  using R = ExpansionSystem::Result;
  const std::int64_t reserve = hud.expansion ? hud.expansion->get_seed_reserve() : 0;
  switch (result) {
    case R::SUCCESS:
      return QString::fromStdString(brotelia::trf("É preciso manter %d moedas para sementes.", reserve));
    case R::PAUSED:
      return hud.hints().text(QStringLiteral("Jogo pausado. Clique em ▶ para comprar."));
    case R::NOT_ADJACENT:
      return QString::fromStdString(brotelia::tr("Expanda primeiro uma margem vizinha."));
    case R::INSUFFICIENT_COINS:
      return QString::fromStdString(brotelia::tr("Moedas insuficientes. Venda sua colheita."));
    case R::SEED_RESERVE:
      return QString::fromStdString(brotelia::trf("Deixe %d moedas para comprar outra semente.", reserve));
    case R::ALREADY_OWNED:
      return QString::fromStdString(brotelia::tr("Esta margem já faz parte da ilha."));
    case R::BUSY:
      return QString::fromStdString(brotelia::tr("Concluindo compra."));
    case R::LEVEL_LOCKED:
      return QString::fromStdString(brotelia::tr("Alcance o nível indicado para comprar."));
    case R::UNKNOWN_AREA:
    case R::UNAVAILABLE:
      break;
  }
  return QString::fromStdString(brotelia::tr("Margem indisponível."));
}

void HudLandOffer::refresh_purchase() {
  if (!hud.purchase_panel) return;
  // The order matters: both pointers are tested before use, and the cell must lie on the grid
  // before its lock is asked. Closing relies on the invalid cell failing here, and a lot that has
  // been unlocked drops its card at the next refresh.
  const bool shown = hud.expansion && hud.grid && hud.grid->contains(hud.purchase_cell) &&
                     !hud.grid->is_unlocked(hud.purchase_cell);
  const Ref<LandArea> area = shown ? hud.expansion->get_area(hud.purchase_cell) : nullptr;
  const bool was_shown = !hud.purchase_panel->isHidden();
  hud.purchase_panel->setVisible(area != nullptr);
  hud.expand_button->setVisible(area != nullptr);
  // Closed, it hands back the room it took (a phone's touch row, the dock's place).
  if (!area) {
    // Asks for a new layout only when the card was really open, so refreshing a closed card costs
    // no layout.
    if (was_shown) hud.layout_hud();
    return;
  }
  const ExpansionSystem::Result result = hud.expansion->validate_purchase(area->id);
  // The level is named here because the area is at hand; `expansion_reason` gets only the result
  // and has a general sentence for the same case.
  const QString reason =
      result == ExpansionSystem::Result::LEVEL_LOCKED
          ? QString::fromStdString(brotelia::trf("Disponível no nível %d.", area->required_level))
          : expansion_reason(result);
  // First line name and plot count, second line the reason, and a third with the discovery hint
  // only when there is one, so that no blank line ends the card.
  const std::string details =
      brotelia::fill(brotelia::tr("%s · %d canteiros\n%s"), brotelia::tr(area->display_name),
                     area->cells.cell_count(), reason.toStdString()) +
      (LandDiscovery::hint_of(area->discovery).empty() ? std::string()
                                                       : "\n" + LandDiscovery::hint_of(area->discovery));
  hud.purchase_details->setText(QString::fromStdString(details));
  hud.expand_button->setText(QString::fromStdString(brotelia::trf("Expandir · %d moedas", area->price)));
  hud.expand_button->setEnabled(result == ExpansionSystem::Result::SUCCESS);
  // The card's size and place depend on the sizes of everything around it: the HUD lays it out.
  hud.layout_hud();
}

void HudLandOffer::purchase_land() {
  if (!hud.expansion || !hud.grid) return;
  const Ref<LandArea> area = hud.expansion->get_area(hud.purchase_cell);
  if (!area) return;
  // Read before the purchase, so the notice tells the size of the lot as it was offered.
  const std::int64_t cells = area->cells.cell_count();
  // The purchase gives its own result, which counts even if the button was enabled by an earlier
  // check. On failure the card stays open and the notice says why.
  const ExpansionSystem::Result result = hud.expansion->purchase(area->id);
  if (result == ExpansionSystem::Result::SUCCESS) {
    close_offer();
    hud.show_notice(QString::fromStdString(brotelia::trf("Ilha ampliada! +%d canteiros.", cells)));
    return;
  }
  hud.show_notice(expansion_reason(result));
}

}  // namespace brotelia
