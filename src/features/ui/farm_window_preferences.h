#pragma once
// The window placement's preferences from the player's preferences store.
#include <QString>

#include "features/ui/window_preferences.h"

namespace brotelia {

class FarmWindowPreferences : public WindowPreferences {
 public:
  // The file the placement is stored in; empty means the store's own file.
  explicit FarmWindowPreferences(QString settings_path = {}) : settings_path(std::move(settings_path)) {}

  std::optional<FarmPreferences::WindowState> window_state() const override {
    return FarmPreferences::window_state();
  }
  void store_window(const FarmPreferences::WindowState& state) override {
    FarmPreferences::store_window(state, settings_path);
  }
  bool fullscreen() const override { return FarmPreferences::fullscreen(); }
  void apply_fullscreen(bool on) override { FarmPreferences::apply_fullscreen(on); }
  Signal<>& display_changing() override { return FarmPreferences::events.display_changing; }
  Signal<bool>& display_changed() override { return FarmPreferences::events.display_changed; }

  QString settings_path;
};

}  // namespace brotelia
