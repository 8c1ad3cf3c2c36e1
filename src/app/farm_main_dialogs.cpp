// The main scene's two questions around entering the farm: the statistics consent before the farm opens,
// and the welcome-back report of the offline catch-up once it has.
#include "app/farm_main.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/objectives/objective_system.h"
#include "features/platform/local_telemetry.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {

namespace {

// The player is past the first planting: the lesson is done, or a crop grows somewhere.
bool past_first_planting(const FarmSession& session) {
  if (session.objectives.is_completed("plant_carrots")) return true;
  const FarmGrid& grid = session.grid;
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      if (!grid.plant_id_at(Cell{x, z}).empty()) return true;
    }
  }
  return false;
}

}  // namespace

bool FarmMain::ask_telemetry_consent() {
  if (!_telemetry_pending) return false;
  _telemetry_pending = false;
  FarmHUD* farm_hud = hud().farm_hud();
  FarmTelemetryPrompt* prompt = farm_hud ? farm_hud->telemetry_prompt : nullptr;
  if (!prompt || !telemetry || !telemetry->choice().empty()) return false;
  // The HUD stays hidden until the farm opens, and the question with it: it is asked over the HUD's host
  // meanwhile, in the HUD's theme, and goes back when it closes.
  QWidget* layer = farm_hud->layout_root();
  if (layer && layer->isHidden() && farm_hud->host()) {
    _consent_parent = prompt->parentWidget();
    prompt->setParent(farm_hud->host());
    FarmSkin::apply_theme(prompt);
  }
  QPointer<FarmTelemetryPrompt> asked(prompt);
  _consent_closed = prompt->opened_changed.connect([this, asked](bool open) {
    if (open) return;
    _consent_closed.disconnect();
    if (asked && _consent_parent) asked->setParent(_consent_parent);
    _consent_parent = nullptr;
    enter_farm();
  });
  prompt->ask();
  return true;
}

void FarmMain::present_offline_report() {
  if (_start_screen_up || _offline_report_presented) return;
  _offline_report_presented = true;
  const Json& report = offline_report;
  if (!report.is_object() || report.empty()) return;
  double seconds = 0.0;
  if (auto it = report.find("seconds"); it != report.end() && it->is_number()) seconds = it->get<double>();
  if (!(seconds > 0.0)) return;
  mark_progress_dirty();
  bool capped = false;
  if (auto it = report.find("capped"); it != report.end() && it->is_boolean()) capped = it->get<bool>();
  if (telemetry) telemetry->record("offline_catch_up", Json{{"seconds", seconds}, {"capped", capped}});

  double away = 0.0;
  if (auto it = report.find("away_seconds"); it != report.end() && it->is_number()) away = it->get<double>();
  auto entries = report.find("entries");
  const bool has_entries = entries != report.end() && entries->is_array() && !entries->empty();
  FarmHUD* farm_hud = hud().farm_hud();
  if (away >= 60.0 && has_entries && session && registry && farm_hud && farm_hud->welcome_panel &&
      past_first_planting(*session)) {
    farm_hud->welcome_panel->present(report, *registry);
  }
}

}  // namespace brotelia
