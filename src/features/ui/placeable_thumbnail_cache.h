#pragma once
// Pictures of 3D models for places that have no drawn icon: plain (the model on a transparent
// background: cost chips, catalogue cards, welcome-back rows) or outlined (cropped, centred and ringed
// with a thick ink outline like a sticker: unlock icons). Each request renders once, off-screen and at
// once, through a context shared with the 3D view (so it works before the view is shown); equal
// requests get the very same picture. Without GL the pictures stay blank and nothing fails.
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

  // The picture of a model, only the surfaces whose material is listed when `materials` is not empty.
  std::shared_ptr<const QImage> get_texture(const std::shared_ptr<const ModelScene>& model,
                                            const std::vector<std::string>& materials = {},
                                            bool outlined = false);
  // The sticker form of a rendered picture: 256 by 256, transparent around an ink outline.
  static QImage style_icon(const QImage& source);
  // The world a request is drawn in (for tests): the model, the lights and the camera.
  static std::unique_ptr<Scene> build_scene(const ModelScene& model,
                                            const std::vector<std::string>& materials);
  std::size_t size() const { return _textures.size(); }

 private:
  using Key = std::tuple<const ModelScene*, std::vector<std::string>, bool>;
  std::map<Key, std::shared_ptr<QImage>> _textures;
  std::vector<std::shared_ptr<const ModelScene>> _models;  // keeps keyed models alive
  std::unique_ptr<OffscreenRenderer> _renderer;
  bool _renderer_tried = false;
};

}  // namespace brotelia
