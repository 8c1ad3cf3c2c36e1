#pragma once
// A small puff emitter: a fixed number of sphere puffs, each living a fixed time, emitted one after the
// other while emitting. Puffs rise from the node with some spread, drift with a constant acceleration,
// grow and fade over their life. Stopping lets the puffs in the air finish; nothing new starts.
#include <QColor>
#include <QVector3D>
#include <memory>
#include <vector>

#include "core/pcg32.h"
#include "engine/render/node.h"

namespace brotelia {

class Mesh;
class MeshNode;
class StandardMaterial;

class SmokeEmitter : public Node {
 public:
  struct Settings {
    int amount = 10;
    float lifetime = 2.4f;
    QVector3D direction{0, 1, 0};
    float spread_degrees = 12.0f;
    float speed_min = 0.25f;
    float speed_max = 0.4f;
    QVector3D acceleration{0.12f, 0.35f, 0.0f};
    float scale_min = 0.6f;
    float scale_max = 1.0f;
    // Size factor over a puff's life, from birth to end.
    float grow_from = 0.5f;
    float grow_to = 1.6f;
    // Colour over a puff's life (multiplies the puff material's colour).
    QColor color_from{255, 255, 255, 230};
    QColor color_to{255, 255, 255, 0};
  };

  explicit SmokeEmitter(std::string name, Settings settings, std::shared_ptr<Mesh> puff_mesh,
                        const QColor& puff_color);

  const Settings& settings() const { return _settings; }
  bool emitting() const { return _emitting; }
  void set_emitting(bool on);
  // Moves the puffs in the air and starts new ones while emitting; puffs live in the emitter's own
  // space, starting at its origin.
  void advance(float delta);
  // Puffs currently alive (drawn).
  int live_puffs() const;

 private:
  struct Puff {
    MeshNode* node = nullptr;
    std::shared_ptr<StandardMaterial> material;
    float age = -1.0f;  // below 0: free
    float scale = 1.0f;
    QVector3D position;
    QVector3D velocity;
  };
  void spawn(Puff& puff);

  Settings _settings;
  QColor _puff_color;
  std::vector<Puff> _puffs;
  bool _emitting = false;
  float _until_next = 0.0f;
  Pcg32 _rng{9};
};

}  // namespace brotelia
