#pragma once
// The animals of every shelter, their meals and what they have produced.
#include "features/save/save_section.h"

namespace brotelia {

class AnimalsSaveSection : public SaveSection {
 public:
  AnimalsSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
