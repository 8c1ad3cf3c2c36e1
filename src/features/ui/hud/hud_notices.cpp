/*
 * Turns the results of farming, gathering and selling into messages on the HUD's status line and a
 * rising sum at the coin counter. The show_ methods for results take their wording from the
 * matching _text method and pass it to show_notice, which restarts the line's fade. Harvests
 * between begin_area_action and end_area_action are added up per plant and announced together at
 * the end. Sales collect in a sum kept by the HUD until the counter's animation has run to its
 * end.
 */
#include "features/ui/hud/hud_notices.h"

#include <QLabel>

#include "core/caps.h"
#include "core/text.h"
#include "engine/easing.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/quality_style.h"

namespace brotelia {

namespace {

// A null reference gives an empty name instead of being dereferenced; the overload for plants does
// the same.
std::string name_of(const Ref<ItemDefinition>& item) {
  return item ? brotelia::tr(item->display_name) : std::string();
}

std::string name_of(const Ref<PlantDefinition>& plant) {
  return plant ? brotelia::tr(plant->display_name) : std::string();
}

// "%s ×%d" per entry, joined by ", ".
template <typename Entries>
std::string amounts_line(const Entries& entries) {
  // The separator is written only when something precedes it, so two entries read "A ×3, B ×2" and
  // an empty list gives an empty string.
  std::string joined;
  for (const auto& [name, quantity] : entries) {
    if (!joined.empty()) joined += ", ";
    joined += brotelia::fill(brotelia::tr("%s ×%d"), name, quantity);
  }
  return joined;
}

}  // namespace

// Keyed by the action that action_for returns for a cell. Each phrase carries its article because
// gathering_text puts it straight into "Aqui é com %s.", so "mine" reads "Aqui é com a picareta."
const std::map<std::string_view, const char*> HudNotices::CLEARING_TOOLS = {
    {"sickle", "a foice"}, {"chop", "o machado"}, {"mine", "a picareta"}};

HudNotices::HudNotices(FarmHUD& owner) : QObject(&owner), hud(owner) {
  setObjectName(QStringLiteral("Notices"));
}

void HudNotices::show_notice(const QString& message) {
  HudLabel* line = hud.status_label;
  if (!line) return;
  hud.hints().bind(line, "text", message);
  // A notice can arrive while the last one is still fading in; two running tweens would both write
  // this line's opacity and offset.
  if (_fade) _fade->kill();
  const bool still = FarmHUD::reduced_motion();
  // The start values are set here, before the tween's first step. The line begins at half opacity,
  // so the message can be read at once, and with reduced motion it fades without moving.
  line->set_opacity(0.5);
  line->set_draw_offset(QPointF(0.0, still ? 0.0 : FADE_OFFSET));
  // A QPointer turns null when the label is deleted, so a late step returns instead of touching
  // freed memory.
  QPointer<HudLabel> target = line;
  _fade = hud.tweens().create(Tween::Clock::Real);
  _fade->bind(line);
  _fade->step<float>(
      [target, still](const float& k) {
        if (!target) return;
        // At k = 0.5 the opacity is 0.75 and half of FADE_OFFSET is left; at 1 the line is opaque
        // and in place.
        target->set_opacity(0.5 + 0.5 * k);
        target->set_draw_offset(QPointF(0.0, still ? 0.0 : FADE_OFFSET * (1.0 - k)));
      },
      0.0f, 1.0f, static_cast<float>(FADE_SECONDS), Transition::Quad, Ease::Out);
}

// From here until end_area_action, on_produce_harvested only adds to the totals and shows nothing.
// Clearing both containers keeps leftovers of an earlier batch out of this one.
void HudNotices::begin_area_action() {
  _batch = true;
  _totals.clear();
  _order.clear();
}

void HudNotices::end_area_action() {
  // Reset before the empty check, so an action that harvested nothing also leaves batch mode, and
  // does so without a message.
  _batch = false;
  if (_order.empty()) return;
  std::vector<std::pair<std::string, std::int64_t>> entries;
  // Walking _order names the plants in the order they were first harvested, however _totals
  // arranges its keys. The entries must be built before both containers are cleared.
  for (const auto& plant : _order) entries.emplace_back(name_of(plant), _totals[plant]);
  _totals.clear();
  _order.clear();
  show_notice(QString::fromStdString(brotelia::fill(brotelia::tr("%s no celeiro!"), amounts_line(entries))));
}

void HudNotices::on_produce_harvested(Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity,
                                      int quality) {
  // Comes before the null and batch checks, so the HUD is told of the cell even when no notice
  // follows.
  hud.on_planted(cell, plant);
  if (!plant) return;
  if (_batch) {
    // emplace leaves an existing total alone and reports whether the key was new, so a plant
    // harvested from several cells enters _order once while its quantities add up.
    auto [it, fresh] = _totals.emplace(plant, 0);
    if (fresh) _order.push_back(plant);
    it->second = capped_add(it->second, quantity);
    return;
  }
  // A plant still in the cell after the harvest will bear again, and that picks the message. With
  // no grid, or a cell outside it, the text says the bed is free.
  const bool regrows = hud.grid && hud.grid->contains(cell) && !hud.grid->plant_id_at(cell).empty();
  const QString title = plant->harvest_item ? QualityStyle::title(*plant->harvest_item, quality)
                                            : QString::fromStdString(name_of(plant));
  const char* pattern =
      regrows ? "%s ×%d no celeiro! Novos frutos a caminho." : "%s ×%d no celeiro! Canteiro livre.";
  show_notice(QString::fromStdString(trf(pattern, title.toStdString(), quantity)));
}

// Stands in for a harvest without its own amount or quality: it uses the plant's harvest_quantity
// and quality 0. A null plant passes 0 and ends at the null check in on_produce_harvested.
void HudNotices::on_harvested(Cell cell, const Ref<PlantDefinition>& plant) {
  on_produce_harvested(cell, plant, plant ? plant->harvest_quantity : 0, 0);
}

QString HudNotices::harvesting_text(FarmingSystem::HarvestResult result) const {
  using R = FarmingSystem::HarvestResult;
  switch (result) {
    case R::REMOVED:
      return QStringLiteral("Planta removida. Canteiro livre.");
    case R::USE_BASKET:
      return QStringLiteral("Use a cesta para colher esta cultura.");
    case R::USE_SICKLE:
      return QStringLiteral("Use a foice para colher esta cultura.");
    case R::LOCKED:
      return QStringLiteral("Expanda a ilha para cultivar aqui.");
    // Empty on purpose: on_produce_harvested words a successful harvest, and
    // show_harvesting_result skips an empty text, so that message is not overwritten.
    case R::SUCCESS:
      return {};
    case R::NOT_MATURE:
      return QStringLiteral("A planta ainda está crescendo.");
    case R::EMPTY_CELL:
      return QStringLiteral("Não há planta neste canteiro para colher.");
    case R::PAUSED:
      return QStringLiteral("Jogo pausado. Clique em ▶ para colher.");
    case R::INVENTORY_REJECTED:
      return QStringLiteral("Celeiro não aceita essa colheita.");
    // Results without a case of their own end up here. Because of the default, a compiler's switch
    // warning will not point out a newly added value.
    default:
      return QStringLiteral("Clique em uma planta dentro da fazenda.");
  }
}

QString HudNotices::planting_text(FarmingSystem::PlantResult result) const {
  using R = FarmingSystem::PlantResult;
  const Ref<PlantDefinition>& crop = hud.definition;
  switch (result) {
    case R::UNTILLED:
      return QStringLiteral("Use a enxada antes de plantar.");
    case R::LOCKED:
      return QStringLiteral("Expanda a ilha para cultivar aqui.");
    case R::CROP_LOCKED: {
      // Both the plant and its seed can set a level, and the higher one counts: plant 3 and seed 5
      // give 5. Without a crop the text names level 1.
      std::int64_t level = crop ? crop->unlock_level : 1;
      if (crop && crop->seed_item) level = std::max(level, crop->seed_item->unlock_level);
      return QString::fromStdString(trf("Disponível no nível %d.", level));
    }
    case R::SUCCESS: {
      // Reads the stock that remains, so the planted seed must already have left the inventory, or
      // the last one would still count. A missing crop, seed item or inventory is treated as none
      // left.
      const bool more =
          crop && crop->seed_item && hud.inventory && hud.inventory->get_quantity(crop->seed_item->id) > 0;
      return more ? QStringLiteral("Semente plantada! Clique em outro canteiro.")
                  : QStringLiteral("Última semente plantada. Compre mais na loja.");
    }
    case R::OCCUPIED:
      return QStringLiteral("Já existe uma planta aqui. Escolha solo livre.");
    case R::PAUSED:
      return QStringLiteral("Jogo pausado. Clique em ▶ para plantar.");
    case R::INVALID_DEFINITION:
      return QStringLiteral("Esta semente está indisponível.");
    case R::NO_SEEDS:
      return QString::fromStdString(trf("Sem sementes de %s. Compre na loja.", name_of(crop)));
    default:
      return QStringLiteral("Clique em um canteiro dentro da fazenda.");
  }
}

QString HudNotices::watering_text(FarmingSystem::WaterResult result) {
  using R = FarmingSystem::WaterResult;
  switch (result) {
    case R::LOCKED:
      return QStringLiteral("Expanda a ilha para cultivar aqui.");
    case R::SUCCESS:
      return QStringLiteral("Planta regada! O crescimento começou.");
    case R::ALREADY_WATERED:
      return QStringLiteral("Essa planta já foi regada.");
    case R::EMPTY_CELL:
      return QStringLiteral("Plante uma semente antes de regar.");
    case R::PAUSED:
      return QStringLiteral("Jogo pausado. Clique em ▶ para regar.");
    default:
      return QStringLiteral("Clique em uma planta dentro da fazenda.");
  }
}

QString HudNotices::tilling_text(FarmingSystem::TillResult result) {
  using R = FarmingSystem::TillResult;
  switch (result) {
    case R::SUCCESS:
      return QStringLiteral("Solo preparado! Plante uma semente.");
    case R::PAUSED:
      return QStringLiteral("Jogo pausado. Clique em ▶ para arar.");
    case R::LOCKED:
      return QStringLiteral("Expanda a ilha antes de arar aqui.");
    case R::OCCUPIED:
      return QStringLiteral("Espaço ocupado por uma planta ou objeto.");
    case R::ALREADY_TILLED:
      return QStringLiteral("Este solo já está preparado.");
    case R::WATER:
      return QStringLiteral("Não dá para arar na água.");
    default:
      return QStringLiteral("Selecione terra dentro da fazenda.");
  }
}

QString HudNotices::gathering_text(GatheringSystem::Result result, Cell cell) const {
  using R = GatheringSystem::Result;
  FarmSession* session = hud.session;
  switch (result) {
    case R::HIT: {
      // One remaining hit takes the singular "golpe" and other counts the plural. Without a
      // session the count is 0.
      const int left = session ? session->gathering.hits_left(session->gathering.target(cell)) : 0;
      return QString::fromStdString(trf(left == 1 ? "Mais %d golpe." : "Mais %d golpes.", left));
    }
    case R::CLEARED:
      // No text, so show_gathering_result leaves the status line as it is and a list from
      // show_gathered can stay on it.
      return {};
    case R::WRONG_TOOL: {
      // The general phrase stays in place when there is no session or the cell's action is not in
      // CLEARING_TOOLS.
      std::string phrase = brotelia::tr("outra ferramenta");
      if (session) {
        auto it = CLEARING_TOOLS.find(session->gathering.action_for(cell));
        if (it != CLEARING_TOOLS.end()) phrase = brotelia::tr(it->second);
      }
      return QString::fromStdString(trf("Aqui é com %s.", phrase));
    }
    case R::PAUSED:
      return QStringLiteral("Jogo pausado. Clique em ▶ para continuar.");
    case R::BARN_FULL:
      return QStringLiteral("O celeiro não aceita mais disso.");
    default:
      return QStringLiteral("Nada para tirar aqui.");
  }
}

void HudNotices::show_harvesting_result(FarmingSystem::HarvestResult result, Cell) {
  const QString text = harvesting_text(result);
  if (!text.isEmpty()) show_notice(text);
}

void HudNotices::show_planting_result(FarmingSystem::PlantResult result, Cell) {
  show_notice(planting_text(result));
}

void HudNotices::show_watering_result(FarmingSystem::WaterResult result, Cell) {
  show_notice(watering_text(result));
}

void HudNotices::show_tilling_result(FarmingSystem::TillResult result, Cell) {
  show_notice(tilling_text(result));
  // Runs for every tilling result, refused ones included.
  hud.refresh_crop();
}

void HudNotices::show_gathering_result(GatheringSystem::Result result, Cell cell) {
  const QString text = gathering_text(result, cell);
  if (!text.isEmpty()) show_notice(text);
}

// Keeps the caller's order and merges nothing, unlike a harvest batch: an item listed twice is
// named twice.
void HudNotices::show_gathered(const std::vector<std::pair<Ref<ItemDefinition>, std::int64_t>>& items) {
  std::vector<std::pair<std::string, std::int64_t>> entries;
  for (const auto& [item, quantity] : items) entries.emplace_back(name_of(item), quantity);
  show_notice(QString::fromStdString(brotelia::fill(brotelia::tr("%s no celeiro!"), amounts_line(entries))));
}

void HudNotices::show_sale(std::int64_t amount) {
  // Sales in quick succession share one label: 30 sold while "+20" is showing turns it into "+50".
  hud.coin_pop_sum = static_cast<int>(capped_add(hud.coin_pop_sum, amount));
  // The old pop has to go before its closing call runs, since that would set the sum back to 0 and
  // hide the label in the middle of the new animation.
  if (_pop) _pop->kill();
  QLabel* counter = hud.coins_label;
  QWidget* root = hud.layout_root();
  if (!counter || !root) return;
  // The sum is painted on the layer beside the counter: as the counter's child it would be clipped
  // to the counter's own box.
  if (!_sum_label) {
    _sum_label = hud.label(root, QString(), 18, FarmSkin::INK);
    _sum_label->setObjectName(QStringLiteral("CoinPop"));
    _sum_label->set_colors(FarmSkin::INK, FarmSkin::IVORY, 3);
  }
  _sum_label->setText(QString::fromStdString(brotelia::fill("+%d", hud.coin_pop_sum)));
  // The label is placed by hand, so its size must follow the text; otherwise a longer sum would be
  // cut off at the old width.
  _sum_label->adjustSize();
  const QPoint base = counter->mapTo(root, QPoint(0, 0));
  const int rise_from = 28;
  _sum_label->move(base + QPoint(0, rise_from));
  _sum_label->set_opacity(1.0);
  _sum_label->show();
  _sum_label->raise();
  // Only a HudLabel can be scaled. With any other QLabel the cast gives null and the counter stays
  // still while the sum rises.
  auto* painted = dynamic_cast<HudLabel*>(counter);
  const bool still = FarmHUD::reduced_motion();
  if (painted) painted->set_draw_scale(still ? 1.0 : 1.12);

  QPointer<HudLabel> sum = _sum_label;
  QPointer<HudLabel> pop_counter = painted;
  QPointer<QLabel> anchor = counter;
  FarmHUD* owner = &hud;
  _pop = hud.tweens().create(Tween::Clock::Real);
  _pop->bind(root);
  // One tween drives all three, so they end together 0.9 s after the sale.
  _pop->step<float>(
      [sum, pop_counter, anchor, root, still](const float& seconds) {
        // The tweened value runs from 0 to POP_SECONDS over that same duration, so each part below
        // can time itself in seconds. The counter shrinks from 1.12 to 1.0 within 0.2 s, dipping
        // slightly below 1.0 on the way because Back overshoots.
        if (pop_counter && !still) {
          const float k = std::min(seconds / 0.2f, 1.0f);
          pop_counter->set_draw_scale(1.12 + (1.0 - 1.12) * Easing::apply(k, Transition::Back, Ease::Out));
        }
        if (sum && anchor) {
          // Climbs from 28 to 15 pixels below the counter's top in 0.8 s: at 0.4 s the rise is
          // 21.5, rounded to 22.
          const double rise = still ? 28.0 : 28.0 + (15.0 - 28.0) * std::min(seconds / 0.8f, 1.0f);
          // The counter's position is looked up at each step, so the sum follows it if the layout
          // moves.
          sum->move(anchor->mapTo(root, QPoint(0, 0)) + QPoint(0, static_cast<int>(std::lround(rise))));
          // Fully visible for the first 0.3 s, half faded at 0.6 s and gone at 0.9 s.
          const float fade = std::clamp((seconds - 0.3f) / 0.6f, 0.0f, 1.0f);
          sum->set_opacity(1.0 - fade);
        }
      },
      0.0f, static_cast<float>(POP_SECONDS), static_cast<float>(POP_SECONDS));
  // Reached only when a pop was not replaced by a newer sale, which ends the running sum. The
  // label is hidden, not deleted, because the next sale uses it again.
  _pop->call([owner, sum] {
    owner->coin_pop_sum = 0;
    if (sum) sum->hide();
  });
}

}  // namespace brotelia
