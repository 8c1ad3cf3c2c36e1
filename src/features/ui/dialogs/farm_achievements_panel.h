#pragma once
// "Conquistas": every achievement of the catalogue in its order, with its state, its description and the
// player's progress, brought up to date on every change of the ledger (also while closed). An unlocked
// one offers "Rever conquista", which closes the dialog and asks for its toast again. The ledger changes
// with nearly every action of the player: only the texts and buttons that changed are touched, and the
// entries are built again only for another catalogue.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/platform/achievement_definition.h"
#include "features/ui/farm_modal.h"

class QLabel;
class QPushButton;

namespace brotelia {

class Achievements;

class FarmAchievementsPanel : public FarmModal {
 public:
  static constexpr int WIDTH = 600;

  FarmAchievementsPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);

  // Keeps the ledger, rebuilds now and on every `changed` of it. It must outlive the panel or the next
  // `configure`.
  void configure(Achievements& achievements);
  Achievements* ledger() const { return _ledger; }

  // "reached / target", or whole minutes for the seconds played at top speed.
  static QString progress_text(const AchievementDefinition& definition, std::int64_t value);

  // The player asked to see an unlocked achievement's toast again (the dialog has closed).
  Signal<Ref<AchievementDefinition>> replay_requested;

  QLabel* summary() const { return _summary; }
  // The entries' columns, in catalogue order.
  const std::vector<QWidget*>& entries() const { return _entries; }

 private:
  // One entry's column and its parts.
  struct Row {
    Ref<AchievementDefinition> definition;
    QLabel* heading = nullptr;
    QLabel* description = nullptr;
    QLabel* progress = nullptr;
    QPushButton* replay = nullptr;  // only while unlocked
  };
  void rebuild();
  void build_rows();
  // True when anything shown changed.
  bool update_row(QWidget* entry, Row& row);
  void refresh_language();

  Achievements* _ledger = nullptr;
  QLabel* _summary = nullptr;
  QWidget* _list = nullptr;
  std::vector<QWidget*> _entries;
  std::vector<Row> _rows;
  ScopedConnection _changed;
  ScopedConnection _preferences;
  QString _locale;
};

}  // namespace brotelia
