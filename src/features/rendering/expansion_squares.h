#pragma once
// The markers of purchasable land: one flat tile on every locked land area that borders owned land,
// with a floating discovery icon. Tiles brighten under the pointer, pulse for the tutorial, and show
// their icon fully when the area is within reach (affordable and unlocked by level). A child of the
// farm view; photo mode and the start screen hide it.
#include <QPointF>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/render/node.h"
#include "features/content/record_loader.h"

namespace brotelia {

class Billboard;
class Camera;
class ExpansionSystem;
class FarmGrid;
class MeshNode;
class ShaderMaterial;
struct LandArea;

class ExpansionSquares : public Node {
 public:
  static constexpr const char* DISCOVERY_ICON = "assets/ui/discovery.png";
  static constexpr float SURFACE_Y = -0.06f;
  static constexpr float INSET = 0.1f;
  static constexpr float ICON_HEIGHT = 0.9f;
  static constexpr float ICON_METERS = 1.4f;

  explicit ExpansionSquares(std::string name = "ExpansionSquares");
  ~ExpansionSquares() override;

  // Builds one tile per area not initially owned and follows the expansion's, the wallet's and the
  // progression's events.
  void configure(const FarmGrid& grid, ExpansionSystem& expansion);
  // Clears the hover and shows the tiles of the areas still locked that border owned land.
  void refresh();
  // The area whose tile lies under a screen point (inside its inset border), or none.
  Ref<LandArea> at_pointer(const Camera& camera, const QPointF& pointer) const;
  void set_hover(const Ref<LandArea>& area);
  void set_tutorial(const Ref<LandArea>& area);
  void show_tutorial(bool enabled, float opacity);
  // The balance covers the price plus the seed reserve, and the level (when known) is reached.
  static bool affordable(const ExpansionSystem& expansion, const LandArea& area);

  const Ref<LandArea>& hovered() const { return _hovered; }
  const Ref<LandArea>& tutorial_area() const { return _tutorial; }
  // The tile of an area ("Square_" and its id), or null; its icon is the child "Discovery".
  MeshNode* tile(const std::string& area_id) const;
  Billboard* icon(const std::string& area_id) const;
  const std::shared_ptr<ShaderMaterial>& normal_material() const { return _normal; }
  const std::shared_ptr<ShaderMaterial>& highlight_material() const { return _highlight; }
  const std::shared_ptr<ShaderMaterial>& tutorial_material() const { return _tutorial_material; }

 private:
  struct Tile {
    Ref<LandArea> area;
    MeshNode* node = nullptr;
    Billboard* icon = nullptr;
  };
  void restyle();

  const FarmGrid* _grid = nullptr;
  const ExpansionSystem* _expansion = nullptr;
  std::map<std::string, Tile> _tiles;
  std::shared_ptr<ShaderMaterial> _normal;
  std::shared_ptr<ShaderMaterial> _highlight;
  std::shared_ptr<ShaderMaterial> _tutorial_material;
  Ref<LandArea> _hovered;
  Ref<LandArea> _tutorial;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
