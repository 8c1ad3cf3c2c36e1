/*
 * Turns land areas into clickable tiles and keeps their visibility and look in step with the game.
 * configure builds a hidden tile per area and connects the signals; refresh then decides which
 * tiles show, and restyle decides how they look. Hover and tutorial are single remembered areas
 * that restyle compares with each tile. The grid and the expansion system are held by pointer, so
 * they must outlive their use here.
 */
#include "features/rendering/expansion_squares.h"

#include <QDir>
#include <QImage>

#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/ray_test.h"
#include "engine/render/shader_material.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"
#include "features/progression/progression_system.h"

namespace brotelia {

namespace {

std::shared_ptr<const QImage> discovery_picture() {
  // The static picture is loaded on the first call and shared by all tiles.
  static const std::shared_ptr<const QImage> picture = [] {
    QImage image(QDir(QString::fromStdString(ModelLibrary::default_base()))
                     .filePath(QString::fromLatin1(ExpansionSquares::DISCOVERY_ICON)));
    if (image.isNull()) {
      // A missing picture must not hide the offer: a plain pale disc stands in.
      image = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          const int dx = x - 32, dy = y - 32;
          if (dx * dx + dy * dy < 30 * 30) image.setPixel(x, y, qRgba(0xf6, 0xed, 0xc6, 0xff));
        }
      }
    }
    return std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }();
  return picture;
}

std::shared_ptr<ShaderMaterial> tile_material(bool hovered) {
  auto m = std::make_shared<ShaderMaterial>(ShaderKind::LandTile);
  m->set_param("hovered", hovered);
  m->set_param("hint_opacity", 1.0f);
  return m;
}

// The world rectangle of an area shrunk by the inset: x0, z0, x1, z1.
std::array<float, 4> inner_rect(const FarmGrid& grid, const LandArea& area) {
  // With the origin at 0 and cells of 1, an area starting at x 2 and 3 cells wide gives 2.1 to
  // 4.9. Drawing and picking both use this rectangle, so the clickable part matches the visible
  // tile.
  const float cs = float(grid.cell_size());
  const float x0 = float(grid.origin().x) + float(area.cells.position.x) * cs;
  const float z0 = float(grid.origin().z) + float(area.cells.position.z) * cs;
  return {x0 + ExpansionSquares::INSET, z0 + ExpansionSquares::INSET,
          x0 + float(area.cells.width) * cs - ExpansionSquares::INSET,
          z0 + float(area.cells.depth) * cs - ExpansionSquares::INSET};
}

}  // namespace

ExpansionSquares::ExpansionSquares(std::string name) : Node(std::move(name)) {}
ExpansionSquares::~ExpansionSquares() = default;

void ExpansionSquares::configure(const FarmGrid& grid, ExpansionSystem& expansion) {
  // Old connections go before the tiles, so no signal can restyle a tile that is being torn down.
  _links.clear();
  for (auto& [id, tile] : _tiles) tile.node->remove_from_parent();
  _tiles.clear();
  _grid = &grid;
  _expansion = &expansion;
  _normal = tile_material(false);
  _highlight = tile_material(true);
  // The tutorial needs its own material although it starts out equal to the highlight:
  // show_tutorial changes its parameters, and a shared one would make the hovered tile pulse too.
  _tutorial_material = tile_material(true);
  _hovered.reset();
  _tutorial.reset();
  for (const Ref<LandArea>& area : expansion.get_areas()) {
    if (!area || area->initially_owned) continue;
    const auto r = inner_rect(grid, *area);
    const QVector3D centre((r[0] + r[2]) / 2.0f, SURFACE_Y, (r[1] + r[3]) / 2.0f);
    const float hw = (r[2] - r[0]) / 2.0f, hd = (r[3] - r[1]) / 2.0f;
    MeshBuilder b(_normal);
    MeshBuilder::Vertex nw, ne, se, sw;
    nw.position = {-hw, 0, -hd}, nw.uv = {0, 0};
    ne.position = {hw, 0, -hd}, ne.uv = {1, 0};
    se.position = {hw, 0, hd}, se.uv = {1, 1};
    sw.position = {-hw, 0, hd}, sw.uv = {0, 1};
    // Counter-clockwise seen from above: the tile faces the sky.
    b.add_triangle(nw, sw, se);
    b.add_triangle(nw, se, ne);
    auto& node = add<MeshNode>("Square_" + area->id);
    node.set_mesh(b.build());
    node.material_override = _normal;
    node.cast_shadows = false;
    node.set_position(centre);
    auto& icon = node.add<Billboard>("Discovery");
    icon.set_image(discovery_picture());
    icon.width = ICON_METERS;
    // The icon is a child of a tile lying at -0.06, so a local height of 0.96 brings it to 0.9 in
    // this node's space.
    icon.set_position({0, ICON_HEIGHT - SURFACE_Y, 0});
    icon.cast_shadows = false;
    node.set_visible(false);
    _tiles[area->id] = {area, &node, &icon};
  }
  // A land change may alter which tiles show and needs refresh. Balance and level only affect the
  // look, so restyle is enough and the hover survives.
  _links.emplace_back(expansion.changed.connect([this] { refresh(); }));
  _links.emplace_back(expansion.economy().changed.connect([this] { restyle(); }));
  if (ProgressionSystem* progression = expansion.progression()) {
    _links.emplace_back(
        progression->level_up.connect([this](std::int64_t, const std::vector<std::string>&) { restyle(); }));
  }
  refresh();
}

void ExpansionSquares::refresh() {
  _hovered.reset();
  if (!_grid || !_expansion) return;
  for (auto& [id, tile] : _tiles) {
    // An offer edge of (0, 0) means that the area has no side to be offered from, so its tile
    // stays hidden.
    const Cell edge = _expansion->offer_edge(*tile.area);
    tile.node->set_visible(!_grid->is_area_unlocked(tile.area->cells) && !(edge.x == 0 && edge.z == 0));
  }
  restyle();
}

bool ExpansionSquares::affordable(const ExpansionSystem& expansion, const LandArea& area) {
  // With a price of 100 and a reserve of 20, a balance of 119 is too little and 120 is enough.
  if (expansion.economy().get_balance() < area.price + expansion.get_seed_reserve()) return false;
  const ProgressionSystem* progression = expansion.progression();
  return !progression || progression->level() >= area.required_level;
}

void ExpansionSquares::restyle() {
  if (!_expansion) return;
  for (auto& [id, tile] : _tiles) {
    const bool hovered = _hovered == tile.area;
    const bool tutorial = _tutorial == tile.area;
    // Hover wins over the tutorial, and the tutorial over the normal look. An empty hover matches
    // no tile, because configure skips null areas.
    tile.node->material_override = hovered ? _highlight : tutorial ? _tutorial_material : _normal;
    const bool prominent = hovered || tutorial || affordable(*_expansion, *tile.area);
    // An area out of reach keeps a faint icon: alpha 77 is about 30 percent, and the width drops
    // from 1.4 to 1.12.
    tile.icon->modulate = QColor(255, 255, 255, prominent ? 255 : 77);
    tile.icon->width = prominent ? ICON_METERS : ICON_METERS * 0.8f;
  }
}

Ref<LandArea> ExpansionSquares::at_pointer(const Camera& camera, const QPointF& pointer) const {
  if (!_grid || !_expansion) return nullptr;
  const std::optional<RayHit> hit = RayTest::horizontal_plane(camera.ray_through(pointer), SURFACE_Y);
  if (!hit) return nullptr;
  const Ref<LandArea> area =
      _expansion->get_area(_grid->world_to_cell({double(hit->point.x()), 0.0, double(hit->point.z())}));
  if (!area) return nullptr;
  auto tile = _tiles.find(area->id);
  // Initially owned areas have no tile, and hidden tiles don't count, so neither can be picked.
  if (tile == _tiles.end() || !tile->second.node->visible()) return nullptr;
  const auto r = inner_rect(*_grid, *area);
  const float x = hit->point.x(), z = hit->point.z();
  if (x < r[0] || x > r[2] || z < r[1] || z > r[3]) return nullptr;
  return area;
}

void ExpansionSquares::set_hover(const Ref<LandArea>& area) {
  // The pointer may report the same area again and again; returning here avoids restyling every
  // tile each time.
  if (area == _hovered) return;
  _hovered = area;
  restyle();
}

void ExpansionSquares::set_tutorial(const Ref<LandArea>& area) {
  if (area == _tutorial) return;
  _tutorial = area;
  restyle();
}

void ExpansionSquares::show_tutorial(bool enabled, float opacity) {
  if (!_tutorial_material) return;
  _tutorial_material->set_param("hovered", enabled);
  _tutorial_material->set_param("hint_opacity", enabled ? opacity : 1.0f);
}

MeshNode* ExpansionSquares::tile(const std::string& area_id) const {
  auto it = _tiles.find(area_id);
  return it == _tiles.end() ? nullptr : it->second.node;
}

Billboard* ExpansionSquares::icon(const std::string& area_id) const {
  auto it = _tiles.find(area_id);
  return it == _tiles.end() ? nullptr : it->second.icon;
}

}  // namespace brotelia
