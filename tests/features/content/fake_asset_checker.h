#pragma once
// An asset checker for tests: accepts every path unless it was refused.
#include <set>
#include <string>
#include <string_view>

#include "features/content/asset_checker.h"

namespace brotelia {

class FakeAssetChecker : public AssetChecker {
 public:
  bool can_instantiate_scene(std::string_view path) const override {
    return !path.empty() && !refused.count(std::string(path));
  }
  bool can_load_texture(std::string_view path) const override {
    return !path.empty() && !refused.count(std::string(path));
  }
  std::set<std::string> refused;
};

}  // namespace brotelia
