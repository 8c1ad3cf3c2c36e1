#pragma once
// The configuration checks that come before anything of the main scene is built, in their fixed order;
// the first fault is the English line the log gets, and composition stops there. The content registry is
// built on the way (its own validation is one of the checks) and handed back for the rest of start-up.
#include <memory>
#include <string>
#include <string_view>

#include "features/content/record_loader.h"

namespace brotelia {

class ContentRegistry;
struct ExpansionConfig;
struct GameContent;
struct GridConfig;
struct ProgressionConfig;
struct ShopConfig;

class StartupChecks {
 public:
  static constexpr std::string_view GRID_FAULT = "Main requires a valid GridConfig Resource.";
  static constexpr std::string_view CLOCK_FAULT = "Main/GameClock must use the GameClock script.";
  static constexpr std::string_view SHOP_FAULT = "Main requires a valid ShopConfig Resource.";
  static constexpr std::string_view LAND_FAULT =
      "Main requires an ExpansionConfig partition matching the grid.";
  static constexpr std::string_view CONTENT_FAULT = "Invalid game content: ";
  static constexpr std::string_view PROGRESSION_FAULT =
      "Invalid progression config or unreachable unlock level.";
  static constexpr std::string_view CATALOG_FAULT = "Invalid placeable catalog.";

  // What the scene holds under the name "GameClock".
  enum class ClockChild { ABSENT, GAME_CLOCK, FOREIGN };

  struct Records {
    Ref<GridConfig> grid;
    Ref<GameContent> content;
    Ref<ShopConfig> shop;
    Ref<ExpansionConfig> expansion;
    Ref<ProgressionConfig> progression;
  };

  struct Outcome {
    std::string fault;                                // "" when every check passed
    std::shared_ptr<const ContentRegistry> registry;  // set once the content was checked, valid or not
    bool ok() const { return fault.empty(); }
  };

  // Checks nothing else and changes nothing: the caller builds the clock and the window wiring only
  // after this passed, so a scene that stops is left as it was.
  static Outcome run(const Records& records, ClockChild clock);
};

}  // namespace brotelia
