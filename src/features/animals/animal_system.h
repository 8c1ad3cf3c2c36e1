#pragma once
// The animals and feeders of every shelter. The player buys animals into a placed shelter and fills its
// feeder from the barn; each animal eats one meal at a time from the shared feeder, and a finished meal
// puts its product (and every few meals one manure) into the barn. An animal whose outputs do not fit
// waits on its finished meal. Each advance steps from meal end to meal end, so one long step gives the
// same meals as many short ones.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/animals/animal_definition.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/progression/progression_system.h"

namespace brotelia {

class AnimalSystem {
 public:
  // Units one feeder holds over all feeds.
  static constexpr std::int64_t FEEDER_CAPACITY = 40;
  // The most animals of one shelter a saved game may hold; purchases stop at the shelter's capacity,
  // which a valid placeable keeps within the same bound.
  static constexpr std::size_t MAX_ANIMALS = 64;
  static_assert(MAX_ANIMALS >= static_cast<std::size_t>(PlaceableDefinition::MAX_QUEUE_SIZE));
  // The most shelters a saved game may hold. A shelter keeps its state while it is placed and while it
  // is in storage, and shelters are never destroyed, so a farm has at most as many shelter states as
  // it has objects placed and stored together. The building rules stop every new object at that
  // number (the same limit the saved layout accepts), whatever the grid size or footprint. The grid
  // alone would allow fewer (a 64 x 64 grid holds 4096 shelters of one cell), but storage takes
  // objects off the grid, so only the instance limit bounds what a player can own. A smaller number
  // here let a big farm write a save it could not read back.
  static constexpr std::size_t MAX_SHELTERS = IslandLayout::MAX_INSTANCES;
  // Meal time this close to a meal's length counts as the whole meal, so sums of short clock steps end
  // a meal on the same step as one long step would.
  static constexpr double MEAL_EPSILON = 1e-9;

  struct Animal {
    std::string animal;  // species id
    std::string eating;  // feed of the meal in progress; "" when idle
    double elapsed = 0.0;
    std::int64_t cycles = 0;  // meals completed
    friend bool operator==(const Animal&, const Animal&) = default;
  };
  // Feed item id -> units (at least 1), in the order the feeds first arrived.
  using Feeder = std::vector<std::pair<std::string, std::int64_t>>;

  // Objects may be null (a farm without island objects has no shelters). All collaborators must outlive
  // the system; the registry must be valid.
  AnimalSystem(IslandObjects* objects, InventorySystem& inventory, EconomySystem& economy,
               std::shared_ptr<const ContentRegistry> registry, const ProgressionSystem& progression);
  AnimalSystem(const AnimalSystem&) = delete;
  AnimalSystem& operator=(const AnimalSystem&) = delete;

  // (instance, species) after a purchase, before `changed`.
  Signal<const std::string&, const std::string&> bought;
  // (instance, item, units) after feed was added, after `changed`.
  Signal<const std::string&, const std::string&, std::int64_t> fed;
  // (instance, item, quantity) once per output at the end of an advance, before `changed`.
  Signal<const std::string&, const std::string&, std::int64_t> produced;
  // After a purchase, after feed moved, after an advance in which any animal ate or produced.
  Signal<> changed;

  void set_simulation_active(bool active) { _active = active; }
  bool is_active() const { return _active && !_busy; }
  bool is_busy() const { return _busy; }

  const std::shared_ptr<const ContentRegistry>& registry() const { return _registry; }
  const IslandObjects* objects() const { return _objects; }

  // Placed or stored, of category "animal".
  bool is_shelter(std::string_view instance) const;
  // Animal capacity at the shelter's level; 0 when not a shelter.
  int capacity(std::string_view instance) const;
  // The species living in that kind of shelter, registry order; empty when not a shelter.
  std::vector<Ref<AnimalDefinition>> species(std::string_view instance) const;
  std::vector<Animal> animals(std::string_view instance) const;
  Feeder feeder(std::string_view instance) const;
  std::int64_t feeder_units(std::string_view instance) const;

  // "" when the purchase is possible, else the first failing reason (Portuguese, translated).
  std::string buy_reason(std::string_view instance, std::string_view species_id) const;
  bool buy(std::string_view instance, std::string_view species_id);
  // Units moved from the barn into the feeder; 0 = refused.
  std::int64_t add_feed(std::string_view instance, std::string_view item_id, std::int64_t units);
  // Units moved from the feeder back into the barn; 0 = refused.
  std::int64_t take_feed(std::string_view instance, std::string_view item_id, std::int64_t units);
  // Animals of that species in placed shelters.
  std::int64_t count(std::string_view species_id) const;

  // Runs the meals of every placed shelter for game seconds.
  void advance(double seconds);
  void advance_time(double seconds) { advance(seconds); }

  // Instance -> {"animals": [...], "feeder": {...}} for shelters with animals or feed.
  Json snapshot() const;
  // Replaces every shelter with validated data; nothing is emitted.
  bool restore(const Json& data);
  static std::string validate_snapshot(const Json& data, const ContentRegistry& registry);

 private:
  struct Shelter {
    std::vector<Animal> animals;
    Feeder feeder;
  };
  struct Output {
    std::string instance;
    std::string item;
    std::int64_t quantity;
  };
  struct Kind {
    Ref<PlaceableDefinition> definition;
    int level = 1;
    bool placed = false;
  };

  std::optional<Kind> shelter_kind(std::string_view instance) const;
  Shelter* find(std::string_view instance);
  const Shelter* find(std::string_view instance) const;
  Shelter& state_for(std::string_view instance);
  static std::int64_t units_of(const Feeder& feeder, std::string_view item);
  static std::int64_t total_units(const Feeder& feeder);
  static void take_units(Feeder& feeder, std::string_view item, std::int64_t units);

  bool start_meal(Animal& animal, const AnimalDefinition& species, Feeder& feeder) const;
  bool finish_meal(Animal& animal, const AnimalDefinition& species, const std::string& instance,
                   std::vector<Output>& outputs);
  // One shelter's share of an advance; true when any meal started, progressed or ended.
  bool advance_shelter(const std::string& instance, Shelter& shelter, double seconds,
                       std::vector<Output>& outputs);

  IslandObjects* _objects;
  InventorySystem* _inventory;
  EconomySystem* _economy;
  std::shared_ptr<const ContentRegistry> _registry;
  const ProgressionSystem* _progression;
  // In the order the shelters were created (after restore, the order of the data).
  std::vector<std::pair<std::string, Shelter>> _shelters;
  bool _active = true;
  bool _busy = false;
};

}  // namespace brotelia
