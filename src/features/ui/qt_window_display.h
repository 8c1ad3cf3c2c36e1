#pragma once
// The window placement's view of a top-level widget and the screens Qt reports.
#include <QPointer>
#include <QWidget>

#include "features/ui/window_display.h"

namespace brotelia {

class QtWindowDisplay : public WindowDisplay {
 public:
  explicit QtWindowDisplay(QWidget* window);

  std::vector<QRect> screen_areas() const override;
  int current_screen() const override;
  Mode mode() const override;
  QRect content_rect() const override;
  QSize decoration() const override;
  QPoint inset() const override;

  void show_normal() override;
  void move_to_screen(int index) override;
  void resize(QSize size) override;
  void move(QPoint content_position) override;
  void maximize() override;

 private:
  QPointer<QWidget> _window;
};

}  // namespace brotelia
