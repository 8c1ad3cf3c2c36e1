#pragma once
// Schema 19 to 20: giant crops arrive; no older farm has one.
#include "core/json.h"

namespace brotelia {

class GiantMigrations {
 public:
  Json migrate_v19_to_v20(Json& data) const;
};

}  // namespace brotelia
