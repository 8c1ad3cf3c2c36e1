#pragma once
// The animals of every shelter, their meals and what they have produced.
#include "features/save/sections/snapshot_save_section.h"

namespace brotelia {

struct AnimalsSnapshot {
  static constexpr std::string_view KEY = "animals";
  static constexpr std::int64_t SINCE = SaveSchema::ANIMALS;

  static Json snapshot(const FarmSession& session);
  static std::string validate(const Json& record, const SaveContext& context,
                              const ContentRegistry& registry);
  static void restore(FarmSession& session, const Json& record);
};

using AnimalsSaveSection = SnapshotSaveSection<AnimalsSnapshot>;

}  // namespace brotelia
