#pragma once
// The game's top-level window. Its 3D view fills it: the GL view when a context can be made, else a
// plain sky-coloured widget in the same place, so the HUD, the dialogs and the self-check work with no
// GPU at all. HUD cards and dialogs are the window's own children, placed over the view (a full-window
// layer over the view would take the world's clicks).
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/signal.h"
#include "engine/frame_driver.h"
#include "engine/gl_painter.h"

namespace brotelia {

class GameGlView;

class GameWindow : public QWidget {
 public:
  static constexpr const char* TITLE = "Brotelia";

  // `use_gl` false forces the stand-in (tests and runs without a GPU); true still needs
  // GlSupport::available().
  explicit GameWindow(FrameDriver& driver, bool use_gl = true, QWidget* parent = nullptr);
  ~GameWindow() override;

  // The 3D view or its stand-in; always present.
  QWidget* view() const { return _view; }
  // Null when the window runs without GL.
  GameGlView* gl_view() const { return _gl_view.data(); }
  bool has_gl() const { return _gl_view != nullptr; }
  // Hands the painter to the GL view; ignored without one.
  void set_painter(GlPainter* painter);
  // The window as drawn, 3D view and widgets together (the self-check's evidence).
  QImage capture();
  // Vertical sync of the window's GL drawing. The swap interval is fixed when the native window is
  // made, so a change on a shown window makes it again (hidden, then shown as it was).
  void set_vsync(bool on);
  bool vsync() const { return _swap_interval != 0; }

  // Asked when the player closes the window: true lets it close. Without a handler it closes.
  void set_close_handler(std::function<bool()> handler) { _close_handler = std::move(handler); }

  Signal<QSize> resized;          // logical pixels, after the view was fitted
  Signal<bool> focus_changed;     // the window became active (true) or lost activation
  Signal<> window_state_changed;  // minimised, maximised, fullscreen or back

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* _view = nullptr;
  QPointer<GameGlView> _gl_view;
  std::function<bool()> _close_handler;
  bool _active = false;
  int _swap_interval = 1;
};

}  // namespace brotelia
