#pragma once
// The island objects: placed ones, the storage depot and the next serial; before schema 12 a map of
// object ids to anchors.
#include "features/save/save_section.h"

namespace brotelia {

class ObjectsSaveSection : public SaveSection {
 public:
  ObjectsSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
  // The placed and stored buildings, or the anchor map; `place_old_market` runs once the beds are tilled.
  void restore_old(OldSave& save) const override;
  void place_old_market(OldSave& save) const;

 private:
  // Island saves of schema 3 to 11: a map of the starting layout's ids to anchors.
  std::string validate_old_map(const Json& payload, SaveContext& context) const;
};

}  // namespace brotelia
