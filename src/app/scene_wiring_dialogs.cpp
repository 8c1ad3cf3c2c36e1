// The links of the small dialogs around entering the farm: the statistics question answers into the
// scene's log, and a yes starts the session's record at once.
#include "app/scene_wiring.h"
#include "features/platform/local_telemetry.h"
#include "features/progression/progression_system.h"
#include "features/save/farm_session.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {

void SceneWiring::wire_dialogs() {
  if (!_hud) return;
  FarmTelemetryPrompt* prompt = _hud->telemetry_prompt;
  if (!prompt) return;
  prompt->telemetry = _o.telemetry;
  LocalTelemetry* log = _o.telemetry;
  if (!log) return;
  FarmSession& s = *_o.session;
  // The composition's own start was refused while no choice was stored.
  _links.emplace_back(prompt->answered.connect([log, &s](bool on) {
    if (on) log->record_session_start(s.progression.level());
  }));
}

}  // namespace brotelia
