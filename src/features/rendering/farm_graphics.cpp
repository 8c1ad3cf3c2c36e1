/*
 * Reads the preferences and hands them to whichever targets are set, then records the values and
 * signals. Since configure applies at once, callbacks set after it wait for the next apply.
 */
#include "features/rendering/farm_graphics.h"

#include "engine/render/sun_light.h"
#include "features/farming/crop_view.h"
#include "features/platform/farm_mobile.h"
#include "features/platform/service_preferences.h"

namespace brotelia {

int FarmGraphics::msaa_samples(int value) {
  switch (value) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
      return 8;
    default:
      return 0;
  }
}

FarmGraphics::FarmGraphics(const ServicePreferences& preferences) : _preferences(preferences) {}

void FarmGraphics::configure(CropView* crops, SunLight* sun) {
  _crops = crops;
  _sun = sun;
  apply();
}

void FarmGraphics::apply() {
  const int shadows = _preferences.graphics_value("shadows");
  if (_sun) _sun->shadows = shadows > 0;
  if (_crops) _crops->set_shadows(shadows == 2);
  const int msaa = _preferences.graphics_value("msaa");
  if (set_msaa) set_msaa(msaa_samples(msaa));
  const int cap = FarmMobile::fps_limit(_preferences);
  if (set_frame_cap) set_frame_cap(cap);
  const bool vsync = _preferences.graphics_value("vsync") == 1;
  if (!headless && set_vsync) set_vsync(vsync);
  // The record holds the wanted values even where a callback is missing, and it is written before
  // the signal so listeners read the new ones.
  _effective = {msaa, cap, headless ? -1 : (vsync ? 1 : 0)};
  applied.emit();
}

}  // namespace brotelia
