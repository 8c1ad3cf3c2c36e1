#pragma once
// The short-lived 3D effects that answer the player's actions and the farm's events at the cell where
// they happen: floating labels, small sphere grains, jumping produce icons, the harvest basket, the
// denial blink, building dust, the production-done and giant bursts and the sparkle of ripening crops.
// Mass events stay within fixed budgets: one live effect per cell, each everyday label at most
// ROUTINE_LABEL_LIMIT times, one receipt and AREA_PARTICLE_LIMIT grains per area action, and at most
// MATURE_EFFECT_LIMIT sparkles per ripening wave (very large waves are spread over later frames).
// Every effect root frees itself after a fixed lifetime; animations run on real time.
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector3D>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "engine/render/node.h"
#include "features/grid/cell.h"

namespace brotelia {

class Billboard;
class FarmGrid;
class Mesh;
class ModelLibrary;
class StandardMaterial;
class TextLabel;
class TweenSystem;
struct ItemDefinition;
struct PlantDefinition;

class ActionFeedback : public Node {
 public:
  static constexpr int AREA_PARTICLE_LIMIT = 32;
  static constexpr int MATURE_EFFECT_LIMIT = 8;
  static constexpr int ROUTINE_LABEL_LIMIT = 10;
  // Waves larger than this spread their sparkles over later frames.
  static constexpr int MATURE_SPREAD_THRESHOLD = 32;
  static constexpr int SPARKLES_PER_FRAME = 2;
  // Passes of the area particle deal: no single request gets more.
  static constexpr int AREA_PARTICLE_PASSES = 12;
  static constexpr float EFFECT_SECONDS = 1.0f;
  static constexpr float AREA_RECEIPT_SECONDS = 1.3f;
  static constexpr float WAVE_RECEIPT_SECONDS = 1.0f;
  static constexpr int FONT_SIZE = 38;
  static constexpr float PIXEL_SIZE = 0.008f;
  static constexpr const char* BASKET_MODEL = "assets/tools/basket/harvest_basket.glb";

  enum class ParticleKind { Soil, Seed, Water };
  // Gathered items in the order the rules yielded them.
  using ItemCounts = std::vector<std::pair<Ref<ItemDefinition>, std::int64_t>>;

  explicit ActionFeedback(std::string name = "ActionFeedback");
  ~ActionFeedback() override;

  // Set by the owner before the first effect; without a grid (or before `configure`) events show nothing.
  const FarmGrid* grid = nullptr;
  // Labels appear in place and still fade; no grains, sparkles or dust.
  bool reduced_motion = false;

  // The tweens that animate and free the effects (advanced on real time) and the models of the
  // harvest basket (none: no basket is shown).
  void configure(TweenSystem& tweens, ModelLibrary* models = nullptr);

  // ---- events (the composition root connects them) ----
  void tilled(Cell cell);
  void restored(Cell cell);
  void removed(Cell cell);
  void planted(Cell cell, const Ref<PlantDefinition>& plant = nullptr);
  void watered(Cell cell);
  void produce_harvested(Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity, int quality = 0,
                         bool giant_crop = false);
  // The large harvest at the centre of the 3 by 3 block.
  void giant_harvested(Cell origin, const Ref<PlantDefinition>& plant, std::int64_t quantity, int quality);
  // A harvest of the plant's own quantity at normal quality.
  void harvested(Cell cell, const Ref<PlantDefinition>& plant);
  void gathered(Cell cell, const ItemCounts& items);
  // A refused action: the cell's outline blinks red (unlocked cells only, also under reduced motion).
  void denied(Cell cell);
  // Dust around the footprint of a placed or upgraded object.
  void building_placed(const std::string& id);
  void processing_completed(Cell cell);
  void giant(Cell origin, const Ref<PlantDefinition>& plant = nullptr);

  // One area action: its labels and grains are collected and shown as one receipt at the anchor cell.
  void begin_batch(Cell anchor);
  void end_batch();
  bool is_batching() const { return _batch_anchor != INVALID; }

  // One farming step's ripening crops: the first MATURE_EFFECT_LIMIT sparkle, the rest are counted in
  // one receipt at their mean position. Outside a wave `matured` sparkles at once.
  void begin_maturation();
  void matured(Cell cell);
  void end_maturation();
  // Before offline catch-up: drops deferred sparkles and receipts and stops the per-frame work.
  void cancel_pending_maturation();
  // Once per frame: shows deferred wave receipts (one per frame) and sparkles (two per frame), never in
  // the frame they were deferred.
  void process_frame();

  // ---- building blocks (the shader warm-up uses them too) ----
  // A camera-facing text at `height` over the root, drawn over everything; it rises and pops unless
  // motion is reduced, and fades out in any case. The text goes through the translation lookup.
  TextLabel& label(Node& root, const QString& text, const QColor& color, float height);
  // A camera-facing picture of the given world width, drawn over everything, casting no shadow.
  Billboard& produce_icon(Node& parent, std::shared_ptr<const QImage> image, float width);
  // The item's packaged icon, loaded once per path; null when it has none or it cannot be read.
  static std::shared_ptr<const QImage> item_icon(const ItemDefinition* item);
  // Shared by every feedback layer and never released: the low-poly grain sphere (radius 1) and one
  // material per grain colour.
  static const std::shared_ptr<Mesh>& grain_mesh();
  static const std::shared_ptr<StandardMaterial>& grain_material(const QColor& color);

  // ---- read by tests ----
  // The cell's live effect root, or null.
  Node* effect_at(Cell cell) const;
  // How often an everyday text (as shown, translated) was said.
  int routine_count(const std::string& text) const;
  bool is_maturation_open() const { return _maturation_batch; }
  std::size_t pending_sparkles() const { return _pending_mature.size(); }
  std::size_t pending_receipts() const { return _pending_receipts.size(); }
  // The per-frame work runs (something is deferred).
  bool is_processing_frames() const { return !_pending_mature.empty() || !_pending_receipts.empty(); }

 private:
  static constexpr Cell INVALID{-1, -1};

  struct BatchEntry {
    std::int64_t count = 0;
    QColor color;
    std::shared_ptr<const QImage> icon;
    int size = 1;
  };
  struct ParticleRequest {
    std::weak_ptr<Node> root;
    ParticleKind kind = ParticleKind::Soil;
    int wanted = 0;
    int count = 0;
  };
  struct PendingSparkle {
    Cell cell;
    std::string plant;
    std::int64_t seed = -1;
    double age = 0.0;
  };
  struct PendingReceipt {
    QVector3D center;
    int count = 0;
  };

  bool ready() const;
  QVector3D centre(Cell cell) const;
  // A fresh effect root at the cell, replacing the cell's previous one.
  Node& effect_root(Cell cell, const std::string& name = "Effect");
  void free_after(Node& node, float seconds);
  void routine(Cell cell, const std::string& text, const QColor& color, float height, ParticleKind kind,
               int wanted);
  void say(Node& root, const std::string& text, const QColor& color, float height, std::int64_t amount = 1,
           std::shared_ptr<const QImage> icon = nullptr, int size = 1);
  void particles(Node& root, ParticleKind kind, int wanted);
  void emit_particles(Node& root, ParticleKind kind, int count);
  Node& grain(Node& parent, const QColor& color, float radius);
  void add_basket(Node& root);
  // The icon as a child of the label, just left of its text; it fades with the label.
  Billboard& icon_left_of(TextLabel& label, std::shared_ptr<const QImage> image, float width,
                          float gap_from_centre = -1.0f);
  void jumping_icon(Node& root, std::shared_ptr<const QImage> image, float width, float start, float peak,
                    float rest);
  void sparkle(Cell cell);
  void wave_receipt(const QVector3D& center, int count);

  TweenSystem* _tweens = nullptr;
  ModelLibrary* _models = nullptr;

  std::map<Cell, std::weak_ptr<Node>> _effects;
  Cell _batch_anchor = INVALID;
  std::map<std::string, BatchEntry> _batch;
  std::vector<std::string> _batch_order;
  std::vector<ParticleRequest> _particle_requests;
  bool _batch_basket = false;

  bool _maturation_batch = false;
  int _mature_count = 0;
  int _mature_excess = 0;
  QVector3D _mature_center;
  std::vector<Cell> _mature_cells;
  std::vector<PendingSparkle> _pending_mature;
  std::vector<PendingReceipt> _pending_receipts;
  std::int64_t _mature_frame = -1;
  std::int64_t _frame = 0;

  std::map<std::string, int> _routine_counts;
};

}  // namespace brotelia
