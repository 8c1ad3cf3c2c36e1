/*
 * Computes a size factor for an interface root and applies it to the widgets below it. Resizes,
 * added children, preference changes and a changed safe area on phones all just queue a refresh,
 * and several requests before it runs become one. The refresh derives the factor, sets the root
 * font, walks the tree and publishes the safe rectangle and density as properties before it defers
 * the layout function. The tree walk keeps each control's unscaled sizes in properties, so
 * repeated passes start from the same base.
 */
#include "features/ui/ui_scale.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "engine/frame_driver.h"
#include "features/platform/farm_build_info.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"

namespace brotelia {

UiScale::UiScale(FrameDriver& driver, QObject* parent) : QObject(parent), _driver(driver) {
  is_mobile = [] { return FarmPreferences::is_mobile(); };
  is_deck = [] { return FarmBuildInfo::is_steam_deck(); };
  display_safe_area = [] { return QRect(); };
}

int UiScale::round_half_away(double value) {
  return static_cast<int>(std::lround(value));
}

double UiScale::inherited_number(const QWidget* node, const char* property, double fallback) {
  for (const QWidget* at = node; at; at = at->parentWidget()) {
    QVariant value = at->property(property);
    if (value.isValid()) return value.toDouble();
  }
  return fallback;
}

// Grows linearly with the height: 800 or less gives 1.0, 1080 gives 1.25, and 1360 or more gives
// 1.5. With the last argument set and a dpi of at least 200, the density can raise it: 320 dpi
// gives 2.0, while 240 dpi gives at least 1.5.
double UiScale::factor_for(int dpi, int height, bool mobile) {
  double d = std::clamp(1.0 + (height - 800) / 1120.0, 1.0, 1.5);
  if (mobile && dpi >= 200) return std::clamp(std::max(d, dpi / 160.0), 1.5, 2.0);
  return d;
}

// Densities under 160 count as 160. At 320 dpi with 2400 physical and 1200 logical pixels of
// height the result is 2.0 * 1200 / 2400 = 1.0. The lower limit on the physical height prevents a
// division by zero.
double UiScale::density_factor(int dpi, QSizeF physical, QSizeF viewport) {
  return std::max(1.0, dpi / 160.0) * viewport.height() / std::max(1.0, physical.height());
}

double UiScale::chosen_factor(double automatic, const QString& choice, bool deck, bool mobile) {
  double multiplier = 1.0;
  // An explicit choice takes precedence over the deck's multiplier. An automatic factor of 1.5
  // with "150" makes 2.25, which stays on phones and is cut to 2.0 elsewhere.
  if (choice == QStringLiteral("100") || choice == QStringLiteral("125") || choice == QStringLiteral("150")) {
    multiplier = choice.toInt() / 100.0;
  } else if (deck) {
    multiplier = 1.25;  // "auto", and any unknown value counts as "auto"
  }
  double result = automatic * multiplier;
  return mobile ? result : std::min(result, 2.0);
}

// An empty safe area, or one that misses the window, counts as the whole window. For a window of
// 1000 x 500 at the origin, a safe area starting at x 100 with size 800 x 500 and a viewport of
// 500 x 250, the result starts at x 50 and measures 400 x 250.
QRectF UiScale::safe_bounds(QRect physical_safe, QRect window, QSizeF viewport) {
  QRect safe = window;
  if (!physical_safe.isEmpty()) {
    QRect both = physical_safe.intersected(window);
    if (!both.isEmpty()) safe = both;
  }
  safe.translate(-window.topLeft());
  double sx = viewport.width() / std::max(1, window.width());
  double sy = viewport.height() / std::max(1, window.height());
  return QRectF(safe.x() * sx, safe.y() * sy, safe.width() * sx, safe.height() * sy);
}

void UiScale::configure(QWidget* root, std::function<void()> layout) {
  if (_root) _root->removeEventFilter(this);
  _root = root;
  _layout = std::move(layout);
  if (!root) return;
  root->installEventFilter(this);
  // The resize check accepts just the window's events, so a root inside a window needs the filter
  // there as well.
  if (root->window() && root->window() != root) root->window()->installEventFilter(this);
  for (QWidget* child : root->findChildren<QWidget*>()) child->installEventFilter(this);
  _preferences = FarmPreferences::events.changed.connect([this] { queue_refresh(); });
  _driver.on_frame(this, [this](double dt) { poll_safe_area(dt); });
  queue_refresh();
}

void UiScale::poll_safe_area(double dt) {
  if (!is_mobile()) return;
  _poll_time += dt;
  // Time is summed over frames, so the display is asked at intervals and not on each frame. The
  // remainder above the interval is dropped.
  if (_poll_time < 0.5) return;
  _poll_time = 0.0;
  QRect now = display_safe_area();
  if (now != _last_safe_area) {
    _last_safe_area = now;
    queue_refresh();
  }
}

bool UiScale::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && _root && (watched == _root->window())) queue_refresh();
  if (event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
    // Qt can send this event while the child is still being constructed. Queuing the refresh
    // leaves the measuring until later, and filtering the child lets its own later children be
    // noticed too.
    if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
      child->installEventFilter(this);
      queue_refresh();
    }
  }
  return QObject::eventFilter(watched, event);
}

void UiScale::set_touch(bool enabled) {
  touch = enabled;
  queue_refresh();
}

void UiScale::queue_refresh() {
  if (_refresh_requested) return;
  _refresh_requested = true;
  _driver.call_deferred(this, [this] { refresh(); });
}

void UiScale::refresh() {
  // Cleared before the work starts, so a request raised during this pass queues another one
  // instead of being lost.
  _refresh_requested = false;
  QWidget* root = _root.data();
  if (!root) return;
  QWidget* window = root->window();
  bool mobile = is_mobile();
  double ratio = window->devicePixelRatioF();
  QScreen* screen = window->screen();
  QSizeF view = window->size();
  QSizeF physical = view * ratio;
  double automatic;
  if (mobile) {
    int dpi = dpi_override > 0 ? dpi_override : (screen ? qRound(screen->physicalDotsPerInch()) : 160);
    automatic = density_factor(dpi, physical, view);
  } else {
    // The density of one logical pixel, so a display Qt already doubles is not doubled again.
    int dpi = dpi_override > 0 ? dpi_override : (screen ? qRound(screen->physicalDotsPerInch() / ratio) : 96);
    automatic = factor_for(dpi, window->height(), touch);
  }
  factor = chosen_factor(automatic, FarmPreferences::ui_size(), is_deck(), mobile);
  // Outside phones the touch edge stays at 48 logical pixels whatever the factor; on a phone with
  // factor 1.5 it is 72.
  touch_minimum = mobile ? TOUCH_EDGE * factor : TOUCH_EDGE;
  QFont font = root->font();
  font.setPixelSize(round_half_away(FarmSkin::DEFAULT_FONT_SIZE * factor));
  root->setFont(font);
  for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) scale_tree(child, mobile);

  QRect window_rect(window->mapToGlobal(QPoint(0, 0)) * ratio, physical.toSize());
  QRect safe_area = safe_area_override.isEmpty() ? display_safe_area() : safe_area_override;
  safe_rect = safe_bounds(safe_area, window_rect, view);
  root->setProperty("ui_safe_rect", safe_rect);
  density = mobile ? factor : 1.0;
  root->setProperty("ui_density_factor", density);
  // A root that is itself a window keeps its geometry; an embedded one is fitted to the safe
  // rectangle.
  if (root->parentWidget()) root->setGeometry(safe_rect.toRect());
  if (_layout) _driver.call_deferred(this, _layout);
}

void UiScale::scale_tree(QWidget* node, bool mobile) {
  // Sets the node's font by one of three cases: a theme carrier gets the default size, a control
  // with its own pixel size scales that size, and the rest get the default size. Fonts set in
  // points report a pixel size of -1 and fall into the last case.
  if (node->property("ui_theme").toBool()) {
    QFont font = node->font();
    font.setPixelSize(round_half_away(FarmSkin::DEFAULT_FONT_SIZE * factor));
    node->setFont(font);
  } else if (node->testAttribute(Qt::WA_SetFont) && node->font().pixelSize() > 0 &&
             !node->property("ui_font_inherited").toBool()) {
    QVariant base = node->property("ui_base_font");
    // The first pass records the unscaled size. A base of 20 gives 25 at factor 1.25 and later 30
    // at 1.5; scaling the current font instead would give 38.
    if (!base.isValid()) {
      base = node->font().pixelSize();
      node->setProperty("ui_base_font", base);
    }
    int size = base.toInt();
    // The floor applies before scaling, so a size of 12 on a phone with factor 2 becomes 28.
    if (mobile) size = std::max(size, 14);
    QFont font = node->font();
    font.setPixelSize(round_half_away(size * factor));
    node->setFont(font);
  } else {
    // Qt stops passing a parent's font on at controls with a style sheet of their own, so every
    // control without a size of its own gets the root's size set on it.
    QFont font = node->font();
    font.setPixelSize(round_half_away(FarmSkin::DEFAULT_FONT_SIZE * factor));
    node->setFont(font);
    // Setting the font also sets the attribute tested above. Without this mark the next pass would
    // take the scaled size for the control's own and multiply it again.
    node->setProperty("ui_font_inherited", true);
  }
  auto* button = qobject_cast<QAbstractButton*>(node);
  if (button && !button->icon().isNull()) {
    QVariant base = node->property("ui_base_icon_width");
    if (!base.isValid()) {
      base = button->iconSize().width();
      node->setProperty("ui_base_icon_width", base);
    }
    // Icons grow on phones alone, and the stored width serves for both sides, so the icon area is
    // square.
    int width = mobile ? round_half_away(base.toInt() * factor) : base.toInt();
    button->setIconSize(QSize(width, width));
  }
  bool picture = qobject_cast<QLabel*>(node) && node->property("ui_picture").toBool();
  // Line edits count as touch targets on phones only. Pictures have their minimum size scaled but
  // never get the touch edge.
  bool touchable =
      button || qobject_cast<QAbstractSlider*>(node) || (mobile && qobject_cast<QLineEdit*>(node));
  if (touchable || picture) {
    QVariant base = node->property("ui_base_min");
    if (!base.isValid()) {
      base = node->minimumSize();
      node->setProperty("ui_base_min", base);
    }
    // A base minimum of 100 x 30 at factor 1.25 gives 125 x 38, and with desktop touch mode the
    // height rises to 48.
    QSize size = base.toSize();
    int w = round_half_away(size.width() * factor);
    int h = round_half_away(size.height() * factor);
    if ((touch || mobile) && touchable) {
      int edge = round_half_away(touch_minimum);
      w = std::max(w, edge);
      h = std::max(h, edge);
    }
    node->setMinimumSize(w, h);
  }
  if (auto* modal = dynamic_cast<FarmModal*>(node)) {
    // The factor is written before the layout is queued, so that layout can read the new value.
    modal->setProperty("ui_scale", factor);
    modal->queue_layout();
  }
  for (QWidget* child : node->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) scale_tree(child, mobile);
}

}  // namespace brotelia
