#pragma once
// Pictures of 3D models for places that have no drawn icon: plain (the model on a transparent
// background: cost chips, catalogue cards, welcome-back rows) or outlined (cropped, centred and ringed
// with a thick ink outline like a sticker: unlock icons). Each request renders once, off-screen and at
// once, through a context shared with the 3D view (so it works before the view is shown); equal
// requests get the very same picture. Without GL the pictures stay blank and nothing fails.
//
// Every cache of the process draws through one off-screen context, made on the first render, and the
// unlock icons share one cache. Both live on the GUI thread and go while the application is still
// there (its platform is needed to free a GL context). A cache keeps a model's pictures only as long
// as someone else keeps the model: a replaced scene's models take their pictures with them.
#include <QColor>
#include <QImage>
#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace brotelia {

class ModelScene;
class OffscreenRenderer;
class Scene;

class PlaceableThumbnailCache : public QObject {
 public:
  static constexpr int ICON_EDGE = 256;
  static constexpr double ICON_FILL = 0.85;
  static constexpr int OUTLINE_RADIUS = 5;
  static inline const QColor OUTLINE_COLOR{0x59, 0x33, 0x19};
  static constexpr int PLAIN_EDGE = 192;
  static constexpr int OUTLINED_RENDER_EDGE = 384;

  explicit PlaceableThumbnailCache(QObject* parent = nullptr);
  ~PlaceableThumbnailCache() override;

  // The cache the unlock icons share, made on first use; null off the GUI thread or without an
  // application.
  static PlaceableThumbnailCache* shared();
  // Frees the shared cache and the off-screen context (the application's exit does it); both come
  // back on the next use.
  static void release_shared();

  // The picture of a model, only the surfaces whose material is listed when `materials` is not empty.
  std::shared_ptr<const QImage> get_texture(const std::shared_ptr<const ModelScene>& model,
                                            const std::vector<std::string>& materials = {},
                                            bool outlined = false);
  // The sticker form of a rendered picture: 256 by 256, transparent around an ink outline.
  static QImage style_icon(const QImage& source);
  // The world a request is drawn in (for tests): the model, the lights and the camera.
  static std::unique_ptr<Scene> build_scene(const ModelScene& model,
                                            const std::vector<std::string>& materials);
  // Pictures kept, and pictures drawn so far (misses that reached the GPU).
  std::size_t size() const { return _textures.size(); }
  std::size_t renders() const { return _renders; }

 private:
  using Key = std::tuple<const ModelScene*, std::vector<std::string>, bool>;
  struct Entry {
    std::weak_ptr<const ModelScene> model;  // a gone model's address may come back for another one
    std::shared_ptr<QImage> picture;
  };
  void drop_gone_models();

  std::map<Key, Entry> _textures;
  std::size_t _renders = 0;
};

}  // namespace brotelia
