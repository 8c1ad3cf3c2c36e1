#pragma once
// The toast that announces each achievement as it is unlocked: a paper card at the top centre headed
// "Conquista desbloqueada!", shown three seconds each, one after the other, sliding down into place.
// It steps aside (with its time frozen) while a dialog is open or the level-up notice shows.
#include <QFrame>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"

class QLabel;
class QPushButton;

namespace brotelia {

class FrameDriver;
class Tween;
class TweenSystem;
struct AchievementDefinition;

class FarmAchievementHUD : public QFrame {
 public:
  static constexpr double SECONDS = 3.0;
  static constexpr int MAX_LINES = 3;

  FarmAchievementHUD(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmAchievementHUD() override;

  std::vector<Ref<AchievementDefinition>> queue;
  Ref<AchievementDefinition> current;
  bool blocked = false;
  // Asked every frame besides `blocked`: a level-up notice on its way holds the toast back too, so
  // an achievement of the same harvest waits for the level-up show and notice instead of showing
  // during the show and being pushed aside when the notice comes in.
  std::function<bool()> held;
  QPushButton* close_button = nullptr;  // "CloseAchievement"

  void enqueue(const Ref<AchievementDefinition>& definition);
  void skip();
  void place(QSize bounds, double top, double scale_factor);
  void set_blocked(bool value) { blocked = value; }
  void frame(double dt);
  double time_left() const { return _left; }
  bool is_presented() const { return _presented; }
  // The texts shown (the labels elide what is too long for three lines).
  QString title_text() const;
  QString description_text() const;

 private:
  void build();
  void present(bool shown);
  void apply_texts();
  void set_offset(double offset);
  static bool dialog_open();

  FrameDriver& _driver;
  TweenSystem& _tweens;
  QWidget* _inner = nullptr;
  QWidget* _top_row = nullptr;
  QLabel* _heading = nullptr;
  QLabel* _title = nullptr;
  QLabel* _description = nullptr;
  double _left = 0.0;
  QSize _bounds{1280, 800};
  double _top = 80.0;
  double _factor = 1.0;
  double _offset = 0.0;
  double _opacity = 1.0;
  bool _presented = false;
  std::shared_ptr<Tween> _fade;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
