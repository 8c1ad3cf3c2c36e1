#pragma once
// A section that carries one rule system's record whole under one key. It is captured on island land
// only; it is validated there, from the schema that brought the record, by the system's own check; and
// it is restored through the system, which keeps its fresh state for a record it refuses. `Record`
// names the key, the schema and the system's side:
//   static constexpr std::string_view KEY;   // the save key and the section's key
//   static constexpr std::int64_t SINCE;     // the SaveSchema entry that brought the record
//   static Json snapshot(const FarmSession& session);
//   static std::string validate(const Json& record, const SaveContext& context,
//                               const ContentRegistry& registry);  // null when the key is absent
//   static void restore(FarmSession& session, const Json& record);
// and, where the system must catch up with the rest of the loaded farm, with or without a record:
//   static void settle(FarmSession& session);
#include <string>

#include "core/text.h"
#include "features/save/old_save.h"
#include "features/save/save_section.h"

namespace brotelia {

template <typename Record>
class SnapshotSaveSection : public SaveSection {
 public:
  SnapshotSaveSection() : SaveSection(std::string(Record::KEY), {std::string(Record::KEY)}) {}

  Json capture(const FarmSession& session) const override {
    if (!_island()) return Json::object();
    return Json::object({{std::string(Record::KEY), Record::snapshot(session)}});
  }

  std::string validate(const Json& payload, SaveContext& context) const override {
    if (!payload.is_object()) return tr(INVALID_SECTION);
    if (!_island() || context.schema_version < Record::SINCE) return "";
    const Json* record = _field(payload, Record::KEY);
    const Json absent;
    return Record::validate(record != nullptr ? *record : absent, context, *_registry);
  }

  void restore(FarmSession& session, const Json& data) const override {
    if (const Json* record = _field(data, Record::KEY)) Record::restore(session, *record);
    if constexpr (requires { Record::settle(session); }) Record::settle(session);
  }

  // An old save holds the record from its schema on, in the shape the system still reads.
  void restore_old(OldSave& save) const override {
    if (save.schema < Record::SINCE) return;
    if (const Json* record = find_field(save.data, Record::KEY)) Record::restore(save.farm, *record);
  }
};

}  // namespace brotelia
