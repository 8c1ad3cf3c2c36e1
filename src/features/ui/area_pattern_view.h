#pragma once
// The little grid of the cells a tool covers, centre cell outlined, for the tool upgrade tab.
#include <QColor>
#include <QPoint>
#include <QWidget>
#include <vector>

namespace brotelia {

class AreaPatternView : public QWidget {
 public:
  static inline const QColor COVERED{0x79, 0xbd, 0x47};
  static inline const QColor EMPTY{0xea, 0xdc, 0xbd};

  explicit AreaPatternView(QWidget* parent = nullptr);
  int radius() const { return _radius; }
  double cell_px() const { return _cell_px; }
  const std::vector<QPoint>& pattern() const { return _pattern; }
  void set_radius(int radius);                    // at least 1
  void set_cell_px(double cell_px);               // at least 4
  void set_pattern(std::vector<QPoint> pattern);  // (x, z) offsets from the centre
  int covered_count() const { return static_cast<int>(_pattern.size()); }
  // The number of cells drawn filled as covered (cells outside the square are not drawn).
  int drawn_covered() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void resize_to_fit();
  int _radius = 2;
  double _cell_px = 9.0;
  std::vector<QPoint> _pattern{QPoint(0, 0)};
};

}  // namespace brotelia
