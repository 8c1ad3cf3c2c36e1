#pragma once
// The tutorial objective chain and the first-time tips already shown or still waiting.
#include "features/save/save_section.h"

namespace brotelia {

class ObjectivesSaveSection : public SaveSection {
 public:
  ObjectivesSaveSection();

  // "first_time_tips" only while some tip is seen or pending.
  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  // The tips are always restored, from an empty record when the save has none.
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
