/*
 * Restores the window's position at start and stores it again after it has changed. A pure
 * calculation picks the saved rectangle or a centred default, and the start applies it through the
 * display interface. Frames then sample the window at intervals, and a change is written once the
 * window has been quiet for the save delay. The last normal rectangle is kept apart from the
 * maximized state, so leaving fullscreen can bring both back. A coming display change and
 * destruction store pending changes at once.
 */
#include "features/ui/window_placement.h"

#include <algorithm>

#include "engine/frame_driver.h"
#include "features/ui/window_display.h"
#include "features/ui/window_preferences.h"

namespace brotelia {
namespace {

bool same(const WindowPlacement::Placement& a, const WindowPlacement::Placement& b) {
  return a.rect == b.rect && a.maximized == b.maximized && a.screen == b.screen;
}

// The position that centres a window of `size` (and its frame) on `area`.
QPoint centred(const QRect& area, QSize size, QSize decoration, QPoint inset) {
  // For an area of 1920 x 1080 at the origin, a size of 1280 x 800, a frame adding 30 to the
  // height and an inset of (0, 30), the content starts at (320, 155).
  return area.topLeft() +
         QPoint((area.width() - size.width() - decoration.width()) / 2,
                (area.height() - size.height() - decoration.height()) / 2) +
         inset;
}

}  // namespace

WindowPlacement::Placement WindowPlacement::calculate(const std::vector<QRect>& areas, int current,
                                                      const std::optional<Placement>& saved, QSize decoration,
                                                      QPoint inset, QSize minimum) {
  // Without any screen the window falls back to its minimum size, maximized.
  if (areas.empty()) return {QRect(QPoint(0, 0), minimum), true, 0};
  // A frame never makes the window smaller (an unset size reads as -1).
  decoration = QSize(std::max(0, decoration.width()), std::max(0, decoration.height()));
  current = std::clamp(current, 0, static_cast<int>(areas.size()) - 1);

  if (saved && saved->rect.width() >= minimum.width() && saved->rect.height() >= minimum.height()) {
    // The saved rectangle describes the content, so the frame is added around it. It is accepted
    // when one screen holds the whole outer rectangle; a window lying across two screens gets the
    // default placement.
    QRect outer(saved->rect.topLeft() - inset, saved->rect.size() + decoration);
    for (std::size_t i = 0; i < areas.size(); ++i) {
      if (areas[i].contains(outer)) return {saved->rect, saved->maximized, static_cast<int>(i)};
    }
  }

  const QRect& area = areas[static_cast<std::size_t>(current)];
  QSize available = area.size() - decoration;
  bool maximized = false;
  QSize size = DEFAULT_SIZE;
  if (available.width() < minimum.width() || available.height() < minimum.height()) {
    maximized = true;
    size = minimum;
  } else if (available.width() < DEFAULT_SIZE.width() || available.height() < DEFAULT_SIZE.height()) {
    // A 1.6 : 1 window within 90 % of the height and 95 % of the width, in whole pixels.
    int height = std::min(area.height() * 9 / 10, available.height());
    // On an area of 1280 x 720 with a frame height of 30, the height is 648 and the width limit
    // 1216. The ratio would allow a height of 760, so 648 stays and the width becomes 1036, before
    // the minimum size is applied.
    int width = std::min(area.width() * 95 / 100, available.width());
    height = std::min(height, width * 5 / 8);
    size = QSize(std::max(height * 8 / 5, minimum.width()), std::max(height, minimum.height()));
  }
  return {QRect(centred(area, size, decoration, inset), size), maximized, current};
}

WindowPlacement::WindowPlacement(QObject* parent, FrameDriver* frames, WindowDisplay& display,
                                 WindowPreferences& preferences, QSize minimum)
    : QObject(parent), _display(display), _preferences(preferences), _minimum(minimum) {
  start();
  if (frames != nullptr) frames->on_frame(this, [this](double dt) { process_frame(dt); });
}

WindowPlacement::~WindowPlacement() {
  // Writes a last unsaved change, so the display and the preferences must both outlive this
  // object.
  flush();
  _changing.disconnect();
  _changed.disconnect();
}

void WindowPlacement::start() {
  Placement placement =
      calculate(_display.screen_areas(), _display.current_screen(), _preferences.window_state(),
                _display.decoration(), _display.inset(), _minimum);
  // Remembered even when starting in fullscreen, where the window is not placed, so that leaving
  // fullscreen has a rectangle to return to.
  _normal = placement.rect;
  if (!_preferences.fullscreen()) {
    _display.show_normal();
    _display.move_to_screen(placement.screen);
    _display.resize(placement.rect.size());
    _display.move(placement.rect.topLeft());
    if (placement.maximized) _display.maximize();
  }
  _preferences.apply_fullscreen(_preferences.fullscreen());
  // Stored shortly even if nothing moves, so the first run leaves a placement behind.
  _observed = placement;
  _pending = true;
  _quiet = 0.0;
  // Connected after the initial fullscreen call, so signals sent by that call do not reach these
  // handlers.
  _changing = _preferences.display_changing().connect([this] { flush(); });
  _changed = _preferences.display_changed().connect([this](bool fullscreen) {
    if (!fullscreen) leave_fullscreen();
  });
}

void WindowPlacement::leave_fullscreen() {
  _display.show_normal();
  _display.resize(_normal.size());
  _display.move(_normal.topLeft());
  // Sampling skips fullscreen, so this still holds the maximized state seen before it.
  if (_observed.maximized) _display.maximize();
}

void WindowPlacement::sample() {
  WindowDisplay::Mode mode = _display.mode();
  // Minimized and fullscreen geometry must not replace the remembered placement.
  if (mode != WindowDisplay::Mode::NORMAL && mode != WindowDisplay::Mode::MAXIMIZED) return;
  int screen = _display.current_screen();
  if (mode == WindowDisplay::Mode::NORMAL) {
    _normal = _display.content_rect();
  } else if (screen != _observed.screen) {
    // Maximized onto another screen: the normal window follows it there.
    std::vector<QRect> areas = _display.screen_areas();
    if (screen >= 0 && screen < static_cast<int>(areas.size())) {
      const QRect& area = areas[static_cast<std::size_t>(screen)];
      QSize decoration = _display.decoration();
      QPoint inset = _display.inset();
      // The window is centred on the new screen at its old size. The calculation keeps that
      // rectangle if it fits with its frame, and otherwise chooses a default for this screen.
      Placement moved{QRect(centred(area, _normal.size(), decoration, inset), _normal.size()), false, 0};
      _normal = calculate({area}, 0, moved, decoration, inset, MINIMUM_SIZE).rect;
    }
  }
  Placement current{_normal, mode == WindowDisplay::Mode::MAXIMIZED, screen};
  // Each difference restarts the quiet time, so a window being dragged is not stored at every
  // sample.
  if (!same(current, _observed)) {
    _observed = current;
    _pending = true;
    _quiet = 0.0;
  }
}

void WindowPlacement::process_frame(double dt) {
  _poll += dt;
  if (_poll < POLL_INTERVAL) return;
  double elapsed = _poll;
  _poll = 0.0;
  sample();
  if (!_pending) return;
  // Counts the whole time since the last poll, not just this frame. The small tolerance below
  // keeps rounding in the sum from delaying the save by another poll.
  _quiet += elapsed;
  if (_quiet >= SAVE_DELAY - 1e-9) flush();
}

void WindowPlacement::flush() {
  // Samples once more, so a move since the last poll is included in what is stored.
  sample();
  if (!_pending) return;
  _preferences.store_window(_observed);
  _pending = false;
}

}  // namespace brotelia
