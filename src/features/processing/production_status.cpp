/*
 * Condenses a processor's batch queue, or the animals of a shelter, into one state with an item, a
 * share done and the seconds left, then words it for the player. Both builders look first at work
 * under way or finished, and only when there is none at whether the stock would allow a start.
 * Times stay in game seconds until description, which converts them with the speed and picks the
 * sentence from the state and the shelter flag.
 */
#include "features/processing/production_status.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "features/time/game_clock.h"

namespace brotelia {

namespace {

double share_done(double elapsed, double duration) {
  // The negated test also catches a NaN duration, which `duration <= 0.0` would let through.
  if (!(duration > 0.0)) return 0.0;
  // 30 of 120 seconds gives 0.25; 150 of 120 is held at 1.
  return std::clamp(elapsed / duration, 0.0, 1.0);
}

// The display name of the item in lower case, or the general word for inputs when it is unknown.
std::string item_name(const ContentRegistry& registry, const std::string& item_id) {
  Ref<ItemDefinition> item = item_id.empty() ? nullptr : registry.get_item(item_id);
  if (!item) return tr("insumos");
  return utf8_lower(tr(item->display_name));
}

// Whole seconds of real time, rounded up; a hair above a whole second (sums of clock steps) stays on it.
std::int64_t real_seconds_left(double remaining, double speed) {
  if (!std::isfinite(remaining) || remaining <= 0.0) return 0;
  if (!std::isfinite(speed)) speed = 1.0;
  // The floor of 0.01 keeps a zero or negative speed from dividing by zero or turning the time
  // negative.
  const double real = remaining / std::max(speed, 0.01);
  // 90 game seconds at speed 4 are 22.5 real ones and show as 23. The bound of 1e15 is applied
  // before the cast, because converting a double too large for 64 bits is undefined.
  return static_cast<std::int64_t>(std::min(std::ceil(real - 1e-9), 1e15));
}

}  // namespace

ProductionStatus ProductionStatus::processor(const ProcessorSystem& system, std::string_view instance) {
  ProductionStatus status;
  const ContentRegistry& registry = *system.registry();
  const std::vector<Json> queue = system.queue(instance);
  if (!queue.empty()) {
    // A ready entry anywhere in the queue is shown before the front one, so finished goods are not
    // hidden behind a batch that still runs.
    auto shown = std::find_if(queue.begin(), queue.end(), [](const Json& entry) {
      return boolean_field(entry, "ready").value_or(false);
    });
    if (shown == queue.end()) shown = queue.begin();
    const bool ready = boolean_field(*shown, "ready").value_or(false);
    const double elapsed = number_field(*shown, "elapsed", 0.0, RecipeDefinition::MAX_SECONDS).value_or(0.0);
    status.state = ready ? "ready" : "working";
    // With an unknown recipe the state still stands, but the item stays empty and both numbers
    // stay 0.
    if (Ref<RecipeDefinition> recipe = registry.get_recipe(text_field(*shown, "recipe_id").value_or(""))) {
      if (!recipe->outputs.empty()) status.item_id = recipe->outputs.front().first;
      status.progress = share_done(elapsed, recipe->seconds);
      status.remaining = std::max(0.0, recipe->seconds - elapsed);
    }
    return status;
  }

  status.state = "missing_input";
  const auto recipes = system.recipes(instance);
  // The first input of the first recipe stands for all of them. It is kept when the state turns to
  // "idle", since description names it there too.
  if (!recipes.empty() && recipes.front()->inputs.is_object() && !recipes.front()->inputs.empty())
    status.item_id = recipes.front()->inputs.begin().key();
  // Only the barn decides here: unlock levels and queue room do not matter.
  const bool any_plan = std::any_of(recipes.begin(), recipes.end(), [&](const Ref<RecipeDefinition>& recipe) {
    return recipe->inputs.empty() || !system.input_plan(*recipe).empty();
  });
  // A building without recipes stays at "missing_input" with no item, so description falls back to
  // the general word.
  if (any_plan) status.state = "idle";
  return status;
}

ProductionStatus ProductionStatus::animal(const AnimalSystem& system, std::string_view instance) {
  ProductionStatus status;
  status.shelter = true;
  const ContentRegistry& registry = *system.registry();
  const auto animals = system.animals(instance);
  // An empty shelter leaves with the default "idle", which description words as having no animals.
  if (animals.empty()) return status;

  status.state = "missing_input";
  if (Ref<AnimalDefinition> first = registry.get_animal(animals.front().animal);
      first && first->feeds.is_object() && !first->feeds.empty())
    status.item_id = first->feeds.begin().key();

  // The first animal waiting on a finished meal, else the one nearest the end of its meal (the later
  // one among equals).
  for (const auto& animal : animals) {
    if (animal.eating.empty()) continue;
    Ref<AnimalDefinition> species = registry.get_animal(animal.animal);
    if (!species) continue;
    const double duration = species->feed_seconds(animal.eating);
    const double left = std::max(0.0, duration - animal.elapsed);
    // With 40, 25 and 30 seconds left, the 25 replaces the 40 and the 30 is skipped. The state
    // test lets the first eating animal in while `remaining` is still 0.
    if (status.state == "working" && left > status.remaining) continue;
    status.state = left <= 0.0 ? "ready" : "working";
    status.item_id = species->product_id;
    status.remaining = left;
    status.progress = share_done(animal.elapsed, duration);
    if (status.state == "ready") return status;
  }
  if (status.state != "missing_input") return status;

  // Idle animals with a whole meal in the feeder are about to start one.
  const AnimalSystem::Feeder feeder = system.feeder(instance);
  if (feeder.empty()) return status;
  auto stock = [&](const std::string& item) {
    for (const auto& [id, units] : feeder)
      if (id == item) return units;
    return std::int64_t{0};
  };
  for (const auto& animal : animals) {
    Ref<AnimalDefinition> species = registry.get_animal(animal.animal);
    if (!species || !species->feeds.is_object()) continue;
    for (const auto& [feed, meal] : species->feeds.items()) {
      const std::int64_t needed = species->feed_quantity(feed);
      // Without the first test, a meal of zero units would count as available from a feeder that
      // lacks that feed.
      if (needed <= 0 || stock(feed) < needed) continue;
      status.state = "working";
      status.item_id = species->product_id;
      // The meal has not begun, so its full length is left and progress stays 0.
      status.remaining = species->feed_seconds(feed);
      return status;
    }
  }
  return status;
}

std::string ProductionStatus::description(const ContentRegistry& registry, double speed) const {
  if (state == "ready") return tr("Pronto para coletar");
  if (state == "working")
    return trf("Trabalhando · falta %s", GameClock::format_duration(real_seconds_left(remaining, speed)));
  if (state == "missing_input") {
    if (shelter) return tr("Sem ração");
    return trf("Sem %s no celeiro", item_name(registry, item_id));
  }
  if (shelter) return tr("Sem animais");
  return trf("Parado: coloque %s para produzir", item_name(registry, item_id));
}

}  // namespace brotelia
