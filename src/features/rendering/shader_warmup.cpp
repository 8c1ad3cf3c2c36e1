/*
 * Builds a small throwaway scene of sample visuals, has it drawn for a fixed number of frames and
 * then frees it. `run` sets up the camera, the samples root and the wind, lets `populate` fill the
 * scene, and then waits on the stage's drawn frames, or on main-loop frames when there is no
 * stage. `frame_done` counts them and hands over to `finish`, which detaches the scene before
 * freeing it and signals completion last. The states run one way, from idle through running to
 * finished.
 */
#include "features/rendering/shader_warmup.h"

#include <QMatrix4x4>
#include <QVector4D>

#include "core/text.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/scene.h"
#include "engine/render/standard_material.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/farming/plant_growth_stage.h"
#include "features/inventory/item_definition.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/processor_view.h"
#include "features/rendering/production_badge.h"
#include "features/rendering/smoke_emitter.h"
#include "features/processing/production_status.h"
#include "features/rendering/render_batch_mesh.h"
#include "features/ui/quality_style.h"
#include "features/vegetation/vegetation_wind.h"

namespace brotelia {

namespace {

// Also indexes `QualityStyle::COLORS`, so it must not exceed the number of colours there.
constexpr int QUALITIES = 4;  // normal, silver, gold, diamond

}  // namespace

ShaderWarmup::ShaderWarmup(FrameDriver& driver, ModelLibrary& models, TweenSystem& tweens, Stage* stage,
                           QObject* parent)
    : QObject(parent), _driver(driver), _models(models), _tweens(tweens), _stage(stage) {
  setObjectName(QStringLiteral("ShaderWarmup"));
}

// A run cut short here ends without emitting `completed`.
ShaderWarmup::~ShaderWarmup() {
  // A warm-up freed mid-run takes its world off the renderer first.
  if (_view && _stage) _stage->show(nullptr, {});
}

void ShaderWarmup::run(const ContentRegistry& registry) {
  // A live `_view` means a run is under way, and `_finished` stays set afterwards, so a second
  // call has no effect in either case.
  if (_view || _finished) return;
  _view = std::make_unique<Scene>();
  _view->root().set_name(VIEWPORT_NAME);
  auto& camera = _view->root().add<Camera>("WarmupCamera");
  camera.size = CAMERA_SIZE;
  camera.look_at(QVector3D(0, 0, 15), QVector3D(0, 0, 0));
  camera.set_viewport(QSize(VIEW_SIZE, VIEW_SIZE));
  _view->camera = &camera;
  _view->sun.shadows = true;
  _samples = &_view->root().add<Node>("Samples");
  _wind = std::make_unique<VegetationWind>();
  // Needs `_samples` and `_wind`, which it dereferences, and comes before the scene is shown so
  // that the first counted frame already holds every sample.
  populate(registry);

  _frames = 0;
  if (_stage) {
    // Connected before the scene is shown, so no drawn frame can go uncounted.
    _drawn_link = _stage->frame_drawn.connect([this] { frame_done(); });
    _stage->show(_view.get(), QSize(VIEW_SIZE, VIEW_SIZE));
  } else {
    _frame_listener = _driver.on_frame(this, [this](double) { frame_done(); });
  }
}

void ShaderWarmup::populate(const ContentRegistry& registry) {
  Node& root = *_samples;
  auto& feedback = root.add<ActionFeedback>("WarmupFeedback");
  feedback.reduced_motion = true;  // the labels stand still: only their pictures and shaders matter
  feedback.configure(_tweens, &_models);

  const auto& crops = registry.get_crops();
  // Content without crops leaves crop and item null: the labels, plants and batches are skipped,
  // while the smoke, badge and ghost are still built.
  const PlantDefinition* crop = crops.empty() ? nullptr : crops.front().get();
  const ItemDefinition* item = crop ? crop->harvest_item.get() : nullptr;
  const std::shared_ptr<const QImage> icon = ActionFeedback::item_icon(item);

  if (crop) {
    const QString name = QString::fromStdString(brotelia::tr(crop->display_name));
    const PlantGrowthStage* last = crop->growth_stages.empty() ? nullptr : crop->growth_stages.back().get();
    const GltfImporter::Result* model = last ? &_models.load(last->scene) : nullptr;
    for (int q = 0; q < QUALITIES; ++q) {
      // The four columns stand at x = -5, -2, 1 and 4.
      const float x = -5.0f + 3.0f * float(q);
      auto& anchor = root.add<Node>("Label_" + std::to_string(q));
      anchor.set_position(QVector3D(x, 3, 0));
      QString text = QStringLiteral("+1 ") + name;
      // One star per quality step: none for quality 0, three for quality 3.
      for (int star = 0; star < q; ++star) text += QStringLiteral(" ✦");
      feedback.label(anchor, text, QualityStyle::COLORS[std::size_t(q)], 0.0f);
      if (icon) {
        auto& below = anchor.add<Node>("Icon");
        below.set_position(QVector3D(0, -1, 0));
        feedback.produce_icon(below, icon, 0.8f);
      }
      // The label and icon are already in place, so a missing or failed model costs only the plant
      // and its batch.
      if (!model || !model->ok()) continue;
      auto plant = model->scene->instantiate();
      plant->set_name("Crop_" + std::to_string(q));
      plant->set_position(QVector3D(x, 0, 0));
      root.add_child(plant);
      _wind->attach(*plant, crop->id, q);

      // A second instance feeds the batch, because the first now stands in the scene with the wind
      // attached. It is needed only while `crop` reads it and is released at the end of the pass.
      auto batched = model->scene->instantiate();
      auto& batch = root.add<CellMultiMesh>("Batch_" + std::to_string(q));
      batch.configure(RenderBatchMesh::crop(*batched, *_wind, crop->id));
      QMatrix4x4 pose;
      pose.translate(x, -2, 0);
      // The first custom value steps through 0, 0.5, 1 and 1.5 over the four qualities.
      batch.put(Cell{0, 0}, pose, QVector4D(float(q) * 0.5f, 0, 0, 0));
    }
    // A crop's far stand-in, drawn whatever the camera (from afar plants are lit at their corners).
    if (model && model->ok()) {
      auto& far = root.add<CellMultiMesh>("FarBatch");
      // The temporary model lives until the end of the full statement, so dereferencing it inside
      // the call is valid.
      far.configure(RenderBatchMesh::crop(*model->scene->instantiate(), *_wind, crop->id));
      far.set_far_mesh(RenderBatchMesh::crop(*model->scene->instantiate(), *_wind, crop->id), 0.0f);
      QMatrix4x4 pose;
      pose.translate(7, -2, 0);
      far.put(Cell{0, 0}, pose);
    }
  }

  if (icon) {
    auto& picture = root.add<Billboard>("Picture");
    picture.set_image(icon);
    // A 128-pixel icon becomes 128 * 0.005 = 0.64 units wide.
    picture.width = float(icon->width()) * ICON_PIXEL_SIZE;
    picture.set_position(QVector3D(-5, -4, 0));
  }

  // The chimney smoke of a working processor and a production badge over it.
  auto smoke = ProcessorView::create_smoke();
  smoke->set_position(QVector3D(4, -4, 0));
  smoke->set_emitting(true);
  // Runs half a second at once, after emission is switched on, because the two frames of the wait
  // would leave the puffs hardly any time to appear.
  smoke->advance(0.5f);
  root.add_child(smoke);
  auto& badge = root.add<ProductionBadge>("WarmupBadge");
  badge.reduced_motion = true;
  ProductionStatus working;
  working.state = "working";
  working.item_id = item ? item->id : std::string();
  // Half progress paints both parts of the ring, the full track and a green arc over half of it.
  working.progress = 0.5;
  badge.apply(working, registry);
  badge.set_position(QVector3D(4, -1, 0));

  // The placement ghost inside the outline edge.
  auto ghost_material = FarmScenery::create_ghost_material();
  ghost_material->albedo = QColor::fromRgbF(0.3f, 1.0f, 0.4f, 0.56f);
  MeshBuilder box(ghost_material);
  box.add_box(QVector3D(0, 0.5f, 0), QVector3D(1, 1, 1));
  auto& ghost = root.add<MeshNode>("Ghost");
  ghost.set_mesh(box.build());
  ghost.cast_shadows = false;
  ghost.set_position(QVector3D(1, -4, 0));
  // The outline below is registered for this same layer; without the bit the ghost would not be
  // among the objects it covers.
  ghost.set_layer_bit(BarnOutline::BARN_LAYER, true);
  _view->add_outline(BarnOutline::BARN_LAYER, BarnOutline::HIGHLIGHT).enabled = true;
}

void ShaderWarmup::frame_done() {
  // Ignores a call that arrives when no run is under way.
  if (!_view) return;
  // Counts before comparing: with FRAMES at 2 the first call returns and the second one finishes.
  if (++_frames < FRAMES) return;
  finish();
}

void ShaderWarmup::finish() {
  // The stage holds a plain pointer to the scene, so it must let go before `_view` is reset.
  if (_stage) _stage->show(nullptr, {});
  _drawn_link.disconnect();
  if (_frame_listener) _driver.cancel(_frame_listener);
  _frame_listener = 0;
  // Points into the tree owned by `_view`, so it is cleared before that tree is freed.
  _samples = nullptr;
  _view.reset();
  _wind.reset();
  _finished = true;
  // Emitted last, so listeners already see `finished()` true, `running()` false and the samples
  // gone.
  completed.emit();
}

}  // namespace brotelia
