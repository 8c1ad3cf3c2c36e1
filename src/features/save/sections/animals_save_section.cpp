#include "features/save/sections/animals_save_section.h"

#include "core/text.h"
#include "features/animals/animal_system.h"
#include "features/save/farm_session.h"

namespace brotelia {

AnimalsSaveSection::AnimalsSaveSection() : SaveSection("animals", {"animals"}) {}

Json AnimalsSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  return Json::object({{"animals", session.animals.snapshot()}});
}

std::string AnimalsSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island() || context.schema_version < SaveSchema::ANIMALS) return "";
  const Json* record = _field(payload, "animals");
  const Json absent;
  return AnimalSystem::validate_snapshot(record != nullptr ? *record : absent, *_registry);
}

void AnimalsSaveSection::restore(FarmSession& session, const Json& data) const {
  // A record the system refuses leaves it as a new farm has it.
  if (const Json* record = _field(data, "animals")) session.animals.restore(*record);
}

}  // namespace brotelia
