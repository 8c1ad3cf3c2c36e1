/*
 * Turns game events at grid cells into short-lived node trees under this layer, animated and
 * removed by tweens. Cell events ask effect_root for a root, which replaces what the cell showed
 * before, and hang labels, grains and icons on it. Between begin_batch and end_batch, everyday and
 * harvest events tally their texts and grain requests instead, and end_batch deals out the grains
 * and draws one receipt. Ripening goes through begin_maturation, matured and end_maturation, which
 * either sparkle at once or queue work that process_frame drains over later frames. Events show
 * nothing until a grid is set and configure has supplied the tweens.
 */
#include "features/rendering/action_feedback.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/caps.h"
#include "core/text.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/standard_material.h"
#include "engine/render/text_image_cache.h"
#include "engine/render/text_label.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/farming/plant_definition.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/item_definition.h"
#include "features/rendering/cell_indicator.h"
#include "features/ui/quality_style.h"

namespace brotelia {

namespace {

const QColor SOIL(0x97, 0x51, 0x26);
const QColor SEED(0x91, 0x5e, 0x32);
const QColor WATER(0x83, 0xdc, 0xef);
const QColor ROUTINE_SOIL(0xe0, 0xb4, 0x78);
const QColor ROUTINE_PLANT(0xd9, 0xed, 0xa3);
const QColor ROUTINE_WATER(0x9d, 0xdf, 0xeb);
const QColor GATHER(0xff, 0xdb, 0x9a);
const QColor STAR(0xff, 0xf0, 0x9c);
const QColor DENIED(0xff, 0x49, 0x3b);
const QColor DUST(0xc7, 0xab, 0x80);
const QColor DONE(0xd9, 0xed, 0xa3);
const QColor GIANT_TEXT(0xff, 0xe1, 0x7a);
const QColor GIANT_OUTLINE(0x6b, 0x3a, 0x17);
const QColor GIANT_SOIL(0x97, 0x51, 0x26);
// Labels without an outline of their own get a thin dark one so they read over grass and sky alike.
const QColor LABEL_OUTLINE(0x3b, 0x24, 0x12);
constexpr int LABEL_OUTLINE_SIZE = 6;
// Labels draw over their icons.
constexpr int LABEL_PRIORITY = 11;
constexpr int ICON_PRIORITY = 10;
const char* const STAR_TEXT = "✦";

// Unit vector in the ground plane: 0 degrees is +X and 90 degrees is +Z. Its y is zero, so callers
// add height as a separate vector.
QVector3D ground_direction(double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {float(std::cos(a)), 0.0f, float(std::sin(a))};
}

// The label and the icons riding on it share one opacity.
void set_opacity(Billboard& board, float alpha) {
  board.modulate.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  // Direct children that are billboards follow the fade; deeper nodes and other kinds are left
  // alone.
  for (const auto& child : board.children()) {
    if (auto* icon = dynamic_cast<Billboard*>(child.get()))
      icon->modulate.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  }
}

// Walks the whole subtree, because an instantiated model can carry its visuals at any depth.
void drop_shadows(Node& node) {
  if (auto* visual = dynamic_cast<VisualNode*>(&node)) visual->cast_shadows = false;
  for (const auto& child : node.children()) drop_shadows(*child);
}

// Project-relative asset paths only, as the model library takes them.
QString asset_path(const std::string& relative) {
  const QString path = QString::fromStdString(relative);
  // Any ".." rejects the path, even inside a file name such as "a..b.png". The null string
  // returned here is what item_icon reads as "no icon".
  if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QStringLiteral(".."))) return {};
  return QDir(QString::fromStdString(ModelLibrary::default_base())).filePath(path);
}

}  // namespace

ActionFeedback::ActionFeedback(std::string name) : Node(std::move(name)) {}

ActionFeedback::~ActionFeedback() = default;

// Both are kept as plain pointers and not owned, so they have to outlive their use here.
void ActionFeedback::configure(TweenSystem& tweens, ModelLibrary* models) {
  _tweens = &tweens;
  _models = models;
}

// The models are left out on purpose of this test: without them add_basket just does nothing.
bool ActionFeedback::ready() const {
  return grid && _tweens;
}

// Reads the grid without a check, so callers pass ready() first.
QVector3D ActionFeedback::centre(Cell cell) const {
  const WorldPoint p = grid->cell_to_world(cell);
  return {float(p.x), float(p.y), float(p.z)};
}

// ---- shared resources ----

const std::shared_ptr<Mesh>& ActionFeedback::grain_mesh() {
  // Six segments around, three rings between the poles: a few dozen triangles per grain.
  static const std::shared_ptr<Mesh> mesh = [] {
    constexpr int SEGMENTS = 6;
    constexpr int BANDS = 4;
    // Band 0 is the top pole and band 4 the bottom one; at both, all segments fall on the same
    // point.
    auto point = [](int band, int segment) {
      const double lat = std::numbers::pi * band / BANDS;
      const double lon = 2.0 * std::numbers::pi * segment / SEGMENTS;
      return QVector3D(float(std::sin(lat) * std::cos(lon)), float(std::cos(lat)),
                       float(std::sin(lat) * std::sin(lon)));
    };
    MeshBuilder b;
    // On a sphere around the origin p + q + r points outwards, so a negative dot product with the
    // face normal means the corners wind inwards and two of them are swapped.
    auto triangle = [&](QVector3D p, QVector3D q, QVector3D r) {
      // Outward-facing whatever the order the corners came in.
      if (QVector3D::dotProduct(QVector3D::crossProduct(q - p, r - p), p + q + r) < 0) std::swap(q, r);
      // With radius 1 each position is also its own unit normal, which gives smooth shading.
      MeshBuilder::Vertex a, c, d;
      a.position = a.normal = p;
      c.position = c.normal = q;
      d.position = d.normal = r;
      b.add_triangle(a, c, d);
    };
    for (int band = 0; band < BANDS; ++band) {
      for (int s = 0; s < SEGMENTS; ++s) {
        const QVector3D p00 = point(band, s), p01 = point(band, s + 1);
        const QVector3D p10 = point(band + 1, s), p11 = point(band + 1, s + 1);
        // Each quad is split in two, but at a pole one half has no area and is skipped. That
        // leaves 6 × (1 + 2 + 2 + 1) = 36 triangles.
        if (band > 0) triangle(p00, p01, p11);
        if (band < BANDS - 1) triangle(p00, p11, p10);
      }
    }
    return b.build();
  }();
  return mesh;
}

const std::shared_ptr<StandardMaterial>& ActionFeedback::grain_material(const QColor& color) {
  // Keyed by rgb(), which ignores alpha: colours that differ only in alpha share the material made
  // first, and SOIL and GIANT_SOIL share one because their values are equal. Map entries don't
  // move on insertion, so the returned references stay valid.
  static std::map<QRgb, std::shared_ptr<StandardMaterial>> materials;
  auto& material = materials[color.rgb()];
  if (!material) {
    material = std::make_shared<StandardMaterial>();
    material->name = "Grain";
    material->albedo = color;
    material->roughness = 1.0f;
    material->specular = 0.2f;
  }
  return material;
}

std::shared_ptr<const QImage> ActionFeedback::item_icon(const ItemDefinition* item) {
  if (!item || item->icon.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<const QImage>> icons;
  auto it = icons.find(item->icon);
  if (it != icons.end()) return it->second;
  // Stays null when the path is rejected or the image can't be loaded. The null is cached too, so
  // a broken icon costs one attempt and not one per harvest.
  std::shared_ptr<const QImage> image;
  const QString path = asset_path(item->icon);
  if (!path.isEmpty()) {
    QImage loaded(path);
    if (!loaded.isNull()) image = std::make_shared<const QImage>(std::move(loaded));
  }
  return icons.emplace(item->icon, image).first->second;
}

// ---- building blocks ----

void ActionFeedback::free_after(Node& node, float seconds) {
  Node* raw = &node;
  // Bound through a weak pointer, with a raw one in the callback: a shared pointer held by the
  // tween would itself keep the node alive.
  _tweens->create(Tween::Clock::Real)->bind(node.weak_from_this()).wait(seconds).call([raw] {
    raw->remove_from_parent();
  });
}

Node& ActionFeedback::effect_root(Cell cell, const std::string& name) {
  // The entry may outlive its root, which the timer removes on its own, so the lock can fail and
  // then there is nothing to replace.
  if (auto it = _effects.find(cell); it != _effects.end()) {
    if (auto old = it->second.lock()) old->remove_from_parent();
  }
  // Expired entries are swept only once the map has grown past 256 cells, which spares small maps
  // the scan. Live entries stay, so 256 is not a hard limit.
  if (_effects.size() > 256) std::erase_if(_effects, [](const auto& e) { return e.second.expired(); });
  Node& root = add<Node>(name);
  root.set_position(centre(cell));
  _effects[cell] = root.weak_from_this();
  // Uses the tweens unchecked, so this method too may be called only after ready().
  free_after(root, EFFECT_SECONDS);
  return root;
}

TextLabel& ActionFeedback::label(Node& root, const QString& text, const QColor& color, float height) {
  auto& l = root.add<TextLabel>("FeedbackLabel");
  l.text = QString::fromStdString(tr(text.toStdString()));
  l.font_size = FONT_SIZE;
  l.pixel_size = PIXEL_SIZE;
  l.color = color;
  l.outline_size = LABEL_OUTLINE_SIZE;
  l.outline_color = LABEL_OUTLINE;
  l.cast_shadows = false;
  l.depth_test = false;
  l.render_priority = LABEL_PRIORITY;
  l.set_position({0, height, 0});
  // Without tweens the label simply stands at its height, fully opaque, and nothing here removes
  // it.
  if (!_tweens) return l;
  TextLabel* raw = &l;
  // Callers go on changing size, outline and sideways position after the return, so the tweens
  // below act on the live label through its pointer and not on a copy of its state.
  const auto owner = l.weak_from_this();
  if (!reduced_motion) {
    // Rises from where it was put, keeping any sideways place the caller gives it.
    _tweens->create(Tween::Clock::Real)
        ->bind(owner)
        .step<float>(
            [raw, height](const float& dy) {
              QVector3D p = raw->position();
              p.setY(height + dy);
              raw->set_position(p);
            },
            0.0f, 0.52f, 0.8f, Transition::Cubic, Ease::Out);
    // Set at once so the label doesn't show at full size before the first tween step. The Back
    // transition overshoots 1.0 slightly, which makes the pop.
    l.set_scale({0.6f, 0.6f, 0.6f});
    _tweens->create(Tween::Clock::Real)
        ->bind(owner)
        .step<float>(
            [raw](const float& s) {
              raw->set_scale({s, s, s});
            },
            0.6f, 1.0f, 0.15f, Transition::Back, Ease::Out);
  }
  // Holds for 0.5 s and fades for 0.3 s, so it ends together with the 0.8 s rise and before the 1
  // s lifetime of an effect root. It lies outside the motion check because reduced motion still
  // needs the label to go away.
  _tweens->create(Tween::Clock::Real)
      ->bind(owner)
      .wait(0.5f)
      .step<float>([raw](const float& a) { set_opacity(*raw, a); }, 1.0f, 0.0f, 0.3f);
  return l;
}

// Sets up the picture without any animation. Callers fade it themselves, as jumping_icon does, or
// parent it to a label and let set_opacity carry it along.
Billboard& ActionFeedback::produce_icon(Node& parent, std::shared_ptr<const QImage> image, float width) {
  auto& icon = parent.add<Billboard>("ProduceIcon");
  icon.set_image(std::move(image));
  icon.width = width;
  icon.depth_test = false;
  icon.cast_shadows = false;
  icon.render_priority = ICON_PRIORITY;
  return icon;
}

Billboard& ActionFeedback::icon_left_of(TextLabel& label, std::shared_ptr<const QImage> image, float width,
                                        float gap_from_centre) {
  float shift = gap_from_centre;
  // A negative gap asks for the text to be measured, using the label's current font size, so
  // callers must set font_size before they call. The pixel size is kept at 1 or more because Qt
  // rejects zero.
  if (shift < 0.0f) {
    QFont font(TextImageCache::font_family());
    font.setBold(true);
    font.setPixelSize(std::max(1, label.font_size));
    const float text_width = float(QFontMetricsF(font).horizontalAdvance(label.text)) * label.pixel_size;
    // Half the text, half the icon and a small space: text 100 px wide at 0.008 per pixel is 0.8,
    // so a 0.38 icon is shifted by 0.4 + 0.19 + 0.08 = 0.67.
    shift = text_width / 2 + width / 2 + 0.08f;
  }
  Billboard& icon = produce_icon(label, std::move(image), width);
  icon.offset_right = -shift;
  return icon;
}

void ActionFeedback::jumping_icon(Node& root, std::shared_ptr<const QImage> image, float width, float start,
                                  float peak, float rest) {
  // An item without a usable icon gets no jump, so callers can pass the result of item_icon
  // straight on.
  if (!image) return;
  Billboard& icon = produce_icon(root, std::move(image), width);
  icon.set_position({0, start, 0});
  Billboard* raw = &icon;
  const auto owner = icon.weak_from_this();
  auto fade = [raw](const float& a) { raw->modulate.setAlphaF(std::clamp(a, 0.0f, 1.0f)); };
  // Reduced motion keeps the icon at its start height and only fades it.
  if (reduced_motion) {
    _tweens->create(Tween::Clock::Real)->bind(owner).step<float>(fade, 1.0f, 0.0f, 0.23f);
    return;
  }
  auto height = [raw](const float& y) { raw->set_position({0, y, 0}); };
  _tweens->create(Tween::Clock::Real)
      ->bind(owner)
      .step<float>(height, start, peak, 0.22f, Transition::Quad, Ease::Out)
      .step<float>(height, peak, rest, 0.24f, Transition::Quad, Ease::In);
  // The fade begins at the peak, at 0.22 s, and ends at 0.45 s, just before the fall ends at 0.46
  // s, so the icon is not seen resting.
  _tweens->create(Tween::Clock::Real)->bind(owner).wait(0.22f).step<float>(fade, 1.0f, 0.0f, 0.23f);
}

Node& ActionFeedback::grain(Node& parent, const QColor& color, float radius) {
  auto& g = parent.add<MeshNode>("Grain");
  // The mesh has radius 1, so the scale is the radius. Mesh and material are shared by other
  // grains: changing either here would change them all.
  g.set_mesh(grain_mesh());
  g.material_override = grain_material(color);
  g.cast_shadows = false;
  g.set_scale({radius, radius, radius});
  return g;
}

void ActionFeedback::add_basket(Node& root) {
  // The basket is decoration: with no models, or a model that fails to load, the harvest effect
  // goes on without it.
  if (!_models) return;
  const auto& model = _models->load(BASKET_MODEL);
  if (!model.ok()) return;
  auto basket = model.scene->instantiate();
  basket->set_name("FeedbackBasket");
  basket->set_position({0.32f, 0.14f, 0.32f});
  basket->set_scale({0.7f, 0.7f, 0.7f});
  drop_shadows(*basket);
  root.add_child(std::move(basket));
}

// ---- labels, receipts and grains ----

void ActionFeedback::say(Node& root, const std::string& text, const QColor& color, float height,
                         std::int64_t amount, std::shared_ptr<const QImage> icon, int size) {
  // During a batch nothing is drawn. Calls with the same text merge into one entry: the first sets
  // the colour, icon and place in the order, later ones add to the count and can only raise the
  // size. Three calls with amounts 2, 1 and 4 become one line with ×7.
  if (is_batching()) {
    auto [it, fresh] = _batch.try_emplace(text);
    BatchEntry& entry = it->second;
    if (fresh) {
      entry.color = color;
      entry.icon = std::move(icon);
      entry.size = size;
      _batch_order.push_back(text);
    }
    // Negative amounts count as zero, so the tally can't fall.
    entry.count = capped_add(entry.count, std::max<std::int64_t>(0, amount));
    entry.size = std::max(entry.size, size);
    return;
  }
  // A single occurrence without an icon shows the bare text; any other amount, or an icon, adds
  // the count.
  const std::string shown = amount == 1 && !icon ? text : trf("%s ×%d", tr(text), amount);
  TextLabel& l = label(root, QString::fromStdString(shown), color, height);
  l.font_size = FONT_SIZE * size;
}

void ActionFeedback::particles(Node& root, ParticleKind kind, int wanted) {
  if (reduced_motion || wanted <= 0) return;
  if (is_batching()) {
    // The root is held weakly because a later event at the same cell may replace it before the
    // batch ends. The count stays 0 until end_batch deals.
    _particle_requests.push_back({root.weak_from_this(), kind, wanted, 0});
    return;
  }
  emit_particles(root, kind, wanted);
}

// The count may be lower than what the event wanted. The soil ring is divided by it and so stays
// even: 5 grains stand 72 degrees apart, 3 stand 120 apart.
void ActionFeedback::emit_particles(Node& root, ParticleKind kind, int count) {
  if (count <= 0) return;
  switch (kind) {
    case ParticleKind::Soil:
      for (int i = 0; i < count; ++i) {
        const QVector3D d = ground_direction(i * 360.0 / count);
        Node& g = grain(root, SOIL, 0.045f);
        Node* raw = &g;
        auto place = [raw](const QVector3D& p) { raw->set_position(p); };
        // Up and outwards in 0.12 s, down to the ground in 0.19 s, then the grain removes itself
        // without waiting for the root.
        _tweens->create(Tween::Clock::Real)
            ->bind(g.weak_from_this())
            .step<QVector3D>(place, {}, d * 0.18f + QVector3D(0, 0.32f, 0), 0.12f, Transition::Quad,
                             Ease::Out)
            .step<QVector3D>(place, d * 0.18f + QVector3D(0, 0.32f, 0), d * 0.32f, 0.19f, Transition::Quad,
                             Ease::In)
            .call([raw] { raw->remove_from_parent(); });
      }
      break;
    // One grain falls whatever the count, as long as it is above zero.
    case ParticleKind::Seed: {
      Node& g = grain(root, SEED, 0.085f);
      const QVector3D start(0.2f, 0.83f, 0.0f);
      g.set_position(start);
      Node* raw = &g;
      _tweens->create(Tween::Clock::Real)
          ->bind(g.weak_from_this())
          .step<QVector3D>([raw](const QVector3D& p) { raw->set_position(p); }, start, {}, 0.22f,
                           Transition::Quad, Ease::In)
          .call([raw] { raw->remove_from_parent(); });
      break;
    }
    case ParticleKind::Water:
      for (int i = 0; i < count; ++i) {
        Node& g = grain(root, WATER, 0.035f);
        g.set_scale({0.035f, 0.035f * 1.8f, 0.035f});
        const QVector3D start(0.31f, 0.72f, 0.0f);
        // The two remainders give six landing spots, three across and two deep, so with 7 drops
        // the last lands where the first did.
        const QVector3D end(float(i % 3 - 1) * 0.09f, 0.1f, float(i % 2) * 0.08f);
        g.set_position(start);
        // All drops are created together but start 0.03 s apart; hidden until their turn, they
        // don't hang in the air at the start point. Drop 7 starts at 0.18 s and lands at 0.40 s.
        g.set_visible(false);
        Node* raw = &g;
        _tweens->create(Tween::Clock::Real)
            ->bind(g.weak_from_this())
            .wait(float(i) * 0.03f)
            .call([raw] { raw->set_visible(true); })
            .step<QVector3D>([raw](const QVector3D& p) { raw->set_position(p); }, start, end, 0.22f,
                             Transition::Quad, Ease::In)
            .call([raw] { raw->remove_from_parent(); });
      }
      break;
  }
}

void ActionFeedback::routine(Cell cell, const std::string& text, const QColor& color, float height,
                             ParticleKind kind, int wanted) {
  if (!ready()) return;
  Node& root = effect_root(cell);
  // Counted and collected by the text as shown, which the callers translate where they write it.
  int& said = _routine_counts[text];
  if (said < ROUTINE_LABEL_LIMIT) {
    ++said;
    say(root, text, color, height);
  }
  // Outside the limit check, so the grains keep coming after the label has been shown often
  // enough.
  particles(root, kind, wanted);
}

void ActionFeedback::tilled(Cell cell) {
  routine(cell, tr("Solo arado"), ROUTINE_SOIL, 0.6f, ParticleKind::Soil, 5);
}

void ActionFeedback::restored(Cell cell) {
  routine(cell, tr("Grama restaurada"), ROUTINE_SOIL, 0.6f, ParticleKind::Soil, 5);
}

void ActionFeedback::removed(Cell cell) {
  routine(cell, tr("Planta removida"), ROUTINE_SOIL, 0.6f, ParticleKind::Soil, 5);
}

// The plant is ignored: all plantings share one text and so one counter and one receipt line.
void ActionFeedback::planted(Cell cell, const Ref<PlantDefinition>&) {
  routine(cell, tr("Plantada"), ROUTINE_PLANT, 0.65f, ParticleKind::Seed, 1);
}

void ActionFeedback::watered(Cell cell) {
  routine(cell, tr("Regada"), ROUTINE_WATER, 0.76f, ParticleKind::Water, 7);
}

// Starting a batch while another is open discards what that one had collected. The anchor doubles
// as the open flag, so it must not be the invalid cell (-1, -1).
void ActionFeedback::begin_batch(Cell anchor) {
  _particle_requests.clear();
  _batch_basket = false;
  _batch.clear();
  _batch_order.clear();
  _batch_anchor = anchor;
}

void ActionFeedback::end_batch() {
  // Deal the shared budget one grain per request and pass, in the order the requests came.
  int left = AREA_PARTICLE_LIMIT;
  // Dealing in passes shares the budget evenly instead of serving the first requests in full. With
  // 10 requests of 5 grains, three passes use 30 of the 32, and the fourth gives one more to the
  // first two: they get 4, the others 3.
  for (int pass = 0; pass < AREA_PARTICLE_PASSES && left > 0; ++pass) {
    for (auto& request : _particle_requests) {
      if (left == 0) break;
      if (request.wanted > pass) {
        ++request.count;
        --left;
      }
    }
  }
  // A moved-from container is valid but has no specified content, hence the explicit clear after
  // each move.
  const auto requests = std::move(_particle_requests);
  _particle_requests.clear();
  const Cell anchor = _batch_anchor;
  // Closes the batch before any early return below, so it ends even when there is nothing to show.
  _batch_anchor = INVALID;
  if (_tweens) {
    for (const auto& request : requests) {
      // Requests whose root has gone are dropped, and those dealt no grains return at once from
      // emit_particles.
      if (auto root = request.root.lock()) emit_particles(*root, request.kind, request.count);
    }
  }
  const auto entries = std::move(_batch);
  const auto order = std::move(_batch_order);
  const bool basket = _batch_basket;
  _batch.clear();
  _batch_order.clear();
  _batch_basket = false;
  // The grains are already out by now; only the receipt depends on a collected text and an anchor
  // on the grid.
  if (order.empty() || !ready() || !grid->contains(anchor)) return;

  // Added directly and not through effect_root, so the receipt doesn't wipe the anchor cell's own
  // effect and isn't wiped by the next one there.
  Node& root = add<Node>("AreaReceipt");
  root.set_position(centre(anchor));
  free_after(root, AREA_RECEIPT_SECONDS);
  if (basket) add_basket(root);
  float height = 1.3f;
  // The map sorts by text, so this list is what keeps the lines in the order they were first said.
  // Both are filled together in say, so at() finds each text.
  for (const std::string& text : order) {
    const BatchEntry& entry = entries.at(text);
    TextLabel& l =
        label(root, QString::fromStdString(trf("%s ×%d", tr(text), entry.count)), entry.color, height);
    // Must come before icon_left_of, which measures the text at this size.
    l.font_size = 46 * entry.size;
    l.outline_size = 10;
    if (entry.icon) icon_left_of(l, entry.icon, 0.46f);
    // Double-sized lines take double the space: after one of size 2 at 1.3 the next stands at
    // 2.14.
    height += 0.42f * float(entry.size);
  }
}

// ---- harvests and gathering ----

void ActionFeedback::produce_harvested(Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity,
                                       int quality, bool giant_crop) {
  if (!ready() || !plant) return;
  Node& root = effect_root(cell);
  std::string title = tr(plant->display_name);
  if (quality > 0) {
    title += " ";
    // At most three stars, so quality 5 looks like quality 3. The stars are part of the text,
    // which keeps qualities on separate lines in a batch receipt.
    for (int q = 0; q < std::min(quality, 3); ++q) title += STAR_TEXT;
  }
  const QColor color = QualityStyle::color(quality);
  const int size = giant_crop ? 2 : 1;
  if (giant_crop) particles(root, ParticleKind::Soil, 12);
  // Text only here: no basket, icon or jump. Going through say still lets a batch collect it.
  if (giant_crop && reduced_motion) {
    say(root, title, color, 1.38f, quantity, nullptr, size);
    return;
  }
  // The basket appears only if the grid still holds a plant at the cell when the event arrives. In
  // a batch this just raises a flag, so many such cells give one basket at the anchor.
  if (grid->contains(cell) && !grid->plant_id_at(cell).empty()) {
    if (is_batching()) {
      _batch_basket = true;
    } else {
      add_basket(root);
    }
  }
  const auto icon = item_icon(plant->harvest_item.get());
  // Runs for each harvested cell even during a batch; only the text is held back for the receipt.
  jumping_icon(root, icon, 0.86f, 0.18f, 1.1f, 0.35f);
  if (is_batching()) {
    say(root, title, color, 1.38f, quantity, icon, size);
    return;
  }
  // Shows the quantity even when it is 1, unlike say.
  TextLabel& l = label(root, QString::fromStdString(trf("%s ×%d", title, quantity)), color, 1.38f);
  l.font_size = FONT_SIZE * size;
  if (icon) icon_left_of(l, icon, 0.38f);
}

void ActionFeedback::giant_harvested(Cell origin, const Ref<PlantDefinition>& plant, std::int64_t quantity,
                                     int quality) {
  // The origin is the block's corner with the lowest coordinates, so one step along both axes is
  // its middle: origin (4, 7) puts the effect at (5, 8).
  produce_harvested({origin.x + 1, origin.z + 1}, plant, quantity, quality, true);
}

void ActionFeedback::harvested(Cell cell, const Ref<PlantDefinition>& plant) {
  // The null check has to come first, since the quantity is read from the plant itself.
  if (plant) produce_harvested(cell, plant, plant->harvest_quantity, 0);
}

void ActionFeedback::gathered(Cell cell, const ItemCounts& items) {
  if (!ready()) return;
  // One root for the whole list: a root per item would remove the labels before it. This path
  // draws directly, also during a batch.
  Node& root = effect_root(cell);
  float height = 1.2f;
  for (const auto& [item, count] : items) {
    if (!item) continue;
    const auto icon = item_icon(item.get());
    jumping_icon(root, icon, 0.7f, 0.2f, 1.0f, 0.35f);
    TextLabel& l =
        label(root, QString::fromStdString(trf("%s ×%d", tr(item->display_name), count)), GATHER, height);
    // A fixed distance instead of a measured one, so the icons of stacked lines form a straight
    // column whatever the text widths.
    if (icon) icon_left_of(l, icon, 0.38f, 0.96f);
    height += 0.3f;
  }
}

// ---- refusals, buildings and bursts ----

void ActionFeedback::denied(Cell cell) {
  if (!ready() || !grid->is_unlocked(cell)) return;
  Node& root = effect_root(cell, "DenialBlink");
  auto& marker = root.add<CellIndicator>();
  marker.configure(float(grid->cell_size()), DENIED, 0.065f);
  marker.show_at({0, 0.14f, 0});
  CellIndicator* raw = &marker;
  // Shown for 0.1 s, off for 0.07 s, on for 0.17 s, then hidden for good at 0.34 s; the empty root
  // stays until its timer runs out.
  _tweens->create(Tween::Clock::Real)
      ->bind(marker.weak_from_this())
      .wait(0.1f)
      .call([raw] { raw->set_visible(false); })
      .wait(0.07f)
      .call([raw] { raw->set_visible(true); })
      .wait(0.17f)
      .call([raw] { raw->set_visible(false); });
}

void ActionFeedback::building_placed(const std::string& id) {
  if (!ready() || reduced_motion) return;
  const IslandObjects* objects = grid->objects();
  if (!objects) return;
  // An unknown id has no anchor and raises no dust.
  const auto anchor = objects->anchor_of(id);
  if (!anchor) return;
  const auto definition = objects->definition(id);
  const PlaceableDefinition::Footprint footprint =
      definition ? definition->rotated_footprint(objects->rotation_of(id)) : PlaceableDefinition::Footprint{};
  const float cell = float(grid->cell_size());
  Node& root = effect_root(*anchor, "BuildingDust");
  // Moves the root from the anchor cell to the middle of the footprint: 3 by 2 cells of size 1
  // shift it by 1 and 0.5. The effect stays registered under the anchor cell.
  root.set_position(centre(*anchor) +
                    QVector3D(float(footprint.x - 1), 0, float(footprint.y - 1)) * (cell * 0.5f));
  for (int i = 0; i < 10; ++i) {
    const QVector3D d = ground_direction(i * 36.0);
    // An ellipse just inside the edge, 0.45 of the footprint each way: a 3-cell width of size 1
    // starts the dust 1.35 from the middle, where the edge is at 1.5.
    const QVector3D start =
        QVector3D(d.x() * float(footprint.x), 0, d.z() * float(footprint.y)) * (0.45f * cell) +
        QVector3D(0, 0.07f, 0);
    Node& g = grain(root, DUST, 0.09f);
    g.set_position(start);
    Node* raw = &g;
    const auto owner = g.weak_from_this();
    _tweens->create(Tween::Clock::Real)
        ->bind(owner)
        .step<QVector3D>([raw](const QVector3D& p) { raw->set_position(p); }, start,
                         start + d * 0.35f + QVector3D(0, 0.22f, 0), 0.4f, Transition::Quad, Ease::Out)
        .call([raw] { raw->remove_from_parent(); });
    // Runs beside the movement: 0.1 s of waiting and 0.3 s of shrinking end at 0.4 s, when the
    // other tween removes the grain.
    _tweens->create(Tween::Clock::Real)
        ->bind(owner)
        .wait(0.1f)
        .step<float>(
            [raw](const float& s) {
              raw->set_scale({s, s, s});
            },
            0.09f, 0.0f, 0.3f);
  }
}

void ActionFeedback::processing_completed(Cell cell) {
  if (!ready()) return;
  Node& root = effect_root(cell);
  label(root, QString::fromStdString(tr("Produção concluída")), DONE, 1.8f);
  // The label above already tells the news, so reduced motion leaves out just the burst.
  if (reduced_motion) return;
  for (int i = 0; i < 6; ++i) {
    const QVector3D d = ground_direction(i * 60.0);
    const QVector3D start(0, 1.4f, 0);
    Node& g = grain(root, DONE, 0.045f);
    g.set_position(start);
    Node* raw = &g;
    // Steps of one tween run in turn: 0.4 s outwards and up, then 0.25 s of shrinking in place,
    // then removal at 0.65 s.
    _tweens->create(Tween::Clock::Real)
        ->bind(g.weak_from_this())
        .step<QVector3D>([raw](const QVector3D& p) { raw->set_position(p); }, start,
                         d * 0.5f + QVector3D(0, 2.1f, 0), 0.4f, Transition::Quad, Ease::Out)
        .step<float>(
            [raw](const float& s) {
              raw->set_scale({s, s, s});
            },
            0.045f, 0.0f, 0.25f, Transition::Quad, Ease::Out)
        .call([raw] { raw->remove_from_parent(); });
  }
}

void ActionFeedback::giant(Cell origin, const Ref<PlantDefinition>&) {
  if (!ready()) return;
  // Same centre cell as giant_harvested, so whichever of the two events comes later replaces the
  // other's effect.
  Node& root = effect_root({origin.x + 1, origin.z + 1});
  TextLabel& title = label(root, QString::fromStdString(tr("Gigante!")), GIANT_TEXT, 2.3f);
  title.font_size = 64;
  title.outline_size = 14;
  title.outline_color = GIANT_OUTLINE;
  if (reduced_motion) return;
  for (int i = 0; i < 8; ++i) {
    const QVector3D d = ground_direction(i * 45.0);
    TextLabel& star = label(root, QString::fromUtf8(STAR_TEXT), STAR, 1.4f + 0.35f * float(i % 2));
    star.font_size = 40 + 10 * (i % 3);
    // The sideways place is set after label() has started the rise. This works because the rise
    // rewrites only y; the height label() set is kept, alternating between 1.4 and 1.75.
    star.set_position(d * 1.5f + QVector3D(0, star.position().y(), 0));
  }
  for (int i = 0; i < 12; ++i) {
    const QVector3D d = ground_direction(i * 30.0);
    Node& g = grain(root, GIANT_SOIL, 0.08f);
    Node* raw = &g;
    auto place = [raw](const QVector3D& p) { raw->set_position(p); };
    // The point where the two steps meet; both use this one value so the clod doesn't jump between
    // them.
    const QVector3D up = d * 0.9f + QVector3D(0, 0.7f, 0);
    _tweens->create(Tween::Clock::Real)
        ->bind(g.weak_from_this())
        .step<QVector3D>(place, {}, up, 0.18f)
        .step<QVector3D>(place, up, d * 1.6f, 0.26f)
        .call([raw] { raw->remove_from_parent(); });
  }
}

// ---- ripening waves ----

void ActionFeedback::begin_maturation() {
  // Resets the open wave only. Sparkles and receipts still queued from an earlier wave are left to
  // play out.
  _maturation_batch = true;
  _mature_count = 0;
  _mature_excess = 0;
  _mature_center = {};
  _mature_cells.clear();
}

void ActionFeedback::matured(Cell cell) {
  if (!ready()) return;
  if (!_maturation_batch) {
    sparkle(cell);
    return;
  }
  ++_mature_count;
  if (int(_mature_cells.size()) < MATURE_EFFECT_LIMIT) {
    _mature_cells.push_back(cell);
  } else {
    // Beyond the limit only a count and a sum of positions are kept, enough for the mean. In a
    // wave of 20 crops 8 are stored and 12 land here.
    ++_mature_excess;
    _mature_center += centre(cell);
  }
}

void ActionFeedback::end_maturation() {
  if (!_maturation_batch) return;
  _maturation_batch = false;
  if (!ready()) return;
  // The check avoids dividing by zero when every crop fitted within the limit.
  const QVector3D mean = _mature_excess > 0 ? _mature_center / float(_mature_excess) : QVector3D();
  // A wave of 32 shows 8 sparkles and a ×24 receipt at once. A wave of 33 queues its 8 sparkles,
  // which take four frames, and a ×25 receipt.
  if (_mature_count <= MATURE_SPREAD_THRESHOLD) {
    for (Cell c : _mature_cells) sparkle(c);
    if (_mature_excess > 0) wave_receipt(mean, _mature_excess);
  } else {
    for (Cell c : _mature_cells) {
      if (!grid->contains(c)) continue;
      // Remembers which crop stood here, so process_frame can tell if the cell has changed before
      // its turn comes.
      _pending_mature.push_back({c, grid->plant_id_at(c), grid->crop_seed(c), grid->growth_age(c)});
    }
    if (_mature_excess > 0) _pending_receipts.push_back({mean, _mature_excess});
    // Marks the current frame as used, so process_frame starts on the queue in the next one.
    _mature_frame = _frame;
  }
  _mature_cells.clear();
}

void ActionFeedback::cancel_pending_maturation() {
  _pending_mature.clear();
  _pending_receipts.clear();
  // No frame has the number -1, so the next deferred work is not held back by an old mark.
  _mature_frame = -1;
}

void ActionFeedback::process_frame() {
  if (is_processing_frames() && _mature_frame != _frame && ready()) {
    _mature_frame = _frame;
    if (!_pending_receipts.empty()) {
      const PendingReceipt receipt = _pending_receipts.front();
      _pending_receipts.erase(_pending_receipts.begin());
      wave_receipt(receipt.center, receipt.count);
    }
    for (int n = 0; n < SPARKLES_PER_FRAME && !_pending_mature.empty(); ++n) {
      const PendingSparkle s = _pending_mature.front();
      _pending_mature.erase(_pending_mature.begin());
      // Harvested, replanted or reset since the wave: nothing to sparkle on any more.
      if (!grid->contains(s.cell) || grid->plant_id_at(s.cell) != s.plant ||
          grid->crop_seed(s.cell) != s.seed || grid->growth_age(s.cell) < s.age)
        continue;
      sparkle(s.cell);
    }
  }
  // Counted on every call, even when idle or not ready, and after the comparison above: a wave
  // closed in frame 5 is skipped by that frame's call and begins in frame 6.
  ++_frame;
}

void ActionFeedback::sparkle(Cell cell) {
  if (reduced_motion || !ready()) return;
  // Takes over the cell's root, so a sparkle replaces any label still showing there.
  Node& root = effect_root(cell);
  const float heights[3] = {0.83f, 0.97f, 0.83f};
  const int sizes[3] = {23, 28, 33};
  const float xs[3] = {-0.3f, 0.0f, 0.3f};
  for (int i = 0; i < 3; ++i) {
    TextLabel& star = label(root, QString::fromUtf8(STAR_TEXT), STAR, heights[i]);
    star.font_size = sizes[i];
    // The y must equal the height given to label(), since the rise starts from that value and a
    // different one would make the star jump.
    star.set_position({xs[i], heights[i], 0});
  }
}

void ActionFeedback::wave_receipt(const QVector3D& center, int count) {
  // Not tied to a cell, as the mean can lie between cells, so cell effects don't replace it. It is
  // shown under reduced motion too, where sparkles are not.
  Node& root = add<Node>("MaturationReceipt");
  root.set_position(center);
  free_after(root, WAVE_RECEIPT_SECONDS);
  label(root, QString::fromStdString(trf("✦ ×%d", count)), STAR, 1.3f);
}

// ---- read by tests ----

Node* ActionFeedback::effect_at(Cell cell) const {
  auto it = _effects.find(cell);
  if (it == _effects.end()) return nullptr;
  // The lock is released on return, so the pointer is good only while the node stays in the tree.
  auto root = it->second.lock();
  return root ? root.get() : nullptr;
}

int ActionFeedback::routine_count(const std::string& text) const {
  // Uses find so that asking about a text doesn't create a counter for it.
  auto it = _routine_counts.find(text);
  return it == _routine_counts.end() ? 0 : it->second;
}

}  // namespace brotelia
