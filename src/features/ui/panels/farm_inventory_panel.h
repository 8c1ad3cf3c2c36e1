#pragma once
// The grid of the barn's stock, one tile per stack, quality stacks included. In barn style (inside the
// barn dialog) it has two tabs, products and "seeds, fertiliser and materials", and a seed or another
// hotbar item is dragged from it onto a hotbar slot (on touch, tapped to choose a slot). In market
// style (`sellable_only`, inside the market stall dialog) it lists only what sells and every tile is a
// send button. It reads the rules and emits requests; it changes nothing itself.
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/stack_order.h"

class QGridLayout;
class QLabel;

namespace brotelia {

class ContentRegistry;
class FrameDriver;
class InventorySystem;
class ShopSystem;
class StockButton;

class FarmInventoryPanel : public QWidget {
 public:
  // `sellable_only` picks market style; it is fixed for the grid's life.
  FarmInventoryPanel(FrameDriver& driver, bool sellable_only = false, QWidget* parent = nullptr);
  ~FarmInventoryPanel() override;

  // Market style: send one (false) or all (true) of an item's normal-quality stack.
  Signal<bool, const Ref<ItemDefinition>&> send_requested;
  // Market style: the same for the key of a stack above normal quality.
  Signal<bool, const std::string&> stack_send_requested;
  // Barn style: a touch tap on an unlocked hotbar item that is held; the HUD opens the slot chooser.
  Signal<const Ref<ItemDefinition>&, QWidget*> seed_touch_requested;
  // Barn style: a drag of a hotbar item has begun.
  Signal<> seed_drag_started;

  bool sellable_only() const { return _sellable_only; }
  // Market style: the send buttons of the tiles, rebuilt by every refresh.
  std::vector<std::pair<Ref<ItemDefinition>, StockButton*>> transfer_buttons;
  std::vector<std::pair<std::string, StockButton*>> quality_transfer_buttons;
  // Items of the offers with a sell price above 0 / a buy price above 0, in content order.
  const std::vector<Ref<ItemDefinition>>& products() const { return _products; }
  const std::vector<Ref<ItemDefinition>>& stock_items() const { return _stock_items; }

  void configure(InventorySystem& inventory, ShopSystem& shop, const ContentRegistry& registry);
  void refresh();
  void adapt_layout(double width, bool compact);

  int current_tab() const { return _tab; }
  void select_tab(int tab);
  int columns() const { return _columns; }
  // The stack keys the tiles show, in order.
  std::vector<std::string> shown_stacks() const;
  // The tile of a stack key, or null.
  QWidget* tile(const std::string& stack) const;
  // What a touch tap on a tile does (the tile's touch action, run by the gesture recogniser): emits
  // `seed_touch_requested` for a held, unlocked hotbar item; false, and nothing, otherwise.
  bool touch_tile(QWidget* tile);
  // What a drag from that stack's tile carries ({"seed_id": id}), empty when no drag may start.
  QVariantMap drag_payload(const std::string& stack) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Tile {
    QPointer<QWidget> frame;
    QWidget* face = nullptr;
    QLabel* icon = nullptr;
    QLabel* name = nullptr;
    QLabel* quantity = nullptr;
    StockButton* send = nullptr;
    std::string stack;
    Ref<ItemDefinition> item;
  };
  Tile make_tile();
  void fill_tile(Tile& tile, std::size_t index, const std::string& stack);
  void start_drag(const Tile& tile);
  void queue_dialog_layout();
  Tile* tile_of(QObject* widget);

  FrameDriver& _driver;
  const bool _sellable_only;
  InventorySystem* _inventory = nullptr;
  ShopSystem* _shop = nullptr;
  const ContentRegistry* _registry = nullptr;
  std::vector<Ref<ItemDefinition>> _products;
  std::vector<Ref<ItemDefinition>> _stock_items;
  StackOrder _product_order;  // the products' order, for their quality stacks
  int _tab = 0;
  int _columns = 5;
  QWidget* _tab_row = nullptr;
  std::vector<QPushButton*> _tabs;
  QLabel* _seed_hint = nullptr;
  QWidget* _rows = nullptr;
  QGridLayout* _grid = nullptr;
  std::vector<Tile> _tiles;
  QPoint _press_at;
  QPointer<QWidget> _pressed_tile;
  std::vector<ScopedConnection> _links;
  std::vector<ScopedConnection> _send_links;
};

}  // namespace brotelia
