#pragma once
// The save schema of the game: turns a session into a snapshot, checks snapshots of every schema
// version against the running configuration, migrates older ones and builds sessions from them. The work
// on the farm's state is split among the save sections, named here in their fixed orders.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/ref.h"
#include "features/farming/farming_system.h"
#include "features/save/save_schema.h"
#include "features/save/save_section.h"
#include "features/save/save_validator.h"

namespace brotelia {

class ContentRegistry;
class FarmGrid;
class FarmSession;
class MigrationRegistry;
struct ExpansionConfig;
struct GiantCropRules;
struct GridConfig;
struct ProgressionConfig;
struct ShopConfig;

class FarmSaveCodec : public SaveValidator {
 public:
  static constexpr std::int64_t VERSION = SaveSchema::CURRENT;
  // The schema written on the old non-island land.
  static constexpr std::int64_t LEGACY_VERSION = SaveSchema::OLD_LAND;
  static constexpr std::int64_t MAX_SAVED_AT = 9007199254740991;  // 2^53 - 1
  static constexpr std::size_t MAX_GAME_VERSION_LENGTH = 128;
  // What an empty version setting stands for, in the file and wherever a saved version is compared.
  static constexpr std::string_view DEV_VERSION = "dev";
  // More than the top-level keys a capture writes.
  static constexpr std::size_t CAPTURE_ROOM = 48;

  using Providers = FarmingSystem::Providers;
  using Sections = std::vector<std::unique_ptr<SaveSection>>;
  // Unix seconds of a capture; handed in so that the codec never reads a clock of its own choosing.
  using TimeSource = std::function<std::int64_t()>;

  // The configuration must be valid (asserted): start-up checks it with its own messages first.
  // `progression` null means the packaged default progression.
  FarmSaveCodec(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry, Ref<ShopConfig> shop,
                Ref<ExpansionConfig> land, Ref<ProgressionConfig> progression = nullptr,
                Providers providers = {}, Ref<GiantCropRules> giant_rules = nullptr);
  ~FarmSaveCodec() override;
  FarmSaveCodec(const FarmSaveCodec&) = delete;
  FarmSaveCodec& operator=(const FarmSaveCodec&) = delete;

  // The 18 section names in validation and capture order, and in restore order.
  static const std::vector<std::string>& section_order();
  static const std::vector<std::string>& restore_order();
  // A new, unconfigured section of that name, nullptr for a name that is not built in.
  static std::unique_ptr<SaveSection> make_section(const std::string& key);
  // The game version written into saves for a version setting: the setting, or "dev" when it is empty.
  static std::string game_version_text(std::string_view setting);

  // Every built-in section, newly made and configured with this codec's configuration, in section order.
  Sections sections() const;

  // Set once at start-up, before any copy is made; copies carry both.
  void set_time_source(TimeSource now) { _now = std::move(now); }
  void set_version_setting(std::string setting) { _version_setting = std::move(setting); }
  // Fresh seeds for new farms (null: the machine's entropy, as the session chooses).
  void set_seed_source(std::function<std::uint32_t()> seeds) { _seeds = std::move(seeds); }
  // The version text a capture writes.
  std::string game_version() const { return game_version_text(_version_setting); }

  Json capture(const FarmSession& session, double elapsed_seconds, bool paused, std::int64_t speed = 1,
               bool reuse = true);
  // Valid, or the first failing rule's message with its kind; refills `warnings`.
  SaveCheck check(const Json& data) override;
  // A fresh farm for empty data; null when the data is refused or cannot be migrated.
  std::unique_ptr<FarmSession> create_session(const Json& data = Json::object());
  // The chain that brings a snapshot of an older schema up to VERSION.
  MigrationRegistry migration_registry();
  // A codec over the same read-only configuration and settings, sharing no warnings, cache or historical
  // codec with this one, for the save writer thread.
  std::unique_ptr<SaveValidator> worker_copy() const override;
  std::unique_ptr<FarmSaveCodec> copy() const;
  void clear_capture_cache();

  // The layout block that capture writes.
  Json layout_block() const;
  // The codec that reads island saves of schemas 4 to 21: this one, or a frozen codec on the island of
  // that time (built on first need).
  FarmSaveCodec& historical_codec();
  // A codec on the old non-island land of schemas 1 and 2 with this codec's content, built on first need
  // and kept: the island upgrade reads every such save through it.
  FarmSaveCodec& old_land_codec();
  bool is_frozen() const { return _frozen; }

  const Ref<GridConfig>& grid_config() const { return _grid; }
  const std::shared_ptr<const ContentRegistry>& registry() const { return _registry; }
  const Ref<ShopConfig>& shop_config() const { return _shop; }
  const Ref<ExpansionConfig>& land() const { return _land; }
  const Ref<ProgressionConfig>& progression_config() const { return _progression; }
  const Providers& providers() const { return _providers; }
  const Ref<GiantCropRules>& giant_rules() const { return _giant_rules; }
  bool is_island() const;

  // The warnings of the last validation.
  std::vector<std::string> warnings;

 private:
  Json build_layout_block() const;
  SaveCheck validate_contents(const Json& data);
  std::unique_ptr<FarmSession> new_session(const Json& snapshot) const;
  SaveCheck validate_layout(const Json& layout) const;
  SaveCheck check_value(const Json& data);
  // Validation in a codec built on other grid and land, taking over its warnings.
  SaveCheck validate_in(FarmSaveCodec& other, const Json& data, bool dispatch);

  Ref<GridConfig> _grid;
  std::shared_ptr<const ContentRegistry> _registry;  // narrowed to the land's placeable catalog
  Ref<ShopConfig> _shop;
  Ref<ExpansionConfig> _land;
  Ref<ProgressionConfig> _progression;
  Providers _providers;
  Ref<GiantCropRules> _giant_rules;
  TimeSource _now;
  std::string _version_setting;
  std::function<std::uint32_t()> _seeds;
  bool _frozen = false;
  // The grid and land never change, so neither does their layout block.
  Json _layout_block;
  std::unique_ptr<FarmSaveCodec> _historical;
  std::unique_ptr<FarmSaveCodec> _old_land;
  // The chain that create_session migrates with, built on first need.
  std::unique_ptr<MigrationRegistry> _chain;

  // The soil capture of one grid, reused while its soil revision stays the same. The grid is known by
  // its instance serial, never by address: a new grid at a freed address must not find an old capture.
  std::uint64_t _soil_grid = 0;
  std::int64_t _soil_revision = -1;

  // The last value `check` accepted, by its content hash, and its warnings: the store's read checks a
  // save, and building the session from the same unchanged value need not check it again.
  std::optional<std::uint64_t> _accepted;
  std::vector<std::string> _accepted_warnings;
  Json _soil_capture;
};

}  // namespace brotelia
