#pragma once
// One tool the player works the island with: what it does, its hotbar shortcut and its levels.
// Which tools the player owns, and at which level, is kept by the tool upgrades.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"
#include "features/tools/tool_level.h"

namespace brotelia {

struct ToolDefinition {
  static constexpr std::string_view RECORD_TYPE = "ToolDefinition";
  static constexpr std::array<std::string_view, 9> ACTIONS = {
      "till", "water", "basket", "sickle", "move", "restore", "apply_item", "chop", "mine"};
  static constexpr std::int64_t MAX_HOTKEY_SLOT = 10;
  static constexpr std::size_t MAX_LEVELS = 64;

  std::string id;  // key of the saved tool levels
  std::string display_name;
  std::string icon;                    // image path (required)
  std::string action;                  // one of ACTIONS
  std::vector<Ref<ToolLevel>> levels;  // level 1 first
  std::int64_t hotkey_slot = 0;        // 0: no shortcut
  bool starts_owned = true;            // owned at level 1 on a new farm

  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;
  static bool is_action(std::string_view action);
  // The level record for a 1-based level number, or nullptr when there is none.
  Ref<ToolLevel> level(std::int64_t number) const;
  std::int64_t max_level() const { return static_cast<std::int64_t>(levels.size()); }

  static ToolDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
