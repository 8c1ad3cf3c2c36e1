#pragma once
// The facts a plain program knows without a windowing system: the compile-time operating system and
// the process environment. No adapter and no renderer until the shell installs its own facts.
#include "features/platform/system_facts.h"

namespace brotelia {

class DefaultSystemFacts : public SystemFacts {
 public:
  std::string game_version() const override;
  std::string os_name() const override;
  std::string os_version() const override;
  std::string gpu_name() const override;
  std::string renderer() const override;
  std::string locale() const override;
  std::optional<std::string> environment(std::string_view name) const override;
};

}  // namespace brotelia
