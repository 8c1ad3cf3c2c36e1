#pragma once
// The owned land areas and what the bought ones revealed.
#include "features/save/save_section.h"

namespace brotelia {

class ExpansionSaveSection : public SaveSection {
 public:
  ExpansionSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
  void restore_old(OldSave& save) const override;
};

}  // namespace brotelia
