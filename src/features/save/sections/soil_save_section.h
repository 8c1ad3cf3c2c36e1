#pragma once
// Soil kind, fertility, fertiliser, crop history and locked quality of every cell that differs from fresh
// grass. Captured by the codec through its cache while the soil revision stays unchanged.
#include "features/save/save_section.h"

namespace brotelia {

class SoilSaveSection : public SaveSection {
 public:
  SoilSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
  void restore_old(OldSave& save) const override;
};

}  // namespace brotelia
