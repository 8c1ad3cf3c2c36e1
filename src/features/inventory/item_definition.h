#pragma once
// One kind of item (seed, produce, product, material, fertiliser...). Immutable once loaded; the barn
// and every other system compare records by identity.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"

namespace brotelia {

struct ItemDefinition {
  static constexpr std::string_view RECORD_TYPE = "ItemDefinition";

  std::string id;  // base of the item's stack keys
  std::int64_t unlock_level = 1;
  std::vector<std::string> tags;            // "fertilizer", "consumable_tool", and tags that orders select by
  std::string category;                     // e.g. "material"
  std::string icon;                         // image path, empty when none
  std::string icon_scene;                   // model path rendered as the icon, empty when none
  std::vector<std::string> icon_materials;  // only these materials of icon_scene are drawn; empty: all
  std::string display_name_plural;          // empty: screens use display_name
  std::string market_scene;                 // model shown on market stalls, empty when none
  std::string display_name;

  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;
  bool has_tag(std::string_view tag) const;

  static ItemDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
