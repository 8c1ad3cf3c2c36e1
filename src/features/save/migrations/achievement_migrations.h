#pragma once
// Schema 17 to 18: the achievements ledger arrives. A farm already past some levels should not have to
// level up again to earn the level achievements it has reached.
#include "core/json.h"
#include "core/ref.h"
#include "features/platform/achievement_catalog.h"

namespace brotelia {

class AchievementMigrations {
 public:
  explicit AchievementMigrations(Ref<AchievementCatalog> catalog = nullptr);

  Json migrate_v17_to_v18(Json& data) const;

 private:
  Ref<AchievementCatalog> _catalog;
};

}  // namespace brotelia
