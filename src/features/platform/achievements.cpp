/*
 * Counts gameplay statistics, unlocks the achievements whose targets they reach, and converts that
 * state to and from JSON. In play, record() computes the new value, store() writes it and collects
 * what it unlocked, and only then do the signals go out. While they do, _publishing makes every
 * state-changing method refuse, so a listener cannot alter the ledger in the middle of an
 * emission. At load, restore() replaces the state silently, after which catch_up() and reconcile()
 * can fill in the rest without events. _unlocked and _unlocked_flags describe the same set and
 * must change together.
 */
#include "features/platform/achievements.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <utility>

#include "core/identifier.h"
#include "core/log.h"
#include "core/text.h"

namespace brotelia {

namespace {

constexpr std::string_view CATALOG_PATH = "features/platform/default_achievements";

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool is_sparse(std::string_view statistic) {
  return contains(Achievements::SPARSE_STATISTICS, statistic);
}

std::string invalid_record() {
  return tr("Conquistas salvas inválidas.");
}

// Clears the publishing flag when the emission ends, whatever path it takes.
class PublishScope {
 public:
  explicit PublishScope(bool& flag) : _flag(flag) { _flag = true; }
  ~PublishScope() { _flag = false; }
  PublishScope(const PublishScope&) = delete;
  PublishScope& operator=(const PublishScope&) = delete;

 private:
  bool& _flag;
};

}  // namespace

// The load runs once per process and its result is shared. A failed load is also kept, so later
// calls return the same empty catalog without trying again.
Ref<AchievementCatalog> Achievements::default_catalog() {
  static const Ref<AchievementCatalog> catalog = []() -> Ref<AchievementCatalog> {
    RecordLoader loader(RecordLoader::default_root());
    Ref<AchievementCatalog> loaded = loader.load<AchievementCatalog>(CATALOG_PATH);
    if (loaded && loaded->is_valid()) return loaded;
    log_error("Achievements start with an empty catalog: '" + std::string(CATALOG_PATH) +
              "' is missing or invalid. " + loader.first_error());
    return std::make_shared<AchievementCatalog>();
  }();
  return catalog;
}

Achievements::Achievements(Ref<AchievementCatalog> definitions) : catalog(std::move(definitions)) {
  assert(catalog && catalog->is_valid());
  // Asserts vanish in builds with NDEBUG; this replaces a null catalog so that the other methods
  // can dereference it unchecked.
  if (!catalog) catalog = std::make_shared<AchievementCatalog>();
  _unlocked_flags.assign(catalog->definitions.size(), false);
}

bool Achievements::is_peak(std::string_view statistic) {
  return contains(PEAK_STATISTICS, statistic);
}

bool Achievements::is_derived(std::string_view statistic) {
  return contains(DERIVED_STATISTICS, statistic);
}

// Returns the number of definitions when the identifier is unknown, which callers must treat as
// out of range.
std::size_t Achievements::catalog_index(std::string_view id) const {
  const auto& definitions = catalog->definitions;
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    if (definitions[i]->id == id) return i;
  }
  return definitions.size();
}

std::vector<Ref<AchievementDefinition>> Achievements::store(std::size_t index, std::int64_t value) {
  _values[index] = value;
  std::vector<Ref<AchievementDefinition>> reached;
  const auto& definitions = catalog->definitions;
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const auto& definition = definitions[i];
    // Achievements already unlocked are skipped, so each is reported once. If "harvested" goes
    // from 9 to 12, a target of 10 is reached now and a target of 50 is left for later.
    if (_unlocked_flags[i] || definition->statistic != STATISTICS[index] || value < definition->target)
      continue;
    _unlocked_flags[i] = true;
    _unlocked.push_back(definition->id);
    reached.push_back(definition);
  }
  return reached;
}

bool Achievements::record(std::string_view statistic, std::int64_t value) {
  if (_publishing) return false;
  auto index = AchievementDefinition::statistic_index(statistic);
  if (!index || value < 1 || value > MAX_VALUE) return false;
  const std::int64_t old = _values[*index];
  // Both operands are at most 2147483647, so the 64-bit sum cannot overflow before it is capped:
  // 2147483640 + 10 becomes 2147483647. Once at the cap, further additions change nothing and are
  // refused by the next line.
  const std::int64_t next = is_peak(statistic) ? std::max(old, value) : std::min(old + value, MAX_VALUE);
  if (next == old) return false;
  std::vector<Ref<AchievementDefinition>> reached = store(*index, next);

  // Values and unlocks are already stored here, so listeners that query the ledger see the final
  // state. A record() call made by a listener returns false and its amount is not queued.
  PublishScope scope(_publishing);
  const std::string name(STATISTICS[*index]);
  changed.emit();
  statistic_changed.emit(name, next);
  for (const auto& definition : reached) unlocked.emit(definition);
  return true;
}

bool Achievements::plant(std::string_view crop_id) {
  if (_publishing) return false;
  if (std::find(_planted.begin(), _planted.end(), crop_id) != _planted.end()) return false;
  if (_planted.size() >= MAX_PLANTED || !is_valid_identifier(crop_id)) return false;
  _planted.emplace_back(crop_id);
  // The list size is the new value itself, as "species_planted" is a peak statistic: the third
  // distinct crop records 3. The crop must be appended first for the count to include it.
  record("species_planted", static_cast<std::int64_t>(_planted.size()));
  return true;
}

void Achievements::catch_up(std::string_view statistic, std::int64_t value) {
  // Only peak statistics are accepted, because reporting the same total at every load is harmless
  // for a maximum but would inflate a sum.
  if (_publishing || !is_peak(statistic)) return;
  auto index = AchievementDefinition::statistic_index(statistic);
  if (!index || value <= _values[*index] || value > MAX_VALUE) return;
  // The list of newly reached achievements is dropped on purpose of silence: they are unlocked,
  // but no signal announces them.
  store(*index, value);
}

void Achievements::reconcile() {
  if (_publishing) return;
  const auto& definitions = catalog->definitions;
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    // Covers an achievement whose target was passed without being unlocked, such as a restored
    // "harvested" of 120 against a target of 100 that the saved list lacks.
    if (_unlocked_flags[i] || value(definitions[i]->statistic) < definitions[i]->target) continue;
    _unlocked_flags[i] = true;
    _unlocked.push_back(definitions[i]->id);
  }
}

bool Achievements::is_unlocked(std::string_view id) const {
  std::size_t index = catalog_index(id);
  return index < _unlocked_flags.size() && _unlocked_flags[index];
}

std::int64_t Achievements::value(std::string_view statistic) const {
  auto index = AchievementDefinition::statistic_index(statistic);
  return index ? _values[*index] : 0;
}

Json Achievements::empty_snapshot() {
  Json statistics = Json::object();
  for (std::string_view name : STATISTICS) {
    if (!is_derived(name)) statistics[std::string(name)] = 0;
  }
  return Json::object({{"statistics", statistics}, {"unlocked", Json::array()}});
}

Json Achievements::snapshot() const {
  Json statistics = Json::object();
  for (std::size_t i = 0; i < STATISTICS.size(); ++i) {
    const std::string_view name = STATISTICS[i];
    // A sparse statistic missing from the record is read back as 0 by restore(), so leaving it out
    // loses nothing. Others, such as "harvested", are written even at 0 because
    // validate_snapshot() requires some of them.
    if (is_derived(name) || (is_sparse(name) && _values[i] == 0)) continue;
    statistics[std::string(name)] = _values[i];
  }
  Json data = Json::object({{"statistics", statistics}, {"unlocked", _unlocked}});
  if (!_planted.empty()) data["planted"] = _planted;
  return data;
}

bool Achievements::restore(const Json& data) {
  // Validation comes before any write, so a refused record leaves the ledger as it was. The
  // unchecked dereferences below also rely on it.
  if (_publishing || !validate_snapshot(data, catalog).empty()) return false;
  const Json& statistics = *find_field(data, "statistics");
  // Clears values from the previous state that the record does not mention.
  _values.fill(0);
  for (std::size_t i = 0; i < STATISTICS.size(); ++i) {
    if (is_derived(STATISTICS[i])) continue;
    if (const Json* saved = find_field(statistics, STATISTICS[i])) _values[i] = *as_integer(*saved);
  }
  _planted.clear();
  if (const Json* planted = find_field(data, "planted")) {
    for (const Json& crop : *planted) _planted.push_back(crop.get<std::string>());
  }
  // Rebuilt from the crop list, the only saved source of this count.
  _values[*AchievementDefinition::statistic_index("species_planted")] =
      static_cast<std::int64_t>(_planted.size());
  // The land count has to be reported again after loading, for instance through catch_up().
  // Achievements already unlocked by it are kept from the saved list meanwhile.
  _values[*AchievementDefinition::statistic_index("lots_owned")] = 0;
  _unlocked.clear();
  _unlocked_flags.assign(catalog->definitions.size(), false);
  for (const Json& id : *find_field(data, "unlocked")) {
    _unlocked.push_back(id.get<std::string>());
    // The index is in range because validation found every identifier in this same catalog.
    _unlocked_flags[catalog_index(_unlocked.back())] = true;
  }
  return true;
}

// Checks run from the outer shape inwards, since later steps read fields whose types earlier ones
// confirmed. With a null catalog, only a record with an empty unlocked list can pass.
std::string Achievements::validate_snapshot(const Json& data, const Ref<AchievementCatalog>& definitions) {
  static const AchievementCatalog EMPTY;
  const AchievementCatalog& known = definitions ? *definitions : EMPTY;

  if (!data.is_object()) return invalid_record();
  const Json* statistics = find_field(data, "statistics");
  const Json* unlocked_list = find_field(data, "unlocked");
  if (!statistics || !statistics->is_object() || !unlocked_list || !unlocked_list->is_array()) {
    return invalid_record();
  }
  if (statistics->size() > STATISTICS.size() || unlocked_list->size() > known.definitions.size()) {
    return invalid_record();
  }
  // Derived names are refused as well as unknown ones, so a record cannot supply a count that is
  // meant to be rebuilt.
  for (const auto& [name, value] : statistics->items()) {
    if (!AchievementDefinition::statistic_index(name) || is_derived(name)) return invalid_record();
  }

  static const Json NO_CROPS = Json::array();
  const Json* planted = find_field(data, "planted");
  // snapshot() omits the crop list while it is empty, so an absent field means no crops.
  if (!planted) planted = &NO_CROPS;
  if (!planted->is_array() || planted->size() > MAX_PLANTED) return tr("Culturas plantadas inválidas.");
  std::set<std::string> crops;
  for (const Json& crop : *planted) {
    // Repeated crops are refused because the length of this list becomes "species_planted".
    if (!crop.is_string() || !is_valid_identifier(crop.get_ref<const std::string&>()) ||
        !crops.insert(crop.get<std::string>()).second) {
      return tr("Culturas plantadas inválidas.");
    }
  }

  for (std::string_view name : REQUIRED_STATISTICS) {
    if (!find_field(*statistics, name)) return invalid_record();
  }
  for (std::string_view name : STATISTICS) {
    if (is_derived(name)) continue;
    const Json* value = find_field(*statistics, name);
    if (value && !is_integer_in(*value, 0, MAX_VALUE)) return tr("Estatística de conquista inválida.");
  }

  std::set<std::string> seen;
  // This first pass proves that every entry is a string, which the get_ref call in the next pass
  // needs.
  for (const Json& id : *unlocked_list) {
    if (!id.is_string() || !seen.insert(id.get<std::string>()).second) {
      return tr("Conquista repetida ou inválida.");
    }
  }
  for (const Json& id : *unlocked_list) {
    Ref<AchievementDefinition> definition = known.find(id.get_ref<const std::string&>());
    if (!definition) return tr("Conquista sem condição cumprida.");
    // The land count is not in the record, so its condition cannot be checked here.
    if (definition->statistic == "lots_owned") continue;
    std::int64_t reached = 0;
    if (definition->statistic == "species_planted") {
      reached = static_cast<std::int64_t>(planted->size());
    } else if (const Json* value = find_field(*statistics, definition->statistic)) {
      reached = *as_integer(*value);
    }
    // Each unlock must be backed by its statistic: a target of 5 species with only 4 planted crops
    // is refused. A statistic absent from the record counts as 0, which is below any valid target.
    if (reached < definition->target) return tr("Conquista sem condição cumprida.");
  }
  return "";
}

}  // namespace brotelia
