#pragma once
// The scale of one interface root: from the window height, the screen density and the player's UI-size
// preference it sets the fonts, minimum sizes, touch minimum sizes and icon widths of every control
// under the root, keeps the root inside the display's safe area and publishes what dialogs and pop-ups
// read ("ui_scale" on each dialog, "ui_safe_rect" and "ui_density_factor" on the root).
//
// Interface units are Qt's logical pixels. Qt already maps them to the screen's device pixels, so the
// factor is computed from logical sizes and Qt's device ratio is never applied a second time (see
// docs/ui.md).
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>

#include "core/signal.h"

namespace brotelia {

class FrameDriver;

class UiScale : public QObject {
 public:
  static constexpr double TOUCH_EDGE = 48.0;

  UiScale(FrameDriver& driver, QObject* parent = nullptr);

  double factor = 1.0;
  // What "ui_density_factor" publishes: the factor on phones, 1.0 on desktop.
  double density = 1.0;
  bool touch = false;
  QRectF safe_rect;
  double touch_minimum = TOUCH_EDGE;
  int dpi_override = 0;
  QRect safe_area_override;

  // Keeps the root and the layout function; refreshes on view resizes, controls added under the root
  // and preference changes, and once now (at the end of the frame).
  void configure(QWidget* root, std::function<void()> layout);
  void set_touch(bool enabled);
  void queue_refresh();
  void refresh();
  QWidget* root() const { return _root.data(); }

  // What the device says; replaceable in tests. Phones: the build's mobile test; safe area: empty
  // where the platform reports none.
  std::function<bool()> is_mobile;
  std::function<bool()> is_deck;
  std::function<QRect()> display_safe_area;

  static double factor_for(int dpi, int height, bool mobile);
  static double density_factor(int dpi, QSizeF physical, QSizeF viewport);
  static double chosen_factor(double automatic, const QString& choice, bool deck, bool mobile);
  static QRectF safe_bounds(QRect physical_safe, QRect window, QSizeF viewport);
  // Halves away from zero, as every scaled size is rounded.
  static int round_half_away(double value);
  // The named number of the nearest ancestor (or the node itself) carrying it, else `fallback`.
  static double inherited_number(const QWidget* node, const char* property, double fallback = 1.0);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scale_tree(QWidget* node, bool mobile);
  void poll_safe_area(double dt);

  FrameDriver& _driver;
  QPointer<QWidget> _root;
  std::function<void()> _layout;
  bool _refresh_requested = false;
  double _poll_time = 0.0;
  QRect _last_safe_area;
  ScopedConnection _preferences;
};

}  // namespace brotelia
