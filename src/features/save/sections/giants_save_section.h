#pragma once
// The origins of the standing 3 by 3 giant crops.
#include "features/save/save_section.h"

namespace brotelia {

class GiantsSaveSection : public SaveSection {
 public:
  GiantsSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
