#pragma once
// What the window placement reads and writes in the player's preferences.
#include <optional>

#include "core/signal.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {

class WindowPreferences {
 public:
  virtual ~WindowPreferences() = default;
  virtual std::optional<FarmPreferences::WindowState> window_state() const = 0;
  virtual void store_window(const FarmPreferences::WindowState& state) = 0;
  virtual bool fullscreen() const = 0;
  virtual void apply_fullscreen(bool on) = 0;
  // Before and after a switch into or out of fullscreen (the argument: fullscreen now).
  virtual Signal<>& display_changing() = 0;
  virtual Signal<bool>& display_changed() = 0;
};

}  // namespace brotelia
