#pragma once
// The desktop window and the screens it can stand on, as the window placement needs them. Positions
// and sizes are those of the window's content area, without its frame.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace brotelia {

class WindowDisplay {
 public:
  enum class Mode { NORMAL, MAXIMIZED, MINIMIZED, FULLSCREEN };

  virtual ~WindowDisplay() = default;
  // The usable rectangle of every screen, in screen order.
  virtual std::vector<QRect> screen_areas() const = 0;
  virtual int current_screen() const = 0;
  virtual Mode mode() const = 0;
  virtual QRect content_rect() const = 0;
  // How much the frame adds to the window's size, and where the content area starts inside it.
  virtual QSize decoration() const = 0;
  virtual QPoint inset() const = 0;

  virtual void show_normal() = 0;
  virtual void move_to_screen(int index) = 0;
  virtual void resize(QSize size) = 0;
  virtual void move(QPoint content_position) = 0;
  virtual void maximize() = 0;
};

}  // namespace brotelia
