/*
 * Builds the terrain as one mesh, remade whole at each rebuild from the grid, the hidden cells and
 * the tilled cells. Configure it first: without a grid no cell counts as shown and the mesh stays
 * empty. After that, refresh follows the number of unlocked cells, set_soil gathers changes that
 * flush draws together, and reveal hides an area and gives it back strip by strip. Tops and side
 * walls take their points from the same corner function, so neighbouring cells meet without gaps.
 */
#include "features/rendering/island_ground.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/stable_hash.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/standard_material.h"
#include "engine/tween_system.h"
#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"

namespace brotelia {

namespace {

const std::array<QColor, 4> BANDS = {QColor(0x93, 0xaf, 0x3f), QColor(0x78, 0x90, 0x2e),
                                     QColor(0xae, 0x70, 0x46), QColor(0x98, 0x62, 0x3d)};
// Outward shift of the five levels of an exposed edge, top to bottom, in world units; a negative
// value pulls the level back towards the land. Band i of BANDS joins levels i and i + 1.
constexpr std::array<float, 5> BEVEL = {-0.12f, 0.02f, 0.015f, -0.03f, -0.08f};

QVector4D darkened(const QColor& c, float k) {
  const float f = 1.0f - k;
  return {float(c.redF()) * f, float(c.greenF()) * f, float(c.blueF()) * f, 1.0f};
}

// One flat triangle whose face normal is (c - a) x (b - a), with a colour per corner. It is stored as
// (a, c, b), the order in which that normal is the front, so the renderer never culls the face the
// normal promises.
void flat_triangle(MeshBuilder& b, const QVector3D& a, const QVector3D& bb, const QVector3D& c,
                   const QVector4D& ca, const QVector4D& cb, const QVector4D& cc) {
  MeshBuilder::Vertex v;
  v.normal = QVector3D::crossProduct(c - a, bb - a).normalized();
  MeshBuilder::Vertex va = v, vb = v, vc = v;
  va.position = a;
  va.color = ca;
  vb.position = bb;
  vb.color = cb;
  vc.position = c;
  vc.color = cc;
  b.add_triangle(va, vc, vb);
}

void flat_triangle(MeshBuilder& b, const QVector3D& a, const QVector3D& bb, const QVector3D& c,
                   const QVector4D& color) {
  flat_triangle(b, a, bb, c, color, color, color);
}

}  // namespace

IslandGround::IslandGround(std::string name) : MeshNode(std::move(name)) {}

// Keeps a pointer to the grid, which must outlive its use here. The unlocked count is noted too,
// so the next refresh does nothing unless that count has changed.
void IslandGround::configure(const FarmGrid& grid, TweenSystem* tweens) {
  _grid = &grid;
  _tweens = tweens;
  _material = std::make_shared<StandardMaterial>();
  _material->name = "IslandGround";
  _material->roughness = 1.0f;
  _material->specular = 0.0f;
  material_override = _material;
  _last_unlocked = grid.get_unlocked_count();
  rebuild();
}

void IslandGround::refresh() {
  if (!_grid || _grid->get_unlocked_count() == _last_unlocked) return;
  _last_unlocked = _grid->get_unlocked_count();
  rebuild();
}

bool IslandGround::is_shown(Cell cell) const {
  return _grid && _grid->contains(cell) && _grid->is_unlocked(cell) && !is_hidden(cell);
}

// Hashes the position relative to the home cell, so a cell keeps its look if the grid's
// coordinates shift together with the home. The remainder runs from 0 to 1008, so both 0 and 1 can
// occur; a remainder of 252 gives 0.25.
float IslandGround::noise(Cell p) const {
  const Cell home = _grid ? _grid->home().position : Cell{};
  const std::uint64_t h = stable_hash({p.x - home.x, p.z - home.z});
  return float(h % 1009) / 1008.0f;
}

void IslandGround::set_soil(Cell cell, std::optional<Soil> soil) {
  auto it = _soil.find(cell);
  if (!soil) {
    if (it == _soil.end()) return;
    _soil.erase(it);
  } else if (it == _soil.end()) {
    _soil.emplace(cell, *soil);
  } else if (it->second == *soil) {
    return;
  } else {
    it->second = *soil;
  }
  _soil_dirty = true;
}

std::optional<IslandGround::Soil> IslandGround::soil(Cell cell) const {
  auto it = _soil.find(cell);
  if (it == _soil.end()) return std::nullopt;
  return it->second;
}

bool IslandGround::flush() {
  if (!_soil_dirty) return false;
  rebuild();
  return true;
}

// The whole area is hidden before the first rebuild, or it would show at once. Each strip then
// leaves _hidden and the mesh is remade, which makes strips + 1 rebuilds in all.
void IslandGround::reveal(const LandArea& area, Cell edge) {
  if (!_grid) return;
  const bool columns = edge.x != 0;
  const int strips = columns ? area.cells.width : area.cells.depth;
  if (strips <= 0) return;
  for (int z = area.cells.position.z; z < area.cells.end_z(); ++z) {
    for (int x = area.cells.position.x; x < area.cells.end_x(); ++x) _hidden.insert({x, z});
  }
  rebuild();
  // The strip next to the owned land comes first. With edge {-1, 0} and a width of 3 the columns
  // appear as 0, 1, 2; with {1, 0} as 2, 1, 0.
  const bool from_start = edge.x + edge.z < 0;
  // The area is captured by value because a tween calls this after reveal has returned.
  auto show_strip = [this, area, columns, strips, from_start](int i) {
    const int offset = from_start ? i : strips - 1 - i;
    for (int z = area.cells.position.z; z < area.cells.end_z(); ++z) {
      for (int x = area.cells.position.x; x < area.cells.end_x(); ++x) {
        const int along = columns ? x - area.cells.position.x : z - area.cells.position.z;
        if (along == offset) _hidden.erase({x, z});
      }
    }
    rebuild();
  };
  if (!_tweens) {
    for (int i = 0; i < strips; ++i) show_strip(i);
    return;
  }
  auto tween = _tweens->create(Tween::Clock::Real);
  tween->bind(weak_from_this());
  for (int i = 0; i < strips; ++i) {
    tween->wait(REVEAL_SECONDS / float(strips));
    tween->call([show_strip, i] { show_strip(i); });
  }
  _reveal = tween;
}

void IslandGround::rebuild() {
  ++_rebuilds;
  _soil_dirty = false;
  MeshBuilder b(_material);
  if (!_grid) {
    set_mesh(b.build());
    return;
  }
  const float size = float(_grid->cell_size());
  const QVector3D origin(float(_grid->origin().x), 0.0f, float(_grid->origin().z));
  constexpr std::array<float, 5> HEIGHTS = {-0.06f, -0.23f, 0.0f, -0.72f, -1.22f};

  // Position of a grid corner at one level. `outward` sums the directions away from the shown
  // cells around it: four cells cancel to zero, two side by side give a vector square to the edge,
  // and a lone cell at {0, 0} gives (-0.5, -0.5). Halves are exact in floating point, so the
  // comparisons with 0 hold.
  auto corner = [&](Cell c, int layer) {
    QVector2D outward;
    for (Cell off : {Cell{0, 0}, Cell{-1, 0}, Cell{0, -1}, Cell{-1, -1}}) {
      if (is_shown({c.x + off.x, c.z + off.z}))
        outward -= QVector2D(float(off.x) + 0.5f, float(off.z) + 0.5f);
    }
    QVector2D jitter(noise(c) - 0.5f, noise({c.x + 11, c.z + 7}) - 0.5f);
    // Rows of beds run straight.
    for (Cell off : {Cell{0, 0}, Cell{-1, 0}, Cell{0, -1}, Cell{-1, -1}}) {
      if (_soil.count({c.x + off.x, c.z + off.z})) jitter = {};
    }
    // Jitter across an exposed edge is dropped, so a straight shore stays straight while its
    // corners may still slide along it.
    if (outward.x() != 0.0f) jitter.setX(0.0f);
    if (outward.y() != 0.0f) jitter.setY(0.0f);
    float bevel = BEVEL[std::size_t(layer)];
    // Where the edge turns, the point is pulled back a further 0.12: level 1 goes from 0.02
    // outside to 0.10 inside, which blunts the corner.
    if (outward.x() != 0.0f && outward.y() != 0.0f) bevel -= 0.12f;
    const QVector2D flat =
        (QVector2D(float(c.x), float(c.z)) + 0.45f * jitter) * size + outward.normalized() * bevel;
    // Level 2 has an uneven height from -0.48 to -0.66. That stays between its neighbours at -0.23
    // and -0.72, so the bands cannot cross.
    const float height = layer == 2 ? -0.48f - 0.18f * noise(c) : HEIGHTS[std::size_t(layer)];
    return origin + QVector3D(flat.x(), height, flat.y());
  };
  // A quad (a, b, c, d) as two flat triangles, the second a little darker.
  auto quad = [&](const QVector3D& a, const QVector3D& bb, const QVector3D& c, const QVector3D& d,
                  const QColor& color, float t) {
    flat_triangle(b, a, bb, c, darkened(color, t * 0.06f));
    flat_triangle(b, a, c, d, darkened(color, 0.015f + t * 0.06f));
  };

  for (int z = 0; z < _grid->depth(); ++z) {
    for (int x = 0; x < _grid->width(); ++x) {
      const Cell cell{x, z};
      if (!is_shown(cell)) continue;
      const float t = noise(cell);
      const Cell nw{x, z}, ne{x + 1, z}, se{x + 1, z + 1}, sw{x, z + 1};
      const QVector3D NW = corner(nw, 0), NE = corner(ne, 0), SE = corner(se, 0), SW = corner(sw, 0);
      const QColor top = _grid->is_water(cell) ? WATER : GRASS;
      const QVector4D c1 = darkened(top, t * 0.06f), c2 = darkened(top, 0.015f + t * 0.06f);
      if (auto soil = _soil.find(cell); soil != _soil.end()) {
        // A flat top down the row between two narrow margins that fall to the furrow colour at the
        // west and east edges (and, where the row ends, to halfway at that end).
        const Soil& s = soil->second;
        auto at = [](const QVector3D& a, const QVector3D& b, float k) { return a + (b - a) * k; };
        // The inset points lie on the line between two top corners, so the ridge is made by colour
        // alone and the top stays flat. With a margin of 0.12 the middle keeps 76% of the width.
        const QVector3D NWi = at(NW, NE, SOIL_MARGIN), NEi = at(NE, NW, SOIL_MARGIN);
        const QVector3D SWi = at(SW, SE, SOIL_MARGIN), SEi = at(SE, SW, SOIL_MARGIN);
        const QVector4D ridge = darkened(s.ridge, t * 0.05f), furrow = darkened(s.furrow, t * 0.05f);
        const QVector4D end = (ridge + furrow) * 0.5f;
        const QVector4D n = s.open_north ? end : ridge, south = s.open_south ? end : ridge;
        flat_triangle(b, NW, NWi, SWi, furrow, n, south);
        flat_triangle(b, NW, SWi, SW, furrow, south, furrow);
        flat_triangle(b, NWi, NEi, SEi, n, n, south);
        flat_triangle(b, NWi, SEi, SWi, n, south, south);
        flat_triangle(b, NEi, NE, SE, n, furrow, furrow);
        flat_triangle(b, NEi, SE, SEi, n, furrow, south);
      } else if (t > 0.5f) {
        flat_triangle(b, NW, NE, SE, c1);
        flat_triangle(b, NW, SE, SW, c2);
      } else {
        flat_triangle(b, NE, SE, SW, c1);
        flat_triangle(b, NE, SW, NW, c2);
      }
      struct Side {
        Cell neighbour;
        Cell from;
        Cell to;
      };
      // Each side runs so that, seen from outside, the band's quad turns its front outward.
      const std::array<Side, 4> sides = {Side{{x, z - 1}, ne, nw}, Side{{x + 1, z}, se, ne},
                                         Side{{x, z + 1}, sw, se}, Side{{x - 1, z}, nw, sw}};
      for (const Side& side : sides) {
        // A neighbour that is outside the grid, locked or still hidden gets a wall, so the island
        // stays closed during a reveal.
        if (is_shown(side.neighbour)) continue;
        for (int layer = 0; layer < 4; ++layer) {
          quad(corner(side.from, layer), corner(side.to, layer), corner(side.to, layer + 1),
               corner(side.from, layer + 1), BANDS[std::size_t(layer)], t);
        }
      }
    }
  }
  set_mesh(b.build());
}

}  // namespace brotelia
