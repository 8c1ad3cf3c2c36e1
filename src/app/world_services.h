#pragma once
// What the main scene calls on the 3D world: the soil and crop drawings, the action feedback, the
// vegetation wind and the graphics settings. The main scene reaches the world only through this, so it
// composes and runs with the null world before the views exist.
#include <functional>
#include <utility>
#include <vector>

#include "features/content/record_loader.h"
#include "features/grid/cell.h"

namespace brotelia {

class ActionFeedback;
class AnimalView;
class BarnOutline;
class ContentRegistry;
class CropView;
class ExpansionSquares;
class FarmGrid;
class FarmScenery;
class FarmSession;
class FarmView;
class FrameDriver;
class InteractionController;
class IsometricCamera;
class ModelLibrary;
class OrderBoardView;
class PointerGestures;
class ProcessorView;
class TweenSystem;
struct PlantDefinition;

class WorldServices {
 public:
  // Crop redraws held back during one farming step, in the order they happened.
  using StageChanges = std::vector<std::pair<Cell, Ref<PlantDefinition>>>;

  // The presentation objects that the main scene links to the rules and to each other; the null world
  // has none of them.
  struct Views {
    FarmScenery* scenery = nullptr;
    FarmView* farm_view = nullptr;
    CropView* crop_view = nullptr;
    IsometricCamera* camera_rig = nullptr;
    ActionFeedback* feedback = nullptr;
    ExpansionSquares* offers = nullptr;
    BarnOutline* immature_outline = nullptr;
    InteractionController* interaction = nullptr;
    PointerGestures* gestures = nullptr;
    // Real-time timers of the presentation (the sprouting of a bought lot).
    TweenSystem* tweens = nullptr;
    // The models the world draws with; the HUD's unlock icons picture placeables from them.
    ModelLibrary* models = nullptr;
    // Production on the placed objects: processors, order boards and animal shelters.
    ProcessorView* processor_view = nullptr;
    OrderBoardView* order_board_view = nullptr;
    AnimalView* animal_view = nullptr;
  };

  virtual ~WorldServices() = default;

  virtual Views views() { return {}; }

  // The island scenery, the camera and the links from the rules to the views, once the session exists
  // and before the soil and crop drawings are configured. The null world has nothing to set up.
  virtual void configure_scenery(FarmSession&) {}

  // The soil drawing ("FarmView"): one tile per cell.
  virtual void configure_farm_view(const FarmGrid& grid) = 0;

  // The crop drawing ("CropView"), swayed by the main scene's wind.
  virtual void configure_crop_view(const FarmGrid& grid) = 0;
  virtual void show_plant(Cell cell, const Ref<PlantDefinition>& definition, bool animate) = 0;
  virtual void show_giant(Cell origin, const Ref<PlantDefinition>& definition, int quality, bool animate) = 0;
  // Redraws spread over the following frames.
  virtual void queue_stage_changes(const StageChanges& changes) = 0;
  virtual void advance_effects(double delta, bool running) = 0;

  // The action feedback ("ActionFeedback"): a scene may have none, then ripening shows no effect.
  virtual bool has_feedback() const = 0;
  virtual void begin_maturation() = 0;
  virtual void end_maturation() = 0;

  // The vegetation wind: advances while running, strength 0 to 1.
  virtual void advance_wind(double delta, bool running, double strength) = 0;

  // The graphics settings over the crop view and the sun light: configured once, applied again whenever
  // the player changes a graphics setting.
  virtual void configure_graphics() = 0;
  virtual void apply_graphics() = 0;

  // Hears the graphics settings in effect (anti-aliasing level 0 to 3, frame cap, vertical sync or -1
  // without a display) now and after every apply; the null world reports nothing.
  using GraphicsReport = std::function<void(int msaa_level, int frame_cap, int vsync)>;
  virtual void report_graphics(GraphicsReport) {}

  // The shader warm-up that runs behind the start screen, once per scene; the null world has none.
  virtual void start_shader_warmup(const ContentRegistry&, FrameDriver&) {}
  // While the warm-up runs: keeps `when_done` (the first one only, however often asked) to run once at
  // the end of the frame after it finished, and answers true. False when there is nothing to wait for.
  virtual bool wait_for_warmup(std::function<void()>) { return false; }
};

}  // namespace brotelia
