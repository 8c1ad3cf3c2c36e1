#pragma once
// Named references to the packaged tool records. The interaction layer and the HUD recognise the two
// selection tools by identity with the records loaded from these paths; the move tool is the fallback
// when no content catalog is present.
#include <string_view>

namespace brotelia {

struct ToolSelection {
  // No tool: the inspect mode.
  static constexpr std::string_view INSPECT = "";
  static constexpr std::string_view TILL = "features/tools/hoe";
  static constexpr std::string_view WATER = "features/tools/watering_can";
  static constexpr std::string_view BASKET = "features/tools/basket";
  static constexpr std::string_view HARVEST = "features/tools/sickle";
  static constexpr std::string_view MOVE = "features/tools/move";
  static constexpr std::string_view RESTORE = "features/tools/restore";
  static constexpr std::string_view AXE = "features/tools/axe";
  static constexpr std::string_view PICKAXE = "features/tools/pickaxe";
  // Plants the chosen seed.
  static constexpr std::string_view PLANT = "features/tools/seed_selection";
  // Applies the chosen consumable item.
  static constexpr std::string_view FERTILIZE = "features/tools/item_selection";
};

}  // namespace brotelia
