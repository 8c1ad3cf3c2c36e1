#pragma once
// "Créditos": the game's name, who made the music and the sounds and under which licences, and the
// licence of the application framework the game is built on. Opened from the start screen.
#include "features/ui/farm_modal.h"

class QTextBrowser;

namespace brotelia {

class FarmCreditsPanel : public FarmModal {
 public:
  static constexpr int WIDTH = 660;
  // The audio credits, also shown by the HUD's help card.
  static const char* const AUDIO;
  // The heading over the framework's licence.
  static const char* const ENGINE_HEADING;

  FarmCreditsPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);

  // The licence box: rich text, selectable, never translated.
  QTextBrowser* licence() const { return _licence; }
  void focus_first() override;

 private:
  QTextBrowser* _licence = nullptr;
};

}  // namespace brotelia
