#include "features/ui/hud/land_offer.h"

#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <algorithm>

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
  QWidget* column = hud.panel(root, QPointF(20, 196), QPointF(WIDTH, 0));
  hud.purchase_panel = column->parentWidget();
  hud.purchase_panel->setObjectName(QStringLiteral("PurchasePanel"));
  HudLabel* details = hud.label(column, QString(), 13, FarmSkin::INK);
  details->setObjectName(QStringLiteral("PurchaseDetails"));
  details->setWordWrap(true);
  hud.purchase_details = details;
  column->layout()->addWidget(details);
  HarvestHintButton* expand = hud.button(column, QStringLiteral("Expandir"), [this] { purchase_land(); });
  expand->setObjectName(QStringLiteral("ExpandButton"));
  FarmSkin::primary(expand);
  expand->hide();
  hud.expand_button = expand;
  column->layout()->addWidget(expand);
  HarvestHintButton* cancel = hud.button(column, QStringLiteral("Cancelar"), [this] { close_offer(); });
  cancel->setObjectName(QStringLiteral("CancelOfferButton"));
  column->layout()->addWidget(cancel);
  hud.purchase_panel->hide();
}

void HudLandOffer::keep_fitted() {
  // The card keeps its built width (wider only for a word that cannot wrap) and the height its wrapped
  // text and its buttons need, whatever the scale and the touch sizes have since made of them.
  QWidget* card = hud.purchase_panel;
  if (!card || card->isHidden()) return;
  const int width = std::max(WIDTH, card->minimumSizeHint().width());
  const int height = card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
  if (card->size() != QSize(width, height)) card->resize(width, height);
  // Below the placement row, but on a short screen (a phone upright, its top row stacked) never into
  // the hotbar: the card rises into the placement row's place while that row is hidden, and when it
  // still meets the dock it is drawn above it, so that its buttons stay within reach.
  QWidget* row = hud.build_actions;
  QWidget* dock = hud.hotbar_dock;
  if (!row || !dock || dock->isHidden()) return;
  const int natural = row->y() + 56;
  const int highest = row->isHidden() ? row->y() : natural;
  const int top = std::max(highest, std::min(natural, dock->y() - 12 - height));
  if (card->y() != top) card->move(card->x(), top);
  if (card->geometry().intersects(dock->geometry())) card->raise();
}

void HudLandOffer::open_offer(const Ref<LandArea>& area) {
  hud.purchase_cell = area ? area->cells.position : FarmGrid::INVALID_CELL;
  refresh_purchase();
}

void HudLandOffer::close_offer() {
  hud.purchase_cell = FarmGrid::INVALID_CELL;
  refresh_purchase();
}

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
  const bool shown = hud.expansion && hud.grid && hud.grid->contains(hud.purchase_cell) &&
                     !hud.grid->is_unlocked(hud.purchase_cell);
  const Ref<LandArea> area = shown ? hud.expansion->get_area(hud.purchase_cell) : nullptr;
  hud.purchase_panel->setVisible(area != nullptr);
  hud.expand_button->setVisible(area != nullptr);
  if (!area) return;
  const ExpansionSystem::Result result = hud.expansion->validate_purchase(area->id);
  const QString reason =
      result == ExpansionSystem::Result::LEVEL_LOCKED
          ? QString::fromStdString(brotelia::trf("Disponível no nível %d.", area->required_level))
          : expansion_reason(result);
  const std::string details =
      brotelia::fill(brotelia::tr("%s · %d canteiros\n%s"), brotelia::tr(area->display_name),
                     area->cells.cell_count(), reason.toStdString()) +
      (LandDiscovery::hint_of(area->discovery).empty() ? std::string()
                                                       : "\n" + LandDiscovery::hint_of(area->discovery));
  hud.purchase_details->setText(QString::fromStdString(details));
  hud.expand_button->setText(QString::fromStdString(brotelia::trf("Expandir · %d moedas", area->price)));
  hud.expand_button->setEnabled(result == ExpansionSystem::Result::SUCCESS);
  for (QLayout* layout : hud.purchase_panel->findChildren<QLayout*>()) layout->invalidate();
  keep_fitted();
}

void HudLandOffer::purchase_land() {
  if (!hud.expansion || !hud.grid) return;
  const Ref<LandArea> area = hud.expansion->get_area(hud.purchase_cell);
  if (!area) return;
  const std::int64_t cells = area->cells.cell_count();
  const ExpansionSystem::Result result = hud.expansion->purchase(area->id);
  if (result == ExpansionSystem::Result::SUCCESS) {
    close_offer();
    hud.show_notice(QString::fromStdString(brotelia::trf("Ilha ampliada! +%d canteiros.", cells)));
    return;
  }
  hud.show_notice(expansion_reason(result));
}

}  // namespace brotelia
