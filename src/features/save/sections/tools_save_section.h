#pragma once
// Which tools the player owns and at what level.
#include "features/save/save_section.h"

namespace brotelia {

class ToolsSaveSection : public SaveSection {
 public:
  ToolsSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
