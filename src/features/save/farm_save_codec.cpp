/*
 * Turns sessions into JSON saves and saves back into sessions, and decides whether a save may be
 * loaded. The fields are the work of sections listed in one table: validation and capture follow
 * the table's order, restoring follows the ranks. check picks a helper codec with the land of the
 * save's own time for older schemas. create_session checks the data, takes an older save through
 * the migration chain, checks the outcome and then restores it. Warnings, the last accepted hash,
 * the soil capture, the kept helpers and the chain are members that calls change without a lock,
 * so parallel work needs a worker_copy.
 */
#include "features/save/farm_save_codec.h"

#include <cassert>
#include <iterator>
#include <set>
#include <string_view>

#include "core/caps.h"
#include "core/log.h"
#include "core/text.h"
#include "core/unix_time.h"
#include "features/content/content_registry.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_session.h"
#include "features/save/migration_registry.h"
#include "features/save/migrations/achievement_migrations.h"
#include "features/save/migrations/animal_migrations.h"
#include "features/save/migrations/giant_migrations.h"
#include "features/save/migrations/island_migrations.h"
#include "features/save/migrations/legacy_migrations.h"
#include "features/save/migrations/objective_migrations.h"
#include "features/save/packaged_save_records.h"
#include "features/save/sections/achievements_save_section.h"
#include "features/save/sections/animals_save_section.h"
#include "features/save/sections/clock_save_section.h"
#include "features/save/sections/crops_save_section.h"
#include "features/save/sections/economy_save_section.h"
#include "features/save/sections/expansion_save_section.h"
#include "features/save/sections/giants_save_section.h"
#include "features/save/sections/grid_save_section.h"
#include "features/save/sections/hotbar_save_section.h"
#include "features/save/sections/inventory_save_section.h"
#include "features/save/sections/market_save_section.h"
#include "features/save/sections/objectives_save_section.h"
#include "features/save/sections/objects_save_section.h"
#include "features/save/sections/orders_save_section.h"
#include "features/save/sections/processing_save_section.h"
#include "features/save/sections/progression_save_section.h"
#include "features/save/sections/soil_save_section.h"
#include "features/save/sections/tools_save_section.h"

namespace brotelia {

namespace {

// Gives each section type a maker with one common signature, so that the table can hold it as a
// plain function pointer and still be constexpr.
template <typename Section>
std::unique_ptr<SaveSection> made() {
  return std::make_unique<Section>();
}

// A row's position in the table is its place in validation and capture; the rank is kept beside it
// because restoring needs another order. A new section therefore needs a row in the right spot and
// a rank that fits.
struct BuiltInSection {
  std::string_view key;
  std::unique_ptr<SaveSection> (*make)();
  // The section's place in the restore order, from 1.
  std::size_t restore_rank;
};

// Every built-in section, one line each, in validation and capture order: a section reads what the
// sections above it left in the validation context. Restore follows the ranks instead: the land, its
// objects and the barn first, so that crops, stalls and queues find their cells and stock, then the
// systems that refill or catch up from what is loaded.
constexpr BuiltInSection BUILT_IN_SECTIONS[] = {
    {"economy", made<EconomySaveSection>, 1},
    {"clock", made<ClockSaveSection>, 15},
    {"expansion", made<ExpansionSaveSection>, 2},
    {"progression", made<ProgressionSaveSection>, 10},
    {"hotbar", made<HotbarSaveSection>, 14},
    {"inventory", made<InventorySaveSection>, 5},
    {"market", made<MarketSaveSection>, 9},
    {"grid", made<GridSaveSection>, 4},
    {"crops", made<CropsSaveSection>, 6},
    {"soil", made<SoilSaveSection>, 7},
    {"objects", made<ObjectsSaveSection>, 3},
    {"processing", made<ProcessingSaveSection>, 11},
    {"orders", made<OrdersSaveSection>, 12},
    {"tool_levels", made<ToolsSaveSection>, 13},
    {"achievements", made<AchievementsSaveSection>, 16},
    {"objectives", made<ObjectivesSaveSection>, 17},
    {"giants", made<GiantsSaveSection>, 8},
    {"animals", made<AnimalsSaveSection>, 18},
};

// Counts the holders of each rank from 1 to the number of rows. Two rows with rank 5 and none with
// 6 fail at rank 5, which has two holders. Without this check restore_order would let one key
// overwrite the other, leave an empty slot, and one section would silently never be restored.
constexpr bool ranks_are_a_permutation() {
  const std::size_t count = std::size(BUILT_IN_SECTIONS);
  for (std::size_t rank = 1; rank <= count; ++rank) {
    std::size_t holders = 0;
    for (const BuiltInSection& section : BUILT_IN_SECTIONS) holders += section.restore_rank == rank ? 1 : 0;
    if (holders != 1) return false;
  }
  return true;
}
static_assert(ranks_are_a_permutation(), "Every built-in section takes one place in the restore order");

std::shared_ptr<const ContentRegistry> narrowed(const std::shared_ptr<const ContentRegistry>& registry,
                                                const ExpansionConfig& land) {
  if (registry == nullptr) return nullptr;
  // A land without the island layout passes null, so its building catalog, if it has one, is left
  // out.
  return registry->with_placeables(land.island_layout ? land.placeables : nullptr);
}

}  // namespace

// The asserts spell out the preconditions: grid, shop, land and a valid registry are required,
// while progression falls back to the packaged default and giant rules may be null. They vanish in
// builds without asserts, so callers must meet the conditions themselves.
FarmSaveCodec::FarmSaveCodec(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry,
                             Ref<ShopConfig> shop, Ref<ExpansionConfig> land,
                             Ref<ProgressionConfig> progression, Providers providers,
                             Ref<GiantCropRules> giant_rules)
    : _grid(std::move(grid)),
      _shop(std::move(shop)),
      _land(std::move(land)),
      _progression(progression ? std::move(progression) : PackagedSaveRecords::default_progression()),
      _providers(std::move(providers)),
      _giant_rules(std::move(giant_rules)),
      _now(system_unix_seconds) {
  assert(_grid != nullptr && _shop != nullptr && _land != nullptr);
  assert(registry != nullptr && registry->is_valid() && "Save codec requires valid content");
  // Reads the member _land, because the parameter was moved from in the initializer list. The
  // narrowing comes before the checks below, which judge the catalog and the unlock levels against
  // the registry that will really be used.
  _registry = narrowed(registry, *_land);
  assert(_registry != nullptr && _registry->is_valid() && "Save codec requires valid content");
  assert((!_land->island_layout ||
          (_land->placeables != nullptr &&
           _land->placeables->is_valid(_registry->get_items(), static_cast<int>(_progression->max_level)))) &&
         "Save requires a valid building catalog");
  assert(_progression->supports(_registry.get()) &&
         "Save requires valid progression config and unlock levels");
  assert((_giant_rules == nullptr || _giant_rules->is_valid()) && "Save requires valid giant rules");
  // Built once from grid and land; each capture then takes a copy instead of walking the areas
  // again.
  _layout_block = build_layout_block();
}

FarmSaveCodec::~FarmSaveCodec() = default;

const std::vector<std::string>& FarmSaveCodec::section_order() {
  static const std::vector<std::string> ORDER = [] {
    std::vector<std::string> keys;
    // Rows are read as they stand, so moving a line in the table changes the order given here as
    // well.
    for (const BuiltInSection& section : BUILT_IN_SECTIONS) keys.emplace_back(section.key);
    return keys;
  }();
  return ORDER;
}

const std::vector<std::string>& FarmSaveCodec::restore_order() {
  static const std::vector<std::string> ORDER = [] {
    std::vector<std::string> keys(std::size(BUILT_IN_SECTIONS));
    // Ranks count from 1 and slots from 0: economy with rank 1 lands in slot 0, expansion in 1 and
    // objects in 2. The compile-time check on the ranks ensures that each slot is filled.
    for (const BuiltInSection& section : BUILT_IN_SECTIONS) keys[section.restore_rank - 1] = section.key;
    return keys;
  }();
  return ORDER;
}

std::unique_ptr<SaveSection> FarmSaveCodec::make_section(const std::string& key) {
  for (const BuiltInSection& section : BUILT_IN_SECTIONS) {
    if (section.key == key) return section.make();
  }
  // An unknown key gives null, so a caller has to test the answer. The section also comes back
  // without the configure call that sections() makes.
  return nullptr;
}

std::string FarmSaveCodec::game_version_text(std::string_view setting) {
  return setting.empty() ? std::string(DEV_VERSION) : std::string(setting);
}

bool FarmSaveCodec::is_island() const {
  return _land->island_layout;
}

// Makes and configures a new set on each call, so what a section object keeps during one pass
// cannot leak into the next.
FarmSaveCodec::Sections FarmSaveCodec::sections() const {
  Sections out;
  out.reserve(std::size(BUILT_IN_SECTIONS));
  for (const BuiltInSection& entry : BUILT_IN_SECTIONS) {
    std::unique_ptr<SaveSection> section = entry.make();
    assert(section->key == entry.key && "A built-in section is listed under its own key");
    section->configure(_grid, _registry, _shop, _land, _progression);
    out.push_back(std::move(section));
  }
  return out;
}

Json FarmSaveCodec::layout_block() const {
  return _layout_block;
}

// The names and shape must agree with validate_layout, which demands these same fields of a save,
// and the island migration is handed this block as well.
Json FarmSaveCodec::build_layout_block() const {
  Json areas = Json::array();
  for (const Ref<LandArea>& area : _land->areas) {
    areas.push_back({{"id", area->id},
                     {"x", area->cells.position.x},
                     {"z", area->cells.position.z},
                     {"width", area->cells.width},
                     {"depth", area->cells.depth}});
  }
  return {
      {"width", _grid->width}, {"depth", _grid->depth}, {"cell_size", _grid->cell_size}, {"areas", areas}};
}

std::unique_ptr<FarmSaveCodec> FarmSaveCodec::copy() const {
  // The registry is already narrowed to the same catalog, so narrowing again hands back the same object.
  auto out =
      std::make_unique<FarmSaveCodec>(_grid, _registry, _shop, _land, _progression, _providers, _giant_rules);
  // These values are not constructor arguments and have to be carried over by hand; a new setting
  // of this kind needs a line here. The soil capture, the accepted hash, the helper codecs and the
  // chain stay behind, and the copy builds its own when it needs them.
  out->_frozen = _frozen;
  out->_now = _now;
  out->_version_setting = _version_setting;
  out->_seeds = _seeds;
  return out;
}

std::unique_ptr<SaveValidator> FarmSaveCodec::worker_copy() const {
  return copy();
}

// The null capture alone already forces a new one, since capture asks for an object before it
// reuses the soil.
void FarmSaveCodec::clear_capture_cache() {
  _soil_grid = 0;
  _soil_revision = -1;
  _soil_capture = Json();
}

// Gives the codec that reads island saves up to ANIMALS on the land they were made for. It may be
// this codec itself, and callers compare the address to find out.
FarmSaveCodec& FarmSaveCodec::historical_codec() {
  const Ref<ExpansionConfig>& v21_land = PackagedSaveRecords::v21_land();
  // No helper is needed off the island, in a codec that is a helper already, or when the
  // configured land is the packaged one, which is recognised by pointer.
  if (!is_island() || _frozen || _land == v21_land) return *this;
  if (_historical == nullptr) {
    Ref<ExpansionConfig> land = v21_land;
    if (_land->placeables != v21_land->placeables) {
      // The packaged land is shared, so the running catalog is put into a copy of it and not into
      // the original.
      auto replaced = std::make_shared<ExpansionConfig>(*v21_land);
      replaced->placeables = _land->placeables;
      land = std::move(replaced);
    }
    _historical = std::make_unique<FarmSaveCodec>(PackagedSaveRecords::v21_grid(), _registry, _shop, land,
                                                  _progression, _providers, _giant_rules);
    // Stops the helper from making a helper of its own: with a replaced catalog its land is a new
    // object, and the pointer test at the top would no longer recognise it.
    _historical->_frozen = true;
    _historical->_now = _now;
    _historical->_version_setting = _version_setting;
  }
  return *_historical;
}

FarmSaveCodec& FarmSaveCodec::old_land_codec() {
  // Kept after the first use, so a run of old saves does not set up the same configuration again
  // and again.
  if (_old_land == nullptr) {
    _old_land = std::make_unique<FarmSaveCodec>(PackagedSaveRecords::old_grid(), _registry, _shop,
                                                PackagedSaveRecords::old_land(), _progression);
  }
  return *_old_land;
}

// With dispatch the other codec chooses by version once more; without it, it goes straight to the
// contents. The direct way matters for the helper made for ISLAND saves: as an island codec it
// would meet the same version branch and make yet another helper, without end.
SaveCheck FarmSaveCodec::validate_in(FarmSaveCodec& other, const Json& data, bool dispatch) {
  SaveCheck answer = dispatch ? other.check(data) : other.validate_contents(data);
  // The helper gathers warnings in its own list, so they are brought over for this codec's caller.
  warnings = other.warnings;
  return answer;
}

SaveCheck FarmSaveCodec::check(const Json& data) {
  SaveCheck verdict = check_value(data);
  if (verdict.is_valid()) {
    // Remembers the accepted data by hash, with its warnings, so that create_session on the same
    // data need not validate again. A refusal forgets the earlier acceptance.
    _accepted = content_hash(data);
    _accepted_warnings = warnings;
  } else {
    _accepted.reset();
  }
  return verdict;
}

SaveCheck FarmSaveCodec::check_value(const Json& data) {
  warnings.clear();
  if (!data.is_object()) return SaveCheck::invalid(tr("Formato de salvamento inválido."));
  const Json* version_value = find_field(data, "schema_version");
  // The type and range are settled before the version is compared with anything, and the unguarded
  // dereference below relies on it.
  if (version_value == nullptr || !is_integer_in(*version_value, 0, MAX_VALUE)) {
    return SaveCheck::invalid(tr("Metadados de versão inválidos."));
  }
  const std::int64_t version = *as_integer(*version_value);
  if (is_island()) {
    // The oldest saves describe a land without the island, which this codec's layout check would
    // refuse, so the old land's codec judges them.
    if (version >= SaveSchema::FIRST_FARM && version <= SaveSchema::OLD_LAND) {
      return validate_in(old_land_codec(), data, true);
    }
    if (version == SaveSchema::ISLAND) {
      // A temporary helper, made for this one check and not kept.
      FarmSaveCodec island_v3(PackagedSaveRecords::v21_grid(), _registry, _shop,
                              PackagedSaveRecords::v3_land(), _progression);
      return validate_in(island_v3, data, false);
    }
    if (version >= SaveSchema::SPLIT_LOTS && version <= SaveSchema::ANIMALS) {
      FarmSaveCodec& historical = historical_codec();
      // If the historical codec is this one, the save falls through to the range test and is
      // validated right here.
      if (&historical != this) return validate_in(historical, data, false);
    }
  }
  const bool accepted = is_island() ? (version >= SaveSchema::SPLIT_LOTS && version <= VERSION)
                                    : (version >= SaveSchema::FIRST_FARM && version <= LEGACY_VERSION);
  // A well-formed version outside the range, such as one above VERSION, is incompatible and not
  // invalid: the file may be intact and belong to another version of the game.
  if (!accepted) return SaveCheck::incompatible(tr("Versão de salvamento incompatível."));
  return validate_contents(data);
}

SaveCheck FarmSaveCodec::validate_layout(const Json& layout) const {
  // Well formed first: a partition of a grid into named rectangles.
  const Json* width_value = find_field(layout, "width");
  const Json* depth_value = find_field(layout, "depth");
  const Json* cell_size = find_field(layout, "cell_size");
  const Json* areas = find_field(layout, "areas");
  // The object test comes after the lookups, because validate_contents passes null for a missing
  // layout; that ends here as invalid. The limits of 64 also bound the cell table below to 4096
  // entries.
  if (!layout.is_object() || width_value == nullptr || depth_value == nullptr ||
      !is_integer_in(*width_value, 1, 64) || !is_integer_in(*depth_value, 1, 64) || cell_size == nullptr ||
      !is_number_in(*cell_size, 0.25, 4.0) || areas == nullptr || !areas->is_array() || areas->empty()) {
    return SaveCheck::invalid(tr("Metadados de layout inválidos."));
  }
  const std::int64_t width = *as_integer(*width_value);
  const std::int64_t depth = *as_integer(*depth_value);
  // Each area covers at least one cell, so more areas than cells can never be a partition. On a 4
  // by 3 grid a 13th area is already too many.
  if (static_cast<std::int64_t>(areas->size()) > width * depth)
    return SaveCheck::invalid(tr("Metadados de layout inválidos."));
  std::set<std::string> ids;
  std::vector<bool> covered(static_cast<std::size_t>(width * depth), false);
  std::int64_t covered_count = 0;
  for (const Json& area : *areas) {
    const Json* id = find_field(area, "id");
    // insert reports false in its second value for an id seen before, so duplicates are refused
    // along with missing and empty ones.
    if (!area.is_object() || id == nullptr || !id->is_string() || id->get_ref<const std::string&>().empty() ||
        !ids.insert(id->get<std::string>()).second) {
      return SaveCheck::invalid(tr("Metadados de layout inválidos."));
    }
    auto x = integer_field(area, "x", 0, width - 1);
    auto z = integer_field(area, "z", 0, depth - 1);
    if (!x || !z) return SaveCheck::invalid(tr("Metadados de layout inválidos."));
    // The upper limit depends on the position: on a grid 10 wide, an area at x 6 may be at most 4
    // wide. This keeps the index below inside the table.
    auto w = integer_field(area, "width", 1, width - *x);
    auto d = integer_field(area, "depth", 1, depth - *z);
    if (!w || !d) return SaveCheck::invalid(tr("Metadados de layout inválidos."));
    for (std::int64_t cz = *z; cz < *z + *d; ++cz) {
      for (std::int64_t cx = *x; cx < *x + *w; ++cx) {
        // Cells are numbered row by row: with width 10, x 3 and z 2 give 2 * 10 + 3 = 23.
        const auto index = static_cast<std::size_t>(cz * width + cx);
        if (covered[index]) return SaveCheck::invalid(tr("Metadados de layout inválidos."));
        covered[index] = true;
        ++covered_count;
      }
    }
  }
  // Overlaps were refused in the loop, so a full count means that each cell belongs to exactly one
  // area; a smaller one means a gap.
  if (covered_count != width * depth) return SaveCheck::invalid(tr("Metadados de layout inválidos."));

  // Then the same farm as the running one; the order of the areas is free.
  if (width != _grid->width || depth != _grid->depth || *as_number(*cell_size) != _grid->cell_size ||
      areas->size() != _land->areas.size()) {
    return SaveCheck::incompatible(tr("Layout da fazenda incompatível."));
  }
  // Both sides have the same number of areas and the saved ids are distinct, so once each running
  // area has found its match, the save cannot hold an extra one.
  for (const Ref<LandArea>& area : _land->areas) {
    const Json* match = nullptr;
    for (const Json& entry : *areas) {
      // The lookup relies on the checks above, which have shown that each entry has an id.
      if (entry["id"] == area->id) match = &entry;
    }
    // The widest range is allowed here so that equality alone decides; a field that does not fit
    // becomes an empty optional and is unequal.
    if (match == nullptr || integer_field(*match, "x", INT32_MIN, INT32_MAX) != area->cells.position.x ||
        integer_field(*match, "z", INT32_MIN, INT32_MAX) != area->cells.position.z ||
        integer_field(*match, "width", INT32_MIN, INT32_MAX) != area->cells.width ||
        integer_field(*match, "depth", INT32_MIN, INT32_MAX) != area->cells.depth) {
      return SaveCheck::incompatible(tr("Layout da fazenda incompatível."));
    }
  }
  return SaveCheck::valid();
}

// Judges the contents against this codec's own grid and land. It does not ask whether the version
// is one this codec takes, so that has to be settled by the caller.
SaveCheck FarmSaveCodec::validate_contents(const Json& data) {
  warnings.clear();
  const std::int64_t version = as_integer(data["schema_version"]).value_or(0);
  const Json* layout = find_field(data, "layout");
  if (SaveCheck answer = validate_layout(layout ? *layout : Json()); !answer.is_valid()) return answer;
  // Older schemas had no stamp, so it is demanded from SAVE_STAMP onwards.
  if (version >= SaveSchema::SAVE_STAMP) {
    const Json* saved_at = find_field(data, "saved_at_unix");
    if (saved_at == nullptr || !is_integer_in(*saved_at, 0, MAX_SAVED_AT))
      return SaveCheck::invalid(tr("Data de salvamento inválida."));
    const Json* game_version = find_field(data, "game_version");
    if (game_version == nullptr || !game_version->is_string() ||
        utf8_length(game_version->get_ref<const std::string&>()) > MAX_GAME_VERSION_LENGTH) {
      // A version text this game cannot hold: the file counts as another version's and is kept as it is.
      return SaveCheck::incompatible(tr("Versão do jogo inválida."));
    }
  }
  SaveContext context;
  context.schema_version = version;
  // The keys the codec handles itself; the sections add theirs in the loop. A field that a section
  // writes but does not list in its fields would be reported as unknown on each load.
  std::set<std::string> known = {"schema_version", "layout", "saved_at_unix", "game_version"};
  for (const std::unique_ptr<SaveSection>& section : sections()) {
    // The first complaint ends the check. Later sections could not be judged anyway, as they build
    // on what the earlier ones left in the context.
    if (std::string message = section->validate(data, context); !message.empty())
      return SaveCheck::invalid(std::move(message));
    known.insert(section->fields.begin(), section->fields.end());
  }
  for (const auto& [key, value] : data.items()) {
    // An unknown key is no reason to refuse a save: it yields a warning for the caller and a line
    // in the log.
    if (known.contains(key)) continue;
    warnings.push_back(trf("Campo de salvamento desconhecido ignorado: %s", key.c_str()));
    log_warning("Unknown save field ignored: " + key);
  }
  return SaveCheck::valid();
}

Json FarmSaveCodec::capture(const FarmSession& session, double elapsed_seconds, bool paused,
                            std::int64_t speed, bool reuse) {
  // Revision numbers of two grids can coincide, so the cached soil is tied to the grid it came
  // from and dropped when another session is captured.
  if (_soil_grid != session.grid.instance_serial()) {
    clear_capture_cache();
    _soil_grid = session.grid.instance_serial();
  }
  // Room for every key up front: a full object copies all its entries whole when it grows.
  Json snapshot = Json::object();
  snapshot.get_ref<Json::object_t&>().reserve(CAPTURE_ROOM);
  snapshot["schema_version"] = is_island() ? VERSION : LEGACY_VERSION;
  snapshot["layout"] = layout_block();
  for (const std::unique_ptr<SaveSection>& section : sections()) {
    Json keys;
    if (section->key == "soil" && reuse) {
      // With reuse, the soil is captured again only after its revision has moved or the cache was
      // cleared. Without reuse the section is asked directly and the cache stays as it is.
      if (_soil_revision != session.grid.soil_revision() || !_soil_capture.is_object()) {
        _soil_capture = section->capture(session);
        _soil_revision = session.grid.soil_revision();
      }
      // The snapshot gets a copy of its own, since its values are moved about and may be changed
      // later, which must not reach the cache.
      keys = deep_copy(_soil_capture);
    } else {
      keys = section->capture(session);
    }
    // The sections' keys are merged into the top level, so two sections must not share a key: the
    // later one would win.
    for (auto& [key, value] : keys.items()) snapshot[key] = std::move(value);
  }
  // Written after the loop, so the clock handed in by the caller prevails over a section's value
  // under the same key.
  snapshot["elapsed_seconds"] = elapsed_seconds;
  snapshot["manually_paused"] = paused;
  snapshot["speed"] = speed;
  if (is_island()) {
    // Without a time source the stamp is 0, which validate_contents still accepts as the lowest
    // legal value.
    snapshot["saved_at_unix"] = _now ? _now() : 0;
    snapshot["game_version"] = game_version();
  }
  return snapshot;
}

std::unique_ptr<FarmSession> FarmSaveCodec::new_session(const Json& snapshot) const {
  auto session = std::make_unique<FarmSession>(_grid, _registry, _shop, _land, snapshot, _progression,
                                               _providers, _seeds);
  // The rules are not a constructor argument of the session, so they are set before it is handed
  // to anyone, the restoring sections included.
  session->farming.giant_rules = _giant_rules;
  return session;
}

std::unique_ptr<FarmSession> FarmSaveCodec::create_session(const Json& data) {
  clear_capture_cache();
  // An empty object stands for a new farm: the session starts from its defaults and nothing is
  // validated, migrated or restored.
  if (data.is_object() && data.empty()) return new_session(Json::object());
  // A caller that has just checked this data is spared a second validation. The comparison is by
  // content, so a different copy of the same data counts too.
  if (_accepted && *_accepted == content_hash(data)) {
    warnings = _accepted_warnings;  // checked just now, as it stands
  } else if (!validate(data).empty()) {
    return nullptr;
  }
  if (!is_island()) {
    // Saves of the old non-island land are rebuilt by the legacy restorer on this codec's configuration.
    // The restorer reads no layout of its own here: the island upgrade is the only step that writes one.
    LegacyMigrations legacy(_grid, _registry, _shop, _land, _progression, Json::object(),
                            [this](const FarmSession& session, double elapsed, bool paused,
                                   std::int64_t speed) { return capture(session, elapsed, paused, speed); });
    // This branch ends here: neither the chain nor the restore loop below is used for a land
    // without the island layout.
    return legacy.restore_historical_layout(data, _providers);
  }
  // A save of the current schema has no step to take: it is restored as it was checked.
  Json stepped;
  // The lookup needs no null test, because data without a version has been refused above.
  if (as_integer(*find_field(data, "schema_version")) != VERSION) {
    // The chain depends on nothing but this codec's fixed configuration, so it is built once.
    if (_chain == nullptr) _chain = std::make_unique<MigrationRegistry>(migration_registry());
    stepped = _chain->migrate(data, VERSION);
    // An empty object means that the chain could not finish, and no session is made from a half
    // migrated save.
    if (stepped.empty()) return nullptr;
    // The input's own clock wins over whatever the steps produced.
    for (const char* key : {"elapsed_seconds", "manually_paused", "speed"}) {
      if (const Json* value = find_field(data, key); value != nullptr) stepped[key] = *value;
    }
    // The migrated data must pass the same check as a file from disk before a section restores it,
    // because the sections are handed the data without another look at it.
    if (!validate(stepped).empty()) return nullptr;
  }
  // A null stepped means that no migration was needed; the input is then used by reference,
  // without a copy.
  const Json& migrated = stepped.is_null() ? data : stepped;
  std::unique_ptr<FarmSession> session = new_session(migrated);
  Sections all = sections();
  // The sections come in table order, so for each key in restore order the matching one is looked
  // up. Walking them directly would restore the crops' stock and cells in the wrong sequence.
  for (const std::string& key : restore_order()) {
    for (const std::unique_ptr<SaveSection>& section : all) {
      if (section->key == key) section->restore(*session, migrated);
    }
  }
  return session;
}

MigrationRegistry FarmSaveCodec::migration_registry() {
  MigrationRegistry chain;
  // Old saves are read on the island of their own time; only the last step moves them onto this one.
  FarmSaveCodec& historical = historical_codec();
  // The functions below keep this plain pointer, which leads to this codec or to a helper it owns.
  // The returned chain must therefore not be used after this codec is gone.
  FarmSaveCodec* capturing = &historical;
  auto legacy = std::make_shared<const LegacyMigrations>(
      historical.grid_config(), historical.registry(), _shop, historical.land(), _progression,
      historical.layout_block(),
      [capturing](const FarmSession& session, double elapsed, bool paused, std::int64_t speed) {
        return capturing->capture(session, elapsed, paused, speed);
      },
      [capturing]() -> FarmSaveCodec& { return capturing->old_land_codec(); });
  chain.keep(legacy);
  using Step = Json (LegacyMigrations::*)(Json&) const;
  // The position decides the version: the first entry is registered for FIRST_FARM and each
  // following one for a version higher. Leaving out or swapping an entry would put the later steps
  // on the wrong schemas.
  static constexpr Step LEGACY_STEPS[] = {
      &LegacyMigrations::migrate_v1_to_v2,   &LegacyMigrations::migrate_v2_to_v3,
      &LegacyMigrations::migrate_v3_to_v4,   &LegacyMigrations::migrate_v4_to_v5,
      &LegacyMigrations::migrate_v5_to_v6,   &LegacyMigrations::migrate_v6_to_v7,
      &LegacyMigrations::migrate_v7_to_v8,   &LegacyMigrations::migrate_v8_to_v9,
      &LegacyMigrations::migrate_v9_to_v10,  &LegacyMigrations::migrate_v10_to_v11,
      &LegacyMigrations::migrate_v11_to_v12, &LegacyMigrations::migrate_v12_to_v13,
      &LegacyMigrations::migrate_v13_to_v14, &LegacyMigrations::migrate_v14_to_v15,
      &LegacyMigrations::migrate_v15_to_v16, &LegacyMigrations::migrate_v16_to_v17};
  std::int64_t version = SaveSchema::FIRST_FARM;
  for (Step step : LEGACY_STEPS) {
    // The function holds its own share of the migrations and a copy of the step, since the loop
    // variable is gone by the time the chain runs.
    chain.register_step(version++, [legacy, step](Json& data) { return ((*legacy).*step)(data); });
  }
  // A direct way over a whole stretch, registered beside the single steps that cover the same
  // versions.
  chain.register_span(SaveSchema::SHORTER_GROWTH, SaveSchema::TOOL_LEVELS,
                      [legacy](Json& data) { return legacy->migrate_v7_to_v16(data); });
  chain.register_span(SaveSchema::PROGRESSION, SaveSchema::TOOL_LEVELS,
                      [legacy](Json& data) { return legacy->migrate_v9_to_v16(data); });
  auto achievements = std::make_shared<const AchievementMigrations>();
  auto objectives = std::make_shared<const ObjectiveMigrations>();
  auto giants = std::make_shared<const GiantMigrations>();
  auto animals = std::make_shared<const AnimalMigrations>();
  chain.keep(achievements);
  chain.keep(objectives);
  chain.keep(giants);
  chain.keep(animals);
  chain.register_step(SaveSchema::SAVE_STAMP,
                      [achievements](Json& data) { return achievements->migrate_v17_to_v18(data); });
  chain.register_step(SaveSchema::ACHIEVEMENTS,
                      [objectives](Json& data) { return objectives->migrate_v18_to_v19(data); });
  chain.register_step(SaveSchema::OBJECTIVES,
                      [giants](Json& data) { return giants->migrate_v19_to_v20(data); });
  chain.register_step(SaveSchema::GIANTS,
                      [animals](Json& data) { return animals->migrate_v20_to_v21(data); });
  // The move to the current island exists only where there are two islands. A codec already on the
  // historical land, or off the island, would otherwise shift its cells for nothing.
  if (&historical != this) {
    // This is the layout of the running land, the goal of the move, while the legacy steps above
    // were given the historical one.
    auto island = std::make_shared<const IslandMigrations>(layout_block());
    chain.keep(island);
    chain.register_step(SaveSchema::ANIMALS,
                        [island](Json& data) { return island->migrate_v21_to_v22(data); });
  }
  return chain;
}

}  // namespace brotelia
