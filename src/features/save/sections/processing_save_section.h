#pragma once
// The recipe queues of every processing building, placed or in the depot.
#include "features/save/sections/snapshot_save_section.h"

namespace brotelia {

struct ProcessingSnapshot {
  static constexpr std::string_view KEY = "processing";
  static constexpr std::int64_t SINCE = SaveSchema::PROCESSING;

  static Json snapshot(const FarmSession& session);
  static std::string validate(const Json& record, const SaveContext& context,
                              const ContentRegistry& registry);
  static void restore(FarmSession& session, const Json& record);
};

using ProcessingSaveSection = SnapshotSaveSection<ProcessingSnapshot>;

}  // namespace brotelia
