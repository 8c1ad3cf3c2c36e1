/*
 * Describes the tool record to the generic snapshot section, which does the shared work and calls
 * these static members.
 */
#pragma once
// Which tools the player owns and at what level.
#include "features/save/sections/snapshot_save_section.h"

namespace brotelia {

struct ToolLevelsSnapshot {
  static constexpr std::string_view KEY = "tool_levels";
  // For a save with a lower schema, the section's check and its old-save path both skip the
  // record.
  static constexpr std::int64_t SINCE = SaveSchema::TOOL_LEVELS;

  static Json snapshot(const FarmSession& session);
  static std::string validate(const Json& record, const SaveContext& context,
                              const ContentRegistry& registry);
  static void restore(FarmSession& session, const Json& record);
};

using ToolsSaveSection = SnapshotSaveSection<ToolLevelsSnapshot>;

}  // namespace brotelia
