/*
 * Runs the recipe queues of processing buildings. enqueue takes the inputs from the inventory and
 * appends an entry, advance spends time on the head, and finished outputs enter the inventory
 * through deposit_head, either during the step or later through collect. A generator alone in its
 * queue takes a shortcut that computes its batches arithmetically. While enqueue, collect or
 * advance runs, _committing blocks re-entry from signal listeners. Queues are saved by snapshot
 * and come back through restore, which accepts only what validate_snapshot passes.
 */
#include "features/processing/processor_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "core/caps.h"
#include "core/text.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

namespace {

constexpr std::int64_t HIGHEST_QUALITY = ItemQuality::DIAMOND;

// The kind a building record names: its "def_id", else (records of old saves) the id up to its first "_".
std::string record_kind(const Json& record) {
  // An empty "def_id" counts as missing. The fallback turns an id such as "oven_12" into "oven";
  // an id without "_" is used whole, since substr accepts npos as a length.
  if (auto def_id = text_field(record, "def_id"); def_id && !def_id->empty()) return *def_id;
  const std::string id = text_field(record, "id").value_or("");
  return id.substr(0, id.find('_'));
}

int record_level(const Json& record) {
  const Json* level = find_field(record, "level");
  // A missing or non-integer level counts as 1, and the clamp keeps the queue size lookup within
  // known levels: 0 becomes 1.
  const std::int64_t value = level ? as_integer(*level).value_or(1) : 1;
  return static_cast<int>(std::clamp<std::int64_t>(value, 1, PlaceableUpgrade::MAX_UNLOCK_LEVEL));
}

int entry_quality(const RecipeDefinition& recipe, std::int64_t planned) {
  // A fixed rule overrides whatever quality was planned, which validate_snapshot also demands of
  // saved entries.
  if (recipe.output_quality_rule == "fixed") return static_cast<int>(recipe.fixed_quality);
  return static_cast<int>(planned);
}

}  // namespace

ProcessorSystem::ProcessorSystem(IslandObjects* objects, InventorySystem& inventory,
                                 std::shared_ptr<const ContentRegistry> registry,
                                 const ProgressionSystem& progression)
    : _objects(objects), _inventory(&inventory), _registry(std::move(registry)), _progression(&progression) {
  assert(_registry && _registry->is_valid());
}

void ProcessorSystem::set_simulation_active(bool active) {
  // Listeners hear real changes only. While inactive, advance, enqueue and collect all refuse, so
  // progress stands still.
  if (_active == active) return;
  _active = active;
  availability_changed.emit();
}

// ---- queries ----

bool ProcessorSystem::is_panel_kind(std::string_view processor_id) {
  const auto& panels = PlaceableDefinition::PANEL_IDS;
  return std::find(panels.begin(), panels.end(), processor_id) != panels.end();
}

Ref<PlaceableDefinition> ProcessorSystem::definition(std::string_view instance) const {
  // Stored buildings yield null here, so their queues neither progress nor accept or release
  // anything, yet they stay in _queues and in snapshots.
  if (!_objects || !_objects->is_placed(instance)) return nullptr;
  return _objects->definition(instance);
}

bool ProcessorSystem::is_processing_building(std::string_view instance) const {
  Ref<PlaceableDefinition> def = definition(instance);
  // Panel kinds carry a processor_id as well but hold no queue in this system, so they must be
  // excluded explicitly.
  return def && !def->processor_id.empty() && !is_panel_kind(def->processor_id);
}

int ProcessorSystem::capacity(std::string_view instance) const {
  Ref<PlaceableDefinition> def = definition(instance);
  return def ? def->queue_size_at(_objects->level_of(instance)) : 0;
}

std::vector<Ref<RecipeDefinition>> ProcessorSystem::recipes(std::string_view instance) const {
  if (!is_processing_building(instance)) return {};
  return _registry->get_recipes(definition(instance)->processor_id);
}

Json ProcessorSystem::entry_json(const Entry& entry) {
  return Json{{"recipe_id", entry.recipe->id},
              {"elapsed", entry.elapsed},
              {"quality", entry.quality},
              {"qty", 1},
              {"ready", entry.ready}};
}

std::vector<Json> ProcessorSystem::queue(std::string_view instance) const {
  std::vector<Json> out;
  if (const Queue* q = find_queue(instance)) {
    out.reserve(q->size());
    for (const Entry& entry : *q) out.push_back(entry_json(entry));
  }
  return out;
}

Json ProcessorSystem::snapshot() const {
  Json out = Json::object();
  // Walks _order rather than the map, whose order is alphabetical. The lookup needs no check
  // because queue_for and remove_queue keep both containers in step.
  for (const std::string& instance : _order) {
    Json list = Json::array();
    for (const Entry& entry : _queues.find(instance)->second) list.push_back(entry_json(entry));
    out[instance] = std::move(list);
  }
  return out;
}

bool ProcessorSystem::has_ready(std::string_view instance) const {
  const Queue* q = find_queue(instance);
  // Looking at the head is enough, since entries behind it have not started.
  return q && !q->empty() && q->front().ready;
}

Json ProcessorSystem::input_plan(const RecipeDefinition& recipe) const {
  Json stacks = Json::object();
  // Starts at the top and drops to the lowest level actually drawn. With 5 units needed, 3 in
  // stock at level 0 and 4 at level 1, the plan takes 3 and 2 and the quality becomes 0.
  std::int64_t quality = HIGHEST_QUALITY;
  if (recipe.inputs.is_object()) {
    for (auto it = recipe.inputs.begin(); it != recipe.inputs.end(); ++it) {
      const std::string& item = it.key();
      std::int64_t needed = recipe.input_quantity(item);
      // Lowest acceptable quality first, so the better stock stays in the barn.
      for (std::int64_t level = recipe.minimum_quality(item); level <= HIGHEST_QUALITY && needed > 0;
           ++level) {
        const std::string key = ItemQuality::key(item, level);
        const std::int64_t take = std::min(needed, _inventory->get_quantity(key));
        // Levels without stock must not lower the resulting quality.
        if (take <= 0) continue;
        stacks[key] = take;
        quality = std::min(quality, level);
        needed -= take;
      }
      // One short input voids the whole plan. The empty object differs from the plan of a recipe
      // without inputs, which still has both keys, so callers can test for failure with empty().
      if (needed > 0) return Json::object();
    }
  }
  // A recipe without inputs has drawn nothing, so quality would still be the highest level; it
  // gets NORMAL instead unless the recipe fixes it.
  if (recipe.output_quality_rule == "fixed")
    quality = recipe.fixed_quality;
  else if (recipe.inputs.empty())
    quality = ItemQuality::NORMAL;
  return Json{{"stacks", std::move(stacks)}, {"quality", quality}};
}

// ---- queue storage ----

ProcessorSystem::Queue* ProcessorSystem::find_queue(std::string_view instance) {
  auto it = _queues.find(instance);
  return it == _queues.end() ? nullptr : &it->second;
}

const ProcessorSystem::Queue* ProcessorSystem::find_queue(std::string_view instance) const {
  auto it = _queues.find(instance);
  return it == _queues.end() ? nullptr : &it->second;
}

ProcessorSystem::Queue& ProcessorSystem::queue_for(std::string_view instance) {
  if (Queue* q = find_queue(instance)) return *q;
  // Recorded together with the map entry. The caller must add an entry straight away, because no
  // empty queue may remain.
  _order.emplace_back(instance);
  return _queues.emplace(std::string(instance), Queue{}).first->second;
}

void ProcessorSystem::remove_queue(std::string_view instance) {
  auto it = _queues.find(instance);
  if (it == _queues.end()) return;
  _queues.erase(it);
  // The find always succeeds for a queue that exists, as each one was listed in _order when it was
  // created.
  _order.erase(std::find(_order.begin(), _order.end(), instance));
}

// ---- queuing ----

std::string ProcessorSystem::enqueue_reason(std::string_view instance, std::string_view recipe_id) const {
  // Tests _active rather than is_active, so a listener asking during a commit is not told that the
  // game is paused; enqueue checks _committing itself.
  if (!_active) return tr("Jogo pausado");
  Ref<PlaceableDefinition> def = definition(instance);
  Ref<RecipeDefinition> recipe = _registry->get_recipe(recipe_id);
  if (!def || !recipe || recipe->processor_id != def->processor_id) return tr("Receita indisponível");
  if (!_progression->is_unlocked(recipe)) return tr("Nível insuficiente");
  const Queue* q = find_queue(instance);
  const std::size_t length = q ? q->size() : 0;
  // The max comes before the cast because a negative size would wrap to a huge unsigned one and
  // never look full.
  if (length >= static_cast<std::size_t>(std::max(0, capacity(instance)))) return tr("Fila cheia");
  // A generator goes back into the queue after each batch, so a second entry of the same recipe
  // would never run out.
  if (recipe->auto_repeat && q &&
      std::any_of(q->begin(), q->end(), [&](const Entry& e) { return e.recipe->id == recipe->id; }))
    return tr("Produção automática em andamento");
  if (input_plan(*recipe).empty()) return tr("Insumos insuficientes");
  return "";
}

bool ProcessorSystem::enqueue(std::string_view instance, std::string_view recipe_id) {
  if (_committing || !enqueue_reason(instance, recipe_id).empty()) return false;
  Ref<RecipeDefinition> recipe = _registry->get_recipe(recipe_id);
  // Worked out afresh, but nothing has changed since enqueue_reason tested the same plan, so each
  // removal below is expected to succeed.
  const Json plan = input_plan(*recipe);
  // Stays set through the signals below, so a listener cannot enqueue, collect, advance or restore
  // halfway through.
  _committing = true;
  const Json& stacks = plan["stacks"];
  for (auto it = stacks.begin(); it != stacks.end(); ++it) {
    const bool removed = _inventory->remove(it.key(), it.value().get<std::int64_t>(), false);
    assert(removed);
    (void)removed;
  }
  queue_for(instance).push_back(
      Entry{recipe, 0.0, static_cast<int>(plan["quality"].get<std::int64_t>()), false});
  // The removals were made with a false last argument and are announced once here, after the entry
  // is in place, so listeners see stock and queue in agreement.
  if (!stacks.empty()) _inventory->changed.emit();
  changed.emit();
  _committing = false;
  return true;
}

// ---- outputs ----

bool ProcessorSystem::can_deposit(const Entry& entry) const {
  for (const auto& [item, quantity] : entry.recipe->outputs) {
    if (!_inventory->can_add(_registry->get_item(item), quantity, entry.quality)) return false;
  }
  return true;
}

void ProcessorSystem::deposit_head(std::string_view instance) {
  Queue* q = find_queue(instance);
  assert(q && !q->empty());
  // A copy, because the erase below destroys the entry while its recipe and quality are still
  // needed. Callers must have checked can_deposit first.
  const Entry head = q->front();
  q->erase(q->begin());
  for (const auto& [item, quantity] : head.recipe->outputs) {
    const bool added = _inventory->add(_registry->get_item(item), quantity, false, head.quality);
    assert(added);
    (void)added;
  }
  // A generator rejoins at the back, so other entries get their turn: generator, A becomes A,
  // generator.
  if (head.recipe->auto_repeat) q->push_back(Entry{head.recipe, 0.0, head.quality, false});
  // Empty queues are dropped: validate_snapshot rejects an empty list, and advance_building starts
  // a generator only where no queue exists.
  if (q->empty()) remove_queue(instance);
}

bool ProcessorSystem::can_collect(std::string_view instance) const {
  // is_active is also false during a commit, which makes collect refuse calls from listeners.
  if (!is_active() || !definition(instance)) return false;
  const Queue* q = find_queue(instance);
  return q && !q->empty() && q->front().ready && can_deposit(q->front());
}

bool ProcessorSystem::collect(std::string_view instance) {
  if (!can_collect(instance)) return false;
  _committing = true;
  deposit_head(instance);
  // Emitted once after all outputs are in, since deposit_head adds them without announcing them.
  _inventory->changed.emit();
  changed.emit();
  _committing = false;
  return true;
}

// ---- time ----

ProcessorSystem::BulkResult ProcessorSystem::bulk_generator_step(Entry& entry, double seconds) {
  const RecipeDefinition& recipe = *entry.recipe;
  const double period = recipe.seconds;
  // Total time on the current batch line. With a period of 10, 4 already elapsed and a step of 27,
  // t is 31: three batches are due and 1 s carries over.
  const double t = entry.elapsed + seconds;
  // Due batches, counting one that is within the completion tolerance as the ordinary path does.
  double whole = std::floor(t / period);
  // Rounding can leave t just short of a full period; such a remainder counts as one more batch.
  if (t - whole * period >= period - COMPLETION_EPSILON) whole += 1.0;
  // One more than a stack can hold, so the count still exceeds the room for any output of at least
  // one unit. Capping before the cast also keeps a huge double from overflowing the integer.
  const std::int64_t cap = InventorySystem::MAX_QUANTITY + 1;
  const std::int64_t due = !(whole < static_cast<double>(cap)) ? cap : static_cast<std::int64_t>(whole);

  std::int64_t fit = due;
  for (const auto& [item, quantity] : recipe.outputs) {
    // can_add has to agree to a single unit first; the number of batches then follows from the
    // room left in the stack.
    if (!_inventory->can_add(_registry->get_item(item), 1, entry.quality)) {
      fit = 0;
      break;
    }
    const std::int64_t room =
        InventorySystem::MAX_QUANTITY - _inventory->get_quantity(ItemQuality::key(item, entry.quality));
    // Whole batches only, limited by the tightest output: room for 7 at 3 per batch fits 2.
    fit = std::min(fit, room / quantity);
  }
  if (fit > 0) {
    for (const auto& [item, quantity] : recipe.outputs) {
      const bool added = _inventory->add(_registry->get_item(item), quantity * fit, false, entry.quality);
      assert(added);
      (void)added;
    }
  }
  // If 3 batches are due and 2 fit, two are deposited, the third waits as ready with elapsed at
  // exactly the period, and time beyond it is discarded. The max covers a batch counted early by
  // the tolerance, whose remainder would be slightly negative.
  entry.ready = due > fit;
  entry.elapsed = entry.ready ? period : std::max(0.0, t - static_cast<double>(due) * period);
  // The waiting batch counts as a completed cycle too, so collecting it later sends no second
  // completion notice.
  return BulkResult{fit > 0, due > 0, fit + (entry.ready ? 1 : 0)};
}

bool ProcessorSystem::advance_building(const std::string& instance, double seconds,
                                       std::vector<Notice>& notices, bool& state_changed) {
  bool inventory_changed = false;
  // An idle building starts the first unlocked generator in its recipe list. This runs before the
  // time loop, so the generator benefits from the whole step.
  if (!find_queue(instance)) {
    for (const auto& recipe : recipes(instance)) {
      if (!recipe->auto_repeat || !_progression->is_unlocked(recipe)) continue;
      queue_for(instance).push_back(Entry{recipe, 0.0, entry_quality(*recipe, ItemQuality::NORMAL), false});
      state_changed = true;
      break;
    }
  }
  double left = seconds;
  while (left > 0.0) {
    // Looked up again on each pass, because deposit_head shifts the entries and may delete the
    // queue.
    Queue* q = find_queue(instance);
    if (!q || q->empty()) break;
    Entry& head = q->front();
    // A ready head blocks the queue until collected; the rest of the step is dropped.
    if (head.ready) break;
    const RecipeDefinition& recipe = *head.recipe;
    // With other entries queued, a generator must take turns with them, so the shortcut applies
    // only when it is alone.
    if (recipe.auto_repeat && q->size() == 1) {
      const BulkResult bulk = bulk_generator_step(head, left);
      if (bulk.completed) notices.push_back({instance, recipe.id, bulk.cycles});
      state_changed = true;
      inventory_changed = inventory_changed || bulk.deposited;
      break;
    }
    // Uses no more than the head still needs. For two 10 s batches and a step of 25, the passes
    // spend 10 and 10, leaving 5 for whatever comes next.
    const double spend = std::min(left, recipe.seconds - head.elapsed);
    head.elapsed = std::min(recipe.seconds, head.elapsed + spend);
    // Snaps to the exact length, because validate_snapshot compares elapsed with it for equality
    // on ready entries.
    if (head.elapsed >= recipe.seconds - COMPLETION_EPSILON) head.elapsed = recipe.seconds;
    left -= spend;
    state_changed = true;
    if (head.elapsed < recipe.seconds) break;
    head.ready = true;
    notices.push_back({instance, recipe.id, 1});
    // Without room the batch stays at the head as ready, and its completion has already been
    // noted, so later steps do not report it again.
    if (!can_deposit(head)) break;
    deposit_head(instance);
    inventory_changed = true;
  }
  return inventory_changed;
}

void ProcessorSystem::advance(double seconds) {
  // A NaN, infinite, zero or negative step is ignored, as is a call made by a listener during a
  // commit.
  if (!_active || _committing || !std::isfinite(seconds) || seconds <= 0.0 || !_objects) return;
  _committing = true;
  // Signals wait until all buildings have moved, so listeners never see a half-finished step.
  // Notices hold copies of the ids, since the entries may be gone by then.
  std::vector<Notice> notices;
  bool inventory_changed = false;
  bool state_changed = false;
  for (const std::string& instance : _objects->processor_ids()) {
    if (!is_processing_building(instance)) continue;
    if (advance_building(instance, seconds, notices, state_changed)) inventory_changed = true;
  }
  // Delivered while still committing, so listeners cannot queue or collect in the middle of a step.
  if (inventory_changed) _inventory->changed.emit();
  if (state_changed) progressed.emit();
  if (!notices.empty()) changed.emit();
  for (const Notice& notice : notices) {
    completed.emit(notice.instance, notice.recipe);
    batches_completed.emit(notice.instance, notice.recipe, notice.cycles);
  }
  _committing = false;
}

// ---- saves ----

bool ProcessorSystem::restore(const Json& data) {
  if (_committing) return false;
  std::vector<Json> buildings;
  if (_objects) {
    // Stored buildings are included because their queues are saved too and need a matching record.
    buildings = _objects->instances();
    for (Json& stored : _objects->storage_snapshot()) buildings.push_back(std::move(stored));
  }
  // Everything is checked before anything is replaced, so a refusal leaves the current queues
  // untouched. The unchecked dereferences below rely on this pass.
  if (!validate_snapshot(data, buildings, *_registry).empty()) return false;
  std::map<std::string, Queue, std::less<>> queues;
  std::vector<std::string> order;
  for (auto it = data.begin(); it != data.end(); ++it) {
    Queue q;
    for (const Json& e : it.value()) {
      q.push_back(Entry{_registry->get_recipe(e["recipe_id"].get<std::string>()), *as_number(e["elapsed"]),
                        static_cast<int>(*as_integer(e["quality"])), e["ready"].get<bool>()});
    }
    queues.emplace(it.key(), std::move(q));
    order.push_back(it.key());
  }
  // The new queues were built aside, so both containers are replaced together and stay in step.
  _queues = std::move(queues);
  _order = std::move(order);
  return true;
}

std::string ProcessorSystem::validate_snapshot(const Json& data, const Json& buildings,
                                               const ContentRegistry& registry) {
  std::vector<Json> records;
  // Anything but a list leaves no records, in which case only an empty set of queues passes.
  if (buildings.is_array()) records.assign(buildings.begin(), buildings.end());
  return validate_snapshot(data, records, registry);
}

std::string ProcessorSystem::validate_snapshot(const Json& data, const std::vector<Json>& buildings,
                                               const ContentRegistry& registry) {
  // Each queue needs a building of its own, so more queues than records cannot be valid.
  if (!data.is_object() || data.size() > buildings.size()) return tr("Filas de processamento inválidas.");
  for (auto it = data.begin(); it != data.end(); ++it) {
    const Json* record = nullptr;
    for (const Json& candidate : buildings) {
      // The first record with the id wins, so placed objects take precedence when the caller lists
      // them first.
      if (text_field(candidate, "id") == it.key()) {
        record = &candidate;
        break;
      }
    }
    if (!record) return tr("Processador sem construção.");
    Ref<PlaceableDefinition> def = registry.get_placeable(record_kind(*record));
    if (!def || def->processor_id.empty() || is_panel_kind(def->processor_id))
      return tr("Construção sem processador.");
    const Json& list = it.value();
    // The limit follows the level in the record, not the live object, so a save is judged by its
    // own data.
    if (!list.is_array() || list.empty() ||
        list.size() > static_cast<std::size_t>(std::max(0, def->queue_size_at(record_level(*record)))))
      return tr("Capacidade de processamento inválida.");

    bool generator_seen = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      const std::optional<std::string> recipe_id = text_field(entry, "recipe_id");
      if (!entry.is_object() || !recipe_id) return tr("Lote de processamento inválido.");
      Ref<RecipeDefinition> recipe = registry.get_recipe(*recipe_id);
      if (!recipe || recipe->processor_id != def->processor_id)
        return tr("Receita de processamento inválida.");
      // At most one auto-repeat entry per queue, wherever it stands.
      if (recipe->auto_repeat) {
        if (generator_seen) return tr("Gerador automático repetido.");
        generator_seen = true;
      }
      const Json* qty = find_field(entry, "qty");
      const Json* quality = find_field(entry, "quality");
      // An entry stands for exactly one batch, so 1 is the only quantity accepted.
      if (!qty || !is_integer_in(*qty, 1, 1) || !quality || !is_integer_in(*quality, 0, HIGHEST_QUALITY))
        return tr("Quantidade ou qualidade de processamento inválida.");
      if (recipe->output_quality_rule == "fixed" && *as_integer(*quality) != recipe->fixed_quality)
        return tr("Qualidade fixa inválida.");
      const Json* elapsed_value = find_field(entry, "elapsed");
      const Json* ready_value = find_field(entry, "ready");
      if (!elapsed_value || !is_number_in(*elapsed_value, 0.0, recipe->seconds) || !ready_value ||
          !ready_value->is_boolean())
        return tr("Progresso de processamento inválido.");
      const double elapsed = as_number(*elapsed_value).value_or(0.0);
      const bool ready = ready_value->get<bool>();
      // Ready and full progress must go together: in a 30 s recipe, 30 requires ready to be true
      // and 29.5 requires it to be false. Exact comparison works because finished batches store
      // the recipe's own length.
      if (ready != (elapsed == recipe->seconds)) return tr("Saída pronta incompatível com o progresso.");
      // Only the head may have made progress; anything behind it must still be at zero.
      if (i > 0 && (ready || elapsed != 0.0)) return tr("Fila serial fora de ordem.");
    }
  }
  return "";
}

}  // namespace brotelia
