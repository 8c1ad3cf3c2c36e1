#pragma once
// Applies the player's graphics preferences to the running game: the sun's shadows, the crops'
// shadows, the 3D view's multisample anti-aliasing, the frame-rate cap and vertical sync. Every
// `apply` reads the preferences afresh, so the settings screens only store and then ask for it.
//
//   "shadows"  2 sun and crops cast shadows, 1 the sun only, 0 none
//   "msaa"     0 off, 1 two samples, 2 four, 3 eight
//   "fps"      the frame cap on computers (0 none); phones cap at 60, or 30 with the battery saver
//   "vsync"    1 on, 0 off (left alone in a run without a display)
#include <functional>

#include "core/signal.h"

namespace brotelia {

class CropView;
class ServicePreferences;
struct SunLight;

class FarmGraphics {
 public:
  // Samples per pixel of each "msaa" value.
  static int msaa_samples(int value);

  // The preferences are read on every apply and must outlive the object.
  explicit FarmGraphics(const ServicePreferences& preferences);

  // Where the frame-wide settings go; a missing one is not applied (the null world, tests).
  std::function<void(int samples)> set_msaa;   // 0: off
  std::function<void(int fps)> set_frame_cap;  // 0: no cap
  std::function<void(bool on)> set_vsync;
  // No display: the vertical sync is left alone.
  bool headless = false;

  // Keeps both (either may be null) and applies at once.
  void configure(CropView* crops, SunLight* sun);
  // Applies every graphics preference.
  void apply();

  // What the last `apply` set: the anti-aliasing level (0 to 3), the frame cap (0 none) and the
  // vertical sync (1 on, 0 off, -1 without a display); `applied` follows every apply.
  struct Effective {
    int msaa_level = 0;
    int frame_cap = 0;
    int vsync = -1;
  };
  const Effective& effective() const { return _effective; }
  Signal<> applied;

  CropView* crops() const { return _crops; }
  SunLight* sun() const { return _sun; }

 private:
  const ServicePreferences& _preferences;
  CropView* _crops = nullptr;
  SunLight* _sun = nullptr;
  Effective _effective;
};

}  // namespace brotelia
