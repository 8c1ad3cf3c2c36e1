#pragma once
// Reports nothing: phones, test sessions, the release self-check and any build not sold on a storefront.
#include "features/platform/platform_services.h"

namespace brotelia {

class NullPlatformServices : public PlatformServices {
 public:
  bool initialize() override { return true; }
};

}  // namespace brotelia
