#pragma once
// The level-up show over the whole HUD: a large "Nível N!", the icons of what the level unlocked and
// three firework bursts, 1.6 seconds long, fading out at the end. Any press ends it early without
// taking the press from what lies under it.
#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/signal.h"
#include "features/ui/unlock_presentation.h"

class QHBoxLayout;
class QVBoxLayout;

namespace brotelia {

class FrameDriver;
class ModelLibrary;
class OutlineLabel;

class LevelUpCelebration : public QWidget {
 public:
  static constexpr double SECONDS = 1.6;
  static constexpr int MAX_ICONS = 6;
  static constexpr int ICON_EDGE = 84;
  static constexpr int MIN_ICON_EDGE = 32;
  static constexpr int PARTICLES = 36;
  static constexpr double PARTICLE_LIFETIME = 1.1;
  static const std::array<QColor, 5>& COLORS();
  struct Burst {
    double x, y, delay;
  };
  static constexpr std::array<Burst, 3> BURSTS = {{{0.3, 0.34, 0.0}, {0.7, 0.3, 0.3}, {0.5, 0.2, 0.6}}};

  LevelUpCelebration(QWidget* parent, FrameDriver& driver);
  ~LevelUpCelebration() override;

  bool playing = false;
  std::int64_t level = 0;
  bool compact = false;
  ModelLibrary* models = nullptr;  // pictures unlocked placeables

  Signal<> finished;

  void play(std::int64_t new_level, const std::vector<UnlockPresentation::Record>& definitions);
  void stop();
  void set_top_margin(double margin);
  double top_margin() const { return _top_margin; }
  void set_compact(bool value);
  // Seconds since the show began (tests read it).
  double elapsed() const { return _elapsed; }
  int live_particles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Particle {
    QPointF position;
    QPointF velocity;
    double damping = 0.0;
    double size = 1.0;
    QColor color;
    double age = 0.0;
  };
  void frame(double dt);
  void launch(std::size_t burst);
  void place_column();
  void end();

  FrameDriver& _driver;
  OutlineLabel* _title = nullptr;
  QWidget* _column = nullptr;
  QWidget* _icon_row = nullptr;
  QHBoxLayout* _icon_layout = nullptr;
  std::vector<QWidget*> _icons;
  std::vector<Particle> _particles;
  QPixmap _title_picture;
  std::array<bool, 3> _launched{};
  double _elapsed = 0.0;
  double _opacity = 1.0;
  double _top_margin = 80.0;
  bool _settling = false;
  std::uint32_t _seed = 0x2545f491u;
};

}  // namespace brotelia
