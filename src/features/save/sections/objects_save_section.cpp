/*
 * Saves the placed buildings, the stored ones and the next serial, and reads the anchor map that
 * older saves hold instead. From BUILDINGS on, placed and stored records share one check; before
 * it, validate_old_map compares the map with the packaged starting layout. Both lay footprints
 * over context.unlocked and context.prepared, so the tilled cells must have been validated first.
 * Old saves load in two steps: restore_old sets the buildings or anchors, and place_old_market
 * adds a missing stall after the tilling.
 */
#include "features/save/sections/objects_save_section.h"

#include <map>

#include "core/identifier.h"
#include "core/text.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/expansion/expansion_config.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"
#include "features/save/packaged_save_records.h"

namespace brotelia {

namespace {

constexpr std::size_t MAX_ID_LENGTH = 96;

// The serial of "<def_id>_<digits>" in plain decimal, or -1.
std::int64_t serial_of(std::string_view id, std::string_view def_id) {
  // The length test comes first and ensures a separator position and at least one character after
  // it, so the index here and digits.front() below stay in range. For the def_id "fence",
  // "fence_12" gives 12 and "fence_" gives -1.
  if (id.size() <= def_id.size() + 1 || !id.starts_with(def_id) || id[def_id.size()] != '_') return -1;
  const std::string_view digits = id.substr(def_id.size() + 1);
  // No leading zero, so a serial has a single spelling: "fence_012" cannot stand beside
  // "fence_12". This also rules out serial 0.
  if (digits.front() == '0') return -1;
  return parse_bounded_digits(digits, BuildSystem::MAX_SERIAL).value_or(-1);
}

}  // namespace

ObjectsSaveSection::ObjectsSaveSection()
    : SaveSection("objects", {"objects", "building_storage", "next_building_id"}) {}

std::string ObjectsSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island()) return "";
  const std::int64_t schema = context.schema_version;
  if (schema < SaveSchema::BUILDINGS) return validate_old_map(payload, context);

  const Json* placed = _field(payload, "objects");
  const Json* stored = _field(payload, "building_storage");
  // The limit applies to both lists together, so stored buildings use up room just as placed ones
  // do.
  if (placed == nullptr || stored == nullptr || !placed->is_array() || !stored->is_array() ||
      placed->size() + stored->size() > BuildSystem::MAX_INSTANCES) {
    return tr("Lista de construções inválida.");
  }
  const Json* next = _field(payload, "next_building_id");
  if (!_integer(next, 1, BuildSystem::MAX_SERIAL)) return tr("Sequência de construções inválida.");
  const std::int64_t next_serial = _as_int(*next);

  // These sets live outside the lambda and are shared by both loops below, so an id or a granted
  // building may occur once across placed and stored records together. Only placed records add to
  // the covered cells.
  std::set<std::string> ids;
  std::set<std::string> granted;
  std::set<Cell> covered;
  auto check = [&](const Json& record, bool in_storage) -> std::string {
    const Json* id_value = _field(record, "id");
    const Json* def_value = _field(record, "def_id");
    if (!record.is_object() || id_value == nullptr || def_value == nullptr || !id_value->is_string() ||
        !def_value->is_string()) {
      return tr("Instância de construção inválida.");
    }
    const std::string& id = id_value->get_ref<const std::string&>();
    const std::string& def_id = def_value->get_ref<const std::string&>();
    Ref<PlaceableDefinition> definition = _land->placeables->find(def_id);
    if (id.size() > MAX_ID_LENGTH || !is_valid_identifier(id) || !ids.insert(id).second ||
        definition == nullptr) {
      return tr("ID de construção inválido ou repetido.");
    }
    // These two ids carry no serial and must name the definition of the same name; any other id
    // has to be built from its definition and a serial.
    if (id == "barn" || id == "market") {
      if (def_id != id) return tr("Definição histórica incompatível.");
    } else {
      const std::int64_t serial = serial_of(id, definition->id);
      // Serials in use stay below the next one, so a new building cannot repeat an id: with
      // next_building_id 8, "fence_7" passes and "fence_8" fails.
      if (serial < 1 || serial >= next_serial) return tr("Sequência de construções inválida.");
    }
    if (!_integer(_field(record, "level"), 1, definition->max_level()))
      return tr("Nível de construção inválido.");
    const Json* rotation_value = _field(record, "rotation");
    std::int64_t rotation = 0;
    // A record without a rotation counts as 0 and still has to pass valid_rotation below.
    if (rotation_value != nullptr) {
      if (!_integer(rotation_value, 0, 3)) return tr("Orientação de construção inválida.");
      rotation = _as_int(*rotation_value);
    }
    if (!definition->valid_rotation(rotation)) return tr("Orientação de construção inválida.");
    if (definition->granted && !granted.insert(definition->id).second)
      return tr("Construção única repetida.");
    if (in_storage) {
      // A stored building covers no cells, so it returns here, before the footprint check, and may
      // not carry either coordinate.
      if (_field(record, "x") != nullptr || _field(record, "z") != nullptr)
        return tr("Posição indevida no depósito.");
      return "";
    }
    // Both coordinates must be -1: with x at -1 and z at 4 the market goes through the ordinary
    // cell check.
    if (id == "market" && is_integer_in(record.value("x", Json()), -1, -1) &&
        is_integer_in(record.value("z", Json()), -1, -1)) {
      return "";  // the stall stands off the island
    }
    Cell anchor;
    if (!_cell(record, anchor)) return tr("Posição de construção inválida.");
    // The footprint is taken after rotation, and its y runs along z. A size of 2 by 1 anchored at
    // x 4, z 7 covers (4, 7) and (5, 7).
    const auto size = definition->rotated_footprint(static_cast<int>(rotation));
    for (int z = anchor.z; z < anchor.z + size.y; ++z) {
      for (int x = anchor.x; x < anchor.x + size.x; ++x) {
        const Cell cell{x, z};
        // The insert comes last and fails when an earlier building already took the cell, which is
        // how overlaps between placed buildings are found.
        if (!context.unlocked.contains(cell) || context.prepared.contains(cell) ||
            !covered.insert(cell).second) {
          return tr("Construção fora da ilha ou sobre espaço ocupado.");
        }
      }
    }
    return "";
  };
  for (const Json& record : *placed) {
    if (std::string message = check(record, false); !message.empty()) return message;
  }
  for (const Json& record : *stored) {
    if (std::string message = check(record, true); !message.empty()) return message;
  }
  Json buildings = *placed;
  for (const Json& record : *stored) buildings.push_back(record);
  // Written only after both lists have passed. The flag tells a checked but empty list from one
  // that was never filled in.
  context.buildings = std::move(buildings);
  context.has_buildings = true;
  return "";
}

// Derives the ids the save must hold from the default layout, then looks up each of them in the
// saved map. Together with the equal count, this also shuts out ids the layout does not know.
// Unlike the current format, it leaves context.buildings untouched.
std::string ObjectsSaveSection::validate_old_map(const Json& payload, SaveContext& context) const {
  const std::int64_t schema = context.schema_version;
  std::vector<std::string> expected;
  for (const Json& entry : PackagedSaveRecords::default_layout()->instances) {
    const std::string id = entry.value("id", "");
    if (schema < SaveSchema::STALL_OBJECT && id == "market") continue;
    // Maps of schema ISLAND are expected without these four fences; keeping them in the list would
    // make the count below fail.
    if (schema == SaveSchema::ISLAND &&
        (id == "fence_5" || id == "fence_6" || id == "fence_7" || id == "fence_8"))
      continue;
    expected.push_back(id);
  }
  const Json* objects = _field(payload, "objects");
  if (objects == nullptr || !objects->is_object() || objects->size() != expected.size()) {
    return tr("Lista de objetos inválida.");
  }
  const PlaceableCatalog& catalog = *PackagedSaveRecords::default_placeables();
  std::set<Cell> covered;
  for (const std::string& id : expected) {
    const Json* entry = _field(*objects, id);
    // A stall at -1, -1 is off the island and takes no cells, so it skips the footprint check.
    if (id == "market" && entry != nullptr && entry->is_object() &&
        is_integer_in(entry->value("x", Json()), -1, -1) &&
        is_integer_in(entry->value("z", Json()), -1, -1)) {
      continue;
    }
    Cell anchor;
    if (entry == nullptr || !_cell(*entry, anchor)) return tr("Posição de objeto inválida.");
    CellRect area = IslandObjects::footprint(id, anchor, catalog);
    // In ISLAND saves a fence spans two cells along x, whatever the catalog says: anchored at (3,
    // 5) it takes (3, 5) and (4, 5).
    if (schema == SaveSchema::ISLAND && id.starts_with("fence_")) area = CellRect{anchor, 2, 1};
    for (int z = area.position.z; z < area.end_z(); ++z) {
      for (int x = area.position.x; x < area.end_x(); ++x) {
        const Cell cell{x, z};
        if (!context.unlocked.contains(cell) || context.prepared.contains(cell) ||
            !covered.insert(cell).second) {
          return tr("Objeto fora da ilha ou sobre espaço ocupado.");
        }
      }
    }
  }
  return "";
}

Json ObjectsSaveSection::capture(const FarmSession& session) const {
  const IslandObjects* objects = session.grid.objects();
  if (objects == nullptr) return Json::object();
  Json out = keyed("objects", Json(objects->instances()));
  out["building_storage"] = Json(objects->storage_snapshot());
  out["next_building_id"] = objects->next_serial();
  return out;
}

void ObjectsSaveSection::restore(FarmSession& session, const Json& data) const {
  IslandObjects* objects = session.grid.objects();
  if (objects == nullptr || !_island()) return;
  const Json* placed = _field(data, "objects");
  // Besides a missing list, this turns away the anchor map of older saves, which is an object and
  // not an array.
  if (placed == nullptr || !placed->is_array()) return;
  objects->restore_instances(std::vector<Json>(placed->begin(), placed->end()));
  // Indexing a const Json needs the key to exist. Validation has required both this key and
  // building_storage for saves in the array format, so data must have passed it before coming
  // here.
  objects->set_next_serial(_as_int(data["next_building_id"]));
  for (const Json& record : data["building_storage"]) {
    // The entry is rebuilt from the known fields, so extra keys in the save do not reach the
    // depot. A rotation is added only when it is not 0.
    Json entry = {{"id", record["id"]}, {"def_id", record["def_id"]}, {"level", _as_int(record["level"])}};
    const Json* rotation = _field(record, "rotation");
    if (rotation != nullptr && _as_int(*rotation) != 0) entry["rotation"] = _as_int(*rotation);
    objects->store(entry);
  }
}

// ---- old saves ----

void ObjectsSaveSection::restore_old(OldSave& save) const {
  IslandObjects* objects = save.farm.grid.objects();
  if (!objects) return;
  const Json& data = save.data;
  if (save.schema >= SaveSchema::BUILDINGS) {
    std::vector<Json> placed;
    if (const Json* list = find_field(data, "objects"); list && list->is_array()) {
      placed.assign(list->begin(), list->end());
    }
    objects->restore_instances(placed);
    // A save without a readable serial starts again at 1.
    objects->set_next_serial(integer_or(data, "next_building_id", 1));
    if (const Json* stored = find_field(data, "building_storage"); stored && stored->is_array()) {
      for (const Json& entry : *stored) {
        objects->store(Json{{"id", entry.value("id", std::string())},
                            {"def_id", entry.value("def_id", std::string())},
                            {"level", integer_or(entry, "level", 1)}});
      }
    }
    return;
  }
  // The anchor map of the starting layout. Its market stall is placed anew once the beds are tilled.
  objects->remove_anchor(IslandObjects::MARKET_ID);
  if (const Json* map = find_field(data, "objects"); map && map->is_object()) {
    // The ids are taken as they stand in the map, so a saved market anchor replaces the one just
    // removed.
    for (const auto& [id, cell] : map->items()) objects->set_anchor(id, OldSave::cell_of(cell));
  }
  // Called once after the whole map is in, and also when the save has no map, since the stall's
  // anchor was removed either way.
  objects->mark_changed();
}

void ObjectsSaveSection::place_old_market(OldSave& save) const {
  IslandObjects* objects = save.farm.grid.objects();
  // A market anchor that came from the saved map is kept; a new stall is installed only where the
  // map had none. The grid is passed along, which is why the beds must be tilled by now.
  if (objects && save.schema < SaveSchema::BUILDINGS && !objects->anchor_of(IslandObjects::MARKET_ID))
    objects->install_market(save.farm.grid);
}

}  // namespace brotelia
