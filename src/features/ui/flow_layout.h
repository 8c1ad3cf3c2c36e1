#pragma once
// A layout that lines its items up left to right and wraps them onto further rows when the width runs
// out, so a row of key caps or chips never forces a dialog wider than the window.
#include <QLayout>
#include <QList>
#include <QStyle>

namespace brotelia {

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int horizontal_spacing = 6, int vertical_spacing = 6);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;
  // Rows are centred within the width (as a centred row of captions reads).
  void set_centred(bool centred) { _centred = centred; }

 private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> _items;
  int _h_spacing;
  int _v_spacing;
  bool _centred = true;
};

}  // namespace brotelia
