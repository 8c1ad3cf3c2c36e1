/*
 * Draws each cell's soil from the grid and redraws it only when its state changes. configure must
 * run first: it builds the soil and fertiliser batches, reads their colours, makes one anchor node
 * per cell and draws the lot. After that, show_crop_state compares a cell with what its anchor
 * last drew and, on a difference, sends the cell and its north and south neighbours to
 * update_ends, which places the tapered beds and passes their soil to the ground. Ground changes
 * collect until process_frame flushes them. The hover and area markers stand apart from this path.
 */
#include "features/farming/farm_view.h"

#include "core/log.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/model_scene.h"
#include "engine/render/shader_material.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/cell_indicator.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/island_ground.h"
#include "features/rendering/render_batch_mesh.h"

namespace brotelia {

namespace {

// Never returns null: a model that fails to load gives an empty mesh, so configure can still read
// its surfaces, and soil_colour then falls back on the colour it was given.
std::shared_ptr<Mesh> bed_mesh(ModelLibrary& models, const char* path) {
  const auto& loaded = models.load(path, ModelLibrary::Check::Bed);
  if (!loaded.ok()) {
    log_error(loaded.error);
    return std::make_shared<Mesh>();
  }
  return RenderBatchMesh::soil(*loaded.scene);
}

// Every mesh's first two shapes taper the north and the south end, so the soil merge can carry them.
bool tapers_north_then_south(const ModelScene& scene) {
  if (scene.meshes().empty()) return false;
  for (const auto& mesh : scene.meshes()) {
    if (mesh->blend_shape_index("TaperNorth") != 0 || mesh->blend_shape_index("TaperSouth") != 1)
      return false;
  }
  return true;
}

// The colour a soil mesh's material (the first one, or the first whose name holds `name`) paints with.
QColor soil_colour(const Mesh& mesh, std::string_view name, QColor fallback) {
  const ShaderMaterial* first = nullptr;
  for (const auto& surface : mesh.surfaces()) {
    const auto* material = dynamic_cast<const ShaderMaterial*>(surface.material.get());
    if (!material) continue;
    if (!first) first = material;
    if (!name.empty() && material->name.find(name) != std::string::npos) {
      first = material;
      break;
    }
  }
  return first ? first->param_or<QColor>("soil_color", fallback) : fallback;
}

QColor mixed(const QColor& a, const QColor& b, float t) {
  return QColor::fromRgbF(float(a.redF()) + (float(b.redF()) - float(a.redF())) * t,
                          float(a.greenF()) + (float(b.greenF()) - float(a.greenF())) * t,
                          float(a.blueF()) + (float(b.blueF()) - float(a.blueF())) * t);
}

QColor shaded(const QColor& c, float k) {
  return QColor::fromRgbF(float(c.redF()) * k, float(c.greenF()) * k, float(c.blueF()) * k);
}

void each_mesh(Node& node, const std::function<void(MeshNode&)>& visit) {
  if (auto* m = dynamic_cast<MeshNode*>(&node)) visit(*m);
  for (const auto& c : node.children()) each_mesh(*c, visit);
}

}  // namespace

FarmView::FarmView(std::string name) : Node(std::move(name)) {}

QVector3D FarmView::centre(Cell cell) const {
  const WorldPoint p = _grid->cell_to_world(cell);
  return {float(p.x), float(p.y), float(p.z)};
}

void FarmView::configure(const FarmGrid& grid, ModelLibrary& models, IslandGround* ground) {
  _grid = &grid;
  _ground = ground;
  _dry = &add<CellMultiMesh>("DrySoil");
  _dry->configure(bed_mesh(models, DRY_BED));
  _dry_colour = soil_colour(*_dry->mesh(), "", IslandGround::GRASS);
  _wet = &add<CellMultiMesh>("WetSoil");
  _wet->configure(bed_mesh(models, WET_BED));
  _wet_colour = soil_colour(*_wet->mesh(), "", _dry_colour);
  // A full farm may fertilise every bed: the overlays are one batch, tapered per instance like the
  // beds, rather than a model per cell.
  const auto& fert = models.load(FERTILIZER);
  if (!fert.ok()) log_error(fert.error);
  if (fert.ok() && tapers_north_then_south(*fert.scene)) {
    _fertilizer_batch = &add<CellMultiMesh>("Fertilizer");
    _fertilizer_batch->configure(RenderBatchMesh::soil(*fert.scene));
    _fertilizer_batch->cast_shadows = false;  // granules lying on the bed throw no shadow worth drawing
    _compost_colour = soil_colour(*_fertilizer_batch->mesh(), "compost", _dry_colour);
  } else if (fert.ok()) {
    // At most one of _fertilizer_batch and _fertilizer is set: a model without the two taper
    // shapes in place is kept as a scene and instantiated per cell. _compost_colour then stays
    // invalid, which show_in_ground tests before mixing.
    _fertilizer = fert.scene;
  }
  if (_ground) {
    for (CellMultiMesh* batch : {_dry, _wet, _fertilizer_batch})
      if (batch) batch->hide_when_far(CropView::FAR_CAMERA_SIZE);
  }
  auto& cells = add<Node>("Cells");
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      auto& node = cells.add<Node>("Cell_" + std::to_string(x) + "_" + std::to_string(z));
      // The scene tree owns the node and the anchor only points at it. Every cell of the grid gets
      // an entry, which update_ends relies on when it calls at().
      _anchors[{x, z}].node = &node;
      node.set_position(centre({x, z}));
    }
  }
  _hover = &add<CellIndicator>("HoverIndicator");
  _hover->configure(float(grid.cell_size()), CellIndicator::NEUTRAL, 0.025f);
  // Last, because show_crop_state does nothing for a cell without an anchor.
  refresh_land();
}

void FarmView::refresh_land() {
  if (!_grid) return;
  for (int z = 0; z < _grid->depth(); ++z) {
    for (int x = 0; x < _grid->width(); ++x) show_crop_state({x, z});
  }
  process_frame();
}

void FarmView::process_frame() {
  if (_ground) _ground->flush();
}

void FarmView::show_in_ground(Cell cell, bool north, bool south) {
  if (!_ground) return;
  if (!_grid->is_tilled(cell)) {
    _ground->set_soil(cell, std::nullopt);
    return;
  }
  // With a dry channel of 0.5 and a compost channel of 0.25, a fertilised bed's ridge becomes 0.5
  // + (0.25 - 0.5) * 0.4 = 0.4. The furrow is that ridge darkened to 62 percent, then laid at 35
  // percent over the grass colour.
  QColor ridge = _grid->is_watered(cell) ? _wet_colour : _dry_colour;
  if (_grid->fertilizer_at(cell) > 0 && _compost_colour.isValid()) ridge = mixed(ridge, _compost_colour, COMPOST_MIX);
  _ground->set_soil(cell, IslandGround::Soil{ridge, mixed(IslandGround::GRASS, shaded(ridge, FURROW_SHADE), 0.35f),
                                            north, south});
}

// The grid's edge counts as open ground, so a bed in the last row tapers there. contains comes
// first so that is_tilled is asked about real cells.
bool FarmView::open_end(Cell neighbour) const {
  return !_grid->contains(neighbour) || !_grid->is_tilled(neighbour);
}

QMatrix4x4 FarmView::soil_pose(Cell cell) const {
  QMatrix4x4 pose;
  if (!_grid) return pose;
  const float size = float(_grid->cell_size());
  // The translation comes before the scale, so the 0.12 offset is in cell sizes and is not scaled
  // again: a cell of size 2 lowers the bed by 0.24 and draws the model at scale 1.
  pose.translate(centre(cell) - QVector3D(0, 0.12f * size, 0));
  pose.scale(size / 2.0f);
  return pose;
}

void FarmView::show_crop_state(Cell cell, const std::shared_ptr<const PlantDefinition>&) {
  if (!_grid) return;
  auto it = _anchors.find(cell);
  if (it == _anchors.end()) return;
  Anchor& anchor = it->second;
  const bool tilled = _grid->is_tilled(cell);
  const std::string state = _grid->is_watered(cell)    ? "wet"
                            : tilled                   ? "dry"
                            : _grid->is_unlocked(cell) ? "grass"
                                                       : "locked";
  const bool fertilized = tilled && _grid->fertilizer_at(cell) > 0;
  if (anchor.state == state && anchor.fertilized == fertilized) return;
  anchor.state = state;
  anchor.fertilized = fertilized;
  Node* overlay = anchor.node->find_child("Fertilizer", false);
  // update_ends puts fertiliser instances in but does not take them out, so that happens here.
  if (_fertilizer_batch && !fertilized) _fertilizer_batch->remove(cell);
  if (tilled) {
    // The overlay joins the anchor before update_ends runs below, which finds its meshes there and
    // sets their tapers.
    if (fertilized && !overlay && _fertilizer) {
      auto model = _fertilizer->instantiate();
      model->set_name("Fertilizer");
      const float size = float(_grid->cell_size());
      model->set_scale(QVector3D(1, 1, 1) * (size / 2.0f));
      model->set_position({0, -0.12f * size, 0});
      anchor.node->add_child(model);
    } else if (!fertilized && overlay) {
      overlay->remove_from_parent();
    }
  } else {
    // update_ends returns at once for an untilled cell, so whatever the old bed left is cleared
    // here: both batches, the overlay under the anchor and the soil in the ground.
    _dry->remove(cell);
    _wet->remove(cell);
    anchor.node->clear_children();
    show_in_ground(cell, false, false);
  }
  update_ends(cell);
  // Tilling or clearing this cell closes or opens the south end of the bed to the north and the
  // north end of the bed to the south.
  update_ends({cell.x, cell.z - 1});
  update_ends({cell.x, cell.z + 1});
}

// A tilled cell is an instance in one of the two soil batches: it leaves the other before it is
// put in its own, or a freshly watered bed would be drawn twice.
void FarmView::update_ends(Cell cell) {
  if (!_grid->contains(cell) || !_grid->is_tilled(cell)) return;
  const bool north = open_end({cell.x, cell.z - 1});
  const bool south = open_end({cell.x, cell.z + 1});
  const QVector4D ends(north ? 1.0f : 0.0f, south ? 1.0f : 0.0f, 0, 0);
  const bool wet = _grid->is_watered(cell);
  (wet ? _dry : _wet)->remove(cell);
  (wet ? _wet : _dry)->put(cell, soil_pose(cell), ends);
  if (_fertilizer_batch && _grid->fertilizer_at(cell) > 0)
    _fertilizer_batch->put(cell, soil_pose(cell), ends);
  show_in_ground(cell, north, south);
  each_mesh(*_anchors.at(cell).node, [&](MeshNode& m) {
    if (!m.mesh() || m.mesh()->blend_shape_index("TaperNorth") < 0 ||
        m.mesh()->blend_shape_index("TaperSouth") < 0)
      return;
    m.set_blend_shape_weight("TaperNorth", north ? 1.0f : 0.0f);
    m.set_blend_shape_weight("TaperSouth", south ? 1.0f : 0.0f);
  });
}

bool FarmView::shows_fertilizer(Cell cell) const {
  if (_fertilizer_batch) return _fertilizer_batch->has(cell);
  const Node* a = anchor(cell);
  return a && a->find_child("Fertilizer", false);
}

CellMultiMesh* FarmView::soil_batch(Cell cell) const {
  if (_wet && _wet->has(cell)) return _wet;
  if (_dry && _dry->has(cell)) return _dry;
  return nullptr;
}

void FarmView::show_hover(Cell cell) {
  if (!_hover) return;
  if (!_grid->contains(cell)) {
    _hover->set_visible(false);
    return;
  }
  _hover->show_at(centre(cell) + QVector3D(0, 0.12f, 0));
}

void FarmView::show_area_preview(Cell center, const std::vector<Cell>& cells,
                                 const std::vector<int>& states) {
  // With the middle of the tool off the farm every marker is hidden, even those whose own cell is
  // on it.
  const bool shown = _grid && _grid->contains(center);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i >= _area.size()) {
      auto& marker = add<CellIndicator>("AreaIndicator_" + std::to_string(i));
      marker.configure(float(_grid ? _grid->cell_size() : 1.0), CellIndicator::NEUTRAL, 0.025f);
      // set_colour_blind reaches the markers that exist at the time, so a new one takes the flag
      // here.
      marker.set_colour_blind(_colour_blind);
      _area.push_back(&marker);
    }
    CellIndicator& marker = *_area[i];
    const bool visible = shown && _grid->contains(cells[i]);
    marker.set_visible(visible);
    if (visible) {
      marker.show_at(centre(cells[i]) + QVector3D(0, 0.12f, 0));
      // A shorter states list is allowed; cells past its end are shown as state 0.
      marker.set_preview(i < states.size() ? states[i] : 0);
    }
  }
  // The pool does not shrink: after a preview of 9 cells, one of 4 hides the last 5.
  for (std::size_t i = cells.size(); i < _area.size(); ++i) _area[i]->set_visible(false);
}

void FarmView::set_colour_blind(bool on) {
  _colour_blind = on;
  if (_hover) _hover->set_colour_blind(on);
  for (auto* m : _area) m->set_colour_blind(on);
}

int FarmView::area_indicator_count() const {
  int n = 0;
  for (auto* m : _area) n += m->visible() ? 1 : 0;
  return n;
}

Node* FarmView::anchor(Cell cell) const {
  auto it = _anchors.find(cell);
  return it == _anchors.end() ? nullptr : it->second.node;
}

std::string FarmView::drawn_state(Cell cell) const {
  auto it = _anchors.find(cell);
  return it == _anchors.end() ? std::string() : it->second.state;
}

}  // namespace brotelia
