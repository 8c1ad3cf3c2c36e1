/*
 * Sells animals into shelters, moves feed between barn and feeders, and turns game time into
 * finished meals and products. Purchases and feed moves first check everything, then change coins,
 * barn and shelter state under `_busy`, and announce the result afterwards. `advance` walks the
 * placed shelters and lets `advance_shelter` alternate between settling meals and letting time
 * pass. The `_busy` flag is shared by all of them: while it is set, calls that would change
 * shelters are refused, so listeners cannot alter `_shelters` in the middle of a step. Saves are
 * validated as a whole before they replace any state.
 */
#include "features/animals/animal_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/caps.h"
#include "core/text.h"

namespace brotelia {

namespace {

// A feeder's units or an animal's cycles as saved: whole numbers, reals without a fraction included.
std::int64_t saved_integer(const Json& object, std::string_view key) {
  // A missing key and a value that is no integer both read as 0.
  const Json* value = find_field(object, key);
  return value ? as_integer(*value).value_or(0) : 0;
}

double saved_number(const Json& object, std::string_view key) {
  const Json* value = find_field(object, key);
  return value ? as_number(*value).value_or(0.0) : 0.0;
}

}  // namespace

AnimalSystem::AnimalSystem(IslandObjects* objects, InventorySystem& inventory, EconomySystem& economy,
                           std::shared_ptr<const ContentRegistry> registry,
                           const ProgressionSystem& progression)
    : _objects(objects),
      _inventory(&inventory),
      _economy(&economy),
      _registry(std::move(registry)),
      _progression(&progression) {
  // Checks the member, since the parameter has been moved from by now.
  assert(_registry && _registry->is_valid());
}

// ---- shelters ----

std::optional<AnimalSystem::Kind> AnimalSystem::shelter_kind(std::string_view instance) const {
  // Without island objects nothing is a shelter, so capacity is 0 and purchases and feeding are
  // refused.
  if (!_objects) return std::nullopt;
  Kind kind;
  if (_objects->is_placed(instance)) {
    kind.definition = _objects->definition(instance);
    kind.level = _objects->level_of(instance);
    kind.placed = true;
  } else if (auto entry = _objects->stored_entry(instance)) {
    // A stored object is known by its storage entry, not by what was recorded when it stood.
    const std::string def_id = text_field(*entry, "def_id").value_or("");
    kind.definition = _objects->catalog() ? _objects->catalog()->find(def_id) : nullptr;
    // A missing or unreadable level reads as 0 and is raised to 1 here.
    kind.level = static_cast<int>(
        std::clamp<std::int64_t>(saved_integer(*entry, "level"), 1, PlaceableUpgrade::MAX_UNLOCK_LEVEL));
  } else {
    return std::nullopt;
  }
  // Also catches a stored object whose definition the catalog no longer finds.
  if (!kind.definition || kind.definition->category != "animal") return std::nullopt;
  return kind;
}

bool AnimalSystem::is_shelter(std::string_view instance) const {
  return shelter_kind(instance).has_value();
}

// Answers for stored shelters too; only `buy_reason` insists on a placed one.
int AnimalSystem::capacity(std::string_view instance) const {
  auto kind = shelter_kind(instance);
  return kind ? kind->definition->queue_size_at(kind->level) : 0;
}

std::vector<Ref<AnimalDefinition>> AnimalSystem::species(std::string_view instance) const {
  auto kind = shelter_kind(instance);
  if (!kind) return {};
  std::vector<Ref<AnimalDefinition>> out;
  for (const auto& animal : _registry->get_animals()) {
    if (animal->shelter_id == kind->definition->id) out.push_back(animal);
  }
  return out;
}

// The pointer leads into the `_shelters` vector and is void once `state_for` adds a shelter.
AnimalSystem::Shelter* AnimalSystem::find(std::string_view instance) {
  for (auto& [id, shelter] : _shelters) {
    if (id == instance) return &shelter;
  }
  return nullptr;
}

const AnimalSystem::Shelter* AnimalSystem::find(std::string_view instance) const {
  for (const auto& [id, shelter] : _shelters) {
    if (id == instance) return &shelter;
  }
  return nullptr;
}

// Adding an entry can move the vector's contents, so earlier pointers and references to shelters
// must not be used after this call. Callers reach it only once the operation is certain, so a
// refused one leaves no empty shelter behind.
AnimalSystem::Shelter& AnimalSystem::state_for(std::string_view instance) {
  if (Shelter* shelter = find(instance)) return *shelter;
  _shelters.emplace_back(std::string(instance), Shelter{});
  return _shelters.back().second;
}

std::vector<AnimalSystem::Animal> AnimalSystem::animals(std::string_view instance) const {
  const Shelter* shelter = find(instance);
  return shelter ? shelter->animals : std::vector<Animal>{};
}

AnimalSystem::Feeder AnimalSystem::feeder(std::string_view instance) const {
  const Shelter* shelter = find(instance);
  return shelter ? shelter->feeder : Feeder{};
}

std::int64_t AnimalSystem::feeder_units(std::string_view instance) const {
  const Shelter* shelter = find(instance);
  return shelter ? total_units(shelter->feeder) : 0;
}

std::int64_t AnimalSystem::units_of(const Feeder& feeder, std::string_view item) {
  for (const auto& [id, units] : feeder) {
    if (id == item) return units;
  }
  return 0;
}

std::int64_t AnimalSystem::total_units(const Feeder& feeder) {
  std::int64_t total = 0;
  for (const auto& entry : feeder) total += entry.second;
  return total;
}

// Does not check that enough units are there; callers compare with `units_of` first. A used-up
// feed is removed to keep the rule that each entry holds at least 1 unit, and the loop must end
// there because erasing invalidates the iterator.
void AnimalSystem::take_units(Feeder& feeder, std::string_view item, std::int64_t units) {
  for (auto it = feeder.begin(); it != feeder.end(); ++it) {
    if (it->first != item) continue;
    it->second -= units;
    if (it->second <= 0) feeder.erase(it);
    return;
  }
}

std::int64_t AnimalSystem::count(std::string_view species_id) const {
  std::int64_t total = 0;
  if (!_objects) return 0;
  for (const auto& [id, shelter] : _shelters) {
    // Animals in a stored shelter are left out until it stands again.
    if (!_objects->is_placed(id)) continue;
    for (const Animal& animal : shelter.animals) {
      if (animal.animal == species_id) ++total;
    }
  }
  return total;
}

// ---- purchases and feeding ----

std::string AnimalSystem::buy_reason(std::string_view instance, std::string_view species_id) const {
  if (!_active || _busy) return tr("Retome o jogo para comprar animais.");
  Ref<AnimalDefinition> animal = _registry->get_animal(species_id);
  auto kind = shelter_kind(instance);
  if (!animal || !kind || !kind->placed || animal->shelter_id != kind->definition->id)
    return tr("Esse animal não mora aqui.");
  if (_progression->level() < animal->unlock_level) return tr("Alcance o nível indicado.");
  const Shelter* shelter = find(instance);
  // A shelter gets its state with the first purchase or feed, so no state means no animals.
  const std::size_t held = shelter ? shelter->animals.size() : 0;
  // A save holds at most MAX_ANIMALS per shelter, whatever the kind claims.
  const std::size_t room =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(0, capacity(instance))), MAX_ANIMALS);
  if (held >= room) return tr("Abrigo cheio. Melhore para caber mais.");
  if (_economy->get_balance() < animal->price) return tr("Moedas insuficientes.");
  return {};
}

bool AnimalSystem::buy(std::string_view instance, std::string_view species_id) {
  // Passing this check also guarantees that the species exists, so the lookup below can be
  // dereferenced.
  if (!buy_reason(instance, species_id).empty()) return false;
  const std::int64_t price = _registry->get_animal(species_id)->price;
  _busy = true;
  // Coins go first: if spending fails, no animal has been added. A free animal skips the economy
  // altogether.
  if (price > 0 && !_economy->spend(price)) {
    _busy = false;
    return false;
  }
  state_for(instance).animals.push_back(Animal{std::string(species_id), "", 0.0, 0});
  _busy = false;
  // Own copies, because the views may point at text that a listener changes. `_busy` is already
  // cleared, so listeners may buy or feed again.
  const std::string id(instance);
  const std::string species(species_id);
  bought.emit(id, species);
  changed.emit();
  return true;
}

std::int64_t AnimalSystem::add_feed(std::string_view instance, std::string_view item_id, std::int64_t units) {
  // Being placed is not required here, so the feeder of a stored shelter can be filled as well.
  if (!_active || _busy || units <= 0 || !is_shelter(instance)) return 0;
  const auto kinds = species(instance);
  // Any species of this kind of shelter will do, even if no such animal has been bought yet.
  const bool eaten = std::any_of(kinds.begin(), kinds.end(),
                                 [&](const Ref<AnimalDefinition>& animal) { return animal->eats(item_id); });
  if (!eaten) return 0;
  const Shelter* existing = find(instance);
  const std::int64_t room = FEEDER_CAPACITY - (existing ? total_units(existing->feeder) : 0);
  // The smallest limit wins: with 35 units in the feeder, 10 requested and 8 in the barn, the room
  // of 5 decides and 5 are moved.
  const std::int64_t moved = std::min({units, _inventory->get_quantity(item_id), room});
  if (moved <= 0) return 0;

  _busy = true;
  // The barn gives first; if it refuses, the feeder is untouched and no shelter state has been
  // created.
  if (!_inventory->remove(item_id, moved)) {
    _busy = false;
    return 0;
  }
  Feeder& feeder = state_for(instance).feeder;
  // A new feed goes to the end and a known one grows in place, which keeps the order of arrival.
  auto it =
      std::find_if(feeder.begin(), feeder.end(), [&](const auto& entry) { return entry.first == item_id; });
  if (it == feeder.end())
    feeder.emplace_back(std::string(item_id), moved);
  else
    it->second += moved;
  _busy = false;
  changed.emit();
  fed.emit(std::string(instance), std::string(item_id), moved);
  return moved;
}

std::int64_t AnimalSystem::take_feed(std::string_view instance, std::string_view item_id,
                                     std::int64_t units) {
  if (!_active || _busy || units <= 0) return 0;
  Shelter* shelter = find(instance);
  if (!shelter) return 0;
  const std::int64_t moved = std::min(units, units_of(shelter->feeder, item_id));
  Ref<ItemDefinition> item = _registry->get_item(item_id);
  // All or nothing: if the barn cannot take the whole amount, nothing moves, not even a part of
  // it.
  if (!item || moved <= 0 || !_inventory->can_add(item, moved)) return 0;

  // Busy while the barn announces its change, so its listeners cannot feed or buy in between.
  _busy = true;
  take_units(shelter->feeder, item_id, moved);
  _inventory->add(item, moved);
  _busy = false;
  changed.emit();
  return moved;
}

// ---- meals ----

bool AnimalSystem::start_meal(Animal& animal, const AnimalDefinition& species, Feeder& feeder) const {
  // The species' order decides, not the feeder's. A feed with too few units for a whole meal is
  // passed over: if the first needs 3 and only 2 are left, the next one is tried.
  for (const auto& [feed, meal] : species.feeds.items()) {
    const std::int64_t needed = species.feed_quantity(feed);
    if (needed <= 0 || units_of(feeder, feed) < needed) continue;
    // The whole meal is paid for at its start, so an eating animal no longer depends on the
    // feeder.
    take_units(feeder, feed, needed);
    animal.eating = feed;
    animal.elapsed = 0.0;
    return true;
  }
  return false;
}

bool AnimalSystem::finish_meal(Animal& animal, const AnimalDefinition& species, const std::string& instance,
                               std::vector<Output>& outputs) {
  // The meal being finished counts: with `manure_every` 3 and 2 cycles done, this third meal
  // yields manure.
  const bool manure_due = species.manure_every > 0 && (animal.cycles + 1) % species.manure_every == 0;
  Ref<ItemDefinition> product = _registry->get_item(species.product_id);
  // Every check comes before the first `add`. On false neither the barn nor the animal has
  // changed, so the same finished meal can be tried again later.
  if (!product || !_inventory->can_add(product, species.product_quantity)) return false;
  Ref<ItemDefinition> manure;
  if (manure_due) {
    manure = _registry->get_item(species.manure_id);
    // Product and manure may share a stack: then both must fit together.
    const std::int64_t together = manure == product ? species.product_quantity + 1 : 1;
    // If both are the same item and the product quantity is 2, room for 3 is needed; separate
    // checks for 2 and 1 would both pass with room for only 2.
    if (!manure || !_inventory->can_add(manure, together)) return false;
  }
  _inventory->add(product, species.product_quantity, false);
  outputs.push_back({instance, product->id, species.product_quantity});
  if (manure) {
    _inventory->add(manure, 1, false);
    outputs.push_back({instance, manure->id, 1});
  }
  // Capped at the largest count that `validate_snapshot` accepts.
  animal.cycles = std::min<std::int64_t>(animal.cycles + 1, MAX_VALUE);
  animal.eating.clear();
  animal.elapsed = 0.0;
  // Emitted once, after the animal has been reset, so listeners see a completed meal. `_busy` is
  // still set, so they cannot change the shelters being walked.
  _inventory->changed.emit();
  return true;
}

bool AnimalSystem::advance_shelter(const std::string& instance, Shelter& shelter, double seconds,
                                   std::vector<Output>& outputs) {
  bool touched = false;
  // For example, with 10 seconds to spend and meals that have 3 and 5 seconds left, the first step
  // is 3 and the next at most 2.
  double left_to_spend = seconds;
  while (left_to_spend > MEAL_EPSILON) {
    // Settle: end meals that are over, start meals for idle animals, and cut the step at the next
    // meal end so that every meal ends at its exact time.
    double step = left_to_spend;
    bool any_eating = false;
    for (Animal& animal : shelter.animals) {
      Ref<AnimalDefinition> species = _registry->get_animal(animal.animal);
      if (!species) continue;
      // Reached by animals still waiting on a finished meal, from an earlier step or a restored
      // save. If the output still does not fit, the animal sits out this step and does not count
      // as eating.
      if (!animal.eating.empty() && species->feed_seconds(animal.eating) - animal.elapsed < MEAL_EPSILON) {
        if (!finish_meal(animal, *species, instance, outputs)) continue;
        touched = true;
      }
      // Not an `else`: an animal whose meal has just ended starts its next one in the same pass
      // and loses no time.
      if (animal.eating.empty()) {
        if (!start_meal(animal, *species, shelter.feeder)) continue;
        touched = true;
      }
      any_eating = true;
      const double meal_left = species->feed_seconds(animal.eating) - animal.elapsed;
      // A remainder within the tolerance must not cut the step, or the loop would advance by next
      // to nothing.
      if (meal_left > MEAL_EPSILON) step = std::min(step, meal_left);
    }
    // Everyone is idle or waiting, so the remaining time is dropped, not saved up for later.
    if (!any_eating) break;

    // Needs its own pass, because the step length is known only after all animals have been looked
    // at.
    for (Animal& animal : shelter.animals) {
      if (animal.eating.empty()) continue;
      Ref<AnimalDefinition> species = _registry->get_animal(animal.animal);
      if (!species) continue;
      const double duration = species->feed_seconds(animal.eating);
      // The limit keeps a waiting animal at exactly the meal's length, so waiting never counts
      // towards its next meal.
      animal.elapsed = std::min(animal.elapsed + step, duration);
      touched = true;
      if (duration - animal.elapsed < MEAL_EPSILON) {
        animal.elapsed = duration;
        // The next meal starts in the following settling pass; if the time is used up here, that
        // is in the next advance.
        finish_meal(animal, *species, instance, outputs);  // a failure leaves it waiting on the meal
      }
    }
    // Rounding could otherwise leave a tiny negative rest.
    left_to_spend = std::max(0.0, left_to_spend - step);
  }
  return touched;
}

void AnimalSystem::advance(double seconds) {
  // Infinity has to be refused, since subtracting steps from it would never use it up.
  if (!_active || _busy || !std::isfinite(seconds) || seconds <= 0.0) return;
  _busy = true;
  // Outputs are collected and announced only after the loop, because a listener that buys or feeds
  // may add to `_shelters` while it is being walked.
  std::vector<Output> outputs;
  bool touched = false;
  for (auto& [instance, shelter] : _shelters) {
    // A stored shelter's animals wait until it stands again.
    if (!_objects || !_objects->is_placed(instance)) continue;
    if (advance_shelter(instance, shelter, seconds, outputs)) touched = true;
  }
  // Cleared before the signals, so their listeners may buy and feed.
  _busy = false;
  for (const Output& output : outputs) produced.emit(output.instance, output.item, output.quantity);
  if (touched || !outputs.empty()) changed.emit();
}

// ---- saves ----

Json AnimalSystem::snapshot() const {
  Json out = Json::object();
  for (const auto& [id, shelter] : _shelters) {
    // A shelter emptied again carries no information, so it is left out and is absent after a
    // restore.
    if (shelter.animals.empty() && shelter.feeder.empty()) continue;
    Json animals = Json::array();
    for (const Animal& animal : shelter.animals) {
      animals.push_back(Json{{"animal", animal.animal},
                             {"eating", animal.eating},
                             {"elapsed", animal.elapsed},
                             {"cycles", animal.cycles}});
    }
    Json feeder = Json::object();
    for (const auto& [item, units] : shelter.feeder) feeder[item] = units;
    out[id] = Json{{"animals", std::move(animals)}, {"feeder", std::move(feeder)}};
  }
  return out;
}

bool AnimalSystem::restore(const Json& data) {
  // Validation comes first because the code below reads fields with `at` and `get`, which throw on
  // a missing key or wrong type.
  if (_busy || !validate_snapshot(data, *_registry).empty()) return false;
  std::vector<std::pair<std::string, Shelter>> shelters;
  shelters.reserve(data.size());
  for (const auto& [id, value] : data.items()) {
    Shelter shelter;
    for (const Json& entry : value.at("animals")) {
      shelter.animals.push_back(Animal{entry.at("animal").get<std::string>(),
                                       entry.at("eating").get<std::string>(), saved_number(entry, "elapsed"),
                                       saved_integer(entry, "cycles")});
    }
    for (const auto& [item, units] : value.at("feeder").items())
      shelter.feeder.emplace_back(item, as_integer(units).value_or(0));
    shelters.emplace_back(id, std::move(shelter));
  }
  // The new list is built aside and swapped in whole, so the old state stays until every shelter
  // has been read.
  _shelters = std::move(shelters);
  return true;
}

// Returns an empty string for acceptable data, else the message for the first problem found.
std::string AnimalSystem::validate_snapshot(const Json& data, const ContentRegistry& registry) {
  if (!data.is_object() || data.size() > MAX_SHELTERS) return tr("Animais inválidos.");
  for (const auto& [id, shelter] : data.items()) {
    const Json* animals = find_field(shelter, "animals");
    const Json* feeder = find_field(shelter, "feeder");
    if (!shelter.is_object() || shelter.size() != 2 || !animals || !animals->is_array() || !feeder ||
        !feeder->is_object())
      return tr("Abrigo de animais inválido.");
    if (animals->size() > MAX_ANIMALS) return tr("Animais demais num abrigo.");
    std::int64_t total = 0;
    for (const auto& [item, units] : feeder->items()) {
      // The item only has to exist in the registry; whether a species of the shelter eats it is
      // not asked.
      if (!registry.get_item(item) || !is_integer_in(units, 1, FEEDER_CAPACITY))
        return tr("Comedouro inválido.");
      total += *as_integer(units);
    }
    // Each feed may pass alone and still be too much together: 30 and 30 make 60, above the
    // capacity of 40.
    if (total > FEEDER_CAPACITY) return tr("Comedouro inválido.");
    for (const Json& entry : *animals) {
      const Json* animal = entry.is_object() ? find_field(entry, "animal") : nullptr;
      const Json* eating = entry.is_object() ? find_field(entry, "eating") : nullptr;
      // Four fields exactly; with all four names required, nothing unknown remains.
      if (!entry.is_object() || entry.size() != 4 || !animal || !animal->is_string() || !eating ||
          !eating->is_string())
        return tr("Animal inválido.");
      Ref<AnimalDefinition> species = registry.get_animal(animal->get<std::string>());
      if (!species) return tr("Animal desconhecido.");
      const std::string meal = eating->get<std::string>();
      if (!meal.empty() && !species->eats(meal)) return tr("Animal comendo o que não come.");
      const Json* elapsed = find_field(entry, "elapsed");
      // An idle animal gets the range 0 to 0, so it must have no elapsed time. For a 30 second
      // meal, 30 itself is accepted, as that is how an animal waiting on its finished meal is
      // saved.
      const double duration = meal.empty() ? 0.0 : species->feed_seconds(meal);
      if (!elapsed || !is_number_in(*elapsed, 0.0, duration)) return tr("Tempo do animal inválido.");
      const Json* cycles = find_field(entry, "cycles");
      if (!cycles || !is_integer_in(*cycles, 0, MAX_VALUE)) return tr("Ciclos do animal inválidos.");
    }
  }
  return {};
}

}  // namespace brotelia
