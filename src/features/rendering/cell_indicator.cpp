/*
 * Builds the marker's geometry once per configure and afterwards only moves, recolours and toggles
 * it. The meshes share unshaded materials, so writing a new albedo repaints the marker without
 * building a mesh again. Preview states flow through set_preview, which remembers the state so
 * that a later change of palette can be applied to it. Until configure has run there are no
 * outline nodes, and after it the marker stays hidden until show_at.
 */
#include "features/rendering/cell_indicator.h"

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"

namespace brotelia {

namespace {

std::shared_ptr<StandardMaterial> unshaded(const QColor& color, bool over_everything, int priority) {
  auto m = std::make_shared<StandardMaterial>();
  m->unshaded = true;
  m->albedo = color;
  m->receive_shadows = false;
  m->depth_test = !over_everything;
  m->render_priority = priority;
  return m;
}

MeshNode& part(Node& parent, const char* name, std::shared_ptr<Mesh> mesh) {
  auto& node = parent.add<MeshNode>(name);
  node.set_mesh(std::move(mesh));
  node.cast_shadows = false;
  return node;
}

}  // namespace

CellIndicator::CellIndicator(std::string name) : Node(std::move(name)) {}

QColor CellIndicator::preview_color(int state, bool colour_blind) {
  switch (state) {
    case 1:
      return colour_blind ? QColor(0x4a, 0xa3, 0xff) : QColor(0x88, 0xe8, 0x6b);
    case -1:
      return colour_blind ? QColor(0xff, 0x8a, 0x1f) : QColor(0xff, 0x49, 0x3b);
    case 2:
      return colour_blind ? QColor(0xb2, 0x6b, 0xff) : QColor(0xff, 0x9a, 0x3b);
    default:
      return NEUTRAL;
  }
}

void CellIndicator::configure(float size, const QColor& color, float thickness) {
  clear_children();
  _material = unshaded(color, false, 0);
  _cross_material = unshaded(color, true, 2);
  _border_material = unshaded(CROSS_BORDER, true, 1);

  MeshBuilder solid(_material);
  // For size 1 the bars run 0.46 from the centre and are 0.92 long, so the outline keeps a small
  // gap to the edge of the square.
  const float edge = 0.46f * size, length = 0.92f * size;
  solid.add_box({0, 0, -edge}, {length, 0.025f, thickness});
  solid.add_box({0, 0, edge}, {length, 0.025f, thickness});
  solid.add_box({-edge, 0, 0}, {thickness, 0.025f, length});
  solid.add_box({edge, 0, 0}, {thickness, 0.025f, length});
  _solid = &part(*this, "SolidOutline", solid.build());

  MeshBuilder dashes(_material);
  for (int d = 0; d < 6; ++d) {
    // Each dash sits in the middle of one sixth of the side. For size 1 the centres run from
    // -0.383 to 0.383 in steps of 0.153, which leaves gaps of about 0.053 between dashes 0.1 long.
    const float along = (-0.5f + (float(d) + 0.5f) / 6.0f) * length;
    dashes.add_box({along, 0, -edge}, {0.1f * size, 0.025f, 2 * thickness});
    dashes.add_box({along, 0, edge}, {0.1f * size, 0.025f, 2 * thickness});
    dashes.add_box({-edge, 0, along}, {2 * thickness, 0.025f, 0.1f * size});
    dashes.add_box({edge, 0, along}, {2 * thickness, 0.025f, 0.1f * size});
  }
  _dashed = &part(*this, "DashedOutline", dashes.build());

  _denied = &add<Node>("DeniedMark");
  _denied->set_position({0, 0.04f * size, 0});
  auto cross = [&](const std::shared_ptr<StandardMaterial>& material, float grow) {
    MeshBuilder b(material);
    // Growing by twice the margin leaves a rim on both sides: for size 1 the border bar is 0.216
    // by 0.041 behind a cross of 0.2 by 0.025.
    const QVector3D bar(0.2f * size + 2 * grow, 0.025f * size + 2 * grow, 0.008f);
    for (float angle : {-45.0f, 45.0f}) {
      QMatrix4x4 turn;
      turn.rotate(angle, 0, 0, 1);
      b.add_box({}, bar, Qt::white, turn);
    }
    return b.build();
  };
  auto& outline = part(*_denied, "Outline", cross(_border_material, 0.008f * size));
  outline.face_camera = true;
  auto& coloured = part(*_denied, "Cross", cross(_cross_material, 0.0f));
  coloured.face_camera = true;

  _state = 0;
  _solid->set_visible(true);
  _dashed->set_visible(false);
  _denied->set_visible(false);
  set_visible(false);
}

void CellIndicator::show_at(const QVector3D& point) {
  set_position(point + QVector3D(0, 0.045f, 0));
  set_visible(true);
}

void CellIndicator::recolour(const QColor& color) {
  if (_material) _material->albedo = color;
  if (_cross_material) _cross_material->albedo = color;
}

void CellIndicator::set_preview(int state) {
  // The state is stored before the null check, so set_colour_blind can recolour for it later.
  _state = state;
  recolour(preview_color(state, _colour_blind));
  if (!_solid) return;
  _solid->set_visible(state != 2);
  _dashed->set_visible(state == 2);
  _denied->set_visible(state == -1);
}

void CellIndicator::set_colour_blind(bool on) {
  _colour_blind = on;
  recolour(preview_color(_state, on));
}

QColor CellIndicator::color() const {
  return _material ? _material->albedo : NEUTRAL;
}

}  // namespace brotelia
