#pragma once
// The phone's quit question, opened by the back request from the farm menu's main view: "Cancelar"
// (focused) closes it, "Salvar e sair" closes it and emits `confirmed`. It frees itself at the end of
// the frame after it closes, however it was closed.
#include "features/ui/farm_modal.h"

namespace brotelia {

class QuitConfirmation : public FarmModal {
 public:
  QuitConfirmation(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  void focus_first() override;
  Signal<> confirmed;
  QPushButton* cancel_button = nullptr;
  QPushButton* confirm_button = nullptr;
};

}  // namespace brotelia
