#pragma once
// The tilled cells.
#include "features/save/save_section.h"

namespace brotelia {

class GridSaveSection : public SaveSection {
 public:
  GridSaveSection();

  // PENDING_SESSION Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  // PENDING_SESSION void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
