#pragma once
// The tutorial's card in the HUD's left column: the current goal with its place in the chain, its text,
// a bar of the count reached, its reward and, when the player lacks the coins for the step, a red line
// saying how to earn them. Each completed goal is celebrated for a moment, the end of the chain a little
// longer, and then the card hides for good. It also rings the HUD control the current step needs.
//
// Celebrations run on real frame time (they go on while the game is paused) and wait while a dialog
// is open, so the player never misses one behind a dialog.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace brotelia {

class CentredPictureEffect;
class ElidedLabel;
class FarmHUD;
class HudLabel;
class ObjectiveSystem;
class Tween;
struct ObjectiveDefinition;

class HudObjectivesPanel : public QFrame {
 public:
  static constexpr double CELEBRATION_SECONDS = 1.2;
  static constexpr double FINALE_SECONDS = 4.0;
  static constexpr const char* HINT_COLOR = "f5a524";
  // Help code -> the line shown when the step needs more coins than the player has.
  static const std::map<std::string, std::string>& HELP();

  explicit HudObjectivesPanel(FarmHUD& hud, QWidget* parent);
  ~HudObjectivesPanel() override;

  ObjectiveSystem* objectives = nullptr;
  std::function<QWidget*(const Ref<ObjectiveDefinition>&)> target_for;
  std::function<std::string()> help_for;
  std::function<QWidget*(const std::string&)> help_target_for;
  Ref<ObjectiveDefinition> celebrating;
  std::vector<Ref<ObjectiveDefinition>> queue;
  QFrame* hint = nullptr;  // "ObjectiveHint"

  // After every rebuild: the card's least size may have changed (the HUD lays out again).
  Signal<> minimum_changed;

  void configure(ObjectiveSystem& system, std::function<QWidget*(const Ref<ObjectiveDefinition>&)> targets);
  void refresh();
  void refresh_hint();
  bool is_collapsed() const;
  std::string help_code() const;
  // Whether hints in the world may show: the goal is live, nothing is celebrated and no dialog is open.
  bool world_hint_active() const;
  void frame(double dt);
  // While set the card stays hidden and its celebrations wait, as behind a dialog: on a short screen
  // an open land offer takes its place in the column. Cleared, the card comes back as it was.
  void set_making_way(bool making_way);
  bool is_making_way() const { return _making_way; }

  // For tests and the pointer: the state of the countdowns.
  double celebration_left() const { return _celebration_left; }
  double finale_left() const { return _finale_left; }
  bool is_hint_pulsing() const { return _pulsing; }

 private:
  void build();
  void on_completed(const Ref<ObjectiveDefinition>& definition);
  void pop();
  void apply_collapse();
  void toggle_collapse();
  void set_reward(const ObjectiveDefinition& definition, const char* color);
  bool showing_notice() const { return celebrating != nullptr || _finale_left > 0.0; }
  static bool dialog_open();
  static bool phone();
  // The countdowns stand still: a dialog is open or the card makes way.
  bool held() const { return _making_way || dialog_open(); }

  FarmHUD& _hud;
  HudLabel* _header = nullptr;
  ElidedLabel* _summary = nullptr;
  HudLabel* _summary_count = nullptr;
  QPushButton* _collapse = nullptr;
  HudLabel* _text = nullptr;
  QWidget* _bar_row = nullptr;
  QProgressBar* _bar = nullptr;
  HudLabel* _count = nullptr;
  HudLabel* _reward = nullptr;
  HudLabel* _help = nullptr;
  QString _summary_text;
  QString _count_text;
  bool _refresh_queued = false;
  bool _making_way = false;
  double _celebration_left = 0.0;
  double _finale_left = 0.0;
  bool _pulsing = false;
  double _pulse_time = 0.0;
  // The ring lives under the control it rings, which may go first.
  QPointer<QFrame> _hint_guard;
  QPointer<QWidget> _hint_target;
  std::shared_ptr<Tween> _pop;
  QPointer<CentredPictureEffect> _pop_effect;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
