/*
 * Holds the shared part of the save sections: picking a section's keys out of a snapshot, default
 * bodies for the virtual methods, and the checks that derived sections run on saved JSON. The
 * checks answer with a bool and the derived section turns a failure into its message. Those that
 * need the grid, registry or land use what configure stored, and answer false while that pointer
 * is null. The usual pattern is to test a value with _integer and only then read it with _as_int.
 */
#include "features/save/save_section.h"

#include <cassert>
#include <cmath>

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/expansion/expansion_config.h"
#include "features/grid/grid_config.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

SaveSection::SaveSection(std::string key_, std::vector<std::string> fields_)
    : key(std::move(key_)), fields(std::move(fields_)) {}

SaveSection& SaveSection::configure(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry,
                                    Ref<ShopConfig> shop, Ref<ExpansionConfig> land,
                                    Ref<ProgressionConfig> progression) {
  _grid = std::move(grid);
  _registry = std::move(registry);
  _shop = std::move(shop);
  _land = std::move(land);
  _progression = std::move(progression);
  return *this;
}

// A snapshot that is no object gives an empty object, not an error, so a missing key is left for
// validate to refuse.
Json SaveSection::read(const Json& snapshot) const {
  Json out = Json::object();
  if (!snapshot.is_object()) return out;
  for (const std::string& name : fields) {
    auto it = snapshot.find(name);
    if (it != snapshot.end()) out[name] = *it;
  }
  return out;
}

Json SaveSection::capture(const FarmSession&) const {
  assert(false && "SaveSection.capture must be implemented");
  return Json::object();
}

// With asserts compiled out, a section without its own check refuses every save instead of letting
// one through.
std::string SaveSection::validate(const Json&, SaveContext&) const {
  assert(false && "SaveSection.validate must be implemented");
  return tr(INVALID_SECTION);
}

void SaveSection::restore(FarmSession&, const Json&) const {
  assert(false && "SaveSection.restore must be implemented");
}

void SaveSection::restore_old(OldSave&) const {}

Json SaveSection::keyed(std::string_view key, Json&& value) {
  Json out = Json::object();
  out[std::string(key)] = std::move(value);
  return out;
}

bool SaveSection::_number(const Json* value, double minimum, double maximum) {
  if (value == nullptr) return false;
  auto number = as_number(*value);
  // Both bounds are inclusive, and a NaN fails both comparisons.
  return number && *number >= minimum && *number <= maximum;
}

bool SaveSection::_integer(const Json* value, std::int64_t minimum, std::int64_t maximum) {
  // Compared as whole numbers so that bounds near 2^53 and above stay exact.
  return value != nullptr && is_integer_in(*value, minimum, maximum);
}

bool SaveSection::_valid_stack(std::string_view stack, std::int64_t schema_version) const {
  int quality = ItemQuality::from_key(stack);
  if (quality < 0) return false;
  if (quality != ItemQuality::NORMAL && schema_version < SaveSchema::SOIL_AND_QUALITY) return false;
  return _registry != nullptr && _registry->get_item(ItemQuality::base_id(stack)) != nullptr;
}

const Json* SaveSection::_field(const Json& object, std::string_view name) {
  return find_field(object, name);
}

// Writes `cell` only on success. The range check comes first so that the narrowing to int cannot
// lose anything: a grid 10 wide accepts x from 0 to 9.
bool SaveSection::_cell(const Json& record, Cell& cell) const {
  if (!record.is_object() || _grid == nullptr) return false;
  const Json* x = _field(record, "x");
  const Json* z = _field(record, "z");
  if (!_integer(x, 0, _grid->width - 1) || !_integer(z, 0, _grid->depth - 1)) return false;
  cell = Cell{static_cast<int>(_as_int(*x)), static_cast<int>(_as_int(*z))};
  return true;
}

bool SaveSection::_island() const {
  return _land != nullptr && _land->island_layout;
}

}  // namespace brotelia
