#pragma once
// Renders one sample of every costly visual of the farm once, in a small world of its own drawn off
// screen, so that the renderer compiles their shaders and uploads their pictures behind the start
// screen instead of stuttering when each first appears in play. It runs once: the samples are built,
// two frames are drawn, everything is freed, then `completed` is emitted.
//
// Samples, for the first crop of the content: the harvest label and the produce icon of each quality,
// the last growth stage model swayed by the wind and the same model in a crop batch for each quality
// (every custom-data value of the quality shimmer), a billboard picture, the placement ghost with the
// outline edge overlay.
#include <QObject>
#include <QSize>
#include <memory>

#include "core/signal.h"
#include "engine/frame_driver.h"

namespace brotelia {

class ContentRegistry;
class ModelLibrary;
class Node;
class Scene;
class TweenSystem;
class VegetationWind;

class ShaderWarmup : public QObject {
 public:
  static constexpr const char* VIEWPORT_NAME = "WarmupViewport";
  static constexpr int VIEW_SIZE = 128;
  static constexpr int FRAMES = 2;
  static constexpr float CAMERA_SIZE = 16.0f;
  static constexpr float ICON_PIXEL_SIZE = 0.005f;

  // Where the warm-up's world is drawn, off screen, by the renderer of the main view (so it is that
  // renderer's shaders that get ready). It draws the scene every frame while one is shown and emits
  // `frame_drawn` after each frame it drew.
  class Stage {
   public:
    virtual ~Stage() = default;
    // Null stops drawing it.
    virtual void show(Scene* scene, QSize size) = 0;
    Signal<> frame_drawn;
  };

  // Without a stage (no display) the two frames are main-loop frames. All must outlive the warm-up.
  ShaderWarmup(FrameDriver& driver, ModelLibrary& models, TweenSystem& tweens, Stage* stage = nullptr,
               QObject* parent = nullptr);
  ~ShaderWarmup() override;

  // Builds the samples and starts the wait; does nothing while a run is under way or after one ended.
  void run(const ContentRegistry& registry);
  bool finished() const { return _finished; }
  bool running() const { return _view != nullptr; }
  // Once, when the run ends.
  Signal<> completed;

  // The running warm-up's world (named VIEWPORT_NAME) and its samples root, or null.
  Scene* view() const { return _view.get(); }
  Node* samples() const { return _samples; }

 private:
  void populate(const ContentRegistry& registry);
  void frame_done();
  void finish();

  FrameDriver& _driver;
  ModelLibrary& _models;
  TweenSystem& _tweens;
  Stage* _stage = nullptr;
  std::unique_ptr<Scene> _view;
  std::unique_ptr<VegetationWind> _wind;
  Node* _samples = nullptr;
  int _frames = 0;
  bool _finished = false;
  FrameDriver::Handle _frame_listener = 0;
  ScopedConnection _drawn_link;
};

}  // namespace brotelia
