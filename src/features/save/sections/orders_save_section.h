#pragma once
// The order board: open orders, cooldowns, reputation and its generator.
#include "features/save/save_section.h"

namespace brotelia {

class OrdersSaveSection : public SaveSection {
 public:
  OrdersSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
