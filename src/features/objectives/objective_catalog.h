#pragma once
// The tutorial chain: its goals in the order the player meets them.
#include <string>
#include <string_view>
#include <vector>

#include "features/content/record_loader.h"
#include "features/objectives/objective_definition.h"

namespace brotelia {

struct ObjectiveCatalog {
  static constexpr std::string_view RECORD_TYPE = "ObjectiveCatalog";
  static constexpr std::string_view DEFAULT_PATH = "features/objectives/default_objectives";
  static constexpr std::size_t MAX_DEFINITIONS = 64;

  std::vector<Ref<ObjectiveDefinition>> definitions;

  // 1 to 64 goals, each valid, with distinct ids.
  bool is_valid() const;
  Ref<ObjectiveDefinition> find(std::string_view id) const;
  // The position of a goal in the chain, -1 when it is not there.
  int index_of(std::string_view id) const;
  std::vector<std::string> ids() const;

  // The packaged chain, loaded once; nullptr (with an English error line) when it is missing or invalid.
  static Ref<ObjectiveCatalog> packaged();
  static ObjectiveCatalog from_record(RecordReader& reader);
};

}  // namespace brotelia
