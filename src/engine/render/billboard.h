#pragma once
// A picture on a camera-facing quad centred on the node (icons over stalls and land tiles, the denied
// mark). Its size is `width` world units wide (height from the picture's aspect), times the node's
// world scale. Never casts shadows.
#include <QColor>
#include <QImage>
#include <memory>

#include "engine/render/visual_node.h"

namespace brotelia {

class Billboard : public VisualNode {
 public:
  explicit Billboard(std::string name = {});

  // The picture, shared (the back end keeps one texture per picture).
  virtual std::shared_ptr<const QImage> image() const { return _image; }
  void set_image(std::shared_ptr<const QImage> image) { _image = std::move(image); }

  float width = 1.0f;
  QColor modulate{255, 255, 255};  // sRGB tint and opacity
  bool depth_test = true;
  int render_priority = 0;
  // Lifts the quad by this many world units along the camera's up axis (a label above its anchor).
  float offset_up = 0.0f;
  // Shifts the quad by this many world units along the camera's right axis (an icon beside a label).
  float offset_right = 0.0f;

  // The quad's size in world units, before the node's scale.
  virtual float world_width() const { return width; }
  float world_height() const;

 private:
  std::shared_ptr<const QImage> _image;
};

}  // namespace brotelia
