#pragma once
// What the farm menu offers the phone's back request: a small public back-navigation interface, so
// the back ladder never reaches into the menu's own fields.
namespace brotelia {

class FarmModal;

class FarmMenuBack {
 public:
  virtual ~FarmMenuBack() = default;
  virtual FarmModal* menu_dialog() = 0;
  virtual bool confirmation_pending() const = 0;
  virtual void cancel_confirmation() = 0;
  // The settings or help view is showing.
  virtual bool subview_visible() const = 0;
  virtual void show_main_view() = 0;
  // The player confirmed leaving: save and quit.
  virtual void request_quit() = 0;
};

}  // namespace brotelia
