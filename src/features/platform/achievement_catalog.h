#pragma once
// The authored list of achievements, in the order the achievements screen shows them.
#include <cstddef>
#include <string_view>
#include <vector>

#include "features/content/record_loader.h"
#include "features/platform/achievement_definition.h"

namespace brotelia {

struct AchievementCatalog {
  static constexpr std::string_view RECORD_TYPE = "AchievementCatalog";
  static constexpr std::size_t MAX_DEFINITIONS = 256;

  std::vector<Ref<AchievementDefinition>> definitions;

  // At most MAX_DEFINITIONS valid definitions with distinct identifiers; an empty catalog is valid.
  bool is_valid() const;
  // The definition with this identifier, nullptr when there is none.
  Ref<AchievementDefinition> find(std::string_view id) const;

  static AchievementCatalog from_record(RecordReader& reader);
};

}  // namespace brotelia
