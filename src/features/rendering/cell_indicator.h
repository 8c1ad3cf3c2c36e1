#pragma once
// The flat square marker laid on one cell: a solid outline, a dashed one (gather or cut) or the solid
// one with a cross (refused), coloured by the preview state. Also the preview palette that the
// placement ghost shares.
#include <QColor>
#include <memory>

#include "engine/render/node.h"

namespace brotelia {

class MeshNode;
class StandardMaterial;

class CellIndicator : public Node {
 public:
  static inline const QColor NEUTRAL = QColor(0xf6, 0xed, 0xc6);
  static inline const QColor CROSS_BORDER = QColor(0x30, 0x2a, 0x25);

  explicit CellIndicator(std::string name = "CellIndicator");

  static QColor preview_color(int state, bool colour_blind = false);

  void configure(float size, const QColor& color, float thickness);
  void show_at(const QVector3D& point);
  void set_preview(int state);
  // The colour-blind preference changed: recolour for the remembered state at once.
  void set_colour_blind(bool on);

  int state() const { return _state; }
  QColor color() const;
  MeshNode* solid() const { return _solid; }
  MeshNode* dashed() const { return _dashed; }
  Node* denied() const { return _denied; }

 private:
  void recolour(const QColor& color);

  int _state = 0;
  bool _colour_blind = false;
  std::shared_ptr<StandardMaterial> _material;
  std::shared_ptr<StandardMaterial> _cross_material;
  std::shared_ptr<StandardMaterial> _border_material;
  MeshNode* _solid = nullptr;
  MeshNode* _dashed = nullptr;
  Node* _denied = nullptr;
};

}  // namespace brotelia
