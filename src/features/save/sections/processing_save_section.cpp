#include "features/save/sections/processing_save_section.h"

#include "core/text.h"
#include "features/processing/processor_system.h"
#include "features/save/farm_session.h"

namespace brotelia {

ProcessingSaveSection::ProcessingSaveSection() : SaveSection("processing", {"processing"}) {}

Json ProcessingSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  return Json::object({{"processing", session.processor.snapshot()}});
}

std::string ProcessingSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island() || context.schema_version < SaveSchema::PROCESSING) return "";
  const Json* record = _field(payload, "processing");
  const Json absent;
  return ProcessorSystem::validate_snapshot(record != nullptr ? *record : absent, context.buildings,
                                            *_registry);
}

void ProcessingSaveSection::restore(FarmSession& session, const Json& data) const {
  // A record the system refuses leaves it as a new farm has it.
  if (const Json* record = _field(data, "processing")) session.processor.restore(*record);
}

}  // namespace brotelia
