#pragma once
// The 3D world of the main scene: the island scenery with its terrain, the soil beds, the crops, the
// camera rig and the shared wind, in one scene drawn by the GL renderer. The main scene reaches it
// through WorldServices and links its views to the rules.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/world_services.h"
#include "core/signal.h"
#include "engine/render/model_library.h"
#include "engine/render/scene.h"
#include "engine/tween_system.h"
#include "features/camera/camera_keys.h"
#include "features/platform/shell/farm_service_preferences.h"
#include "features/rendering/farm_graphics.h"
#include "features/rendering/shader_warmup.h"
#include "features/vegetation/vegetation_wind.h"

namespace brotelia {

class ActionFeedback;
class AnimalView;
class BarnOutline;
class ExpansionSquares;
class CropView;
class InteractionController;
class FarmScenery;
class FarmView;
class GlSceneRenderer;
class GlPainter;
class IsometricCamera;
class OrderBoardView;
class ProcessorView;

class FarmWorld : public WorldServices {
 public:
  FarmWorld();
  ~FarmWorld() override;

  Scene& scene() { return _scene; }
  // What the game window's GL view draws with.
  GlPainter* painter();
  TweenSystem& tweens() { return _tweens; }
  FarmScenery* scenery() const { return _scenery; }
  FarmView* farm_view() const { return _farm_view; }
  CropView* crop_view() const { return _crop_view; }
  IsometricCamera* camera_rig() const { return _rig; }
  ActionFeedback* feedback() const { return _feedback; }
  ProcessorView* processor_view() const { return _processor_view; }
  OrderBoardView* order_board_view() const { return _order_board_view; }
  AnimalView* animal_view() const { return _animal_view; }
  ExpansionSquares* offers() const { return _offers; }
  BarnOutline* immature_outline() const { return _immature_outline.get(); }
  InteractionController* interaction() const { return _interaction.get(); }
  // The keyboard's camera actions, read from the game window's key events.
  CameraKeys& camera_keys() { return _keys; }
  void set_window_focused(bool focused);

  Views views() override;
  void configure_scenery(FarmSession& session) override;
  void configure_farm_view(const FarmGrid& grid) override;
  void configure_crop_view(const FarmGrid& grid) override;
  void show_plant(Cell cell, const Ref<PlantDefinition>& definition, bool animate) override;
  void show_giant(Cell origin, const Ref<PlantDefinition>& definition, int quality, bool animate) override;
  void queue_stage_changes(const StageChanges& changes) override;
  // Every frame: the crops' shimmer and redraw queue, the world's animations and the camera.
  void advance_effects(double delta, bool running) override;
  bool has_feedback() const override { return _feedback != nullptr; }
  void begin_maturation() override;
  void end_maturation() override;
  void advance_wind(double delta, bool running, double strength) override;
  // The graphics settings: the world applies the sun, crop shadows and anti-aliasing itself; the
  // frame cap, vertical sync and whether there is a display are set by the program on `graphics()`.
  FarmGraphics& graphics() { return _graphics; }
  void configure_graphics() override;
  void apply_graphics() override;
  void report_graphics(GraphicsReport report) override;
  // Whether the GL view draws this world (else the warm-up counts main-loop frames).
  void set_drawn(bool drawn) { _drawn = drawn; }
  void start_shader_warmup(const ContentRegistry& registry, FrameDriver& driver) override;
  bool wait_for_warmup(std::function<void()> when_done) override;
  ShaderWarmup* shader_warmup() const { return _warmup.get(); }

 private:
  Scene _scene;
  ModelLibrary _models;
  TweenSystem _tweens;
  VegetationWind _wind;
  std::unique_ptr<GlSceneRenderer> _renderer;
  CameraKeys _keys;
  FarmSession* _session = nullptr;
  FarmScenery* _scenery = nullptr;
  FarmView* _farm_view = nullptr;
  CropView* _crop_view = nullptr;
  IsometricCamera* _rig = nullptr;
  ActionFeedback* _feedback = nullptr;
  ProcessorView* _processor_view = nullptr;
  OrderBoardView* _order_board_view = nullptr;
  AnimalView* _animal_view = nullptr;
  ExpansionSquares* _offers = nullptr;
  std::unique_ptr<BarnOutline> _immature_outline;
  std::unique_ptr<InteractionController> _interaction;
  std::uint64_t _frame = 0;
  FarmServicePreferences _graphics_preferences;
  FarmGraphics _graphics{_graphics_preferences};
  class WarmupStage;
  std::unique_ptr<WarmupStage> _warmup_stage;
  std::unique_ptr<ShaderWarmup> _warmup;
  std::function<void()> _after_warmup;
  FrameDriver* _warmup_driver = nullptr;
  bool _drawn = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
