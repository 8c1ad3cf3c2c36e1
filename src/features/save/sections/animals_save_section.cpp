/*
 * Passes the animals record between the save and session.animals; validation is a static call on
 * the animal system that needs only the record and the registry, so no session has to exist yet.
 */
#include "features/save/sections/animals_save_section.h"

#include "features/animals/animal_system.h"
#include "features/save/farm_session.h"

namespace brotelia {

Json AnimalsSnapshot::snapshot(const FarmSession& session) {
  return session.animals.snapshot();
}

std::string AnimalsSnapshot::validate(const Json& record, const SaveContext&,
                                      const ContentRegistry& registry) {
  return AnimalSystem::validate_snapshot(record, registry);
}

void AnimalsSnapshot::restore(FarmSession& session, const Json& record) {
  session.animals.restore(record);
}

}  // namespace brotelia
