/*
 * Runs the farm's rules on top of the grid, which holds the soil, crop and age of a cell. An
 * action first checks that it is allowed, then changes grid and inventory, and emits its own
 * signals last, so listeners see the finished state. Watering puts a cell on the growing list;
 * advance_time ages that list, locks the quality of ripe crops, takes them off and may join them
 * into giants. Records are remembered by id on planting or restoring, and later steps look them up
 * there. The growing flags and list must change together, as must the giant map and list.
 */
#include "features/farming/farming_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/caps.h"
#include "core/stable_hash.h"
#include "core/text.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_quality.h"
#include "features/progression/progression_system.h"

namespace brotelia {

namespace {

constexpr double RIPE_EPSILON = 1e-9;
// Far above the rounding of one division, so an age below the kept bound has a progress below the stage
// start.
constexpr double STAGE_BOUND_MARGIN = 1.0 - 1e-12;
constexpr double MIN_GROWTH_FACTOR = 0.001;
constexpr double MAX_GROWTH_FACTOR = 1000.0;
// Keeps the scaled draw strictly below the weight sum, so the last weighted quality can always be hit.
constexpr double MAX_QUALITY_DRAW = 0.999999999999;

bool is_usable_factor(double m) {
  return std::isfinite(m) && m > 0.0 && m <= MAX_GROWTH_FACTOR;
}

}  // namespace

FarmingSystem::FarmingSystem(FarmGrid* grid, InventorySystem* inventory, ProgressionSystem* progression,
                             Providers providers, Ref<ItemDefinition> fertilizer_item,
                             std::uint64_t quality_rng_seed)
    : _grid(grid),
      _inventory(inventory),
      _progression(progression),
      _providers(std::move(providers)),
      _fertilizer_item(std::move(fertilizer_item)),
      _quality_rng(quality_rng_seed) {
  assert(grid != nullptr && "FarmingSystem requires a FarmGrid");
  assert(inventory != nullptr && "FarmingSystem requires an InventorySystem");
  // The per-cell arrays are sized here once and are indexed by index_of, so the grid's dimensions
  // must not change while this object lives.
  const Cell size = _grid->dimensions();
  const std::size_t count = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.z);
  _is_growing.assign(count, 0);
  _giant_of.assign(count, NO_GIANT);
  _growth_slots.assign(count, GrowthSlot{});
}

// ---------------------------------------------------------------------------------------------------
// Helpers

std::size_t FarmingSystem::index_of(Cell cell) const {
  // Cells are numbered row by row: on a grid 10 wide, x = 3, z = 2 gives 23. Nothing is checked
  // here, and x = 10 would land on the first cell of the next row, so callers must pass a cell
  // inside the grid.
  return static_cast<std::size_t>(cell.z) * static_cast<std::size_t>(_grid->dimensions().x) +
         static_cast<std::size_t>(cell.x);
}

bool FarmingSystem::unlocked(const Ref<PlantDefinition>& definition) const {
  return _progression == nullptr || _progression->is_unlocked(definition);
}

bool FarmingSystem::unlocked(const Ref<ItemDefinition>& item) const {
  return _progression == nullptr || _progression->is_unlocked(item);
}

Ref<PlantDefinition> FarmingSystem::known_definition(const std::string& plant_id) const {
  return known_definition_ref(plant_id);
}

// Returns a reference because growth slots keep its address; the static NONE gives unknown ids an
// address that lasts too.
const Ref<PlantDefinition>& FarmingSystem::known_definition_ref(const std::string& plant_id) const {
  static const Ref<PlantDefinition> NONE;
  if (plant_id.empty()) return NONE;
  auto it = _definitions.find(plant_id);
  return it == _definitions.end() ? NONE : it->second;
}

// Compares identity, not content: once an id is taken, another object with the same id is refused
// even if its fields are equal.
bool FarmingSystem::conflicts_with_known(const PlantDefinition& definition) const {
  auto it = _definitions.find(definition.id);
  return it != _definitions.end() && it->second.get() != &definition;
}

void FarmingSystem::remember(const Ref<PlantDefinition>& definition) {
  // A crop planted behind our back may have been waiting for this record.
  if (_definitions.emplace(definition->id, definition).second) {
    for (GrowthSlot& slot : _growth_slots) slot.revision = -1;
  }
}

// slot.definition points at a Ref: a null pointer means the slot was never filled, while a pointer
// to a null Ref means the plant id was looked up and is unknown. The returned reference stays good
// because _growth_slots is not resized after construction.
FarmingSystem::GrowthSlot& FarmingSystem::growth_slot(Cell cell, std::size_t index) {
  GrowthSlot& slot = _growth_slots[index];
  const std::int64_t revision = _grid->cell_revision(cell);
  if (slot.revision != revision || slot.definition == nullptr) {
    // Records live in the map's nodes, which stay where they are as the map grows.
    slot.definition = &known_definition_ref(_grid->plant_id_at(cell));
    // The providers read the cell's soil only, so the factor holds until the cell changes.
    slot.multiplier = *slot.definition ? growth_multiplier_for(cell, *slot.definition) : 1.0;
    // Ages start at 0, so -1 matches none and makes advance_time look the stage up afresh.
    slot.stage_age = -1.0;
    slot.revision = revision;
  }
  return slot;
}

std::int64_t FarmingSystem::next_quality_seed() {
  return static_cast<std::int64_t>(_quality_rng.next_u32());
}

// The flag makes a second call harmless: a cell listed twice would grow twice in one step.
void FarmingSystem::add_growing(Cell cell) {
  char& flag = _is_growing[index_of(cell)];
  if (flag) return;
  flag = 1;
  _growing_cells.push_back(cell);
}

void FarmingSystem::drop_growing(Cell cell) {
  char& flag = _is_growing[index_of(cell)];
  if (!flag) return;
  flag = 0;
  _growing_cells.erase(std::find(_growing_cells.begin(), _growing_cells.end(), cell));
}

Ref<PlantDefinition> FarmingSystem::get_definition(Cell cell) const {
  return known_definition(_grid->plant_id_at(cell));
}

// ---------------------------------------------------------------------------------------------------
// Tilling and back to grass

FarmingSystem::TillResult FarmingSystem::till(Cell cell) {
  if (!_simulation_active) return TillResult::PAUSED;
  if (!_grid->contains(cell)) return TillResult::INVALID_CELL;
  if (!_grid->is_unlocked(cell)) return TillResult::LOCKED;
  if (_grid->is_water(cell)) return TillResult::WATER;
  if (!_grid->is_empty(cell) || _grid->has_object(cell)) return TillResult::OCCUPIED;
  if (!_grid->till(cell)) return TillResult::ALREADY_TILLED;
  tilled.emit(cell);
  return TillResult::SUCCESS;
}

bool FarmingSystem::restore_grass(Cell cell) {
  if (!_simulation_active) return false;
  if (!_grid->restore_grass(cell)) return false;
  grass_restored.emit(cell);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Planting

FarmingSystem::PlantResult FarmingSystem::validate_plant(Cell cell,
                                                         const Ref<PlantDefinition>& definition) const {
  if (!_simulation_active) return PlantResult::PAUSED;
  if (!_grid->contains(cell)) return PlantResult::INVALID_CELL;
  if (!_grid->is_unlocked(cell)) return PlantResult::LOCKED;
  if (definition == nullptr || !definition->is_valid()) return PlantResult::INVALID_DEFINITION;
  if (!unlocked(definition) || !unlocked(definition->seed_item)) {
    return PlantResult::CROP_LOCKED;
  }
  if (conflicts_with_known(*definition)) return PlantResult::INVALID_DEFINITION;
  if (!_grid->is_empty(cell)) return PlantResult::OCCUPIED;
  if (!_inventory->can_remove(definition->seed_item->id, 1)) return PlantResult::NO_SEEDS;
  if (!_grid->is_tilled(cell)) return PlantResult::UNTILLED;
  return PlantResult::SUCCESS;
}

FarmingSystem::PlantResult FarmingSystem::plant(Cell cell, const Ref<PlantDefinition>& definition) {
  const PlantResult check = validate_plant(cell, definition);
  if (check != PlantResult::SUCCESS) return check;
  // Occupying comes before the seed is spent because it can still fail. The crop is not put on the
  // growing list yet: that waits for water.
  if (!_grid->try_occupy(cell, definition->id, next_quality_seed())) return PlantResult::OCCUPIED;
  remember(definition);
  _inventory->remove(definition->seed_item->id, 1, true);
  planted.emit(cell, definition);
  return PlantResult::SUCCESS;
}

// ---------------------------------------------------------------------------------------------------
// Watering

FarmingSystem::WaterResult FarmingSystem::validate_water(Cell cell) const {
  if (!_simulation_active) return WaterResult::PAUSED;
  if (!_grid->contains(cell)) return WaterResult::INVALID_CELL;
  if (!_grid->is_unlocked(cell)) return WaterResult::LOCKED;
  if (_grid->is_empty(cell)) return WaterResult::EMPTY_CELL;
  if (_grid->is_watered(cell)) return WaterResult::ALREADY_WATERED;
  return WaterResult::SUCCESS;
}

FarmingSystem::WaterResult FarmingSystem::water(Cell cell) {
  const WaterResult check = validate_water(cell);
  if (check != WaterResult::SUCCESS) return check;
  if (!_grid->mark_watered(cell)) return WaterResult::ALREADY_WATERED;
  add_growing(cell);
  // A crop planted behind our back has no record to show; listeners never get a missing one.
  if (Ref<PlantDefinition> definition = get_definition(cell)) crop_changed.emit(cell, definition);
  watered.emit(cell);
  return WaterResult::SUCCESS;
}

// ---------------------------------------------------------------------------------------------------
// Fertilising

bool FarmingSystem::can_fertilize(Cell cell, const Ref<ItemDefinition>& item) const {
  if (item == nullptr || !item->has_tag("fertilizer") || !item->has_tag("consumable_tool")) return false;
  if (_inventory->get_definition(item->id) != item) return false;
  if (!_simulation_active || !_grid->is_unlocked(cell) || _grid->has_object(cell)) return false;
  if (!unlocked(item)) return false;
  if (!_grid->is_tilled(cell) || _grid->fertilizer_at(cell) > 0 || !_inventory->can_remove(item->id, 1)) {
    return false;
  }
  if (_grid->is_empty(cell)) return true;
  // A crop without a known record cannot tell whether it is ripe: leave it alone.
  const Ref<PlantDefinition> definition = get_definition(cell);
  // Strictly less: a crop whose age equals the duration is ripe and refuses fertiliser.
  return definition != nullptr && _grid->growth_age(cell) < definition->growth_duration_seconds;
}

bool FarmingSystem::apply_fertilizer(Cell cell, const Ref<ItemDefinition>& item) {
  if (!can_fertilize(cell, item)) return false;
  _grid->set_fertilizer(cell, 1);
  _inventory->remove(item->id, 1, false);
  _inventory->changed.emit();
  fertilized.emit(cell);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Harvesting

FarmingSystem::HarvestResult FarmingSystem::validate_harvest(Cell cell) const {
  if (!_simulation_active) return HarvestResult::PAUSED;
  if (!_grid->contains(cell)) return HarvestResult::INVALID_CELL;
  if (!_grid->is_unlocked(cell)) return HarvestResult::LOCKED;
  if (_grid->is_empty(cell)) return HarvestResult::EMPTY_CELL;
  const Ref<PlantDefinition> definition = get_definition(cell);
  // An unknown, dry or unripe crop gives the same result, and harvest with uproot turns exactly
  // that result into cutting the crop down.
  if (definition == nullptr || !_grid->is_watered(cell) ||
      _grid->growth_age(cell) < definition->growth_duration_seconds) {
    return HarvestResult::NOT_MATURE;
  }
  // Any of the nine cells stands for the whole giant, so the room needed is that of the whole
  // giant yield.
  const Cell origin = giant_origin(cell);
  if (origin != NO_GIANT) {
    const Ref<PlantDefinition> giant = known_definition(_grid->plant_id_at(origin));
    if (giant == nullptr ||
        !_inventory->can_add(giant->harvest_item, giant_quantity(origin), giant_quality(origin))) {
      return HarvestResult::INVENTORY_REJECTED;
    }
    return HarvestResult::SUCCESS;
  }
  if (!_inventory->can_add(definition->harvest_item, harvest_quantity(cell), _grid->crop_quality(cell))) {
    return HarvestResult::INVENTORY_REJECTED;
  }
  return HarvestResult::SUCCESS;
}

bool FarmingSystem::gives_scraps(Cell cell, bool unripe) const {
  if (scraps_item == nullptr || !_inventory->can_add(scraps_item, 1)) return false;
  if (unripe) return true;
  // A generator of its own, seeded from the crop seed, gives the same answer however often it is
  // asked and leaves _quality_rng untouched, so asking does not shift the seeds of later crops.
  Pcg32 rng(stable_hash({_grid->crop_seed(cell), "scraps"}));
  return rng.randf() < SCRAPS_CHANCE;
}

// Without uproot, a ripe crop is picked and regrows if its record has a regrowth stage. With
// uproot, a ripe crop still gives its full yield but the cell is cleared, and an unripe one is
// cleared for scraps alone and returns REMOVED. Other refusals are passed back unchanged.
FarmingSystem::HarvestResult FarmingSystem::harvest(Cell cell, bool uproot) {
  const HarvestResult check = validate_harvest(cell);
  const bool unripe = uproot && check == HarvestResult::NOT_MATURE;
  if (check != HarvestResult::SUCCESS && !unripe) return check;

  const Cell origin = giant_origin(cell);
  if (origin != NO_GIANT) {
    // A giant's cells are ripe; one that is not would break the giant, so it is never cut alone.
    if (unripe) return check;
    return harvest_giant(origin);
  }

  // Definition, quantity and quality are all read before the grid is changed, because they come
  // from the crop that is about to be replaced or cleared.
  const Ref<PlantDefinition> definition = get_definition(cell);  // none for an unknown crop cut down
  const std::int64_t quantity = harvest_quantity(cell);
  const int quality = static_cast<int>(_grid->crop_quality(cell));
  const bool regrows = !uproot && definition != nullptr && definition->regrowth_stage != nullptr;
  // Decided from the seed of the cycle being harvested, before a regrowth replaces it.
  const bool scraps = gives_scraps(cell, unripe);

  if (regrows) {
    _grid->start_regrowth(cell, next_quality_seed());
    // Ripening took this cell off the growing list, so the new cycle has to put it back.
    add_growing(cell);
  } else {
    _grid->clear_crop(cell);
    drop_growing(cell);
  }

  bool added = false;
  // add stands left of the || so that it runs whatever added already holds; the other way round,
  // scraps that went in would make the next line skip the produce.
  if (scraps) added = _inventory->add(scraps_item, 1, false) || added;
  // definition cannot be null here: anything but an unripe cut has passed validate_harvest, which
  // requires it.
  if (!unripe) added = _inventory->add(definition->harvest_item, quantity, false, quality) || added;
  if (added) _inventory->changed.emit();

  if (regrows) {
    crop_changed.emit(cell, definition);
  } else if (definition != nullptr) {
    uprooted.emit(cell, definition);
  }
  if (unripe) {
    removed.emit(cell);
    return HarvestResult::REMOVED;
  }
  harvested.emit(cell, definition);
  produce_harvested.emit(cell, definition, quantity, quality);
  return HarvestResult::SUCCESS;
}

// ---------------------------------------------------------------------------------------------------
// Restoring crops from a save

std::int64_t FarmingSystem::legacy_quality_seed(Cell cell, const PlantDefinition& definition) {
  // The same cell, id and duration give the same seed on each load: cell 3, 4 with id corn and 60
  // seconds hashes the text 3:4:corn:60.000000. Changing the format or the number of decimals
  // would change the quality these crops roll.
  const std::string text =
      fill("%d:%d:%s:%.6f", cell.x, cell.z, definition.id, definition.growth_duration_seconds);
  // The unsigned 32-bit hash: a seed read as a signed value could fall below 0 and out of range.
  return static_cast<std::int64_t>(stable_hash32(text));
}

// Every test of the saved values stands before try_occupy, so bad data leaves the grid untouched.
// The age must lie from 0 to the duration, only a watered crop may have an age above 0, and a
// regrowing one must be watered and have a regrowth stage. This method emits no signals itself.
bool FarmingSystem::restore_crop(Cell cell, const Ref<PlantDefinition>& definition, bool watered_flag,
                                 double age, bool regrowing, std::int64_t quality_seed) {
  if (definition == nullptr || !definition->is_valid()) return false;
  const double duration = definition->growth_duration_seconds;
  if (!std::isfinite(age) || age < 0.0 || age > duration) return false;
  if (regrowing && (!watered_flag || definition->regrowth_stage == nullptr)) return false;
  if (!watered_flag && age != 0.0) return false;
  if (conflicts_with_known(*definition)) return false;
  if (quality_seed < -1 || quality_seed > MAX_QUALITY_SEED) return false;
  if (quality_seed == -1) quality_seed = legacy_quality_seed(cell, *definition);
  if (!_grid->try_occupy(cell, definition->id, quality_seed)) return false;

  remember(definition);
  if (!watered_flag) return true;
  _grid->mark_watered(cell);
  // The regrowth cycle is started before the age is applied, so that the saved age counts in that
  // cycle.
  if (regrowing) _grid->start_regrowth(cell, quality_seed);
  if (age > 0.0) _grid->advance_growth(cell, age, duration);
  if (_grid->growth_age(cell) >= duration) {
    // The saved locked quality comes back with the soil data right after.
    _grid->lock_quality(cell, ItemQuality::NORMAL);
  } else {
    add_growing(cell);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Modifiers and the quality roll

CropModifierResult FarmingSystem::modifiers_for(Cell cell, const Ref<PlantDefinition>& definition) const {
  CropModifierResult total = CropModifierResult::with_weights(100.0, 0.0, 0.0, 0.0);
  const Ref<PlantDefinition> crop = definition != nullptr ? definition : get_definition(cell);
  if (crop == nullptr || !_grid->contains(cell)) return total;
  double growth = 1.0;
  std::int64_t bonus = 0;
  double weights[4] = {100.0, 0.0, 0.0, 0.0};
  for (const auto& provider : _providers) {
    if (provider == nullptr) continue;
    const std::optional<CropModifierResult> contribution = provider->evaluate(cell, *crop, *_grid);
    if (!contribution || !contribution->is_valid()) continue;
    growth *= contribution->growth_multiplier;
    bonus = sat_add(bonus, contribution->yield_bonus);
    // Weights are added to the base of 100, not averaged: contributions of -20, 20, 0, 0 and -10,
    // 0, 10, 0 end at 70, 20, 10, 0.
    for (int q = 0; q < 4; ++q) weights[q] += contribution->weight(q);
  }
  double sum = 0.0;
  for (double& w : weights) {
    // Negatives are cut to zero after all providers have spoken, so one provider's minus can
    // cancel another's plus and their order does not matter.
    if (w < 0.0) w = 0.0;
    sum += w;
  }
  if (sum <= 0.0) weights[0] = 100.0;
  for (int q = 0; q < 4; ++q) total.set_weight(q, weights[q]);
  total.growth_multiplier = std::clamp(growth, MIN_GROWTH_FACTOR, MAX_GROWTH_FACTOR);
  total.yield_bonus =
      std::clamp(bonus, -CropModifierResult::MAX_YIELD_BONUS, CropModifierResult::MAX_YIELD_BONUS);
  return total;
}

// Asks for the growth factor alone, without yield and quality. Factors multiply: 1.5 and 0.5 give
// 0.75, and an unusable one is skipped.
double FarmingSystem::growth_multiplier_for(Cell cell, const Ref<PlantDefinition>& definition) const {
  const Ref<PlantDefinition> crop = definition != nullptr ? definition : get_definition(cell);
  if (crop == nullptr || !_grid->contains(cell)) return 1.0;
  double product = 1.0;
  for (const auto& provider : _providers) {
    if (provider == nullptr) continue;
    const double m = provider->growth_multiplier(cell, *crop, *_grid);
    if (is_usable_factor(m)) product *= m;
  }
  return std::clamp(product, MIN_GROWTH_FACTOR, MAX_GROWTH_FACTOR);
}

std::int64_t FarmingSystem::harvest_quantity(Cell cell) const {
  const Ref<PlantDefinition> definition = get_definition(cell);
  if (definition == nullptr) return 0;
  const std::int64_t bonus = modifiers_for(cell, definition).yield_bonus;
  // A known crop gives at least one item: a quantity of 3 with a bonus of -5 gives 1.
  return std::clamp(sat_add(definition->harvest_quantity, bonus), std::int64_t{1}, MAX_VALUE);
}

// The same seed and weights give the same quality. Each weight is taken off the draw until it
// falls below 0: with weights 60, 30, 10, 0 and a random 0.75 the draw is 75, then 15, then -15,
// so the result is 1. The strict comparison means a weight of 0 is never hit, and weights that are
// all 0 fall through to NORMAL.
int FarmingSystem::roll_quality(std::int64_t quality_seed, const CropModifierResult& modifiers) {
  Pcg32 rng(static_cast<std::uint64_t>(quality_seed));
  double sum = 0.0;
  for (int q = 0; q < 4; ++q) sum += modifiers.weight(q);
  double draw = std::min(rng.randf(), MAX_QUALITY_DRAW) * sum;
  for (int q = 0; q < 4; ++q) {
    draw -= modifiers.weight(q);
    if (draw < 0.0) return q;
  }
  return ItemQuality::NORMAL;
}

// Shares one evaluation among cells that ripen in the same step with equal keys. The crop is not
// in the key itself, so a provider whose result depends on the crop, or on anything else that
// varies, must reflect that in its own number or return no key.
CropModifierResult FarmingSystem::maturation_modifiers(Cell cell, const Ref<PlantDefinition>& definition,
                                                       MaturationCache& cache) const {
  std::vector<std::int64_t> key;
  key.reserve(_providers.size());
  for (const auto& provider : _providers) {
    if (provider == nullptr) continue;
    const CropModifierProvider::EvaluationKey contribution =
        provider->evaluation_key(cell, *definition, *_grid);
    if (!contribution) return modifiers_for(cell, definition);  // cannot be shared
    key.push_back(*contribution);
  }
  for (const auto& [known, total] : cache) {
    if (known == key) return total;
  }
  cache.emplace_back(std::move(key), modifiers_for(cell, definition));
  return cache.back().second;
}

// ---------------------------------------------------------------------------------------------------
// Growing

void FarmingSystem::advance_time(double seconds) {
  // _advancing stays set until the last signal has been sent, so a listener that calls
  // advance_time starts no nested step.
  if (_advancing || !_simulation_active || !std::isfinite(seconds) || seconds <= 0.0) return;
  _advancing = true;

  struct StageChange {
    Cell cell;
    Ref<PlantDefinition> definition;
    bool ripe;
  };
  // Signals wait in these lists because a listener may water or harvest, which would change
  // _growing_cells under the loop.
  std::vector<StageChange> changes;
  std::vector<Cell> ripened;
  MaturationCache cache;
  bool grew = false;

  for (const Cell cell : _growing_cells) {
    GrowthSlot& slot = growth_slot(cell, index_of(cell));
    const Ref<PlantDefinition>& definition = *slot.definition;
    if (definition == nullptr || !_grid->is_watered(cell)) continue;
    const double duration = definition->growth_duration_seconds;
    const double age = _grid->growth_age(cell);
    if (age >= duration) continue;
    const bool regrowing = _grid->is_regrowing(cell);
    // The slot still holds the stage of this cell's last step, unless its age or regrowth changed since.
    const bool known = slot.stage_age == age && slot.stage_regrowing == regrowing;
    const PlantGrowthStage* stage_before = known ? slot.stage : definition->stage_at(age, regrowing).get();

    const double m = slot.multiplier;
    // Capping the seconds before multiplying keeps the growth to about the duration at most,
    // however long the absence. With a duration of 60 and a factor of 1.5, 10 seconds add 15,
    // while 1000 are cut to 40 and add 60.
    const double delta = std::min(seconds, duration / m) * m;
    const bool unlocked_quality = _grid->crop_quality(cell) < 0;
    std::optional<CropModifierResult> maturation;
    // Evaluated before advance_growth, so the providers see the cell as it was before this step.
    // At age 58 of 60, growing by 5 is cut to 60 and leaves 0, so the crop is about to ripen.
    if (unlocked_quality && duration - std::min(age + delta, duration) < RIPE_EPSILON) {
      maturation = maturation_modifiers(cell, definition, cache);
    }
    if (!_grid->advance_growth(cell, delta, duration)) continue;
    grew = true;

    const double now = _grid->growth_age(cell);
    const bool ripe = now >= duration;
    if (ripe) {
      if (unlocked_quality) {
        if (!maturation) maturation = maturation_modifiers(cell, definition, cache);
        _grid->lock_quality(cell, roll_quality(_grid->crop_seed(cell), *maturation));
      }
      ripened.push_back(cell);
    }
    // The stage can only change where the crop's progress passes the next stage start. That start is
    // kept as an age a little short of it, so an age below it surely has a progress below the start;
    // ages in the sliver between ask the definition as before.
    const bool held = known && now < slot.stage_until;
    const PlantGrowthStage* stage_now = held ? slot.stage : definition->stage_at(now, regrowing).get();
    // stage_bound gives a share of the duration: 0.5 of 60 keeps an age just below 30. A crop at
    // 20 then holds its stage without a lookup until it reaches that age.
    if (!held) slot.stage_until = definition->stage_bound(now, regrowing) * duration * STAGE_BOUND_MARGIN;
    slot.stage = stage_now;
    slot.stage_age = now;
    slot.stage_regrowing = regrowing;
    // A long step across several stages gives one change, straight to the last.
    if (stage_now != stage_before) changes.push_back({cell, definition, ripe});
  }

  // One pass: hundreds of crops may ripen together after a long absence.
  if (!ripened.empty()) {
    for (const Cell cell : ripened) _is_growing[index_of(cell)] = 0;
    std::erase_if(_growing_cells, [this](Cell cell) { return !_is_growing[index_of(cell)]; });
  }
  // Giants are formed before the crop signals below, so a listener to crop_changed already sees
  // them through giant_origin.
  const std::vector<Cell> formed = form_giants(ripened);

  for (const StageChange& change : changes) {
    crop_changed.emit(change.cell, change.definition);
    if (change.ripe) matured.emit(change.cell);
  }
  for (const Cell origin : formed) {
    // A listener above may already have harvested it.
    const Cell still = giant_origin(origin);
    if (still != origin) continue;
    const Ref<PlantDefinition> definition = get_definition(origin);
    if (definition != nullptr) giant_formed.emit(origin, definition);
  }
  if (grew) growth_progressed.emit();
  _advancing = false;
}

// ---------------------------------------------------------------------------------------------------
// Giant crops

Cell FarmingSystem::giant_origin(Cell cell) const {
  if (!_grid->contains(cell)) return NO_GIANT;
  return _giant_of[index_of(cell)];
}

// origin is the corner with the smallest x and z: 4, 2 covers x 4 to 6 and z 2 to 4. The cells are
// not checked against the grid.
std::vector<Cell> FarmingSystem::giant_cells(Cell origin) {
  std::vector<Cell> cells;
  cells.reserve(GiantCropRules::SIZE * GiantCropRules::SIZE);
  for (int dz = 0; dz < GiantCropRules::SIZE; ++dz) {
    for (int dx = 0; dx < GiantCropRules::SIZE; ++dx) cells.push_back({origin.x + dx, origin.z + dz});
  }
  return cells;
}

std::int64_t FarmingSystem::giant_quantity(Cell origin) const {
  const auto it =
      std::find_if(_giants.begin(), _giants.end(), [&](const auto& g) { return g.first == origin; });
  if (it == _giants.end()) return 0;
  std::vector<std::int64_t> yields;
  yields.reserve(9);
  for (const Cell cell : giant_cells(origin)) yields.push_back(harvest_quantity(cell));
  const double multiplier =
      giant_rules != nullptr ? giant_rules->yield_multiplier : GiantCropRules::DEFAULT_YIELD_MULTIPLIER;
  return GiantCropRules::quantity_for(yields, multiplier);
}

int FarmingSystem::giant_quality(Cell origin) const {
  std::vector<int> qualities;
  qualities.reserve(9);
  for (const Cell cell : giant_cells(origin)) {
    const std::int64_t q = _grid->contains(cell) ? _grid->crop_quality(cell) : 0;
    qualities.push_back(static_cast<int>(std::max<std::int64_t>(q, ItemQuality::NORMAL)));
  }
  return GiantCropRules::majority_quality(qualities);
}

bool FarmingSystem::can_form_giant(Cell origin) const {
  if (!_grid->contains(origin)) return false;
  const std::string plant_id = _grid->plant_id_at(origin);
  const Ref<PlantDefinition>& definition = known_definition_ref(plant_id);
  if (!GiantCropRules::is_eligible(definition.get())) return false;
  const double duration = definition->growth_duration_seconds;
  for (int dz = 0; dz < GiantCropRules::SIZE; ++dz) {
    for (int dx = 0; dx < GiantCropRules::SIZE; ++dx) {
      const Cell cell{origin.x + dx, origin.z + dz};
      if (!_grid->is_unlocked(cell)) return false;  // also outside the grid
      if (_giant_of[index_of(cell)] != NO_GIANT || _grid->plant_id_at(cell) != plant_id) return false;
      if (!_grid->is_watered(cell) || _grid->is_regrowing(cell) || _grid->growth_age(cell) < duration)
        return false;
    }
  }
  return true;
}

// The list holds the origin once, the map holds it for all nine cells; harvest_giant clears both.
void FarmingSystem::register_giant(Cell origin, const std::string& plant_id) {
  _giants.emplace_back(origin, plant_id);
  for (const Cell cell : giant_cells(origin)) _giant_of[index_of(cell)] = origin;
}

// No chance is rolled, but the conditions of a new giant hold, so all nine crops must be restored
// as ripe first.
bool FarmingSystem::restore_giant(Cell origin) {
  if (!can_form_giant(origin)) return false;
  register_giant(origin, _grid->plant_id_at(origin));
  return true;
}

std::vector<Cell> FarmingSystem::form_giants(const std::vector<Cell>& ripened) {
  std::vector<Cell> formed;
  if (ripened.empty() || giant_rules == nullptr) return formed;
  // Candidate origins, marked per cell so that walking the marks row by row gives them sorted by z,
  // then x, without repeats. Origins outside the grid can hold no giant and are never marked.
  const Cell size = _grid->dimensions();
  std::vector<char> marked(_giant_of.size(), 0);
  bool any = false;
  for (const Cell cell : ripened) {
    if (!GiantCropRules::is_eligible(known_definition_ref(_grid->plant_id_at(cell)).get())) continue;
    for (int dz = 0; dz < GiantCropRules::SIZE; ++dz) {
      for (int dx = 0; dx < GiantCropRules::SIZE; ++dx) {
        // A ripe crop can sit at any of the nine places of a block, so a crop at 5, 5 marks the
        // origins from 3, 3 to 5, 5.
        const Cell origin{cell.x - dx, cell.z - dz};
        if (!_grid->contains(origin)) continue;
        marked[index_of(origin)] = 1;
        any = true;
      }
    }
  }
  if (!any) return formed;
  std::vector<Cell> candidates;
  for (int z = 0; z < size.z; ++z) {
    for (int x = 0; x < size.x; ++x) {
      if (marked[index_of({x, z})]) candidates.push_back({x, z});
    }
  }

  for (const Cell origin : candidates) {
    // Tested as each candidate's turn comes: a giant registered a moment ago blocks those that
    // overlap it, so the lower z, then the lower x, goes first.
    if (!can_form_giant(origin)) continue;
    std::vector<std::int64_t> seeds;
    seeds.reserve(9);
    bool all_fertilized = true;
    for (const Cell cell : giant_cells(origin)) {
      seeds.push_back(_grid->crop_seed(cell));
      if (_grid->fertilizer_at(cell) <= 0) all_fertilized = false;
    }
    // The chance depends on whether all nine beds are fertilised. A block that loses keeps its
    // single crops, and is a candidate again only when one of its cells ripens anew.
    if (GiantCropRules::roll(origin, seeds) < giant_rules->chance_for(all_fertilized)) {
      register_giant(origin, _grid->plant_id_at(origin));
      formed.push_back(origin);
    }
  }
  return formed;
}

FarmingSystem::HarvestResult FarmingSystem::harvest_giant(Cell origin) {
  // Everything is worked out before the cells are cleared: giant_quantity needs the entry in
  // _giants and the crops, and afterwards both are gone. definition is not null because harvest,
  // the caller, has passed validate_harvest.
  const Ref<PlantDefinition> definition = known_definition(_grid->plant_id_at(origin));
  const std::int64_t quantity = giant_quantity(origin);
  const int quality = giant_quality(origin);
  const std::vector<Cell> cells = giant_cells(origin);

  _giants.erase(
      std::remove_if(_giants.begin(), _giants.end(), [&](const auto& g) { return g.first == origin; }),
      _giants.end());
  for (const Cell cell : cells) {
    _giant_of[index_of(cell)] = NO_GIANT;
    _grid->clear_crop(cell);
    drop_growing(cell);
  }
  _inventory->add(definition->harvest_item, quantity, false, quality);
  _inventory->changed.emit();

  for (const Cell cell : cells) uprooted.emit(cell, definition);
  // uprooted goes out for all nine cells, but the harvest is reported once, at the middle of the 3
  // by 3 block.
  const Cell centre{origin.x + 1, origin.z + 1};
  harvested.emit(centre, definition);
  produce_harvested.emit(centre, definition, quantity, quality);
  giant_harvested.emit(origin, definition, quantity, quality);
  return HarvestResult::SUCCESS;
}

}  // namespace brotelia
