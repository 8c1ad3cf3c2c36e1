/*
 * Lets the processor system write, check and restore its own record of recipe queues.
 */
#include "features/save/sections/processing_save_section.h"

#include "features/processing/processor_system.h"
#include "features/save/farm_session.h"

namespace brotelia {

Json ProcessingSnapshot::snapshot(const FarmSession& session) {
  return session.processor.snapshot();
}

std::string ProcessingSnapshot::validate(const Json& record, const SaveContext& context,
                                         const ContentRegistry& registry) {
  // The check also gets the buildings held in the context, so those must be filled in before this
  // section is validated.
  return ProcessorSystem::validate_snapshot(record, context.buildings, registry);
}

void ProcessingSnapshot::restore(FarmSession& session, const Json& record) {
  session.processor.restore(record);
}

}  // namespace brotelia
