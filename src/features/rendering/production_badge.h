#pragma once
// The floating sign over a production building or an animal shelter: a camera-facing face showing the
// status item's icon (with a progress ring while working, a grey look while idle) and a short label
// ("Coletar", "!", "zz"). A ready badge hops every two seconds. The face is painted from its
// parameters into a picture shared by every badge that shows the same thing.
#include <QColor>
#include <QImage>
#include <memory>
#include <string>

#include "engine/render/node.h"
#include "features/processing/production_status.h"

namespace brotelia {

class Billboard;
class ContentRegistry;
class TextLabel;

class ProductionBadge : public Node {
 public:
  static constexpr float HOP_CYCLE = 2.0f;
  static constexpr float HOP_TIME = 0.6f;
  static constexpr float HOP_HEIGHT = 0.1f;
  static constexpr int LABEL_FONT_SIZE = 40;
  static constexpr float LABEL_PIXEL_SIZE = 0.008f;
  static constexpr float QUIET_PIXEL_SIZE = 0.006f;
  static constexpr float QUIET_FACTOR = 0.75f;
  static constexpr float QUIET_OPACITY = 0.6f;
  // Progress is painted in this many steps, so a working badge repaints a handful of pictures per batch.
  static constexpr int PROGRESS_STEPS = 32;

  // What the face is drawn from.
  struct Face {
    std::shared_ptr<const QImage> icon;
    bool has_icon = false;
    bool working = false;
    bool idle = false;
    float progress = 0.0f;  // 0 to 1
    float opacity = 1.0f;   // 0.6 or 1
  };

  explicit ProductionBadge(std::string name = "ProductionBadge");
  ~ProductionBadge() override;

  ProductionStatus status;
  std::shared_ptr<const QImage> icon_texture;
  bool emphasized = false;
  bool reduced_motion = false;

  void apply(const ProductionStatus& status, const ContentRegistry& registry);
  void set_emphasized(bool value);
  // Every frame, also while the game is paused: the ready badge's hop.
  void advance(float delta);

  const Face& face_params() const { return _face_params; }
  Billboard* face() const { return _face; }
  TextLabel* label() const { return _label; }
  // The face's side in world units after the quiet shrink, and whether the badge is quiet.
  float face_side() const;
  bool quiet() const { return status.state == "idle" && !emphasized; }
  float phase() const { return _phase; }

  // The face picture for those parameters (opacity excluded: it is the quad's tint), cached.
  static std::shared_ptr<const QImage> face_image(const Face& face);

 private:
  void update_size();
  void repaint_face();

  Billboard* _face = nullptr;
  TextLabel* _label = nullptr;
  Face _face_params;
  float _size = 0.48f;
  float _phase = 0.0f;
  float _face_y = 0.0f;
  float _label_y = 0.0f;
};

}  // namespace brotelia
