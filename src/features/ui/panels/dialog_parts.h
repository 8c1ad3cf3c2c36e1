#pragma once
// What the production dialogs share: a wrapped label at a pixel size, game time as the real seconds a
// player waits at a speed, a joined list, and an inner scroll area that grows with what it holds.
#include <QLabel>
#include <QScrollArea>
#include <cstdint>
#include <string>
#include <vector>

namespace brotelia {

class GameClock;

class DialogParts {
 public:
  DialogParts() = delete;

  // A word-wrapped label named `name` at `size` pixels, appended to the parent's layout when it has one.
  static QLabel* label(QWidget* parent, const QString& name, int size);
  // Whole real seconds for game seconds at a speed, rounded up; a hair above a whole second stays on it.
  static std::int64_t real_seconds(double game_seconds, double speed);
  // The clock's speed, at least 1; 1 without a clock.
  static double speed(const GameClock* clock);
  static std::string joined(const std::vector<std::string>& parts, const char* separator);
  // Sizes the inner scroll area to what it holds, at least `least` and at most what `budget` (the
  // panel's height for the whole content) leaves beside the rest of `content`. In a compact window the
  // whole dialog scrolls instead, so the inner area shows all it holds and no bar of its own.
  static void fit_scroll(QScrollArea* scroll, QWidget* content, int budget, bool compact, int least);
};

}  // namespace brotelia
