#pragma once
// The crop rules of one farm: the player's crop actions (till, back to grass, plant, water, fertilise,
// harvest with the basket, cut down with the sickle), growth over game time with the cell modifiers and
// the quality roll at ripeness, giant crops, and the rebuilding of crops from a save.
//
// Every action with a twin runs that twin first, so a preview and a tap always agree: the first
// failing check decides. Actions change the grid and the barn first and emit their events afterwards.
// Every random outcome of a crop cycle derives from the cycle's saved quality seed, so a reload never
// re-rolls a quality, a scrap or a giant.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/pcg32.h"
#include "core/ref.h"
#include "core/signal.h"
#include "features/farming/crop_modifier_provider.h"
#include "features/farming/crop_modifier_result.h"
#include "features/farming/giant_crop_rules.h"
#include "features/farming/plant_definition.h"
#include "features/grid/cell.h"
#include "features/inventory/item_definition.h"

namespace brotelia {

class FarmGrid;
class InventorySystem;
class ProgressionSystem;

class FarmingSystem {
 public:
  using Providers = std::vector<std::shared_ptr<const CropModifierProvider>>;
  // Origin cell -> crop id of every standing giant, in formation (or restore) order.
  using GiantTable = std::vector<std::pair<Cell, std::string>>;

  static constexpr std::int64_t MAX_QUALITY_SEED = 4294967295LL;
  static constexpr double SCRAPS_CHANCE = 0.25;
  static constexpr Cell NO_GIANT{-1, -1};

  enum class TillResult { SUCCESS, INVALID_CELL, LOCKED, OCCUPIED, ALREADY_TILLED, PAUSED, WATER };
  enum class PlantResult {
    SUCCESS,
    INVALID_CELL,
    OCCUPIED,
    INVALID_DEFINITION,
    PAUSED,
    NO_SEEDS,
    LOCKED,
    UNTILLED,
    CROP_LOCKED
  };
  enum class WaterResult { SUCCESS, INVALID_CELL, EMPTY_CELL, ALREADY_WATERED, PAUSED, LOCKED };
  // USE_SICKLE and USE_BASKET exist for the screens' messages; no operation here returns them.
  enum class HarvestResult {
    SUCCESS,
    INVALID_CELL,
    EMPTY_CELL,
    NOT_MATURE,
    PAUSED,
    INVENTORY_REJECTED,
    LOCKED,
    USE_SICKLE,
    REMOVED,
    USE_BASKET
  };

  // The grid and the barn are required; without a progression nothing is locked. The providers list is
  // copied. The quality generator starts from `quality_rng_seed`: the session hands in a random one.
  FarmingSystem(FarmGrid* grid, InventorySystem* inventory, ProgressionSystem* progression,
                Providers providers = {}, Ref<ItemDefinition> fertilizer_item = nullptr,
                std::uint64_t quality_rng_seed = Pcg32::DEFAULT_SEED);
  FarmingSystem(const FarmingSystem&) = delete;
  FarmingSystem& operator=(const FarmingSystem&) = delete;

  // ---- crop actions ----
  TillResult till(Cell cell);
  bool restore_grass(Cell cell);

  PlantResult validate_plant(Cell cell, const Ref<PlantDefinition>& definition) const;
  PlantResult plant(Cell cell, const Ref<PlantDefinition>& definition);

  WaterResult validate_water(Cell cell) const;
  WaterResult water(Cell cell);

  // Without an item, the configured fertiliser.
  bool can_fertilize(Cell cell, const Ref<ItemDefinition>& item) const;
  bool can_fertilize(Cell cell) const { return can_fertilize(cell, _fertilizer_item); }
  bool apply_fertilizer(Cell cell, const Ref<ItemDefinition>& item);
  bool apply_fertilizer(Cell cell) { return apply_fertilizer(cell, _fertilizer_item); }
  bool fertilize(Cell cell) { return apply_fertilizer(cell, _fertilizer_item); }

  HarvestResult validate_harvest(Cell cell) const;
  HarvestResult harvest(Cell cell, bool uproot = false);
  HarvestResult use_basket(Cell cell) { return harvest(cell, false); }
  HarvestResult use_sickle(Cell cell) { return harvest(cell, true); }

  // Rebuilds a saved crop; works while paused and emits nothing. A seed of -1 stands for a crop saved
  // before seeds existed and gets the legacy seed.
  bool restore_crop(Cell cell, const Ref<PlantDefinition>& definition, bool watered, double age,
                    bool regrowing = false, std::int64_t quality_seed = -1);
  // A fixed seed for crops saved without one, always within 0..MAX_QUALITY_SEED.
  static std::int64_t legacy_quality_seed(Cell cell, const PlantDefinition& definition);

  Ref<PlantDefinition> get_definition(Cell cell) const;
  bool is_active() const { return _simulation_active; }
  void set_simulation_active(bool active) { _simulation_active = active; }

  // ---- growth, modifiers and the quality roll ----
  // The total of every provider for the cell; without a definition, the cell's crop record.
  CropModifierResult modifiers_for(Cell cell, const Ref<PlantDefinition>& definition = nullptr) const;
  double growth_multiplier_for(Cell cell, const Ref<PlantDefinition>& definition = nullptr) const;
  // The crop's yield with the modifiers' bonus, 1..2147483647; 0 without a known crop.
  std::int64_t harvest_quantity(Cell cell) const;
  static int roll_quality(std::int64_t quality_seed, const CropModifierResult& modifiers);
  void advance_time(double seconds);
  // Cells whose crop is watered and growing, in the order they started.
  const std::vector<Cell>& growing_cells() const { return _growing_cells; }

  // ---- giant crops ----
  Cell giant_origin(Cell cell) const;
  GiantTable get_giants() const { return _giants; }
  static std::vector<Cell> giant_cells(Cell origin);
  std::int64_t giant_quantity(Cell origin) const;
  int giant_quality(Cell origin) const;
  bool can_form_giant(Cell origin) const;
  bool restore_giant(Cell origin);

  // Set by the session after construction (the item "crop_scraps") and by the save codec.
  Ref<ItemDefinition> scraps_item;
  Ref<GiantCropRules> giant_rules;

  Signal<Cell> tilled;
  Signal<Cell> grass_restored;
  Signal<Cell, Ref<PlantDefinition>> planted;
  Signal<Cell> watered;
  Signal<Cell> fertilized;
  Signal<Cell, Ref<PlantDefinition>> crop_changed;
  Signal<Cell, Ref<PlantDefinition>> uprooted;
  Signal<Cell> removed;
  Signal<Cell, Ref<PlantDefinition>> harvested;
  Signal<Cell, Ref<PlantDefinition>, std::int64_t, int> produce_harvested;
  Signal<Cell> matured;
  Signal<> growth_progressed;
  Signal<Cell, Ref<PlantDefinition>> giant_formed;
  Signal<Cell, Ref<PlantDefinition>, std::int64_t, int> giant_harvested;

 private:
  // Totals shared by the cells that ripen in the same situation during one advance_time call.
  using MaturationCache = std::vector<std::pair<std::vector<std::int64_t>, CropModifierResult>>;

  // Without a progression nothing is locked.
  bool unlocked(const Ref<PlantDefinition>& definition) const;
  bool unlocked(const Ref<ItemDefinition>& item) const;
  Ref<PlantDefinition> known_definition(const std::string& plant_id) const;
  // The stored reference (a shared empty one when unknown): no count traffic on the growth path.
  const Ref<PlantDefinition>& known_definition_ref(const std::string& plant_id) const;
  bool conflicts_with_known(const PlantDefinition& definition) const;
  void remember(const Ref<PlantDefinition>& definition);
  std::int64_t next_quality_seed();
  // 0 or 1 scrap for the cycle being harvested (ripe or cut down unripe).
  bool gives_scraps(Cell cell, bool unripe) const;
  HarvestResult harvest_giant(Cell origin);
  CropModifierResult maturation_modifiers(Cell cell, const Ref<PlantDefinition>& definition,
                                          MaturationCache& cache) const;
  std::vector<Cell> form_giants(const std::vector<Cell>& ripened);
  void register_giant(Cell origin, const std::string& plant_id);
  std::size_t index_of(Cell cell) const;
  void add_growing(Cell cell);
  void drop_growing(Cell cell);

  // What the growth step needs of one cell, resolved once and kept until the cell's soil changes (its
  // grid revision) or a new crop record becomes known: the record and the growth factor, and the stage
  // last shown with the age and regrowth it was shown for.
  struct GrowthSlot {
    std::int64_t revision = -1;
    const Ref<PlantDefinition>* definition = nullptr;  // points into _definitions, or at a shared empty one
    double multiplier = 1.0;
    const PlantGrowthStage* stage = nullptr;
    double stage_age = -1.0;  // never a growth age: no stage known yet
    bool stage_regrowing = false;
    double stage_until = 0.0;  // the age below which `stage` surely holds on (see PlantDefinition)
  };
  GrowthSlot& growth_slot(Cell cell, std::size_t index);

  FarmGrid* _grid;
  InventorySystem* _inventory;
  ProgressionSystem* _progression;
  Providers _providers;
  Ref<ItemDefinition> _fertilizer_item;
  Pcg32 _quality_rng;
  bool _simulation_active = true;
  bool _advancing = false;
  std::unordered_map<std::string, Ref<PlantDefinition>> _definitions;
  std::vector<Cell> _growing_cells;
  std::vector<char> _is_growing;  // per cell index, mirrors _growing_cells
  GiantTable _giants;
  std::vector<Cell> _giant_of;            // per cell index: origin of its giant, or NO_GIANT
  std::vector<GrowthSlot> _growth_slots;  // per cell index
};

}  // namespace brotelia
