// The HUD's goal cards: the progression card, the objectives card, the achievement toast and the
// first-time tip card, their places on screen and the hooks through which they read the farm.
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <limits>

#include "engine/frame_driver.h"
#include "features/animals/animal_definition.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/objectives/objective_definition.h"
#include "features/objectives/objective_system.h"
#include "features/platform/achievements.h"
#include "features/processing/processor_system.h"
#include "features/processing/recipe_definition.h"
#include "features/rendering/expansion_squares.h"
#include "features/save/farm_session.h"
#include "features/ui/dialogs/farm_achievements_panel.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_achievement_hud.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/first_time_tip_card.h"
#include "features/ui/hud/harvest_hint_button.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/level_up_celebration.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

namespace {

// Several widgets under the root may carry the same object name. A shown one wins; if all are
// hidden, Qt's first match is returned, so callers can receive a hidden control. The result is
// null for a null root or a name nobody carries.
QWidget* find_named(QWidget* root, const char* name) {
  if (!root) return nullptr;
  // The test is relative to the root: a control still counts as shown while the root itself is
  // hidden, as long as nothing between the two is.
  for (QWidget* found : root->findChildren<QWidget*>(QString::fromLatin1(name)))
    if (found->isVisibleTo(root)) return found;
  return root->findChild<QWidget*>(QString::fromLatin1(name));
}

}  // namespace

void FarmHUD::build_goal_cards() {
  objectives_panel = new HudObjectivesPanel(*this, layout_root());
  objectives_panel->installEventFilter(this);
  // A changed minimum size only queues a layout, so several changes in one frame don't each lay
  // out the HUD in the middle of the card's own update.
  hold(objectives_panel->minimum_changed.connect([this] { queue_layout(); }));
}

// Each card is optional and skipped while null, so this can run before the configure calls have
// made them all. The tip card gets the whole root rectangle, the other two only a top edge.
void FarmHUD::layout_goal_cards(int notice_top, int toast_top) {
  QWidget* root = layout_root();
  if (!root) return;
  const double s = ui_scale ? ui_scale->factor : 1.0;
  if (progression_hud) progression_hud->set_notice_top(notice_top);
  if (achievement_toast) achievement_toast->place(root->size(), toast_top, s);
  if (tip_card) tip_card->setGeometry(root->rect());
}

// Merges all requests made before the deferred call into one refresh, with the larger request
// winning. A hotbar change (false) followed by a coin change (true) gives a single full refresh(),
// not a hint refresh plus a full one.
void FarmHUD::queue_goal_refresh(bool card) {
  // This has to come before the early return; otherwise a full request arriving after a queued
  // hint request would be lost.
  _goal_refresh_card = _goal_refresh_card || card;
  if (_goal_refresh_queued) return;
  _goal_refresh_queued = true;
  _driver.call_deferred(this, [this] {
    // Both flags are cleared before the refresh, so a request raised during it queues another call
    // instead of being swallowed.
    _goal_refresh_queued = false;
    const bool whole = _goal_refresh_card;
    _goal_refresh_card = false;
    if (!objectives_panel) return;
    if (whole)
      objectives_panel->refresh();
    else
      objectives_panel->refresh_hint();
  });
}

void FarmHUD::configure_achievements(Achievements& ledger) {
  if (achievements_panel) achievements_panel->configure(ledger);
  if (!achievement_toast) return;
  hold(ledger.unlocked.connect([this](Ref<AchievementDefinition> definition) {
    if (achievement_toast) achievement_toast->enqueue(definition);
  }));
  // This is evaluated once, at configuration, while `held` below is a function that reads the
  // notice's state whenever it is called.
  achievement_toast->blocked = progression_hud && progression_hud->notice->isVisible();
  // The guarded pointer turns null when the progression HUD is destroyed, and `held` then answers
  // false. It is copied here, so a progression HUD made after this call would never hold the toast
  // back.
  QPointer<FarmProgressionHUD> progression = progression_hud;
  achievement_toast->held = [progression] { return progression && progression->notice_pending(); };
}

// The economy, inventory and session must be set before this call, because a null one gets no
// listener and none is added later.
void FarmHUD::configure_objectives(ObjectiveSystem& objectives) {
  if (!objectives_panel) return;
  objectives_panel->help_for = [this] { return session ? session->objective_help() : std::string(); };
  objectives_panel->help_target_for = [this](const std::string& code) { return objective_help_target(code); };
  if (economy) hold(economy->changed.connect([this] { queue_goal_refresh(true); }));
  if (inventory) hold(inventory->changed.connect([this] { queue_goal_refresh(true); }));
  // Moving seeds between hotbar slots can change which button a planting goal points at, but not
  // the goal's progress, so the hint refresh is enough.
  if (session) hold(session->hotbar_changed.connect([this] { queue_goal_refresh(false); }));
  objectives_panel->configure(
      objectives, [this](const Ref<ObjectiveDefinition>& goal) { return objective_target(goal); });
  queue_layout();
}

// The card is made on the first call and reused afterwards. It is sized at once because the next
// layout may come later.
void FarmHUD::configure_first_time_tips(FarmSession& s) {
  if (!tip_card) {
    tip_card = new FirstTimeTipCard(layout_root(), _driver);
    tip_card->setGeometry(layout_root()->rect());
  }
  std::vector<QWidget*> blockers;
  if (progression_hud) {
    blockers.push_back(progression_hud->notice);
    blockers.push_back(progression_hud->celebration);
  }
  blockers.push_back(help_card);
  blockers.push_back(purchase_panel);
  blockers.push_back(achievement_toast);
  // The lists take the pointers as they stand now. The touch row exists only after bind_gestures,
  // so that call has to come first for the card to avoid the row.
  std::vector<QWidget*> avoid = {objectives_panel, actions_panel,
                                 progression_hud ? progression_hud->card : nullptr, touch_controls};
  tip_card->configure(s, blockers, hotbar_dock, avoid);
}

// ---- the hooks ----

QWidget* FarmHUD::objective_target(const Ref<ObjectiveDefinition>& objective) const {
  // Events without a HUD control, such as "sold" or "fed", end in null; objective_world_targets
  // answers those with objects on the map.
  if (!objective) return nullptr;
  QWidget* root = layout_root();
  const std::string& event = objective->event;
  if (event == "bought") return find_named(root, "ShopButton");
  if (event == "tilled") return find_named(root, "HoeButton");
  if (event == "watered") return find_named(root, "WaterButton");
  if (event == "harvested") return find_named(root, "BasketButton");
  if (event == "built" || event == "owned") return find_named(root, "BuildButton");
  if (event == "orders_delivered") return find_named(root, "OrdersButton");
  if (event == "planted") {
    if (objective->subject.empty() || !registry || !session) return nullptr;
    const Ref<PlantDefinition> crop = registry->get_crop(objective->subject);
    if (!crop) return nullptr;
    // Button i shows the seed stored in hotbar slot i, so a match in slot 2 returns the third
    // button. A crop that is in no slot gives null.
    for (std::size_t i = 0; i < seed_slots.size(); ++i)
      if (seed_slots[i] && crop->seed_item && session->hotbar_slots[i] == crop->seed_item->id)
        return seed_slots[i];
  }
  return nullptr;
}

// For "plant" any crop will do: the first visible slot whose seed is in stock wins. With 0 seeds
// for slot 0 and 3 for slot 1, the second button is returned.
QWidget* FarmHUD::objective_help_target(const std::string& code) const {
  if (code == "buy") return find_named(layout_root(), "ShopButton");
  if (code == "plant" && session && registry && inventory) {
    for (std::size_t i = 0; i < seed_slots.size(); ++i) {
      HarvestHintButton* slot = seed_slots[i];
      if (!slot || !slot->isVisible()) continue;
      const Ref<PlantDefinition> crop = registry->get_crop_for_seed(session->hotbar_slots[i]);
      if (crop && crop->seed_item && inventory->get_quantity(crop->seed_item->id) > 0) return slot;
    }
  }
  return nullptr;
}

std::vector<std::variant<std::string, Ref<LandArea>>> FarmHUD::objective_world_targets(
    const Ref<ObjectiveDefinition>& objective) const {
  std::vector<std::variant<std::string, Ref<LandArea>>> found;
  if (!objective || !session) return found;
  const std::string& event = objective->event;
  if (event == "lots_owned") {
    if (!expansion || !grid) return found;
    // Two candidates are tracked in one pass, and the affordable one is preferred at the end. If
    // areas at 300 and 500 are both out of reach, the one at 300 is still shown as the aim. Equal
    // prices keep the area listed first.
    Ref<LandArea> cheapest;
    Ref<LandArea> cheapest_affordable;
    for (const Ref<LandArea>& area : expansion->get_areas()) {
      if (!area || grid->is_area_unlocked(area->cells)) continue;
      // A zero offset means the area has no edge to offer it from, so it can't be pointed at.
      if (expansion->offer_edge(*area) == Cell{0, 0}) continue;
      if (!cheapest || area->price < cheapest->price) cheapest = area;
      if (ExpansionSquares::affordable(*expansion, *area) &&
          (!cheapest_affordable || area->price < cheapest_affordable->price))
        cheapest_affordable = area;
    }
    const Ref<LandArea> chosen = cheapest_affordable ? cheapest_affordable : cheapest;
    if (chosen) found.emplace_back(chosen);
    return found;
  }
  const IslandObjects* objects = session->grid.objects();
  if (!objects) return found;
  const std::string& subject = objective->subject;
  // Looked up once, before the loop. An unknown animal id leaves this null, and a goal with that
  // subject then matches no object.
  const Ref<AnimalDefinition> animal =
      event == "animals" && registry && !subject.empty() ? registry->get_animal(subject) : nullptr;
  for (const auto& [id, anchor] : objects->anchors()) {
    const Ref<PlaceableDefinition> definition = objects->definition(id);
    if (!definition) continue;
    bool matches = false;
    if (event == "sold") {
      matches = definition->processor_id == IslandObjects::MARKET_ID;
    } else if (event == "processed") {
      if (definition->processor_id.empty()) continue;
      // One recipe yielding the subject is enough. Without a subject, any building with at least
      // one recipe matches.
      for (const Ref<RecipeDefinition>& recipe : session->processor.recipes(id)) {
        if (!recipe) continue;
        if (subject.empty()) {
          matches = true;
        } else {
          matches = std::any_of(recipe->outputs.begin(), recipe->outputs.end(),
                                [&subject](const auto& output) { return output.first == subject; });
        }
        if (matches) break;
      }
    } else if (event == "animals") {
      if (definition->category != "animal") continue;
      // An "animals" goal names the animal, which is matched through its shelter's id, whereas a
      // "fed" goal names the placed object's definition directly.
      matches = subject.empty() || (animal && definition->id == animal->shelter_id);
    } else if (event == "fed") {
      if (definition->category != "animal") continue;
      matches = subject.empty() || definition->id == subject;
    }
    if (matches) found.emplace_back(id);
  }
  return found;
}

QPixmap FarmHUD::objective_world_icon(const Ref<ObjectiveDefinition>& objective) const {
  if (!objective) return {};
  if (objective->event == "lots_owned") return QPixmap(FarmSkin::asset(QStringLiteral("ui/discovery.png")));
  std::string item_id = objective->subject;
  if (objective->event == "animals" && registry) {
    const Ref<AnimalDefinition> animal = registry->get_animal(objective->subject);
    // An animal goal shows the animal's product. An unknown animal clears the id, which leads to
    // the wheat picture below.
    item_id = animal ? animal->product_id : std::string();
  }
  if (registry && !item_id.empty()) {
    if (const Ref<ItemDefinition> item = registry->get_item(item_id); item && !item->icon.empty()) {
      QPixmap icon(record_file(item->icon));
      // An image that fails to load gives a null pixmap, so the wheat picture also covers missing
      // files, not just goals without an item.
      if (!icon.isNull()) return icon;
    }
  }
  return QPixmap(FarmSkin::asset(QStringLiteral("icons/items/wheat.png")));
}

}  // namespace brotelia
