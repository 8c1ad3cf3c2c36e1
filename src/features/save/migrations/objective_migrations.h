#pragma once
// Schema 18 to 19: the objective chain arrives. Anyone past level 1 has clearly played through the
// tutorial of that time, so its twelve goals count as done.
#include <array>
#include <string_view>

#include "core/json.h"
#include "core/ref.h"
#include "features/objectives/objective_catalog.h"

namespace brotelia {

class ObjectiveMigrations {
 public:
  // The tutorial chain as it stood at schema 19.
  static constexpr std::array<std::string_view, 12> V19_CHAIN = {
      "buy_carrot_seeds", "till_first_beds",  "plant_carrots",   "water_beds",
      "harvest_carrots",  "sell_carrots",     "buy_wheat_seeds", "till_more_beds",
      "harvest_wheat",    "build_decoration", "buy_lot",         "reach_level_5"};

  explicit ObjectiveMigrations(Ref<ObjectiveCatalog> catalog = nullptr);

  Json migrate_v18_to_v19(Json& data) const;

 private:
  Ref<ObjectiveCatalog> _catalog;
};

}  // namespace brotelia
