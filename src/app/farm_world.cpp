/*
 * Builds the scene's nodes in steps, advances them once per frame and runs the shader warm-up. The
 * scene's root owns the nodes, while this class keeps raw pointers that stay null until their
 * configure step has run, so the per-frame and forwarding methods test them. configure_scenery has
 * to come before configure_farm_view, which reads the session and the ground it leaves behind. The
 * tweens, models and wind are members shared by reference or pointer among the views.
 */
#include "app/farm_world.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_scene_renderer.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/expansion_squares.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/island_ground.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/save/farm_session.h"
#include "features/shop/market_hub.h"

namespace brotelia {

// The warm-up's world drawn off screen by the main view's renderer, so that renderer's programs are
// the ones made ready.
class FarmWorld::WarmupStage : public ShaderWarmup::Stage {
 public:
  explicit WarmupStage(GlSceneRenderer& renderer)
      : _renderer(renderer), _link(renderer.frame_drawn.connect([this] { frame_drawn.emit(); })) {}
  ~WarmupStage() override {
    // Clears the side scene only if it is still the one this stage set, so a scene put there by
    // someone else stays.
    if (_renderer.side_scene() == _shown) _renderer.set_side_scene(nullptr, {});
  }
  void show(Scene* scene, QSize size) override {
    _shown = scene;
    _renderer.set_side_scene(scene, size);
  }

 private:
  GlSceneRenderer& _renderer;
  Scene* _shown = nullptr;
  ScopedConnection _link;
};

FarmWorld::FarmWorld() : _renderer(std::make_unique<GlSceneRenderer>()) {
  _scene.background = QColor(0x9c, 0xd3, 0xe8);
  _renderer->set_scene(&_scene);
  _graphics.set_msaa = [this](int samples) { _renderer->set_samples(samples); };
}

FarmWorld::~FarmWorld() {
  // The warm-up holds a pointer to the stage, so it goes first. The renderer lets go of the scene
  // last, once the outline configured on that scene is gone.
  _warmup.reset();
  _warmup_stage.reset();
  _links.clear();
  _interaction.reset();
  _immature_outline.reset();
  _renderer->set_scene(nullptr);
}

// A snapshot of the pointers as they are now: views whose configure step has not run are null, and
// a copy taken earlier does not pick them up later.
WorldServices::Views FarmWorld::views() {
  Views v;
  v.scenery = _scenery;
  v.farm_view = _farm_view;
  v.crop_view = _crop_view;
  v.camera_rig = _rig;
  v.feedback = _feedback;
  v.offers = _offers;
  v.immature_outline = _immature_outline.get();
  v.interaction = _interaction.get();
  v.tweens = &_tweens;
  v.models = &_models;
  v.processor_view = _processor_view;
  v.order_board_view = _order_board_view;
  v.animal_view = _animal_view;
  return v;
}

GlPainter* FarmWorld::painter() {
  return _renderer.get();
}

void FarmWorld::configure_scenery(FarmSession& session) {
  _session = &session;
  Node& root = _scene.root();
  _rig = &root.add<IsometricCamera>("CameraRig");
  _rig->configure(session.grid.get_world_bounds(), _tweens);
  _scene.camera = _rig->camera();
  _scenery = &root.add<FarmScenery>("Scenery");
  _scenery->scene = &_scene;
  _scenery->farming = &session.farming;
  // Each stall gets as many counters as its queue; the wiring keeps the goods shown.
  _scenery->market_hub = &session.market;
  _scenery->configure(session.grid, &session.expansion, _models, _tweens, 5, &_wind);
  _feedback = &root.add<ActionFeedback>("ActionFeedback");
  _feedback->grid = &session.grid;
  _feedback->configure(_tweens, &_models);
  // The production views read the scenery's models; the wiring adds the clock and the sound.
  auto processors = std::make_shared<ProcessorView>("ProcessorView");
  processors->session = &session;
  processors->scenery = _scenery;
  processors->feedback = _feedback;
  // The raw pointer is taken before the move, which leaves the shared_ptr empty; the root then
  // keeps the node alive.
  _processor_view = processors.get();
  root.add_child(std::move(processors));
  auto boards = std::make_shared<OrderBoardView>("OrderBoardView");
  boards->session = &session;
  boards->scenery = _scenery;
  boards->tweens = &_tweens;
  _order_board_view = boards.get();
  root.add_child(std::move(boards));
  auto animals = std::make_shared<AnimalView>("AnimalView");
  animals->session = &session;
  animals->scenery = _scenery;
  animals->models = &_models;
  animals->tweens = &_tweens;
  _animal_view = animals.get();
  root.add_child(std::move(animals));
  // Configured with its collaborators by the main scene's wiring.
  _interaction = std::make_unique<InteractionController>();
}

void FarmWorld::configure_farm_view(const FarmGrid& grid) {
  _farm_view = &_scene.root().add<FarmView>("FarmView");
  // Without configure_scenery there is no ground to pass, and without a session the lot markers
  // are left out and _offers stays null.
  _farm_view->configure(grid, _models, _scenery ? _scenery->ground : nullptr);
  if (_session) {
    // The markers of the lots for sale lie on the soil drawing.
    _offers = &_farm_view->add<ExpansionSquares>("ExpansionSquares");
    _offers->configure(grid, _session->expansion);
  }
  _immature_outline = std::make_unique<BarnOutline>();
  _immature_outline->configure(&_scene, BarnOutline::IMMATURE_CROP_LAYER, BarnOutline::IMMATURE);
}

void FarmWorld::configure_crop_view(const FarmGrid& grid) {
  _crop_view = &_scene.root().add<CropView>("CropView");
  // Lets the crop view read the counter that advance_effects raises once per call.
  _crop_view->frame_number = [this] { return _frame; };
  _crop_view->configure(grid, _models, _tweens, &_wind);
}

void FarmWorld::show_plant(Cell cell, const Ref<PlantDefinition>& definition, bool animate) {
  if (_crop_view) _crop_view->show_plant(cell, definition, animate);
}

void FarmWorld::show_giant(Cell origin, const Ref<PlantDefinition>& definition, int quality, bool animate) {
  if (_crop_view) _crop_view->show_giant(origin, definition, quality, animate);
}

void FarmWorld::queue_stage_changes(const StageChanges& changes) {
  if (_crop_view) _crop_view->queue_stage_changes(changes);
}

void FarmWorld::advance_effects(double delta, bool running) {
  ++_frame;
  // A NaN, infinite, zero or negative delta becomes 0. The tweens receive two times: with delta
  // 0.016 while paused they get 0.016 and 0, while running 0.016 twice.
  const float real = std::isfinite(delta) && delta > 0 ? float(delta) : 0.0f;
  _tweens.advance(real, running ? real : 0.0f);
  if (_rig) {
    // Tested before process_frame, so a reset takes effect in the same frame as the key input.
    if (_keys.take_reset()) _rig->reset_action();
    _rig->process_frame(real, _keys.input());
  }
  // The controller exists from configure_scenery on, but is skipped until the wiring has
  // configured it.
  if (_interaction && _interaction->configured()) _interaction->process_frame();
  if (_feedback) _feedback->process_frame();
  if (_processor_view) _processor_view->advance(real);
  if (_order_board_view) _order_board_view->advance(real);
  if (_animal_view) _animal_view->advance(real);
  if (_farm_view) _farm_view->process_frame();
  if (!_crop_view) return;
  // The crop view gets the delta as it came in, not the cleaned value, together with the running
  // flag.
  _crop_view->advance_effects(delta, running);
  _crop_view->process_frame();
}

void FarmWorld::begin_maturation() {
  if (_feedback) _feedback->begin_maturation();
}

void FarmWorld::end_maturation() {
  if (_feedback) _feedback->end_maturation();
}

void FarmWorld::set_window_focused(bool focused) {
  // The release of a key held during a focus change goes to another window, so without this the
  // camera would go on moving.
  if (!focused) _keys.release_all();
  if (_rig) _rig->window_focused = focused;
}

void FarmWorld::configure_graphics() {
  // Passes the crop view as it stands, which is null before configure_crop_view.
  _graphics.configure(_crop_view, &_scene.sun);
}

void FarmWorld::apply_graphics() {
  _graphics.apply();
}

void FarmWorld::report_graphics(GraphicsReport report) {
  if (!report) return;
  auto tell = [this, report] {
    const FarmGraphics::Effective& e = _graphics.effective();
    report(e.msaa_level, e.frame_cap, e.vsync);
  };
  _links.emplace_back(_graphics.applied.connect(tell));
  // Reports the current values at once, so the receiver need not wait for the next apply.
  tell();
}

void FarmWorld::start_shader_warmup(const ContentRegistry& registry, FrameDriver& driver) {
  if (_warmup) return;
  // Undrawn worlds pass a null stage. The stage is made first because the warm-up takes its
  // pointer.
  if (_drawn) _warmup_stage = std::make_unique<WarmupStage>(*_renderer);
  _warmup_driver = &driver;
  _warmup = std::make_unique<ShaderWarmup>(driver, _models, _tweens, _warmup_stage.get());
  _links.emplace_back(_warmup->completed.connect([this] {
    if (!_after_warmup) return;
    // Out of the renderer's paint: entering the farm shows and moves widgets.
    auto call = std::move(_after_warmup);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // wait_for_warmup tests it.
    _after_warmup = nullptr;
    _warmup_driver->call_deferred(_warmup.get(), std::move(call));
  }));
  _warmup->run(registry);
}

bool FarmWorld::wait_for_warmup(std::function<void()> when_done) {
  // False means there is nothing to wait for: when_done is not called and the caller goes on
  // itself. True means a callback is pending; the first one is kept, and a later one is dropped
  // while it waits.
  if (!_warmup || _warmup->finished()) return false;
  if (!_after_warmup) _after_warmup = std::move(when_done);
  return true;
}

void FarmWorld::advance_wind(double delta, bool running, double strength) {
  _wind.advance(delta, running, strength);
}

}  // namespace brotelia
