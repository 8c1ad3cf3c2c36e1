#pragma once
// Sections configured on the shipped island, and validation contexts as the earlier sections of a save
// would leave them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../../../../bench/packaged_config.h"
#include "core/json.h"
#include "features/save/save_section.h"

namespace brotelia::section_test {

inline const packaged::PackagedConfig& config() {
  const packaged::PackagedConfig& c = packaged::PackagedConfig::get();
  EXPECT_TRUE(c.ok()) << c.error;
  return c;
}

template <typename S>
std::unique_ptr<S> make() {
  const packaged::PackagedConfig& c = config();
  auto section = std::make_unique<S>();
  section->configure(c.grid, c.registry, c.shop, c.land, c.progression);
  return section;
}

inline std::int64_t xp_of(std::int64_t level) {
  return config().progression->total_xp_for_level(level);
}

// What economy, expansion and progression leave behind for a farm that owns `areas` at `level`.
inline SaveContext context(std::int64_t schema, std::int64_t level = 1, Json areas = Json::array({"home"})) {
  SaveContext c;
  c.schema_version = schema;
  c.unlocked_areas = std::move(areas);
  c.progression = Json::object({{"level", level}, {"xp", xp_of(level)}});
  return c;
}

inline std::string check(const SaveSection& section, const Json& payload, SaveContext c) {
  return section.validate(payload, c);
}

}  // namespace brotelia::section_test
