#pragma once
// The recipe queues of every processing building, placed or in the depot.
#include "features/save/save_section.h"

namespace brotelia {

class ProcessingSaveSection : public SaveSection {
 public:
  ProcessingSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
