#pragma once
// The phone back request's view of the dialogs, answered from the dialog stack and the farm menu's
// back-navigation interface; asking to quit opens a QuitConfirmation beside the farm menu.
#include <QPointer>

#include "features/platform/back_dialogs.h"
#include "features/ui/quit_confirmation.h"

namespace brotelia {

class FarmMenuBack;

class ModalBackDialogs : public BackDialogs {
 public:
  // All three must outlive this object.
  ModalBackDialogs(FarmMenuBack& menu, FrameDriver& driver, TweenSystem& tweens);

  bool any_open() const override;
  bool top_is_farm_menu() const override;
  void close_top() override;
  bool menu_confirmation_pending() const override;
  void cancel_menu_confirmation() override;
  bool menu_subview_visible() const override;
  void show_menu_main_view() override;
  void open_menu() override;
  void open_quit_confirmation() override;
  QuitConfirmation* quit_confirmation() const { return _quit.data(); }

 private:
  FarmMenuBack& _menu;
  FrameDriver& _driver;
  TweenSystem& _tweens;
  QPointer<QuitConfirmation> _quit;
};

}  // namespace brotelia
