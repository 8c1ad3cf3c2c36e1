#pragma once
// A screen-space outline around every mesh that carries one render-layer bit: the renderer draws the
// marked shapes into a mask off screen and paints the overlay colour where they meet the empty
// background, above the 3D scene and below the HUD. Marking only adds a bit to a mesh's layers; the main
// camera draws the mesh as before. A hidden overlay costs nothing.
#include <QColor>
#include <cstdint>
#include <memory>

namespace brotelia {

class Node;
class OutlineOverlay;
class Scene;

class BarnOutline {
 public:
  static constexpr std::uint32_t TUTORIAL_LAYER = 1u << 15;
  static constexpr std::uint32_t OBJECT_GROUP_LAYER = 1u << 16;
  static constexpr std::uint32_t MARKET_LAYER = 1u << 17;
  static constexpr std::uint32_t IMMATURE_CROP_LAYER = 1u << 18;
  static constexpr std::uint32_t BARN_LAYER = 1u << 19;
  static inline const QColor HIGHLIGHT = QColor(0xff, 0xe0, 0x80);
  static inline const QColor IMMATURE = QColor(0xff, 0x30, 0x25);

  BarnOutline() = default;
  // Switches its overlay off; the scene may outlive the owner of the outline.
  ~BarnOutline();
  BarnOutline(const BarnOutline&) = delete;
  BarnOutline& operator=(const BarnOutline&) = delete;

  // Sets (or clears) the bit on the target when it is a drawn node and on every drawn node below it.
  static void mark(Node& target, std::uint32_t mask_layer, bool enabled = true);

  // Builds the overlay for one bit in the scene's overlays; it starts hidden. Without a scene the
  // overlay keeps its state only (headless views), drawing nothing.
  void configure(Scene* scene, std::uint32_t mask_layer, QColor color = Qt::white);
  void set_highlight(bool enabled);
  // The outline colour's alpha becomes the value (0 to 1).
  void set_opacity(float value);

  bool is_shown() const { return _shown; }
  float opacity() const { return _opacity; }
  std::uint32_t mask_layer() const { return _mask_layer; }
  QColor color() const;
  const OutlineOverlay* overlay() const { return _overlay.get(); }

 private:
  void apply();

  std::shared_ptr<OutlineOverlay> _overlay;
  std::uint32_t _mask_layer = 0;
  QColor _color = Qt::white;
  float _opacity = 1.0f;
  bool _shown = false;
};

}  // namespace brotelia
