#pragma once
// One dialog class in two modes. Shop mode is the shop "Loja": seeds, fertiliser and building
// materials at the content's fixed prices, in chosen amounts, by single clicks, held clicks or
// Shift+click for the most the wallet and the barn allow, with a third tab for tools. Barn mode is the
// barn dialog "Celeiro": only the barn's stock grid (seeds are dragged from it to the hotbar) and a
// reminder to take the harvest to the market stall.
//
// The shop changes the rules only through ShopSystem::buy and reports every purchase and every refused
// attempt as a sound cue key ("buy", "denied") through `purchase_feedback`.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "features/shop/shop_offer.h"
#include "features/shop/shop_system.h"
#include "features/ui/farm_modal.h"

class QGridLayout;

namespace brotelia {

class ContentRegistry;
class EconomySystem;
class FarmInventoryPanel;
class FarmToolShop;
class InventorySystem;
class ModelLibrary;
class PlaceableThumbnailCache;
class StockButton;
class ToolUpgradeSystem;
struct PlantDefinition;

class FarmShopPanel : public FarmModal {
 public:
  static constexpr double RECEIPT_SECONDS = 2.5;
  static constexpr int SHOP_WIDTH = 1000;
  static constexpr int BARN_WIDTH = 580;

  // `barn_mode` picks the barn dialog; it is fixed for the dialog's life.
  FarmShopPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens, bool barn_mode = false);
  ~FarmShopPanel() override;

  // "buy" after a successful purchase (also relayed from the tools tab), "denied" after a refusal.
  Signal<const std::string&> purchase_feedback;

  bool barn_mode() const { return _barn_mode; }
  // Barn mode only: the stock grid; the HUD connects its seed drag and touch events.
  FarmInventoryPanel* inventory_panel = nullptr;

  struct Card {
    Ref<ShopOffer> offer;
    Ref<PlantDefinition> crop;  // the crop whose seed is offered, or none
    QWidget* frame = nullptr;
    QLabel* title = nullptr;
    QLabel* picture = nullptr;
    QLabel* stock_value = nullptr;
    QLabel* cycle_value = nullptr;  // none on material cards
    QLabel* yield_value = nullptr;  // none on material cards
    QLabel* uses = nullptr;         // material cards only
    QLabel* badge = nullptr;
    QWidget* selector = nullptr;   // seed cards only
    QSpinBox* quantity = nullptr;  // seed cards only
    QWidget* spacer = nullptr;
    StockButton* buy = nullptr;
    QLabel* reason = nullptr;  // seed cards only
    bool material = false;
  };

  void configure(ShopSystem& shop, EconomySystem& economy, InventorySystem& inventory,
                 const ContentRegistry& registry);
  // Shop mode only: adds the tools tab.
  void configure_tools(ToolUpgradeSystem& system);
  // Item pictures drawn from a model when an item has no icon (none: such items show no picture).
  void set_models(ModelLibrary* models) { _models = models; }

  void open_shop() override;
  void close_shop() override;
  // Opens on the tab that sells the item and outlines its card.
  void open_item(const std::string& id);
  void select_materials(bool materials);
  void select_tools();
  void refresh();
  // The card's quantity field, 1 for a card without one.
  std::int64_t selected_quantity(std::string_view id) const;
  // The most the wallet pays for and the barn takes.
  std::int64_t maximum_quantity(const ShopOffer& offer) const;
  // The buildings (and their upgrades) that use the material, by name; "Nenhuma construção disponível".
  std::string material_uses(std::string_view id) const;
  void adapt_layout(double width, bool compact) override;

  // A touch tap on a buy button (its touch action, run by the gesture recogniser): the refusal when it is
  // disabled, else a purchase of the selected amount.
  void touch_buy(const std::string& id);
  // The refusal of a buy at `amount` as the player reads it ("" for SUCCESS).
  QString denial_text(ShopSystem::Result result, std::string_view id, std::int64_t amount) const;

  const std::vector<Card>& cards() const { return _cards; }
  const Card* card(std::string_view id) const;
  QLabel* status_line() const { return _status; }
  QLabel* balance_label() const { return _balance; }
  FarmToolShop* tool_shop() const { return _tools; }
  std::string outlined_item() const { return _outlined; }
  int tab() const { return _tab; }  // 0 seeds and fertiliser, 1 materials, 2 tools

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build_shop();
  void build_card(const Ref<ShopOffer>& offer);
  void refresh_card(Card& card);
  void buy(Card& card, bool all);
  void deny(Card& card);
  // The message line shows `text` (a binder wording or an already translated text) for 2.5 s.
  void show_message(const QString& text);
  void place_cards();
  void align_buttons();
  // Where the receipt flight of the given size starts: beside the balance, clear of the close button.
  QPoint receipt_position(QSize flight) const;
  void fly_receipt(const Card& card, std::int64_t amount);
  void tilt(Card& card);
  void style_quantity_fields();
  void outline_cards();
  Card* find_card(std::string_view id);
  QPixmap item_picture(const ItemDefinition& item);

  const bool _barn_mode;
  TweenSystem& _tweens;
  ShopSystem* _shop = nullptr;
  EconomySystem* _economy = nullptr;
  InventorySystem* _inventory = nullptr;
  const ContentRegistry* _registry = nullptr;
  ModelLibrary* _models = nullptr;
  PlaceableThumbnailCache* _thumbnails = nullptr;
  std::vector<Card> _cards;
  QLabel* _balance = nullptr;
  QWidget* _tab_row = nullptr;
  QPushButton* _farming_tab = nullptr;
  QPushButton* _materials_tab = nullptr;
  QPushButton* _tools_tab = nullptr;
  QWidget* _farming_grid = nullptr;
  QWidget* _material_grid = nullptr;
  QGridLayout* _farming_layout = nullptr;
  QGridLayout* _material_layout = nullptr;
  int _farming_columns = 4;
  int _material_columns = 2;
  QWidget* _help = nullptr;
  QLabel* _status = nullptr;
  FarmToolShop* _tools = nullptr;
  QLabel* _barn_caption = nullptr;
  int _tab = 0;
  std::string _outlined;
  std::uint64_t _receipt_timer = 0;
  bool _quiet = false;  // quantity resets do not refresh
  std::vector<ScopedConnection> _links;
  std::vector<ScopedConnection> _card_links;
};

}  // namespace brotelia
