/*
 * Declares the section that owns the `coins` key, with its capture, check and restore; old saves
 * get the inherited restore_old, which does nothing.
 */
#pragma once
// The wallet balance.
#include "features/save/save_section.h"

namespace brotelia {

class EconomySaveSection : public SaveSection {
 public:
  EconomySaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
