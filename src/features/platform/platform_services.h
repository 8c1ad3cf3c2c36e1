#pragma once
// Where the game reports its achievements and statistics: the storefront it runs on, or nowhere. The
// local ledger is the truth; a platform only ever receives what the ledger already holds.
#include <cstdint>
#include <memory>
#include <string>

namespace brotelia {

class PlatformServices {
 public:
  // What selects the storefront variant: the operating system's name and two project settings.
  struct Selection {
    std::string os_name;
    std::string provider = "null";
    std::int64_t app_id = 0;
  };

  // The storefront variant on a desktop system whose provider is exactly "steam", else the null one.
  static std::shared_ptr<PlatformServices> create_default(const Selection& selection);

  virtual ~PlatformServices() = default;
  virtual bool initialize() { return false; }
  virtual void unlock_achievement(const std::string& id) { (void)id; }
  virtual void set_stat(const std::string& id, std::int64_t value) {
    (void)id;
    (void)value;
  }
  virtual bool is_available() const { return false; }
  virtual std::string platform_name() const { return "Offline"; }
  // Seconds since the last frame.
  virtual void poll(double delta) { (void)delta; }
};

}  // namespace brotelia
