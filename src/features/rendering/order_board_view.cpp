/*
 * Keeps weak links to the placed order boards and their bells and drives what moves on them. A
 * refresh finds the boards, then sets the cards and the current swing; refresh_cards also decides
 * whether some order can be delivered, which advance reads to start a ring. A completed order goes
 * into _pending and is celebrated at once, or when on_panel_visibility finds the panel closed.
 * Bursts run on real-time tweens, while the bell runs on the delta given to advance and stands
 * still with the clock.
 */
#include "features/rendering/order_board_view.h"

#include <QDir>
#include <QImage>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/text.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/text_label.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/orders/order_board.h"
#include "features/rendering/farm_scenery.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_modal.h"

namespace brotelia {

namespace {

constexpr int LABEL_PRIORITY = 30;
constexpr int COIN_PRIORITY = 29;  // under the labels, which must stay readable
const QColor OUTLINE(0x5a, 0x3a, 0x1e);

std::int64_t reward_coins_of(const Json& order) {
  if (!order.is_object()) return 0;
  auto it = order.find("reward_coins");
  if (it == order.end()) return 0;
  return as_integer(*it).value_or(0);
}

}  // namespace

OrderBoardView::OrderBoardView(std::string name) : Node(std::move(name)) {}

OrderBoardView::~OrderBoardView() = default;

std::shared_ptr<const QImage> OrderBoardView::coin_image() {
  // The static runs the load once. A failed load is kept as null too, so later bursts do not try
  // the file again.
  static const std::shared_ptr<const QImage> image = [] {
    QImage loaded(
        QDir(QString::fromStdString(ModelLibrary::default_base())).filePath(QString::fromLatin1(COIN)));
    return loaded.isNull() ? std::shared_ptr<const QImage>()
                           : std::make_shared<const QImage>(std::move(loaded));
  }();
  return image;
}

// Clamping in 64 bits before the cast keeps a huge reward from overflowing int. A reward of 10
// gives 3 coins, 200 gives 5 and 1000 gives 7.
int OrderBoardView::coin_count(std::int64_t reward_coins) {
  if (reward_coins <= 0) return 0;
  return int(std::clamp<std::int64_t>(reward_coins / 40, 3, 7));
}

bool OrderBoardView::panel_open() const {
  return panel && panel->is_open();
}

std::vector<std::string> OrderBoardView::board_ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, model] : _boards) ids.push_back(id);
  return ids;
}

int OrderBoardView::visible_cards(const std::string& id) const {
  auto it = _boards.find(id);
  if (it == _boards.end()) return 0;
  auto model = it->second.lock();
  if (!model) return 0;
  int n = 0;
  for (const char* card : CARDS) {
    if (Node* node = model->find_child(card); node && node->visible()) ++n;
  }
  return n;
}

// ---- boards, bells and cards ----

void OrderBoardView::refresh() {
  if (!session || !scenery) return;
  const IslandObjects* objects = session->grid.objects();
  if (!objects) return;
  // The old bells are set aside so that one found again in mid-swing keeps its stored rest. Taking
  // its present transform as the rest would leave it tilted for good.
  std::map<std::string, Bell> previous = std::move(_bells);
  _boards.clear();
  _bells.clear();
  for (const auto& [id, model] : scenery->models()) {
    if (!model || !objects->is_placed(id)) continue;
    const Ref<PlaceableDefinition> definition = objects->definition(id);
    if (!definition || definition->processor_id != "orders") continue;
    _boards[id] = model->weak_from_this();
    auto* bell = model->find<MeshNode>("Bell");
    if (!bell || !bell->mesh() || bell->mesh()->triangle_count() <= 0) continue;
    auto old = previous.find(id);
    if (old != previous.end() && old->second.node.lock().get() == bell) {
      // The same bell, perhaps mid-swing: its rest stays the one it had at rest.
      _bells[id] = old->second;
      continue;
    }
    const Aabb box = bell->mesh()->bounds();
    // The pivot is the middle of the top of the mesh's bounds, in the mesh's own space, so the
    // bell hangs from there.
    _bells[id] = Bell{bell->weak_from_this(), bell->transform(),
                      QVector3D(box.center().x(), box.end().y(), box.center().z())};
  }
  refresh_cards();
  apply_swing();
}

void OrderBoardView::refresh_cards() {
  if (!session) return;
  const std::vector<Json> active = session->orders.active_orders();
  _deliverable = false;
  // With the clock stopped nothing counts as deliverable. The flag is decided here alone, so it
  // keeps its value until the next call, even if the clock starts again meanwhile.
  if (!clock || clock->is_running()) {
    for (const Json& order : active) {
      if (order.is_object() && order.contains("id") && session->orders.can_deliver(order["id"])) {
        _deliverable = true;
        break;
      }
    }
  }
  for (const auto& [id, board] : _boards) {
    auto model = board.lock();
    if (!model) continue;
    for (std::size_t i = 0; i < CARDS.size(); ++i) {
      if (Node* card = model->find_child(CARDS[i])) card->set_visible(i < active.size());
    }
  }
}

void OrderBoardView::ring() {
  if (reduced_motion) return;
  _swing = 0.0f;
}

// Two full sine swings that die down evenly to 0 at RING_TIME. At 0.0875 s, t is 0.125, the sine
// is 1 and the angle is 0.35 * 0.875, about 0.306 radians or 17.5 degrees.
float OrderBoardView::swing_angle() const {
  if (_swing < 0.0f) return 0.0f;
  const float t = _swing / RING_TIME;
  return float(std::sin(t * 4.0 * std::numbers::pi)) * RING_ANGLE * (1.0f - t);
}

void OrderBoardView::apply_swing() {
  const float degrees = qRadiansToDegrees(swing_angle());
  for (const auto& [id, bell] : _bells) {
    auto node = bell.node.lock();
    if (!node) continue;
    // Starting from the rest transform, not the current one, keeps the swing from adding up frame
    // after frame.
    QMatrix4x4 m = bell.rest;
    m.translate(bell.pivot);
    m.rotate(degrees, 0, 0, 1);
    m.translate(-bell.pivot);
    node->set_transform(m);
  }
}

void OrderBoardView::advance(float delta) {
  if (_bells.empty()) return;
  if (clock && !clock->is_running()) return;
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  if (_swing >= 0.0f) {
    _swing += delta;
    if (_swing >= RING_TIME) _swing = -1.0f;
  }
  // Idle time also grows during a swing and while nothing can be delivered. An order that becomes
  // deliverable after a long wait therefore rings on the next frame, and later rings start about
  // RING_EVERY apart.
  _idle += delta;
  if (_deliverable && _swing < 0.0f && _idle >= RING_EVERY) {
    _idle = 0.0f;
    ring();
  }
  apply_swing();
}

// ---- celebrations ----

void OrderBoardView::on_completed(const Json& order) {
  _pending.push_back(order);  // a copy: later changes of the board leave it as delivered
  if (!panel_open()) celebrate();
}

void OrderBoardView::on_panel_visibility() {
  if (!panel_open() && !_pending.empty()) celebrate();
}

void OrderBoardView::celebrate() {
  // The queue is emptied before the boards are checked, so with no board the celebrations are
  // dropped, not kept for later.
  std::vector<Json> orders = std::move(_pending);
  _pending.clear();
  if (_boards.empty()) return;
  for (std::size_t k = 0; k < orders.size(); ++k) {
    // Three orders held back start their bursts at 0, 0.4 and 0.8 s on each board; the ring and
    // the bounce come once for all of them.
    for (const auto& [id, model] : _boards) burst(orders[k], id, BURST_DELAY * float(k));
  }
  ring();
  if (scenery) {
    for (const auto& [id, model] : _boards) scenery->bounce_object(id);
  }
}

void OrderBoardView::burst(const Json& order, const std::string& board, float delay) {
  if (!scenery || !tweens) return;
  auto bounds = scenery->bounds().find(board);
  if (bounds == scenery->bounds().end()) return;
  const Aabb& box = bounds->second;
  Node& root = add<Node>("OrderDelivered");
  root.set_position({box.center().x(), box.position.y() + 0.7f * box.size.y(), box.center().z()});
  Node* root_raw = &root;
  // Removing the root takes the whole burst with it, so BURST_SECONDS must outlast the parts: the
  // labels end 1.15 s after the delay, and the last of 7 coins 0.92 s after it.
  tweens->create(Tween::Clock::Real)
      ->bind(root.weak_from_this())
      .wait(delay + BURST_SECONDS)
      .call([root_raw] { root_raw->remove_from_parent(); });

  const std::int64_t coins = reward_coins_of(order);
  // Labels start hidden because a later order's burst has to wait. The tween callbacks copy the
  // pointer and the height, as they run after burst has returned.
  auto label = [&](const QString& text, const QColor& color, float height, int font_size) {
    auto& l = root.add<TextLabel>("DeliveredLabel");
    l.text = text;
    l.font_size = font_size;
    l.pixel_size = 0.008f;
    l.color = color;
    l.outline_size = 10;
    l.outline_color = OUTLINE;
    l.depth_test = false;
    l.cast_shadows = false;
    l.render_priority = LABEL_PRIORITY;
    l.set_position({0, height, 0});
    l.set_visible(false);
    TextLabel* raw = &l;
    const float rise = reduced_motion ? 0.0f : 0.6f;
    tweens->create(Tween::Clock::Real)
        ->bind(l.weak_from_this())
        .wait(delay)
        .call([raw] { raw->set_visible(true); })
        .step<float>(
            [raw, height](const float& dy) {
              raw->set_position({0, height + dy, 0});
            },
            0.0f, rise, 1.1f, Transition::Quad, Ease::Out);
    tweens->create(Tween::Clock::Real)
        ->bind(l.weak_from_this())
        .wait(delay + 0.8f)
        .step<float>([raw](const float& a) { raw->modulate.setAlphaF(std::clamp(a, 0.0f, 1.0f)); }, 1.0f,
                     0.0f, 0.35f);
  };
  if (coins > 0) label(QString::fromStdString(fill("+%d", coins)), QColor(0xff, 0xd3, 0x4d), 0.62f, 40);
  label(QString::fromStdString(tr(REPUTATION_TEXT)), QColor(0xff, 0xf4, 0xd7), 0.22f, 28);

  if (coins <= 0 || reduced_motion) return;
  const auto image = coin_image();
  if (!image) return;
  const int n = coin_count(coins);
  for (int i = 0; i < n; ++i) {
    auto& coin = root.add<Billboard>("DeliveredCoin");
    coin.set_image(image);
    coin.width = 0.28f;
    coin.depth_test = false;
    coin.cast_shadows = false;
    coin.render_priority = COIN_PRIORITY;
    coin.set_visible(false);
    // Spreads the coins evenly: 5 of them go to -0.65, -0.325, 0, 0.325 and 0.65. Peaks alternate
    // between 0.75 and 0.9 in height, and a falling coin drifts 30% further out.
    const float side = (float(i) / float(std::max(1, n - 1)) - 0.5f) * 1.3f;
    const QVector3D peak(side, 0.75f + 0.15f * float(i % 2), 0.15f);
    const QVector3D rest = peak + QVector3D(side * 0.3f, -0.35f, 0.0f);
    Billboard* raw = &coin;
    auto move = [raw](const QVector3D& p) { raw->set_position(p); };
    tweens->create(Tween::Clock::Real)
        ->bind(coin.weak_from_this())
        .wait(delay + 0.05f * float(i))
        .call([raw] { raw->set_visible(true); })
        .step<QVector3D>(move, QVector3D(), peak, 0.32f, Transition::Quad, Ease::Out)
        .step<QVector3D>(move, peak, rest, 0.3f, Transition::Quad, Ease::In);
    // The fade starts when the coin reaches its peak and lasts as long as its fall.
    tweens->create(Tween::Clock::Real)
        ->bind(coin.weak_from_this())
        .wait(delay + 0.05f * float(i) + 0.32f)
        .step<float>([raw](const float& a) { raw->modulate.setAlphaF(std::clamp(a, 0.0f, 1.0f)); }, 1.0f,
                     0.0f, 0.3f);
  }
}

}  // namespace brotelia
