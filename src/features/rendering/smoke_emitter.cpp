/*
 * Recycles a fixed pool of puff nodes, so that no node is made or destroyed after construction.
 * The constructor builds the pool hidden, set_emitting flips the flag and readies the timer, and
 * advance does the rest in three passes: age and move, start new puffs, then write place, size and
 * colour to the nodes. An age below zero marks a free slot, and the picking of slots, the drawing
 * and the count of live puffs rest on it.
 */
#include "features/rendering/smoke_emitter.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"

namespace brotelia {

SmokeEmitter::SmokeEmitter(std::string name, Settings settings, std::shared_ptr<Mesh> puff_mesh,
                           const QColor& puff_color)
    : Node(std::move(name)), _settings(settings), _puff_color(puff_color) {
  // A negative amount becomes an empty pool, which advance tests for before it divides by the
  // pool's size.
  _puffs.resize(std::size_t(std::max(0, _settings.amount)));
  int index = 0;
  for (Puff& puff : _puffs) {
    puff.node = &add<MeshNode>("Puff_" + std::to_string(index++));
    puff.node->set_mesh(puff_mesh);
    puff.node->cast_shadows = false;
    // One material per puff, because advance gives each puff a colour of its own age.
    puff.material = std::make_shared<StandardMaterial>();
    puff.material->name = "SmokePuff";
    puff.material->unshaded = true;
    puff.material->receive_shadows = false;
    puff.material->blend = BlendMode::Alpha;
    puff.material->albedo = _puff_color;
    puff.node->material_override = puff.material;
    puff.node->set_visible(false);
  }
}

void SmokeEmitter::set_emitting(bool on) {
  // Just the change from off to on clears the wait, so the next advance starts a puff at once;
  // repeating true keeps the rhythm.
  if (on && !_emitting) _until_next = 0.0f;
  _emitting = on;
}

int SmokeEmitter::live_puffs() const {
  return int(std::count_if(_puffs.begin(), _puffs.end(), [](const Puff& p) { return p.age >= 0.0f; }));
}

void SmokeEmitter::spawn(Puff& puff) {
  const float spread = qDegreesToRadians(_settings.spread_degrees);
  // A direction within the spread cone around the emission direction.
  const float tilt = float(_rng.randf()) * spread;
  const float turn = float(_rng.randf_range(-std::numbers::pi, std::numbers::pi));
  QVector3D up = _settings.direction.normalized();
  // Near the vertical the cross product with Y shrinks towards zero and gives no usable side, so X
  // stands in. The default direction takes this branch.
  QVector3D side =
      std::abs(up.y()) < 0.99f ? QVector3D::crossProduct(up, {0, 1, 0}).normalized() : QVector3D(1, 0, 0);
  QVector3D other = QVector3D::crossProduct(up, side);
  const QVector3D dir =
      up * std::cos(tilt) + (side * std::cos(turn) + other * std::sin(turn)) * std::sin(tilt);
  puff.age = 0.0f;
  puff.position = {};
  puff.velocity = dir * float(_rng.randf_range(_settings.speed_min, _settings.speed_max));
  puff.scale = float(_rng.randf_range(_settings.scale_min, _settings.scale_max));
  puff.node->set_visible(true);
}

void SmokeEmitter::advance(float delta) {
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  // The floor keeps the divisions by life finite.
  const float life = std::max(0.01f, _settings.lifetime);
  for (Puff& puff : _puffs) {
    if (puff.age < 0.0f) continue;
    puff.age += delta;
    if (puff.age >= life) {
      puff.age = -1.0f;
      puff.node->set_visible(false);
      continue;
    }
    puff.velocity += _settings.acceleration * delta;
    puff.position += puff.velocity * delta;
  }
  if (_emitting && !_puffs.empty()) {
    // One puff every lifetime / amount seconds: a full emitter keeps every puff in the air.
    const float every = life / float(_puffs.size());
    _until_next -= delta;
    // A long delta can start several puffs in one call. With no free slot the wait is reset, so
    // missed starts do not pile up.
    while (_until_next <= 0.0f) {
      auto free = std::find_if(_puffs.begin(), _puffs.end(), [](const Puff& p) { return p.age < 0.0f; });
      if (free == _puffs.end()) {
        _until_next = 0.0f;
        break;
      }
      spawn(*free);
      _until_next += every;
    }
  }
  for (Puff& puff : _puffs) {
    if (puff.age < 0.0f) continue;
    const float t = std::clamp(puff.age / life, 0.0f, 1.0f);
    // With the defaults, at half life: 0.5 + 1.1 * 0.5 = 1.05 times the puff's own scale.
    const float grow = puff.scale * (_settings.grow_from + (_settings.grow_to - _settings.grow_from) * t);
    puff.node->set_position(puff.position);
    puff.node->set_scale({grow, grow, grow});
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    const QColor& a = _settings.color_from;
    const QColor& b = _settings.color_to;
    QColor c;
    c.setRgbF(
        _puff_color.redF() * mix(a.redF(), b.redF()), _puff_color.greenF() * mix(a.greenF(), b.greenF()),
        _puff_color.blueF() * mix(a.blueF(), b.blueF()), _puff_color.alphaF() * mix(a.alphaF(), b.alphaF()));
    puff.material->albedo = c;
  }
}

}  // namespace brotelia
