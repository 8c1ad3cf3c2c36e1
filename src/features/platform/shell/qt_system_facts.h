#pragma once
// The running system as Qt reports it. The adapter's name is known only once a GL context exists, so
// the GL view hands it in; until then it reads as unknown.
#include <QString>
#include <mutex>

#include "features/platform/system_facts.h"

namespace brotelia {

class QtSystemFacts : public SystemFacts {
 public:
  std::string game_version() const override;
  // "Windows", "Linux", "macOS", "Android", or the product name Qt gives for anything else.
  std::string os_name() const override;
  std::string os_version() const override;
  std::string gpu_name() const override;
  std::string renderer() const override;
  std::string locale() const override;
  std::optional<std::string> environment(std::string_view name) const override;

  void set_gpu_name(const QString& name);
  // Asks a short-lived off-screen GL context for the adapter's name; empty when no context can be made.
  static QString probe_gpu_name();

 private:
  mutable std::mutex _mutex;
  std::string _gpu;
};

}  // namespace brotelia
