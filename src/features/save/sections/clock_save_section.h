#pragma once
// The saved game clock: elapsed time, manual pause and speed.
#include "features/save/save_section.h"

namespace brotelia {

class ClockSaveSection : public SaveSection {
 public:
  ClockSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
