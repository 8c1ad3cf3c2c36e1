/*
 * Declares the section that keeps the tilled cells, with one restore path for current saves and
 * another for old ones.
 */
#pragma once
// The tilled cells.
#include "features/save/save_section.h"

namespace brotelia {

class GridSaveSection : public SaveSection {
 public:
  GridSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
  void restore_old(OldSave& save) const override;
};

}  // namespace brotelia
