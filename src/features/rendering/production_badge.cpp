/*
 * Turns a production status into a sign made of two child nodes, a painted face and a text label.
 * `apply` stores the status, fills the face parameters and picks a look from a table, and then
 * `update_size` sets side, tint and picture while `advance` sets the positions. Pictures come from
 * one static cache shared by the badges, so badges showing the same icon, flags and progress step
 * use the same image. Opacity stays out of the picture and is applied as a tint.
 */
#include "features/rendering/production_badge.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "core/text.h"
#include "engine/render/billboard.h"
#include "engine/render/text_label.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_definition.h"
#include "features/rendering/action_feedback.h"

namespace brotelia {

namespace {

constexpr int FACE_PIXELS = 128;
constexpr int FACE_PRIORITY = 40;
constexpr int LABEL_PRIORITY = 41;
constexpr std::size_t FACE_CACHE_LIMIT = 256;
const QColor BROWN(0x42, 0x37, 0x26);
const QColor ALERT(0xb5, 0x2f, 0x28);

struct StateLook {
  const char* state;
  const char* text;
  QColor color;
  float x;
  float y;
  float size;
  bool translated;
};

// The three numbers are the label's right and up offsets and the face's side in world units. The
// last row doubles as the fallback in `look_of`, so "idle" has to stay last.
const StateLook LOOKS[] = {
    {"ready", "Coletar", BROWN, 0.0f, -0.64f, 1.05f, true},
    {"working", "", BROWN, 0.0f, 0.0f, 0.8f, false},
    {"missing_input", "!", ALERT, 0.32f, 0.29f, 0.8f, false},
    {"idle", "zz", QColor(255, 255, 255), 0.0f, 0.0f, 0.48f, false},
};

const StateLook& look_of(const std::string& state) {
  for (const auto& look : LOOKS) {
    if (state == look.state) return look;
  }
  return LOOKS[3];
}

int progress_step(float progress) {
  return int(std::lround(std::clamp(progress, 0.0f, 1.0f) * ProductionBadge::PROGRESS_STEPS));
}

}  // namespace

ProductionBadge::ProductionBadge(std::string name) : Node(std::move(name)) {
  _face = &add<Billboard>("Face");
  _face->cast_shadows = false;
  // A sign over the building: a taller neighbour in front must not cut it off and leave its label alone.
  _face->depth_test = false;
  _face->render_priority = FACE_PRIORITY;
  _label = &add<TextLabel>("Label");
  _label->cast_shadows = false;
  _label->depth_test = false;
  // Neither quad tests depth, so only the higher priority keeps the text in front of the disc.
  _label->render_priority = LABEL_PRIORITY;
  _label->font_size = LABEL_FONT_SIZE;
  _label->pixel_size = LABEL_PIXEL_SIZE;
  _label->outline_size = 0;
  _label->set_visible(false);
  repaint_face();
  update_size();
}

ProductionBadge::~ProductionBadge() = default;

// The status is stored first because `quiet()` and `face_side()` read it from the member when
// `update_size` runs at the end.
void ProductionBadge::apply(const ProductionStatus& value, const ContentRegistry& registry) {
  status = value;
  // Cleared up front so that an idle status, an empty id or an unknown item leaves a plain disc
  // and not the previous item's icon.
  icon_texture = nullptr;
  if (status.state != "idle" && !status.item_id.empty()) {
    if (const auto item = registry.get_item(status.item_id))
      icon_texture = ActionFeedback::item_icon(item.get());
  }
  _face_params.icon = icon_texture;
  _face_params.has_icon = icon_texture != nullptr;
  _face_params.working = status.state == "working";
  _face_params.idle = status.state == "idle";
  _face_params.progress = float(std::clamp(status.progress, 0.0, 1.0));

  const StateLook& look = look_of(status.state);
  _size = look.size;
  // Only the word is translated; the marks read the same in every language.
  const QString text = look.translated ? QString::fromStdString(tr(look.text)) : QString::fromUtf8(look.text);
  _label->text = text;
  _label->color = look.color;
  _label->offset_right = look.x;
  _label->offset_up = look.y;
  _label->set_visible(!text.isEmpty());
  _label_y = 0.0f;
  _face_y = 0.0f;
  update_size();
  // A zero step leaves the hop's phase alone but sets the positions again, so a badge that stops
  // being ready in mid-hop drops back at once.
  advance(0.0f);
}

void ProductionBadge::set_emphasized(bool value) {
  emphasized = value;
  update_size();
}

// An idle badge has a side of 0.48, or 0.48 * 0.75 = 0.36 while it is not emphasized.
float ProductionBadge::face_side() const {
  return quiet() ? _size * QUIET_FACTOR : _size;
}

void ProductionBadge::update_size() {
  const bool q = quiet();
  _face->width = face_side();
  _face_params.opacity = q ? QUIET_OPACITY : 1.0f;
  _face->modulate.setAlphaF(_face_params.opacity);
  _label->pixel_size = q ? QUIET_PIXEL_SIZE : LABEL_PIXEL_SIZE;
  _label->modulate.setAlphaF(q ? QUIET_OPACITY : 1.0f);
  repaint_face();
}

void ProductionBadge::repaint_face() {
  _face->set_image(face_image(_face_params));
}

void ProductionBadge::advance(float delta) {
  // The phase advances in every state and wraps at 2 seconds; a negative, infinite or NaN delta is
  // ignored, as a NaN would otherwise stay in the phase for good.
  if (std::isfinite(delta) && delta > 0.0f) _phase = std::fmod(_phase + delta, HOP_CYCLE);
  float lift = 0.0f;
  // Half a sine wave fills the first 0.6 s of the cycle: at 0.3 s the lift peaks at 0.1, at 0.6 s
  // it is back to zero, and the badge rests for the remaining 1.4 s.
  if (status.state == "ready" && !reduced_motion && _phase < HOP_TIME) {
    lift = float(std::sin(_phase / HOP_TIME * std::numbers::pi)) * HOP_HEIGHT;
  }
  _face->set_position({0.0f, _face_y + lift, 0.0f});
  // The label draws over the face (no depth test, later priority).
  _label->set_position({0.0f, _label_y + lift, 0.0f});
}

std::shared_ptr<const QImage> ProductionBadge::face_image(const Face& face) {
  using Key = std::tuple<qint64, bool, bool, bool, int>;
  static std::map<Key, std::shared_ptr<const QImage>> cache;
  // Progress counts only while working; otherwise the step is 0, so a leftover progress value
  // cannot create extra cache entries.
  const int step = face.working ? progress_step(face.progress) : 0;
  const Key key{face.icon ? face.icon->cacheKey() : 0, face.icon != nullptr, face.working, face.idle, step};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // The whole cache is dropped when full. Pictures still held through a shared pointer elsewhere
  // stay alive and are merely painted anew on the next request.
  if (cache.size() >= FACE_CACHE_LIMIT) cache.clear();

  QImage img(FACE_PIXELS, FACE_PIXELS, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the corners outside the disc must be cleared.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(8, 8, FACE_PIXELS - 16, FACE_PIXELS - 16);
  const QColor fill = face.idle ? QColor(0xe4, 0xdf, 0xd3) : QColor(0xff, 0xf4, 0xd7);
  p.setPen(QPen(QColor(0x5a, 0x3a, 0x1e), 6));
  p.setBrush(fill);
  p.drawEllipse(disc);
  if (face.working) {
    // The batch's progress runs clockwise from the top around the rim.
    const QRectF ring = disc.adjusted(2, 2, -2, -2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc9, 0xbb, 0x9a), 9, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(0x5c, 0xb0, 0x3e), 9, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arcs in sixteenths of a degree, from three o'clock and counter-clockwise: 90 * 16
    // is the top and the minus sign turns the sweep clockwise. Step 16 of 32 gives -2880, half the
    // rim.
    p.drawArc(ring, 90 * 16, -int(std::lround(360.0 * 16 * step / PROGRESS_STEPS)));
  }
  if (face.icon && !face.icon->isNull()) {
    const QRectF inner = disc.adjusted(22, 22, -22, -22);
    QSizeF s = face.icon->size();
    // The icon is fitted into a 68-pixel square without distortion: a 128 by 64 icon becomes 68 by
    // 34 and is centred.
    s.scale(inner.size(), Qt::KeepAspectRatio);
    const QRectF target(inner.center() - QPointF(s.width() / 2, s.height() / 2), s);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, *face.icon);
  }
  // The painter must let go of the image before it is moved into the shared pointer.
  p.end();
  auto shared = std::make_shared<const QImage>(std::move(img));
  cache.emplace(key, shared);
  return shared;
}

}  // namespace brotelia
