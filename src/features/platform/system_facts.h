#pragma once
// What the running system is, as the build information reports it. The shell installs one that asks
// the platform; tests install their own.
#include <optional>
#include <string>
#include <string_view>

namespace brotelia {

class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  // The packaged version setting, "dev" when none is set.
  virtual std::string game_version() const = 0;
  virtual std::string os_name() const = 0;
  virtual std::string os_version() const = 0;
  // The video adapter's name as the platform reports it; empty when unknown.
  virtual std::string gpu_name() const = 0;
  // The rendering method in use.
  virtual std::string renderer() const = 0;
  // The translation locale in effect.
  virtual std::string locale() const = 0;
  // An environment variable; none when it is not set.
  virtual std::optional<std::string> environment(std::string_view name) const = 0;
};

}  // namespace brotelia
