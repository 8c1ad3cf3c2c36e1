#pragma once
// One share of the save file: a few top-level keys, captured from a session, checked against the running
// configuration for any schema version, and restored into a freshly built session. A section keeps only
// the configuration it was given, so the save writer thread can validate with it while the main loop
// runs on.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/ref.h"
#include "features/grid/cell.h"
#include "features/save/save_schema.h"

namespace brotelia {

class ContentRegistry;
class FarmSession;
struct ExpansionConfig;
struct GridConfig;
struct ProgressionConfig;
struct OldSave;
struct ShopConfig;

// What the sections learn about one snapshot while it is validated, in validation order: a section
// reads what earlier sections put here and adds its own entries.
struct SaveContext {
  std::int64_t schema_version = 0;
  std::set<Cell> unlocked;              // expansion: every cell of the owned areas
  Json unlocked_areas = Json::array();  // expansion: the saved list of owned area ids
  Json progression = Json::object();    // progression: the saved record, {} when absent
  std::set<Cell> prepared;              // grid: tilled cells (empty before schema 2)
  std::set<Cell> occupied;              // crops: cells holding a crop
  Json crops = Json::array();           // crops: the saved crop list
  bool has_buildings = false;           // objects: set only on island land from schema 12
  Json buildings = Json::array();       // objects: placed entries, then stored ones
};

class SaveSection {
 public:
  static constexpr std::string_view INVALID_SECTION = "Seção de salvamento inválida.";

  SaveSection(std::string key, std::vector<std::string> fields);
  virtual ~SaveSection() = default;
  SaveSection(const SaveSection&) = delete;
  SaveSection& operator=(const SaveSection&) = delete;

  // The name used by the restore order.
  const std::string key;
  // The top-level save keys this section owns.
  const std::vector<std::string> fields;

  SaveSection& configure(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry,
                         Ref<ShopConfig> shop, Ref<ExpansionConfig> land, Ref<ProgressionConfig> progression);

  // Those of `fields` that the snapshot holds, with their values; absent keys stay absent.
  Json read(const Json& snapshot) const;

  // The section's keys taken from the session; empty when this land carries none of them.
  virtual Json capture(const FarmSession& session) const;
  // "" or the first failing rule's Portuguese message. `payload` is the snapshot (or what read() gave:
  // the same for a section, which looks at none but its own `fields`, so the codec hands over the
  // snapshot itself rather than copy the section's share out of it).
  virtual std::string validate(const Json& payload, SaveContext& context) const;
  // Applies validated keys to a session just built from the same snapshot; `data` as for validate.
  virtual void restore(FarmSession& session, const Json& data) const;
  // Restores the section's keys straight from an old save (the legacy restorer), in the shapes the
  // save's schema gave them. Sections whose keys came later keep this default, which does nothing.
  virtual void restore_old(OldSave& save) const;

 protected:
  // {key: value}, the value moved in rather than copied through an initializer list.
  static Json keyed(std::string_view key, Json&& value);
  // A finite integer or real within [minimum, maximum]; booleans, texts and absent values fail.
  static bool _number(const Json* value, double minimum, double maximum);
  static bool _number(const Json& value, double minimum, double maximum) {
    return _number(&value, minimum, maximum);
  }
  // _number and a whole value (2.0 counts as 2).
  static bool _integer(const Json* value, std::int64_t minimum, std::int64_t maximum);
  static bool _integer(const Json& value, std::int64_t minimum, std::int64_t maximum) {
    return _integer(&value, minimum, maximum);
  }
  // The whole value of something _integer accepted.
  static std::int64_t _as_int(const Json& value) { return as_integer(value).value_or(0); }
  // A stack key of a known item; qualities above normal only from schema 10 on.
  bool _valid_stack(std::string_view stack, std::int64_t schema_version) const;
  // The field of a dictionary, nullptr when absent or when `object` is no dictionary.
  static const Json* _field(const Json& object, std::string_view name);
  // "x" and "z" of a dictionary as a cell of the configured grid.
  bool _cell(const Json& record, Cell& cell) const;
  bool _island() const;

  Ref<GridConfig> _grid;
  std::shared_ptr<const ContentRegistry> _registry;
  Ref<ShopConfig> _shop;
  Ref<ExpansionConfig> _land;
  Ref<ProgressionConfig> _progression;
};

}  // namespace brotelia
