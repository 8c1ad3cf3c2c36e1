#pragma once
// The save schema of the game: turns a session into a snapshot, checks snapshots of every schema
// version against the running configuration, migrates older ones and builds sessions from them. The work
// on the farm's state is split among the save sections, registered here in their fixed order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "features/content/record_loader.h"
#include "features/farming/farming_system.h"
#include "features/save/save_section.h"

namespace brotelia {

class ContentRegistry;
class FarmGrid;
class FarmSession;
class SaveMigrationRegistry;
struct ExpansionConfig;
struct GiantCropRules;
struct GridConfig;
struct ProgressionConfig;
struct ShopConfig;

class FarmSaveCodec {
 public:
  static constexpr std::int64_t VERSION = 22;
  // The schema written on the old non-island land.
  static constexpr std::int64_t LEGACY_VERSION = 2;
  static constexpr std::int64_t MAX_SAVED_AT = 9007199254740991;  // 2^53 - 1
  static constexpr std::size_t MAX_GAME_VERSION_LENGTH = 128;
  static constexpr double MAX_CLOCK_SECONDS = 1000000000000.0;

  using Providers = FarmingSystem::Providers;
  using Sections = std::vector<std::unique_ptr<SaveSection>>;
  // Unix seconds of a capture; handed in so that the codec never reads a clock itself.
  using TimeSource = std::function<std::int64_t()>;

  // The 18 section names in validation and capture order, and in restore order.
  static const std::vector<std::string>& section_order();
  static const std::vector<std::string>& restore_order();

  // A new, unconfigured section of that name, nullptr for a name that is not (yet) built in. The table
  // lives in farm_save_codec.cpp: one line per section class, in section order.
  static std::unique_ptr<SaveSection> make_section(const std::string& key);

  // Every section of section_order() that is built in, freshly made and configured with this codec's
  // configuration, in section order.
  Sections sections() const;
};

}  // namespace brotelia
