#pragma once
// The card that explains a mechanic the first time the player meets it (silver or gold harvests, the
// order board, a rise in order reputation): a heading, two paragraphs, a picture and "Entendi". One tip
// at a time, and only while nothing else asks for the player's attention.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/json.h"
#include "core/signal.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace brotelia {

class FarmSession;
class FrameDriver;
class HudOrdersPicture;

class FirstTimeTipCard : public QWidget {
 public:
  // Covers `parent` (the HUD's layout root); masked to its paper, it lets the pointer through elsewhere.
  FirstTimeTipCard(QWidget* parent, FrameDriver& driver);
  ~FirstTimeTipCard() override;

  QWidget* panel = nullptr;  // "TipPaper"
  QLabel* heading = nullptr;
  QLabel* body = nullptr;
  QLabel* detail = nullptr;
  QPushButton* understood = nullptr;  // "UnderstoodTip"

  void configure(FarmSession& session, std::vector<QWidget*> blockers, QWidget* toolbar,
                 std::vector<QWidget*> avoid);
  void refresh();
  // "Entendi": only while a session is set and the card shows.
  void acknowledge();
  bool is_blocked() const;
  // The value rounded to two decimals without trailing zeros; a decimal comma in Portuguese.
  static QString number(double value);
  static QString number(double value, const QString& locale);
  // The free-region choice of phones, in the card's coordinates.
  static QRect free_region(QRect card, const std::vector<QRect>& obstacles);
  void queue_layout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void show_next();
  void fill(const Json& tip);
  void layout_card();
  void clip_to_paper();
  void style_for_phone(bool phone);

  FrameDriver& _driver;
  FarmSession* _session = nullptr;
  std::vector<QPointer<QWidget>> _blockers;
  QPointer<QWidget> _toolbar;
  std::vector<QPointer<QWidget>> _avoid;
  QWidget* _quality = nullptr;
  QLabel* _basket = nullptr;
  QWidget* _orders = nullptr;
  QProgressBar* _reputation = nullptr;
  QVBoxLayout* _column = nullptr;
  bool _layout_queued = false;
  bool _show_queued = false;
  bool _phone_style = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
