#pragma once
// Every link of the main scene from the rules to the views, the HUD, the panels, the sound and the action
// feedback, and between the interaction controller, the HUD and the world. Each event gets all of its
// listeners here, in the order they must run (the experience hooks of the main scene go first, its
// autosave marks last). Any presentation object may be missing, as in the headless scene: what needs it
// is simply not connected.
#include <QImage>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/world_services.h"
#include "core/signal.h"
#include "features/content/record_loader.h"
#include "features/gathering/gathering_system.h"
#include "features/grid/cell.h"
#include "features/rendering/action_feedback.h"

namespace brotelia {

class ContentRegistry;
class ControllerWindowFilter;
class FarmAudio;
class FarmHUD;
class ToolCursor;
class FarmSession;
class GameClock;
class HudServices;
class LocalTelemetry;
class PhotoMode;
struct LandArea;
struct PlantDefinition;

class SceneWiring {
 public:
  struct Objects {
    FarmSession* session = nullptr;
    GameClock* clock = nullptr;
    std::shared_ptr<const ContentRegistry> registry;
    FarmAudio* audio = nullptr;
    LocalTelemetry* telemetry = nullptr;
    WorldServices::Views views;
    HudServices* hud = nullptr;
    // The presentation shows changes without animation or sound (set-up and offline catch-up).
    std::function<bool()> quiet;
    // The main scene's drawing of a crop whose state changed (it budgets ripening waves).
    std::function<void(Cell, const Ref<PlantDefinition>&)> present_crop;
    // The drawn view as a picture for photo mode; none without a display.
    std::function<QImage()> capture;
  };

  static constexpr const char* GIANT_NOTICE = "%s gigante! Colha com a cesta ou a foice.";
  static constexpr const char* RESCUE_NOTICE =
      "Sem moedas e sem sementes: uma ajuda para recomeçar, +%d moedas.";
  static constexpr const char* OVERGROWN_NOTICE = "O mato tomou conta de metade.";

  explicit SceneWiring(Objects objects);
  ~SceneWiring();
  SceneWiring(const SceneWiring&) = delete;
  SceneWiring& operator=(const SceneWiring&) = delete;

  // The links of the composition, in its order; once.
  void wire();
  // The goal links that follow the platform services: the tutorial rescue checks and the objective cue.
  void wire_goals();
  // World input and the camera's controls are on exactly while no dialog is open; an open dialog closes
  // the object context. Runs on every change of the dialog stack, and when play begins.
  void refresh_modal();
  // Work due at the end of the frame (the rescue checks asked for during it).
  void end_of_frame();

  // The notice of a revealed lot, by its kind (Portuguese, translated and filled in).
  static std::string lot_notice(const std::string& kind, int objects, int overgrowth);
  int pending_rescue_checks() const { return _rescue_checks; }
  // Photo mode ("PhotoMode") over the HUD's window; null without a HUD or a camera.
  PhotoMode* photo_mode() const;

 private:
  void wire_rule_feedback();
  void wire_hud();
  void wire_cursor();
  void wire_hud_requests();
  bool can_store(const std::string& id) const;
  void wire_interaction();
  void wire_buildings();
  void wire_controller_results();
  void wire_trade();
  void wire_production_dialogs();
  void wire_telemetry();
  void wire_dialogs();
  void wire_photo();
  void wire_objective_pointer();
  // The build catalogue, the placement label, the object menu and the storage toast.
  void wire_build();
  void wire_production_views();
  // The player's reduced-motion choice on every world view and the camera, now and on each change.
  void wire_reduced_motion();

  void cue(const char* key) const;
  void swing() const;
  void notice(const std::string& message) const;
  bool quiet() const { return _o.quiet && _o.quiet(); }
  void request_rescue_check() { ++_rescue_checks; }
  void run_rescue_check();
  void on_giant_formed(Cell origin, const Ref<PlantDefinition>& definition);
  void on_lot_revealed(const Ref<LandArea>& area, const std::string& kind, int objects, int overgrowth);
  void sprout_lot(const Ref<LandArea>& area);
  void refresh_objects();
  ActionFeedback::ItemCounts gains_of(const ItemAmounts& items) const;
  void invalidate_inspection() const;

  Objects _o;
  FarmHUD* _hud = nullptr;
  QPointer<ToolCursor> _cursor;
  std::unique_ptr<ControllerWindowFilter> _window_filter;
  QPointer<QWidget> _photo;  // photo mode
  int _rescue_checks = 0;
  bool _wired = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
