// A content record's text through the record loader, as start-up reads it: the loader reads the file,
// builds the record named by its "type" (every kind when it names none) and the record's own rules judge
// it; a whole content record is also checked by the registry. The packaged records are reachable, so a
// record may refer to them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/log.h"
#include "features/animals/animal_definition.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/buildings/placeable_upgrade.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/farming/giant_crop_rules.h"
#include "features/farming/plant_definition.h"
#include "features/farming/plant_growth_stage.h"
#include "features/grid/grid_config.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/objectives/objective_catalog.h"
#include "features/objectives/objective_definition.h"
#include "features/orders/order_template.h"
#include "features/platform/achievement_catalog.h"
#include "features/platform/achievement_definition.h"
#include "features/processing/recipe_definition.h"
#include "features/progression/progression_config.h"
#include "features/shop/shop_config.h"
#include "features/shop/shop_offer.h"
#include "features/tools/tool_definition.h"
#include "features/tools/tool_level.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

using namespace brotelia;
namespace fs = std::filesystem;

namespace {

// Relative to the data root and without extension: the loader takes it as it stands, while the
// file is written with ".json" added.
constexpr std::string_view RECORD = "fuzz/record";
// Width and depth handed to records whose rules need a grid size; the island layout is judged
// against the packaged grid instead.
constexpr int GRID = 32;

// A data folder of its own: the packaged records under "features", the fuzzed one beside them; removed
// when the run ends.
struct DataRoot {
  // The process id keeps fuzzers running side by side from overwriting each other's record.
  fs::path folder = fs::temp_directory_path() / ("brotelia_fuzz_records_" + std::to_string(::getpid()));
  DataRoot() {
    // A run that crashed never reached the destructor, and a later process may get the same id. A
    // leftover link would make the symlink call below throw.
    fs::remove_all(folder);
    fs::create_directories(folder / "fuzz");
    // A link rather than a copy, so references to packaged records resolve under their usual
    // paths.
    fs::create_directory_symlink(RecordLoader::default_root() / "features", folder / "features");
  }
  ~DataRoot() {
    std::error_code ignored;
    // remove_all deletes the link itself and does not follow it, so the packaged records stay. The
    // error_code form reports a failure without throwing from the destructor.
    fs::remove_all(folder, ignored);
  }
};

// Built on the first call and kept for the process, so the folder is set up once and not for each
// input.
const fs::path& data_root() {
  static const DataRoot root;
  return root.folder;
}

// The branch is picked at compile time from the is_valid signature T offers; a type that fits none
// is only loaded. Verdicts are dropped because an invalid record is an ordinary outcome here: the
// run looks for crashes, not for rejections.
template <typename T>
void judge(const T& record) {
  if constexpr (std::is_same_v<T, GameContent>) {
    auto content = std::make_shared<GameContent>(record);
    std::shared_ptr<const ContentRegistry> registry = ContentRegistry::create(content);
    (void)registry->is_valid();
  } else if constexpr (requires { record.is_valid(GRID, GRID); }) {
    (void)record.is_valid(GRID, GRID);
  } else if constexpr (std::is_same_v<T, IslandLayout>) {
    const auto& land = fuzz::config().land;
    (void)record.is_valid(land->placeables, fuzz::config().grid->width, fuzz::config().grid->depth,
                          land->areas);
  } else if constexpr (requires { record.is_valid(); }) {
    (void)record.is_valid();
  }
}

// Does nothing when the input names another type; an empty type lets every kind try the same text.
// The loader is new for each call because a loader hands back records it already holds, which
// could be those of an earlier input.
template <typename T>
void load_as(std::string_view type) {
  if (!type.empty() && type != T::RECORD_TYPE) return;
  RecordLoader loader(data_root());
  if (Ref<T> record = loader.load<T>(RECORD)) judge(*record);
}

}  // namespace

// libFuzzer calls this in place of its own mutation. The buffer is changed in place and the result
// is its new size, which must not exceed max_size.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  return fuzz::mutate_json_input(data, size, max_size, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initialiser runs once, on the first input, and replaces the log sink with an empty
  // one, so rejected records do not flood the output or slow the run.
  static const bool quiet = [] {
    set_log_sink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    // The inner block closes the stream, and so flushes it, before any loader opens the file.
    // Truncating matters as well: a short input after a long one would otherwise keep the old
    // tail.
    std::ofstream out(data_root() / (std::string(RECORD) + ".json"), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::string type;
  // Text that does not parse, or has no usable "type", leaves this empty, so all the kinds below
  // are tried. A name that matches none of them loads nothing.
  if (std::optional<Json> value = parse_json(text)) type = text_field(*value, "type").value_or("");
  load_as<AchievementDefinition>(type);
  load_as<AchievementCatalog>(type);
  load_as<OrderTemplate>(type);
  load_as<ProgressionConfig>(type);
  load_as<RecipeDefinition>(type);
  load_as<PlaceableUpgrade>(type);
  load_as<IslandLayout>(type);
  load_as<PlaceableDefinition>(type);
  load_as<PlaceableCatalog>(type);
  load_as<GameContent>(type);
  load_as<ObjectiveDefinition>(type);
  load_as<ObjectiveCatalog>(type);
  load_as<ItemQuality>(type);
  load_as<ItemDefinition>(type);
  load_as<ToolDefinition>(type);
  load_as<ToolLevel>(type);
  load_as<PlantDefinition>(type);
  load_as<GiantCropRules>(type);
  load_as<PlantGrowthStage>(type);
  load_as<GridConfig>(type);
  load_as<ShopConfig>(type);
  load_as<ShopOffer>(type);
  load_as<AnimalDefinition>(type);
  load_as<LandArea>(type);
  load_as<ExpansionConfig>(type);
  return 0;
}
