/*
 * Puts a button with an arrow at the edge of the screen while the current goal's nearest target in
 * the world is out of view; pressing it turns the camera's focus there. Game signals lead through
 * queue_refresh() to refresh_targets(), which collects the targets, the icon and the marks in the
 * scenery. On each frame update_hint() blinks those marks, picks the nearest target, projects it
 * and places the button clear of the HUD's panels. The target position it stores is what press()
 * focuses on, and the stored direction and screen point are what paintEvent() aims the arrow with.
 */
#include "features/ui/hud/hud_offscreen_pointer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/render/camera.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"
#include "features/objectives/objective_definition.h"
#include "features/objectives/objective_system.h"
#include "features/progression/progression_system.h"
#include "features/rendering/expansion_squares.h"
#include "features/rendering/farm_scenery.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

namespace {

// Free pixels between the button and the usable area's edge, and between the button and a HUD
// panel.
constexpr double EDGE_GAP = 12.0;
constexpr double OBSTACLE_GAP = 8.0;

// The control's rectangle in root's coordinates. A null or invisible control gives an empty
// rectangle, which the caller skips. The control must be a descendant of root, as mapTo()
// requires.
QRectF screen_rect(QWidget* control, QWidget* root) {
  if (!control || !root || !control->isVisible()) return {};
  return QRectF(control->mapTo(root, QPoint(0, 0)), QSizeF(control->size()));
}

}  // namespace

HudOffscreenPointer::HudOffscreenPointer(QWidget* parent) : QPushButton(parent) {
  hide();
}

HudOffscreenPointer::~HudOffscreenPointer() {
  _links.clear();
}

// The HUD, scenery, offers and rig are kept as plain pointers and not owned; the last three may be
// null and are checked before use.
void HudOffscreenPointer::configure(FarmHUD& hud, FarmScenery* scenery, ExpansionSquares* offers,
                                    IsometricCamera* rig) {
  _links.clear();
  _hud = &hud;
  _scenery = scenery;
  _offers = offers;
  _rig = rig;
  setObjectName(QStringLiteral("TutorialPointer"));
  setMinimumSize(64, 64);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  const QString paper = FarmSkin::frame(FarmSkin::PAPER, 32, 4, 4);
  setStyleSheet(
      QStringLiteral("QPushButton, QPushButton:hover, QPushButton:pressed, QPushButton:focus { %1 }")
          .arg(paper));
  connect(this, &QPushButton::clicked, this, [this] { press(); });
  hud.driver().on_frame(this, [this](double dt) { update_hint(dt); });
  // The game's signals are connected only if the session is already there, so it has to be set on
  // the HUD before this call.
  if (FarmSession* s = hud.session) {
    _links.emplace_back(s->objectives.changed.connect([this] { queue_refresh(); }));
    _links.emplace_back(s->economy.changed.connect([this] { queue_refresh(); }));
    _links.emplace_back(s->expansion.changed.connect([this] { queue_refresh(); }));
    _links.emplace_back(s->buildings.placed.connect([this](const std::string&) { queue_refresh(); }));
    _links.emplace_back(s->buildings.removed.connect([this](const std::string&) { queue_refresh(); }));
    _links.emplace_back(s->buildings.upgraded.connect([this](const std::string&) { queue_refresh(); }));
    if (IslandObjects* objects = s->grid.objects())
      _links.emplace_back(objects->moved.connect([this](const std::string&) { queue_refresh(); }));
    _links.emplace_back(s->progression.level_up.connect(
        [this](std::int64_t, const std::vector<std::string>&) { queue_refresh(); }));
  }
  _links.emplace_back(FarmPreferences::events.changed.connect([this] { refresh_targets(); }));
  refresh_targets();
}

// Joins signals into one rebuild: an action that changes coins, buildings and objectives at once
// refreshes the targets a single time. The flag is cleared first, so a signal during the rebuild
// queues the next.
void HudOffscreenPointer::queue_refresh() {
  if (_refresh_queued || !_hud) return;
  _refresh_queued = true;
  _hud->driver().call_deferred(this, [this] {
    _refresh_queued = false;
    refresh_targets();
  });
}

// Rebuilds everything that depends on the goal. Without a card or objective system the goal is
// null and the tooltip empty.
void HudOffscreenPointer::refresh_targets() {
  if (!_hud) return;
  HudObjectivesPanel* card = _hud->objectives_panel;
  const Ref<ObjectiveDefinition> goal = card && card->objectives ? card->objectives->current() : nullptr;
  targets.clear();
  for (auto& target : _hud->objective_world_targets(goal)) targets.push_back(target);
  _icon = _hud->objective_world_icon(goal);
  const QString tip =
      goal ? QString::fromStdString(brotelia::trf("Ir até o objetivo: %s", brotelia::tr(goal->text)))
           : QString();
  setToolTip(tip);
  setAccessibleName(tip);
  std::vector<std::string> ids;
  Ref<LandArea> area;
  // A target is either an object's id or a land area. All ids are collected, but only one area is
  // passed on, the last in the list.
  for (const Target& target : targets) {
    if (const auto* id = std::get_if<std::string>(&target)) ids.push_back(*id);
    if (const auto* lot = std::get_if<Ref<LandArea>>(&target)) area = *lot;
  }
  if (_scenery) _scenery->mark_tutorial(ids);
  if (_offers) _offers->set_tutorial(FarmPreferences::show_objectives() ? area : nullptr);
  // A step of zero places the button at once without moving the blink's phase.
  update_hint(0.0);
}

// A cosine between 1.0 and 0.5: full at the start, 0.5 after half a BLINK_PERIOD and full again at
// its end. Reduced motion gives a steady 1.0.
double HudOffscreenPointer::pulse(double elapsed, bool reduced) {
  if (reduced) return 1.0;
  return 0.75 + 0.25 * std::cos(2.0 * M_PI * elapsed / BLINK_PERIOD);
}

// Finds the free point on the border of the bounds that lies nearest to where the heading leaves
// them. The bounds and obstacles are meant for the button's centre: the caller has already shrunk
// and grown them by half the button, so testing a single point is enough.
QPointF HudOffscreenPointer::edge_position(const QRectF& bounds, QPointF heading,
                                           const std::vector<QRectF>& obstacles) {
  const QPointF centre = bounds.center();
  const double half_w = bounds.width() / 2.0;
  const double half_h = bounds.height() / 2.0;
  // The nearer border decides. For bounds of 800 by 400 and a heading of (0.6, 0.8), the sides are
  // 666.7 away and the top or bottom 250, so the point lies (150, 200) from the centre. The floor
  // of 0.0001 avoids a division by zero for a heading along one axis.
  const double reach = std::min(half_w / std::max(std::abs(heading.x()), 0.0001),
                                half_h / std::max(std::abs(heading.y()), 0.0001));
  const QPointF desired = centre + heading * reach;
  std::vector<double> xs = {bounds.left(), bounds.right(), desired.x()};
  std::vector<double> ys = {bounds.top(), bounds.bottom(), desired.y()};
  // If the wanted point is covered, the nearest free one lies just beside an obstacle or in a
  // corner. The one pixel outwards is needed because the test below counts an obstacle's edge as
  // covered.
  for (const QRectF& o : obstacles) {
    xs.push_back(o.left() - 1.0);
    xs.push_back(o.right() + 1.0);
    ys.push_back(o.top() - 1.0);
    ys.push_back(o.bottom() + 1.0);
  }
  std::vector<QPointF> candidates = {desired};
  for (double x : xs) {
    // An obstacle may reach past the bounds; the candidate is brought back onto the border.
    const double cx = std::clamp(x, bounds.left(), bounds.right());
    candidates.emplace_back(cx, bounds.top());
    candidates.emplace_back(cx, bounds.bottom());
  }
  for (double y : ys) {
    const double cy = std::clamp(y, bounds.top(), bounds.bottom());
    candidates.emplace_back(bounds.left(), cy);
    candidates.emplace_back(bounds.right(), cy);
  }
  const double inf = std::numeric_limits<double>::infinity();
  // Stays infinite when every candidate is covered, which the caller takes as no room and hides
  // the button.
  QPointF best(inf, inf);
  double best_distance = inf;
  for (const QPointF& c : candidates) {
    const bool covered = std::any_of(obstacles.begin(), obstacles.end(), [&c](const QRectF& o) {
      return c.x() >= o.left() && c.x() <= o.right() && c.y() >= o.top() && c.y() <= o.bottom();
    });
    if (covered) continue;
    const QPointF d = c - desired;
    // The squared distance is enough for comparing.
    const double distance = d.x() * d.x() + d.y() * d.y();
    if (distance < best_distance) {
      best_distance = distance;
      best = c;
    }
  }
  return best;
}

// Runs on each frame, and with a step of zero after a change of targets or a press. The marks in
// the world are handled first, since they must also be switched off when the button is not shown.
void HudOffscreenPointer::update_hint(double delta) {
  _phase = std::fmod(_phase + delta, BLINK_PERIOD);
  // fmod() keeps the sign of its first argument, so a negative step is brought back into the
  // period.
  if (_phase < 0.0) _phase += BLINK_PERIOD;
  if (!_hud) return;
  HudObjectivesPanel* card = _hud->objectives_panel;
  const bool active = _hud->is_visible() && card && card->world_hint_active() && !targets.empty();
  const auto is_target_id = [this](const std::string& id) {
    return std::any_of(targets.begin(), targets.end(), [&id](const Target& t) {
      const auto* own = std::get_if<std::string>(&t);
      return own && *own == id;
    });
  };
  const auto is_target_area = [this](const Ref<LandArea>& area) {
    return std::any_of(targets.begin(), targets.end(), [&area](const Target& t) {
      const auto* own = std::get_if<Ref<LandArea>>(&t);
      return own && *own == area;
    });
  };
  // While the player points at some other object or lot, the tutorial marks give way to it. The
  // edge button does not depend on this, only on the hint being active.
  bool distracted = false;
  if (_scenery && !_scenery->highlighted_object().empty() && !is_target_id(_scenery->highlighted_object()))
    distracted = true;
  if (_offers && _offers->hovered() && !is_target_area(_offers->hovered())) distracted = true;
  const bool highlight = active && !distracted;
  const float opacity = static_cast<float>(pulse(_phase, FarmPreferences::reduced_motion()));
  if (_scenery) _scenery->show_tutorial(highlight, opacity);
  if (_offers) _offers->show_tutorial(highlight, opacity);
  // The code below uses the camera and the session's grid without further checks.
  if (!active || !_rig || !_rig->camera() || !_hud->session) {
    hide();
    return;
  }
  // The nearest target to the camera's pivot, on the ground plane.
  const FarmGrid& grid = _hud->session->grid;
  const QVector3D pivot = _rig->position();
  bool found = false;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Target& target : targets) {
    QVector3D point;
    if (const auto* lot = std::get_if<Ref<LandArea>>(&target)) {
      if (!*lot) continue;
      const auto origin = grid.origin();
      const CellRect& cells = (*lot)->cells;
      // The middle of the lot on the ground: with an origin of 0, a first cell of 4, a width of 3
      // and cells of size 2, x is (4 + 1.5) * 2 = 11.
      point = QVector3D(
          static_cast<float>(origin.x + (cells.position.x + cells.width / 2.0) * grid.cell_size()), 0.0f,
          static_cast<float>(origin.z + (cells.position.z + cells.depth / 2.0) * grid.cell_size()));
    } else {
      if (!_scenery) continue;
      const auto box = _scenery->bounds().find(std::get<std::string>(target));
      // An object the scenery has no bounds for, or only empty ones, cannot be pointed at and is
      // skipped.
      if (box == _scenery->bounds().end() || box->second.is_empty()) continue;
      point = box->second.center();
    }
    // Height is left out, so a tall object does not count as farther away.
    const double dx = point.x() - pivot.x();
    const double dz = point.z() - pivot.z();
    const double distance = dx * dx + dz * dz;
    if (distance < nearest) {
      nearest = distance;
      target_position = point;
      found = true;
    }
  }
  if (!found) {
    hide();
    return;
  }
  const Camera& camera = *_rig->camera();
  const QPointF projected = camera.unproject_position(target_position);
  const bool behind = camera.is_position_behind(target_position);
  QWidget* root = parentWidget();
  const QSizeF viewport = root ? QSizeF(root->size()) : QSizeF(camera.viewport());
  const QRectF view_rect(QPointF(0, 0), viewport);
  // The target is on screen, so no pointer is needed.
  if (!behind && view_rect.contains(projected)) {
    hide();
    return;
  }
  QPointF d = projected - view_rect.center();
  // A point behind the camera is projected mirrored through the centre, so the heading is turned
  // round.
  if (behind) d = -d;
  const double length = std::hypot(d.x(), d.y());
  // A target exactly at the centre of the screen has no direction; down is taken rather than
  // dividing by zero.
  direction = length > 0.0 ? d / length : QPointF(0.0, 1.0);
  _heading_to_point = !behind;
  _target_screen = projected;
  // The size is settled first, because the margins and obstacles below are worked out from the
  // width.
  resize(minimumSizeHint().expandedTo(minimumSize()));
  const double half = width() / 2.0;
  QRectF usable =
      _hud->ui_scale && !_hud->ui_scale->safe_rect.isEmpty() ? _hud->ui_scale->safe_rect : view_rect;
  // Leaves the area where the button's centre may lie: a width of 64 takes 32 + 12 = 44 px off
  // each side.
  usable.adjust(half + EDGE_GAP, half + EDGE_GAP, -(half + EDGE_GAP), -(half + EDGE_GAP));
  // The area is too small for the button, and the clamps in edge_position() need a lower limit
  // that is not above the upper one.
  if (usable.width() <= 0.0 || usable.height() <= 0.0) {
    hide();
    return;
  }
  std::vector<QRectF> obstacles;
  QWidget* progression_card = root ? root->findChild<QWidget*>(QStringLiteral("ProgressionPanel")) : nullptr;
  QWidget* orders_button = root ? root->findChild<QWidget*>(QStringLiteral("OrdersButton")) : nullptr;
  for (QWidget* control :
       {static_cast<QWidget*>(card), _hud->hotbar_dock, _hud->actions_panel, progression_card, orders_button,
        _hud->purchase_panel, _hud->help_card, _hud->touch_controls}) {
    const QRectF box = screen_rect(control, root);
    if (box.isEmpty()) continue;
    // Each panel grows by half the button and the gap, 40 px for a width of 64, so a centre
    // outside it keeps the whole button off the panel.
    const double grow = half + OBSTACLE_GAP;
    obstacles.push_back(box.adjusted(-grow, -grow, grow, grow));
  }
  const QPointF centre = edge_position(usable, direction, obstacles);
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) {
    hide();
    return;
  }
  // move() wants the top left corner, while the position found is the centre.
  move(static_cast<int>(std::lround(centre.x() - width() / 2.0)),
       static_cast<int>(std::lround(centre.y() - height() / 2.0)));
  show();
  raise();
  update();
}

// The position comes from the last update_hint(), so a hidden button, whose position may be out of
// date, does nothing. The call at the end places or hides the button for the camera as it now
// stands.
void HudOffscreenPointer::press() {
  if (isHidden() || !_hud || !_hud->objectives_panel || !_hud->objectives_panel->world_hint_active()) return;
  if (_rig) _rig->focus_on(target_position);
  update_hint(0.0);
}

void HudOffscreenPointer::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The icon and arrow are measured for a button 64 px wide and scale with its actual width.
  const double factor = width() / 64.0;
  const QPointF centre = QRectF(rect()).center();
  if (!_icon.isNull()) {
    const double edge = 30.0 * factor;
    painter.drawPixmap(QRectF(centre.x() - edge / 2, centre.y() - edge / 2, edge, edge), _icon,
                       QRectF(_icon.rect()));
  }
  // The arrow heads from the button to the target's screen point while it is in front of the camera.
  QPointF heading = direction;
  // The stored direction starts at the middle of the screen, but obstacles may have pushed the
  // button aside, so the arrow is aimed again from the button's own centre. For a target behind
  // the camera the projected point is of no use and the stored direction stays.
  if (_heading_to_point) {
    const QPointF to = _target_screen - (QPointF(pos()) + centre);
    const double length = std::hypot(to.x(), to.y());
    if (length > 0.0) heading = to / length;
  }
  // At right angles to the heading, for the two corners of the arrow's base. At 64 px the tip lies
  // 29 px from the centre, 3 px inside the edge, and the base is 16 px wide at 18 px.
  const QPointF side(-heading.y(), heading.x());
  QPainterPath arrow;
  arrow.moveTo(centre + heading * (29.0 * factor));
  arrow.lineTo(centre + heading * (18.0 * factor) + side * (8.0 * factor));
  arrow.lineTo(centre + heading * (18.0 * factor) - side * (8.0 * factor));
  arrow.closeSubpath();
  painter.fillPath(arrow, QColor(QStringLiteral("#") + QLatin1String(HudObjectivesPanel::HINT_COLOR)));
}

}  // namespace brotelia
