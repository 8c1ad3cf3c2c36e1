#pragma once
// What the phone's back request sees of the open dialogs and the farm menu, and the steps it may take
// on them. The HUD answers it from its dialog stack.
namespace brotelia {

class BackDialogs {
 public:
  virtual ~BackDialogs() = default;
  virtual bool any_open() const = 0;
  virtual bool top_is_farm_menu() const = 0;
  // Closes the top dialog (one that refuses to close stays).
  virtual void close_top() = 0;
  virtual bool menu_confirmation_pending() const = 0;
  virtual void cancel_menu_confirmation() = 0;
  // The farm menu's settings or help view is showing.
  virtual bool menu_subview_visible() const = 0;
  virtual void show_menu_main_view() = 0;
  virtual void open_menu() = 0;
  // Opens the quit question beside the farm menu; its answer reaches the menu's quit request.
  virtual void open_quit_confirmation() = 0;
};

}  // namespace brotelia
