#pragma once
// Gives the desktop window back the size, position, screen and maximized state the player left it in,
// keeps that state current while the game runs and stores it in the preferences once the window has
// rested, not on every pixel of a drag. Created by the main scene in the desktop real game only.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "core/signal.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {

class FrameDriver;
class WindowDisplay;
class WindowPreferences;

class WindowPlacement : public QObject {
 public:
  using Placement = FarmPreferences::WindowState;

  static constexpr QSize DEFAULT_SIZE{1280, 800};
  static constexpr QSize MINIMUM_SIZE{960, 640};
  static constexpr double SAVE_DELAY = 0.6;
  static constexpr double POLL_INTERVAL = 0.1;

  // Where a window goes: the saved rectangle on the first screen that wholly holds it (frame included),
  // else a centred window on the current screen, of the default size or a 1.6 : 1 fit, maximized at the
  // least size when even that does not fit.
  static Placement calculate(const std::vector<QRect>& areas, int current,
                             const std::optional<Placement>& saved = std::nullopt,
                             QSize decoration = QSize(0, 0), QPoint inset = QPoint(0, 0),
                             QSize minimum = MINIMUM_SIZE);

  // Places the window at once and then follows it on every frame of the driver. The display and the
  // preferences must outlive the object; `minimum` comes from the project's least window size.
  WindowPlacement(QObject* parent, FrameDriver* frames, WindowDisplay& display,
                  WindowPreferences& preferences, QSize minimum = MINIMUM_SIZE);
  // Stores a pending change and stops listening.
  ~WindowPlacement() override;

  // Samples the window and stores the observed placement when it changed since it was last stored.
  void flush();
  // One frame of `dt` seconds (the frame driver calls it).
  void process_frame(double dt);

  const Placement& observed() const { return _observed; }
  bool pending() const { return _pending; }
  QRect normal_rect() const { return _normal; }

 private:
  void start();
  void sample();
  void leave_fullscreen();

  WindowDisplay& _display;
  WindowPreferences& _preferences;
  QSize _minimum;
  QRect _normal;
  Placement _observed;
  bool _pending = false;
  double _quiet = 0.0;
  double _poll = 0.0;
  ScopedConnection _changing;
  ScopedConnection _changed;
};

}  // namespace brotelia
