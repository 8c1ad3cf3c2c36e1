#pragma once
// The recipe queues of the processing buildings: one serial queue per building instance. Inputs leave
// the barn when a recipe is queued, only the head progresses, and a finished batch goes straight into
// the barn when it fits, else it waits, ready, until collected. Time left over when a batch finishes
// flows on to the next entry, and a generator alone in its queue runs any number of batches in one
// step, so one long step gives the same outcome as many short ones.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/inventory/inventory_system.h"
#include "features/processing/recipe_definition.h"
#include "features/progression/progression_system.h"

namespace brotelia {

class ProcessorSystem {
 public:
  // Progress this close to a batch's length counts as the whole batch, so sums of short clock steps
  // finish a batch on the same step as one long step would.
  static constexpr double COMPLETION_EPSILON = 1e-9;

  // Objects may be null (a farm without island objects processes nothing). All collaborators must
  // outlive the system; the registry must be valid.
  ProcessorSystem(IslandObjects* objects, InventorySystem& inventory,
                  std::shared_ptr<const ContentRegistry> registry, const ProgressionSystem& progression);
  ProcessorSystem(const ProcessorSystem&) = delete;
  ProcessorSystem& operator=(const ProcessorSystem&) = delete;

  // After enqueue, after collect, and after an advance in which at least one batch completed.
  Signal<> changed;
  // After an advance that moved any progress or started a generator.
  Signal<> progressed;
  // (instance, recipe) once per completed batch, or once per bulk generator step that completed any.
  Signal<const std::string&, const std::string&> completed;
  // (instance, recipe, cycles) right after each `completed`.
  Signal<const std::string&, const std::string&, std::int64_t> batches_completed;
  Signal<> availability_changed;

  void set_simulation_active(bool active);
  bool is_active() const { return _active && !_committing; }

  const std::shared_ptr<const ContentRegistry>& registry() const { return _registry; }
  const ProgressionSystem& progression() const { return *_progression; }
  const InventorySystem& inventory() const { return *_inventory; }
  const IslandObjects* objects() const { return _objects; }

  // The placeable of a placed object; nullptr when stored or not on the island.
  Ref<PlaceableDefinition> definition(std::string_view instance) const;
  // Queue length of the placed building at its level; 0 when not placed.
  int capacity(std::string_view instance) const;
  // The recipes of the placed building's kind, in content order.
  std::vector<Ref<RecipeDefinition>> recipes(std::string_view instance) const;
  // Copies of the entries, head first: {"recipe_id", "elapsed", "quality", "qty", "ready"}.
  std::vector<Json> queue(std::string_view instance) const;
  // Every queue, stored buildings included: instance -> list of entries.
  Json snapshot() const;
  bool has_ready(std::string_view instance) const;

  // {"stacks": stack key -> units, "quality": level}, or an empty object when the barn cannot supply
  // the inputs. Inputs are drawn from the lowest acceptable quality upward, keeping better stock.
  Json input_plan(const RecipeDefinition& recipe) const;

  // "" when the recipe can be queued, else the first failing reason (Portuguese, translated).
  std::string enqueue_reason(std::string_view instance, std::string_view recipe_id) const;
  bool enqueue(std::string_view instance, std::string_view recipe_id);
  bool can_collect(std::string_view instance) const;
  bool collect(std::string_view instance);

  // Progresses every placed building by game seconds.
  void advance(double seconds);
  void advance_time(double seconds) { advance(seconds); }

  // Replaces every queue with validated data; nothing is emitted.
  bool restore(const Json& data);
  // Building records are {"id", "def_id", "level", ...}: the placed objects followed by the stored ones.
  static std::string validate_snapshot(const Json& data, const std::vector<Json>& buildings,
                                       const ContentRegistry& registry);
  // The same with the records as a JSON list (anything else counts as no records).
  static std::string validate_snapshot(const Json& data, const Json& buildings,
                                       const ContentRegistry& registry);

 private:
  struct Entry {
    Ref<RecipeDefinition> recipe;
    double elapsed = 0.0;
    int quality = 0;
    bool ready = false;
  };
  using Queue = std::vector<Entry>;
  struct Notice {
    std::string instance;
    std::string recipe;
    std::int64_t cycles;
  };
  struct BulkResult {
    bool deposited = false;
    bool completed = false;
    std::int64_t cycles = 0;
  };

  static Json entry_json(const Entry& entry);
  static bool is_panel_kind(std::string_view processor_id);
  bool is_processing_building(std::string_view instance) const;

  Queue* find_queue(std::string_view instance);
  const Queue* find_queue(std::string_view instance) const;
  Queue& queue_for(std::string_view instance);
  void remove_queue(std::string_view instance);

  bool can_deposit(const Entry& entry) const;
  // Takes the head out, puts its outputs into the barn silently and re-queues a generator.
  void deposit_head(std::string_view instance);
  BulkResult bulk_generator_step(Entry& entry, double seconds);
  // Runs one building's share of an advance; true when the barn changed.
  bool advance_building(const std::string& instance, double seconds, std::vector<Notice>& notices,
                        bool& state_changed);

  IslandObjects* _objects;
  InventorySystem* _inventory;
  std::shared_ptr<const ContentRegistry> _registry;
  const ProgressionSystem* _progression;
  // Instance -> entries, head first; `_order` lists the instances in the order their queues were
  // created, which saves keep.
  std::map<std::string, Queue, std::less<>> _queues;
  std::vector<std::string> _order;
  bool _active = true;
  bool _committing = false;
};

}  // namespace brotelia
