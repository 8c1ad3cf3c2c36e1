#pragma once
// The market stall dialog "Barraca de vendas": the barn's sellable stock on one side, the counters of
// the active stall on the other. Sending puts goods on the stall's counters, where they sell one unit
// at a time as game time passes; a counter's button returns goods to the barn. Every transfer goes
// through the market hub; the buttons are disabled whenever the hub would refuse.
//
// While no stall is placed the hub would put goods on its stand-in queue, which no save keeps: the
// dialog refuses to send then and says why, and goods already there can still be taken back.
#include <QLabel>
#include <QProgressBar>
#include <string>
#include <vector>

#include "features/ui/farm_modal.h"

namespace brotelia {

class ContentRegistry;
class EconomySystem;
class FarmInventoryPanel;
class GameClock;
class InventorySystem;
class MarketHub;
class ShopSystem;
class StockButton;

class FarmMarketPanel : public FarmModal {
 public:
  static constexpr int PREFERRED_WIDTH = 766;

  FarmMarketPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmMarketPanel() override;

  struct CounterRow {
    QWidget* row = nullptr;
    StockButton* button = nullptr;
    QLabel* heading = nullptr;
    QProgressBar* bar = nullptr;
  };

  // `clock` converts remaining game time into real time; without one the speed counts as 1.
  void configure(MarketHub& hub, ShopSystem& shop, InventorySystem& inventory, EconomySystem& economy,
                 const ContentRegistry& registry, GameClock* clock = nullptr);
  // Shows the stall `id` (the hub's choice; an id that is not a placed stall shows the first one).
  void open_instance(const std::string& id);
  void open_shop() override;
  void refresh();
  void adapt_layout(double width, bool compact) override;

  FarmInventoryPanel* stock_grid() const { return _stock; }
  const std::vector<CounterRow>& counter_rows() const { return _rows; }
  QLabel* stall_label() const { return _stall_label; }
  QLabel* footer() const { return _footer; }
  QLabel* balance_label() const { return _balance; }
  // No stall is placed: sending is refused (the goods would not be kept).
  bool without_stall() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild_rows();
  void write_headings();
  void send(bool all, const std::string& stack);

  MarketHub* _hub = nullptr;
  ShopSystem* _shop = nullptr;
  InventorySystem* _inventory = nullptr;
  EconomySystem* _economy = nullptr;
  const ContentRegistry* _registry = nullptr;
  GameClock* _clock = nullptr;
  FarmInventoryPanel* _stock = nullptr;
  QWidget* _halves = nullptr;
  QWidget* _stock_card = nullptr;
  QWidget* _counter_card = nullptr;
  QWidget* _counter_box = nullptr;
  QLabel* _stall_label = nullptr;
  QLabel* _footer = nullptr;
  QLabel* _balance = nullptr;
  std::vector<CounterRow> _rows;
  std::vector<ScopedConnection> _links;
  std::vector<ScopedConnection> _row_links;
};

}  // namespace brotelia
