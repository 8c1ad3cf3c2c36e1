#pragma once
// One record per planted cell.
#include "features/save/save_section.h"

namespace brotelia {

class CropsSaveSection : public SaveSection {
 public:
  CropsSaveSection();
  // Growth ages that saves up to schema 6 could hold for crops whose growth was shortened since.
  static double legacy_growth(std::string_view plant_id);
  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
  void restore_old(OldSave& save) const override;
};

}  // namespace brotelia
