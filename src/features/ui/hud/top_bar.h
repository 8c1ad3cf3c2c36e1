#pragma once
// The top bar: the row of game-wide controls in the top-right corner ("ActionsPanel"): the coin counter,
// pause and play, the game speed, the shop, the build catalogue and the farm menu (the HUD adds its help
// button at the end). It also makes the progression card in the top-left corner and shows the unlocks
// that card asks to see. Its controls live in the HUD's fields; the dialogs it opens are reached through the
// HUD's dialogs or, for those the HUD does not own, through the HUD's request events.
#include <QObject>
#include <QString>

#include "core/signal.h"
#include "features/ui/unlock_presentation.h"

class QWidget;

namespace brotelia {

class FarmHUD;
class FlowLayout;

class HudTopBar : public QObject {
 public:
  explicit HudTopBar(FarmHUD& hud);

  FarmHUD& hud;
  QWidget* actions = nullptr;  // the row of buttons inside "ActionsPanel"

  // The progression card, then "ActionsPanel" with its row, into `root`.
  void build(QWidget* root);
  // The progression card (the HUD's `progression_hud`) as the first child of `root`, beneath every
  // other card; its requests to see an unlock go to `view_unlock`.
  void build_progression(QWidget* root);
  // The balance in the coin counter, then the land offer (its reason line follows the balance).
  void refresh_coins();
  // The speed button's text and tooltip; disabled while the clock stands still.
  void refresh_speed();
  // The clock started (true) or stopped: the pause icon, the speed button, the land offer and the
  // status line follow.
  void show_running(bool running);
  // The progression card's request to show a level-up unlock.
  void view_unlock(const UnlockPresentation::Record& definition);
  // Adds a control at the end of the row (the HUD's help button).
  void add_action(QWidget* control);

  // "%s · alternar velocidade" with the translated name of the speed.
  static QString speed_tooltip(int speed);

 private:
  FlowLayout* _row = nullptr;
  ScopedConnection _view;
};

}  // namespace brotelia
