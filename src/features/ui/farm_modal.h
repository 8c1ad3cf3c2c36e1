#pragma once
// The base of every full-screen dialog: a darkening shade, a centred paper panel, a header with a
// wooden title sign and a close button. It owns the process-wide stack of open dialogs (the one test
// of whether any dialog is open), runs the open and close fades on the shared tween system, lays the
// panel out for the window and the UI scale (compact windows scroll the body), and keeps keyboard
// focus inside the top dialog. Only the top dialog takes pointer and focus.
#include <QFrame>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/signal.h"

namespace brotelia {

class FrameDriver;
class TweenSystem;
class Tween;
class FarmInputHints;

class FarmModal : public QWidget {
 public:
  class StackEvents {
   public:
    Signal<> changed;  // every open, close, and removal of an open dialog
  };
  static inline StackEvents events;
  // The open dialogs, the top one last.
  static const std::vector<FarmModal*>& stack();
  static FarmModal* top();
  // Closes the top dialog when `action` is "clear_selection"; true when it did (the press is used up).
  static bool handle_action(const QString& action);

  static constexpr double SHADE_ALPHA = 0.64;
  static constexpr int DEFAULT_WIDTH = 600;
  static constexpr int COMPACT_WIDTH = 900;

  FarmModal(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmModal() override;

  // Builds the frame; the dialog adds its own controls to `content` afterwards. Leaves it hidden.
  void build(const QString& title, int width = DEFAULT_WIDTH,
             const QString& close_name = QStringLiteral("Close"));

  bool is_open() const;
  virtual void open_shop();
  virtual void close_shop();
  virtual void focus_first();
  void trap_focus();
  // Moves keyboard focus to the next (or previous) control of the focus ring; the arrow keys use it.
  // False unless this is the visible top dialog.
  bool move_focus(bool next);
  void queue_layout();
  virtual void resize_panel();
  // Called by each layout step before the panel is sized: the usable content width in unscaled units.
  virtual void adapt_layout(double width, bool compact);

  // Widget makers used by the dialogs.
  QLabel* caption(QWidget* parent, const QString& value, int font_size = 15);
  static QVBoxLayout* card(QWidget* parent);
  QLabel* picture(QWidget* parent, const QPixmap& texture, int height);
  QLabel* wallet();
  QWidget* transfer_help(QWidget* parent, bool buying = false);

  QFrame* panel = nullptr;
  QWidget* content = nullptr;  // header, compact scroll area, then the dialog's controls
  QWidget* header = nullptr;
  QWidget* shade = nullptr;
  QScrollArea* compact_scroll = nullptr;
  QWidget* scroll_body = nullptr;
  QPushButton* close_button = nullptr;
  QLabel* title_sign = nullptr;

  Signal<bool> opened_changed;

  // The fade's current values (for tests and the pop effect).
  double shade_alpha() const { return _shade_alpha; }
  double panel_alpha() const { return _panel_alpha; }
  double panel_scale() const { return _panel_scale; }
  bool layout_requested() const { return _layout_requested; }
  bool compact() const { return _compact; }
  FarmInputHints& hints();
  FrameDriver& driver() { return _driver; }

 protected:
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void set_fade(double shade, double alpha, double scale);
  static void apply_stack_input();
  static void add_to_layout(QWidget* parent, QWidget* child);
  void leave_stack();

 private:
  std::vector<QWidget*> focus_ring() const;
  void stop_transition();
  void ensure_effect();
  void end_effect();

  FrameDriver& _driver;
  TweenSystem& _tweens;
  int _preferred_width = DEFAULT_WIDTH;
  bool _built = false;
  bool _layout_requested = false;
  bool _compact = false;
  double _shade_alpha = 1.0;
  double _panel_alpha = 1.0;
  double _panel_scale = 1.0;
  std::shared_ptr<Tween> _transition;
  QPointer<QGraphicsEffect> _effect;
  QPointer<QWidget> _watched_parent;
};

}  // namespace brotelia
