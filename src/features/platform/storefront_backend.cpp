/*
 * Keeps one process-wide weak reference to the storefront backend, which install sets and
 * installed turns into a shared one.
 */
#include "features/platform/storefront_backend.h"

namespace brotelia {
namespace {

std::weak_ptr<StorefrontBackend>& registered() {
  // Local to the function, so it is constructed on first use, even by a caller running during
  // static initialization.
  static std::weak_ptr<StorefrontBackend> backend;
  return backend;
}

}  // namespace

std::string_view StorefrontBackend::call_name(Call call) {
  switch (call) {
    case Call::INIT:
      return "init";
    case Call::IS_RUNNING:
      return "is_running";
    case Call::APP_ID:
      return "app_id";
    case Call::RUN_CALLBACKS:
      return "run_callbacks";
    case Call::SET_ACHIEVEMENT:
      return "set_achievement";
    case Call::SET_STAT:
      return "set_stat";
    case Call::GET_STAT:
      return "get_stat";
    case Call::STORE_STATS:
      return "store_stats";
  }
  return "";
}

void StorefrontBackend::install(std::weak_ptr<StorefrontBackend> backend) {
  registered() = std::move(backend);
}

std::shared_ptr<StorefrontBackend> StorefrontBackend::installed() {
  // Null when nothing was installed or the backend has since been destroyed.
  return registered().lock();
}

}  // namespace brotelia
