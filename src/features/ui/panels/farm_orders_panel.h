#pragma once
// The dialog "Pedidos" of the order board: the player's reputation tier with its progress and the pay
// of new orders, one card per slot of the board (what the order asks, how much of it the barn holds at
// that quality or better, the reward, "Entregar" and "Recusar"), a waiting card for each free slot, and
// a status line. A delivered card shows the stamp "Entregue!" for about half a second before it moves
// on to the slot's next state. The dialog redraws itself every frame while it shows, and on every
// change of the board or the barn.
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/inventory/stack_order.h"
#include "features/ui/farm_modal.h"

namespace brotelia {

class CentredPictureEffect;
class FarmSession;
class GameClock;
class Tween;

class FarmOrdersPanel : public FarmModal {
 public:
  static constexpr int PREFERRED_WIDTH = 760;
  static constexpr std::array<const char*, 4> TIER_NAMES = {"Reputação Bronze", "Reputação Prata",
                                                            "Reputação Ouro", "Reputação Diamante"};
  // What an order pays per coin of its goods before the tier's bonus (the templates' usual multiplier).
  static constexpr double BASE_MULTIPLIER = 1.7;
  // Below this usable width the cards stand in one column.
  static constexpr double TWO_COLUMN_WIDTH = 560.0;
  static constexpr int MIN_SCROLL_HEIGHT = 330;

  FarmOrdersPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmOrdersPanel() override;

  // "?" was pressed; the dialog has already closed.
  Signal<> help_requested;

  struct ItemRow {
    QWidget* row = nullptr;
    QLabel* icon = nullptr;
    QLabel* label = nullptr;
  };
  struct Card {
    QFrame* panel = nullptr;
    QLabel* title = nullptr;
    QWidget* items = nullptr;
    std::vector<ItemRow> item_rows;
    QLabel* reward = nullptr;
    QPushButton* deliver = nullptr;
    QPushButton* decline = nullptr;
    QLabel* stamp = nullptr;  // "DeliveredStamp"
    CentredPictureEffect* stamp_effect = nullptr;
    std::int64_t order_id = 0;  // 0: no order shown
    bool celebrating = false;
    std::shared_ptr<Tween> celebration;
  };

  // A second call replaces the first.
  void configure(FarmSession& session, GameClock& clock);
  void open_orders();
  void redraw();

  // The name of a tier, the tier clamped to 0..3 (translated).
  static std::string tier_name(std::int64_t tier);
  // The pay multiplier as the label shows it: at most one decimal, no trailing zero, and a decimal
  // comma while the game speaks Portuguese ("1,8", "2").
  static std::string multiplier_text(double value);
  // Units of the stack's item the barn holds at the stack's quality or better.
  std::int64_t have(std::string_view stack) const;

  void adapt_layout(double width, bool compact) override;

  QLabel* reputation_label() const { return _reputation; }
  QProgressBar* reputation_bar() const { return _bar; }
  QPushButton* help_button() const { return _help; }
  QLabel* status_line() const { return _status; }
  const std::vector<std::unique_ptr<Card>>& cards() const { return _cards; }
  int columns() const { return _columns; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Card& add_card();
  void place_cards();
  void fill_empty(Card& card, double wait);
  void fill_order(Card& card, const Json& order);
  void deliver(Card& card);
  void decline(Card& card);
  void centre_stamp(Card& card);

  FarmSession* _session = nullptr;
  GameClock* _clock = nullptr;
  // Rows in catalogue order: an order's goods come back from a save in another order than drawn.
  StackOrder _stack_order;
  TweenSystem& _tween_system;
  QLabel* _reputation = nullptr;
  QProgressBar* _bar = nullptr;
  QPushButton* _help = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _grid_host = nullptr;
  QGridLayout* _grid = nullptr;
  QLabel* _status = nullptr;
  std::vector<std::unique_ptr<Card>> _cards;
  int _columns = 2;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
