#pragma once
// The progression card at the top left (the title sign, the level with the experience inside it, a bar
// that fills level by level as experience arrives, a floating "+N XP" and a button previewing the next
// unlock), the level-up notice that presents what a level unlocked, and the level-up celebration.
// Dialogs come first: while one is open the notice steps aside and the celebration waits.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/signal.h"
#include "features/ui/unlock_presentation.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace brotelia {

class CentredPictureEffect;
class ContentRegistry;
class ElidedLabel;
class FrameDriver;
class HudLabel;
class LevelUpCelebration;
class ModelLibrary;
class ProgressionSystem;
class Tween;
class TweenSystem;

class FarmProgressionHUD : public QWidget {
 public:
  static constexpr double NOTICE_SECONDS = 2.5;
  static constexpr double FLOAT_SECONDS = 0.8;

  // Covers `parent` (the HUD's layout root) and lets the pointer through except on its cards.
  FarmProgressionHUD(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmProgressionHUD() override;

  ProgressionSystem* progression = nullptr;
  const ContentRegistry* registry = nullptr;
  QFrame* card = nullptr;  // "ProgressionPanel"
  HudLabel* xp_label = nullptr;
  QProgressBar* xp_bar = nullptr;
  HudLabel* xp_gain = nullptr;
  QPushButton* next_button = nullptr;
  std::optional<UnlockPresentation::Record> next_unlock;
  QFrame* notice = nullptr;  // "LevelToast"
  HudLabel* title = nullptr;
  ElidedLabel* summary = nullptr;
  QWidget* icons = nullptr;
  QPushButton* view_button = nullptr;
  std::int64_t notice_level = 0;
  std::vector<std::string> notice_ids;
  std::vector<UnlockPresentation::Record> entries;
  std::optional<UnlockPresentation::Record> selected;
  LevelUpCelebration* celebration = nullptr;
  ModelLibrary* models = nullptr;

  // The player asked to see an unlocked or upcoming piece of content.
  Signal<const UnlockPresentation::Record&> view_requested;

  void configure(ProgressionSystem& system, const ContentRegistry& content);
  void refresh();
  void refresh_notice();
  void dismiss();
  void stop_pulse();
  // The dialog stack changed, the celebration finished or a level was reached.
  void update_presence();
  // Whether a record can be viewed (a placeable, or something the shop sells).
  bool can_view(const UnlockPresentation::Record& record) const;
  void view(const UnlockPresentation::Record& record);
  void set_notice_top(int top);
  // The models that picture unlocked placeables; without them placeables show no picture.
  void set_models(ModelLibrary* library);

  // The level the bar shows, its animation and the accumulated gain (tests read them).
  std::int64_t bar_level() const { return _bar_level; }
  bool bar_animating() const;
  std::int64_t accumulated_gain() const { return _gain; }
  bool notice_presented() const { return _presented; }
  double notice_time_left() const;
  // A level-up notice is on its way or on screen: its show plays, it waits for the dialogs, it shows
  // or it is still fading out.
  bool notice_pending() const;
  // The notice's left edge and width in this control's coordinates; a width of 0 centres it at its
  // own width.
  void set_notice_box(int left, int width);
  int notice_height() const;
  // On a short screen (a phone held sideways) the card drops its title sign, leaving the level line,
  // the bar and the next unlock: the cards below it need the height.
  void set_short_card(bool short_card);
  bool is_short_card() const { return _short_card; }
  bool celebration_waiting() const { return _waiting; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void build_notice();
  void on_xp_gained(std::int64_t amount);
  void on_level_up(std::int64_t level, const std::vector<std::string>& ids);
  void celebrate();
  void set_bar_rest();
  void animate_bar();
  void pulse_bar();
  void present(bool shown);
  void place_notice();
  void frame(double dt);
  std::int64_t need_for(std::int64_t level) const;
  bool top_level(std::int64_t level) const;
  static bool dialog_open();

  FrameDriver& _driver;
  TweenSystem& _tweens;
  std::int64_t _gain = 0;
  std::int64_t _bar_level = 1;
  std::shared_ptr<Tween> _bar_tween;
  std::shared_ptr<Tween> _float;
  std::shared_ptr<Tween> _pulse;
  std::shared_ptr<Tween> _fade;
  QPointer<CentredPictureEffect> _pulse_effect;
  QPointer<CentredPictureEffect> _fade_effect;
  QWidget* _gain_space = nullptr;
  QString _icon_signature;
  std::string _next_id;
  QLabel* _sign = nullptr;
  bool _short_card = false;
  bool _waiting = false;
  bool _presented = false;
  std::uint64_t _timer = 0;
  double _timer_started = 0.0;
  int _notice_top = 94;
  int _notice_left = 0;
  int _notice_width = 0;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
