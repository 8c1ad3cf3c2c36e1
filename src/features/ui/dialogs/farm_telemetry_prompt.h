#pragma once
// "Estatísticas de jogo": asks once whether play statistics may be recorded on this device. Either
// button stores the answer and closes; any other way of closing while no answer is stored counts as a
// no, so the question is never left open.
#include <QString>

#include "core/signal.h"
#include "features/ui/farm_modal.h"

class QLabel;
class QPushButton;

namespace brotelia {

class LocalTelemetry;

class FarmTelemetryPrompt : public FarmModal {
 public:
  static constexpr int WIDTH = 560;
  static constexpr const char* QUESTION =
      "Quer registrar estatísticas da sua partida neste aparelho? Elas mostram, por exemplo, quanto tempo o "
      "tutorial levou e em que nível você chegou na primeira hora. Nada é enviado: você pode exportar um "
      "relatório nas Configurações e mudar de ideia quando quiser.";

  FarmTelemetryPrompt(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);

  // The log whose consent the answer sets; without one the answer goes straight to the preferences.
  LocalTelemetry* telemetry = nullptr;

  // Opens the dialog.
  void ask();
  void close_shop() override;
  void adapt_layout(double width, bool compact) override;

  // After the choice was stored: true for "Sim, registrar".
  Signal<bool> answered;

  QPushButton* yes_button() const { return _yes; }
  QPushButton* no_button() const { return _no; }

 private:
  void answer(bool on);
  bool choice_stored() const;
  void store_choice(bool on);
  void retranslate();

  QLabel* _text = nullptr;
  QPushButton* _yes = nullptr;
  QPushButton* _no = nullptr;
  QWidget* _buttons = nullptr;
  QString _locale;
  ScopedConnection _preferences;
};

}  // namespace brotelia
