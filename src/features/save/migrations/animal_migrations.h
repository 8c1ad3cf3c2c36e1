#pragma once
// Schema 20 to 21: animal husbandry arrives; no older farm keeps animals.
#include "core/json.h"

namespace brotelia {

class AnimalMigrations {
 public:
  Json migrate_v20_to_v21(Json& data) const;
};

}  // namespace brotelia
