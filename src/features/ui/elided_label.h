#pragma once
// A word-wrapped label that shows at most `max_lines` lines and ends the last one with "…" when the
// text does not fit; its height follows its width (height-for-width), so layouts measure it right.
#include <QWidget>

namespace brotelia {

class ElidedLabel : public QWidget {
 public:
  explicit ElidedLabel(const QString& text = {}, int max_lines = 2, QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const { return _text; }
  void set_max_lines(int lines);
  // The lines as drawn at `width`.
  QStringList lines_at(int width) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _text;
  int _max_lines;
};

}  // namespace brotelia
