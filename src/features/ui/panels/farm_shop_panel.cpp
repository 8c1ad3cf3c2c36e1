/*
 * Runs one dialog in either of two modes fixed at construction: the barn, which hands its content
 * to an inventory panel, or the shop, whose cards are built here from the registry's offers. In
 * shop mode configure builds the cards once, and changes of the economy, the inventory or the
 * shop's availability then lead to refresh, which rewrites each card from the current rules. A
 * press on a buy button reaches buy or deny by way of its transfer signal, the event filter or a
 * touch action. Both report through the status line and purchase_feedback. Tabs switch between
 * sibling widgets, and configure_tools can add the third tab only after configure has stored the
 * systems it needs.
 */
#include "features/ui/panels/farm_shop_panel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/caps.h"
#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/render/model_library.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/buildings/placeable_definition.h"
#include "features/buildings/placeable_upgrade.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/inventory_system.h"
#include "features/time/game_clock.h"
#include "features/ui/centred_picture_effect.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/flow_layout.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_tool_shop.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/stock_button.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

constexpr const char* PAUSED_TEXT = "Jogo pausado. Clique em ▶ para comprar.";
const QColor REASON_COLOR{0x9c, 0x42, 0x28};
const QColor CHIP_COLOR{0x5f, 0x93, 0x2f};

// A thin dashed line under each stat row of a card; it passes the pointer through.
class CardRule : public QWidget {
 public:
  explicit CardRule(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CardRule"));
    setFixedHeight(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor color = FarmSkin::MUTED;
    color.setAlphaF(0.45f);
    QPen pen(color, 1, Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(0, 0, width(), 0);
  }
  void resizeEvent(QResizeEvent*) override { update(); }
};

// "+amount" flying from the wallet: the coin rises and fades while the item's picture settles in, then
// the whole receipt fades out. Painted from one clock so the tracks stay in step.
class ReceiptFlight : public QWidget {
 public:
  // The three parts are the coin's and item's entrance up to 0.28, a hold of 0.18 up to 0.46, and
  // a fade of 0.4 that ends at 0.86. paintEvent has the same 0.46 and 0.4 written in, so they must
  // change together with this sum.
  static constexpr double LENGTH = 0.28 + 0.18 + 0.4;

  ReceiptFlight(QWidget* parent, const QString& text, QPixmap coin, QPixmap item)
      : QWidget(parent), _text(text), _coin(std::move(coin)), _item(std::move(item)) {
    setObjectName(QStringLiteral("ReceiptFlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = this->font();
    font.setPixelSize(20);
    setFont(font);
    // Measured after the font is set, because paintEvent places the pictures from this width. The
    // widget is then the text, a gap of 6, a picture of 20 and 4 spare pixels wide.
    _text_width = fontMetrics().horizontalAdvance(_text);
    resize(_text_width + 6 + 20 + 4, 44);
  }
  void set_time(double t) {
    _t = t;
    update();
  }

 protected:
  // Every track is a pure function of _t, so any time can be painted in any order. At _t = 0.2 the
  // coin has coin_k = 0.8, so it is 12.8 pixels up at 20% opacity, while the item has item_k = 0.5
  // and sits 3 pixels below its resting place at 50% opacity.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double fade_out = _t <= 0.46 ? 1.0 : std::max(0.0, 1.0 - (_t - 0.46) / 0.4);
    painter.setOpacity(fade_out);
    painter.setPen(FarmSkin::INK);
    painter.drawText(QRect(0, 8, _text_width + 2, 24), Qt::AlignLeft | Qt::AlignVCenter, _text);
    const int x = _text_width + 6;
    const double coin_k = std::min(1.0, _t / 0.25);
    // The fade-out multiplies each picture's own opacity, so text, coin and item vanish together
    // at the end whatever their own tracks say.
    painter.setOpacity(fade_out * (1.0 - coin_k));
    painter.drawPixmap(QRectF(x, 8 - 16.0 * coin_k, 20, 20), _coin, _coin.rect());
    const double item_k = std::clamp((_t - 0.12) / 0.16, 0.0, 1.0);
    painter.setOpacity(fade_out * item_k);
    painter.drawPixmap(QRectF(x, 8 + 6.0 * (1.0 - item_k), 20, 20), _item, _item.rect());
  }

 private:
  QString _text;
  QPixmap _coin;
  QPixmap _item;
  int _text_width = 0;
  double _t = 0.0;
};

// The buy button of a seed card: its text wraps at spaces onto more lines when the card is narrow,
// as a label would, instead of being cut off. `text()` stays the whole text with the breaks.
class WrappedBuyButton : public StockButton {
 public:
  using StockButton::StockButton;
  // Texts for this button must come through here. A plain setText would leave _full unchanged, and
  // the next resize would bring the earlier text back.
  void set_full_text(const QString& text) {
    _full = text;
    rewrap();
  }
  // Tall enough for every line inside the green frame whatever the state: the hover and pressed
  // looks have thinner edges, and a size measured under the pointer would cut the lines off later.
  QSize sizeHint() const override {
    QSize base = StockButton::sizeHint();
    // The wrapped text carries its own breaks, so its lines are the breaks plus one. Two lines
    // with a spacing of 17 need 2 × 17 + 38 = 72 pixels, where 38 is 18 at the top and at the
    // bottom plus 2 spare.
    const int lines = static_cast<int>(text().count(QLatin1Char('\n'))) + 1;
    return QSize(base.width(),
                 std::max(base.height(), lines * QFontMetrics(font()).lineSpacing() + 2 * 18 + 2));
  }
  // The minimum height follows the wrapped lines too, so a layout short of space cannot squeeze
  // the button below its text.
  QSize minimumSizeHint() const override {
    return QSize(StockButton::minimumSizeHint().width(), sizeHint().height());
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    StockButton::resizeEvent(event);
    rewrap();
  }

 private:
  // Fills lines greedily: a word joins the current line while the line still fits and otherwise
  // starts a new one. It works from _full and not from the shown text, so breaks made for a narrow
  // width disappear when the button widens.
  void rewrap() {
    // The green frame's side margins and padding: 20 on each side.
    const int room = std::max(40, width() - 40);
    const QFontMetrics metrics(font());
    QStringList lines;
    QString line;
    for (const QString& word : _full.split(QLatin1Char(' '))) {
      QString wider = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // The test for an empty line lets a single word wider than the room stand alone on its line.
      // Without it an empty line would be put out before that word.
      if (!line.isEmpty() && metrics.horizontalAdvance(wider) > room) {
        lines << line;
        line = word;
      } else {
        line = wider;
      }
    }
    // The last line is still pending when the loop ends. An empty text also arrives here and gives
    // one empty line.
    lines << line;
    QString wrapped = lines.join(QLatin1Char('\n'));
    // A new text changes the size hint and so asks for another layout. Setting it only when the
    // breaks differ keeps a resize that changes nothing from starting more work.
    if (wrapped != text()) setText(wrapped);
  }

  QString _full;
};

// Adds a row with the title on the left and, when value is not null, a value label on the right
// whose pointer is written back through value. The dashed rule goes into the box after the row, so
// each row takes two places in the card's layout.
QWidget* stat_row(QWidget* parent, QVBoxLayout* box, const char* title, QLabel** value) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("StatRow"));
  row->setMinimumHeight(18);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* name = new QLabel(WidgetText::from(brotelia::tr(title)), row);
  name->setObjectName(QStringLiteral("StatTitle"));
  WidgetText::set_pixel_font(name, 13);
  name->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::MUTED)));
  line->addWidget(name);
  line->addStretch(1);
  if (value) {
    *value = new QLabel(row);
    (*value)->setObjectName(QStringLiteral("StatValue"));
    WidgetText::set_pixel_font(*value, 13);
    (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(*value);
  }
  box->addWidget(row);
  box->addWidget(new CardRule(parent));
  return row;
}

// The selector names the one frame because QLabel derives from QFrame: a bare QFrame rule would
// also draw the border and background around every label in the card. A border above 1 marks the
// outlined card and takes the dark ink colour.
QString card_frame_style(const QString& name, int border) {
  QColor border_color = border > 1 ? FarmSkin::INK : QColor(0xdc, 0xa7, 0x67);
  return QStringLiteral("QFrame#%1 { background: #fff0cc; border: %2px solid %3; border-radius: 14px; }")
      .arg(name)
      .arg(border)
      .arg(FarmSkin::css(border_color));
}

}  // namespace

// The mode never changes afterwards. In barn mode the balance, the grids and the cards are never
// created, which is why the shop methods test _barn_mode or a null pointer before they touch them.
FarmShopPanel::FarmShopPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens, bool barn_mode)
    : FarmModal(parent, driver, tweens), _barn_mode(barn_mode), _tweens(tweens) {
  if (_barn_mode) {
    setObjectName(QStringLiteral("BarnPanel"));
    build(WidgetText::from(brotelia::tr("Celeiro")), BARN_WIDTH, QStringLiteral("CloseBarnButton"));
    inventory_panel = new FarmInventoryPanel(driver, false, content);
    add_to_layout(content, inventory_panel);
    _barn_caption = new QLabel(content);
    _barn_caption->setObjectName(QStringLiteral("BarnCaption"));
    _barn_caption->setWordWrap(true);
    WidgetText::set_pixel_font(_barn_caption, 14);
    _barn_caption->setText(WidgetText::from(brotelia::tr("Leve a colheita à barraca para vender.")));
    add_to_layout(content, _barn_caption);
  } else {
    setObjectName(QStringLiteral("ShopPanel"));
    build(WidgetText::from(brotelia::tr("Loja")), SHOP_WIDTH, QStringLiteral("CloseShopButton"));
    _balance = wallet();
    _balance->setObjectName(QStringLiteral("ShopBalance"));
  }
}

FarmShopPanel::~FarmShopPanel() = default;

// Keeps plain pointers to the four systems, so they must outlive the panel or be replaced by
// another call. The cards are built on the first call only, while the signal links are made anew
// on each call.
void FarmShopPanel::configure(ShopSystem& shop, EconomySystem& economy, InventorySystem& inventory,
                              const ContentRegistry& registry) {
  _shop = &shop;
  _economy = &economy;
  _inventory = &inventory;
  _registry = &registry;
  if (_barn_mode) {
    inventory_panel->configure(inventory, shop, registry);
    return;
  }
  if (_cards.empty()) build_shop();
  // The earlier links go before new ones are made, or a second call would make every change
  // refresh the dialog twice.
  _links.clear();
  _links.push_back(economy.changed.connect([this] { refresh(); }));
  _links.push_back(inventory.changed.connect([this] { refresh(); }));
  _links.push_back(shop.availability_changed.connect([this] { refresh(); }));
  refresh();
  _links.push_back(hints().changed.connect([this] { style_quantity_fields(); }));
  style_quantity_fields();
}

// Builds the tabs, both grids, the cards, the help line and the status line, from top to bottom.
// It needs _registry and runs only while there are no cards. Card values stay blank until
// configure calls refresh right after.
void FarmShopPanel::build_shop() {
  _thumbnails = new PlaceableThumbnailCache(this);
  _tab_row = new QWidget(content);
  _tab_row->setObjectName(QStringLiteral("ShopTabs"));
  auto* tabs = new QHBoxLayout(_tab_row);
  tabs->setContentsMargins(0, 0, 0, 0);
  auto make_tab = [this, tabs](const char* text, const char* name) {
    auto* tab = new QPushButton(WidgetText::from(brotelia::tr(text)), _tab_row);
    tab->setObjectName(QString::fromLatin1(name));
    tab->setCheckable(true);
    tab->setMinimumHeight(44);
    tab->setCursor(Qt::PointingHandCursor);
    tabs->addWidget(tab);
    return tab;
  };
  _farming_tab = make_tab("Sementes e adubo", "ShopFarmingTab");
  _materials_tab = make_tab("Materiais", "ShopMaterialsTab");
  connect(_farming_tab, &QPushButton::clicked, this, [this] { select_materials(false); });
  connect(_materials_tab, &QPushButton::clicked, this, [this] { select_materials(true); });
  add_to_layout(content, _tab_row);

  // Hands the new grid layout back through the pointer as well as returning the widget:
  // place_cards fills the layout, while the tabs show and hide the widget.
  auto make_grid = [this](const char* name, QGridLayout** layout) {
    auto* grid = new QWidget(content);
    grid->setObjectName(QString::fromLatin1(name));
    *layout = new QGridLayout(grid);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setHorizontalSpacing(10);
    (*layout)->setVerticalSpacing(10);
    add_to_layout(content, grid);
    return grid;
  };
  _farming_grid = make_grid("FarmingCards", &_farming_layout);
  _material_grid = make_grid("MaterialCards", &_material_layout);

  for (const Ref<ShopOffer>& offer : _registry->get_offers()) {
    // An offer without an item or without a positive buy price gets no card. The other methods
    // rely on this when they read the item of a card's offer without a null test.
    if (offer && offer->item && offer->buy_price > 0) build_card(offer);
  }
  place_cards();

  const bool has_materials =
      std::any_of(_cards.begin(), _cards.end(), [](const Card& c) { return c.material; });
  // With no material on offer the tab stays hidden, and select_materials falls back to the farming
  // cards by the same test.
  _materials_tab->setVisible(has_materials);

  _help = new QWidget(content);
  _help->setObjectName(QStringLiteral("PurchaseHelp"));
  auto* flow = new FlowLayout(_help, 10, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  QString cap = FarmSkin::enamel(QColor(0xff, 0xe3, 0xac), QColor(0xde, 0xba, 0x86), 5);
  for (const char* text : {"Clique: quantidade", "Mantenha pressionado: repete", "Shift+clique: máximo"}) {
    QLabel* key = caption(_help, QString::fromUtf8(text), 13);
    key->setWordWrap(false);
    key->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(cap));
  }
  add_to_layout(content, _help);

  _status = new QLabel(content);
  _status->setObjectName(QStringLiteral("ShopStatus"));
  _status->setWordWrap(true);
  _status->setMinimumHeight(22);
  WidgetText::set_pixel_font(_status, 14);
  add_to_layout(content, _status);
  // Comes last because it sets the visibility of the grids and the help line, which must exist by
  // then. The dialog therefore starts on the farming tab.
  select_materials(false);
}

// Builds one of three kinds of card. A seed has a crop and gets the quantity row, the wrapping
// button and a reason line; a material gets the list of its uses; anything else, such as the
// fertilizer, gets the two stat rows and a plain button. Parts a card lacks are meant to stay
// null, and later code tests for that.
void FarmShopPanel::build_card(const Ref<ShopOffer>& offer) {
  const ItemDefinition& item = *offer->item;
  const std::string& id = item.id;
  Card card;
  card.offer = offer;
  // No crop means that the item is not a seed. This one pointer decides most of the differences
  // below.
  card.crop = _registry->get_crop_for_seed(id);
  card.material = item.category == "material";
  QWidget* grid = card.material ? _material_grid : _farming_grid;

  auto* frame = new QFrame(grid);
  frame->setObjectName(QStringLiteral("Card_") + WidgetText::from(id));
  frame->setStyleSheet(card_frame_style(frame->objectName(), 1));
  frame->setMinimumWidth(174);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  card.frame = frame;
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(8, 8, 8, 8);
  box->setSpacing(3);

  card.title = new QLabel(
      WidgetText::from(brotelia::tr(card.crop ? card.crop->display_name : item.display_name)), frame);
  card.title->setObjectName(QStringLiteral("CardTitle"));
  card.title->setAlignment(Qt::AlignCenter);
  card.title->setWordWrap(true);
  card.title->setMinimumHeight(23);
  WidgetText::set_pixel_font(card.title, 17);
  box->addWidget(card.title);

  card.picture = picture(frame, item_picture(item), 38);
  card.picture->setObjectName(QStringLiteral("CardPicture"));

  stat_row(frame, box, "Tem", &card.stock_value);
  if (card.material) {
    card.uses = new QLabel(frame);
    card.uses->setObjectName(QStringLiteral("MaterialUses_") + WidgetText::from(id));
    card.uses->setWordWrap(true);
    card.uses->setMinimumSize(160, 44);
    card.uses->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    WidgetText::set_pixel_font(card.uses, 13);
    box->addWidget(card.uses);
  } else {
    stat_row(frame, box, "Ciclo", &card.cycle_value);
    stat_row(frame, box, card.crop ? "Rende" : "Velocidade", &card.yield_value);
  }

  auto* badge_row = new QWidget(frame);
  badge_row->setObjectName(QStringLiteral("BadgeRow"));
  badge_row->setMinimumHeight(18);
  auto* badge_line = new QHBoxLayout(badge_row);
  badge_line->setContentsMargins(0, 0, 0, 0);
  badge_line->setAlignment(Qt::AlignCenter);
  card.badge = new QLabel(badge_row);
  card.badge->setObjectName(QStringLiteral("CardBadge"));
  WidgetText::set_pixel_font(card.badge, 13);
  // Only a crop with a regrowth stage and the fertilizer have something to say here. Every other
  // card gets a blank chip.
  const bool has_badge = (card.crop && card.crop->regrowth_stage) || id == "fertilizer";
  if (has_badge) {
    card.badge->setText(
        WidgetText::from(brotelia::tr(id == "fertilizer" ? "20% prata · 7% ouro" : "Rebrota")));
    card.badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 0 6px; }")
            .arg(FarmSkin::css(CHIP_COLOR), FarmSkin::css(FarmSkin::IVORY)));
  } else {
    // Phones keep an invisible chip so every card has the same height.
    card.badge->setText(QStringLiteral(" "));
    card.badge->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    card.badge->setVisible(FarmPreferences::is_mobile());
  }
  badge_line->addWidget(card.badge);
  box->addWidget(badge_row);

  auto* price_row = new QWidget(frame);
  price_row->setObjectName(QStringLiteral("PriceRow"));
  auto* price_line = new QHBoxLayout(price_row);
  price_line->setContentsMargins(0, 0, 0, 0);
  price_line->setAlignment(Qt::AlignCenter);
  picture(price_row, QPixmap(FarmSkin::asset(QString::fromUtf8(FarmSkin::COIN))), 20);
  auto* price = new QLabel(QString::number(offer->buy_price), price_row);
  price->setObjectName(QStringLiteral("CardPrice"));
  WidgetText::set_pixel_font(price, 20);
  price_line->addWidget(price);
  box->addWidget(price_row);

  if (card.crop) {
    card.selector = new QWidget(frame);
    card.selector->setObjectName(QStringLiteral("QuantitySelector_") + WidgetText::from(id));
    auto* line = new QHBoxLayout(card.selector);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    // Created before the presets because their handlers capture it, but added to the line after
    // them, so it stands at the right end of the row.
    card.quantity = new QSpinBox(card.selector);
    for (int amount : {1, 5, 10}) {
      auto* preset = new QPushButton(QString::fromUtf8("×%1").arg(amount), card.selector);
      preset->setObjectName(QStringLiteral("Quantity%1_%2").arg(amount).arg(WidgetText::from(id)));
      preset->setMinimumSize(32, 32);
      preset->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // share the row, 32 at least
      preset->setStyleSheet(QStringLiteral("QPushButton { padding-left: 0px; padding-right: 0px; }"));
      preset->setCursor(Qt::PointingHandCursor);
      WidgetText::set_pixel_font(preset, 14);
      line->addWidget(preset, 1);
      QSpinBox* field = card.quantity;
      // A preset only sets the field. The field's valueChanged then refreshes the price and the
      // button, so typed and preset amounts take the same path.
      connect(preset, &QPushButton::clicked, this, [field, amount] { field->setValue(amount); });
    }
    card.quantity->setObjectName(QStringLiteral("Quantity_") + WidgetText::from(id));
    // The lower bound of 1 means that selected_quantity can never return zero or a negative amount
    // for a seed.
    card.quantity->setRange(1, static_cast<int>(InventorySystem::MAX_QUANTITY));
    card.quantity->setSingleStep(1);
    card.quantity->setValue(1);
    // With tracking on, every typed digit sends valueChanged, so the total on the button and
    // whether it can be pressed follow the typing instead of waiting for Enter or a loss of focus.
    card.quantity->setKeyboardTracking(true);
    card.quantity->setMinimumHeight(32);
    card.quantity->setMinimumWidth(card.quantity->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                                   24);
    card.quantity->setAccessibleName(WidgetText::from(brotelia::tr("Quantidade")));
    card.quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    // A tap takes the whole number for retyping and raises the numeric keyboard where there is one.
    QPointer<QSpinBox> tapped_field = card.quantity;
    PointerGestures::set_touch_action(card.quantity, [tapped_field] {
      if (!tapped_field) return;
      tapped_field->setFocus(Qt::MouseFocusReason);
      tapped_field->selectAll();
      QGuiApplication::inputMethod()->show();
    });
    line->addWidget(card.quantity, 1);
    // _quiet is set while close_shop resets the fields, which would otherwise refresh the dialog
    // once for each field that changes.
    connect(card.quantity, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
      if (!_quiet) refresh();
    });
    box->addWidget(card.selector);
  }

  // Starts with no height. align_buttons gives it the difference to the tallest card on phones;
  // elsewhere it stays hidden and takes no part in the layout.
  card.spacer = new QWidget(frame);
  card.spacer->setObjectName(QStringLiteral("ButtonSpacer"));
  card.spacer->setFixedHeight(0);
  card.spacer->setVisible(FarmPreferences::is_mobile());
  box->addWidget(card.spacer);

  card.buy = card.crop ? new WrappedBuyButton(driver(), WidgetText::from(brotelia::tr("Comprar")), frame)
                       : new StockButton(driver(), WidgetText::from(brotelia::tr("Comprar")), frame);
  card.buy->setObjectName(QStringLiteral("Buy_") + WidgetText::from(id));
  card.buy->setMinimumHeight(32);
  // The handlers keep the id and not a pointer to the card, because _cards moves its elements when
  // it grows. They look the card up again when they run.
  const std::string tapped = id;
  PointerGestures::set_touch_action(card.buy, [this, tapped] { touch_buy(tapped); });
  card.buy->setProperty("item_id", WidgetText::from(id));
  FarmSkin::primary(card.buy);
  if (card.crop) WidgetText::set_pixel_font(card.buy, 14);
  box->addWidget(card.buy);
  // A disabled button sends no click, so the panel watches its mouse presses to be able to explain
  // a refusal.
  card.buy->installEventFilter(this);
  std::string bought = id;
  // These links live apart from _links, which configure clears on each call. The cards are built
  // only once, so their buttons would stop buying if the links were kept there.
  _card_links.push_back(card.buy->transfer.connect([this, bought](bool all) {
    if (Card* c = find_card(bought)) buy(*c, all);
  }));

  if (card.crop) {
    card.reason = new QLabel(frame);
    card.reason->setObjectName(QStringLiteral("BuyReason_") + WidgetText::from(id));
    card.reason->setWordWrap(true);
    WidgetText::set_pixel_font(card.reason, 13);
    card.reason->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(REASON_COLOR)));
    card.reason->hide();
    box->addWidget(card.reason);
  }
  // Phones line the buttons up by the spacer: what a tall row leaves over goes below everything.
  if (FarmPreferences::is_mobile()) box->addStretch(1);
  _cards.push_back(card);
}

// Puts every card into its grid again for the current number of columns. The two grids count
// separately: with three columns the fifth farming card has index 4 and lands in row 1, column 1,
// wherever the materials stand in _cards.
void FarmShopPanel::place_cards() {
  // A resize can reach the dialog before it is configured, when it has no card grids yet.
  if (_farming_layout == nullptr || _material_layout == nullptr) return;
  int farming = 0;
  int materials = 0;
  for (Card& card : _cards) {
    QGridLayout* layout = card.material ? _material_layout : _farming_layout;
    int columns = card.material ? _material_columns : _farming_columns;
    int& index = card.material ? materials : farming;
    // The card leaves its old cell first, since after a change of columns it may belong in
    // another.
    layout->removeWidget(card.frame);
    layout->addWidget(card.frame, index / columns, index % columns);
    ++index;
  }
  // Columns share the width evenly, so a card with a quantity row is no wider than its neighbours.
  for (int c = 0; c < 4; ++c) {
    // Goes through all four possible columns, not only those in use. A column that was dropped
    // would otherwise keep its stretch and go on taking a share of the width while empty.
    _farming_layout->setColumnStretch(c, c < _farming_columns ? 1 : 0);
    _material_layout->setColumnStretch(c, c < _material_columns ? 1 : 0);
  }
}

// Prefers the item's own icon and turns to a picture of its 3D scene only when there is no icon
// and a scene is named. That path needs both _models and _thumbnails. The result is a null pixmap
// when the scene does not load or no image comes back.
QPixmap FarmShopPanel::item_picture(const ItemDefinition& item) {
  QPixmap icon = ItemPictures::get(item, 76);
  if (!icon.isNull() || item.icon_scene.empty() || !_models || !_thumbnails) return icon;
  const GltfImporter::Result& loaded = _models->load(item.icon_scene);
  if (!loaded.ok()) return {};
  std::shared_ptr<const QImage> image = _thumbnails->get_texture(loaded.scene, item.icon_materials);
  return image ? QPixmap::fromImage(*image) : QPixmap();
}

// Returns the first card with this id, or null. The pointer holds only as long as _cards does not
// change, so callers look it up when they need it and do not store it.
FarmShopPanel::Card* FarmShopPanel::find_card(std::string_view id) {
  for (Card& c : _cards) {
    if (c.offer->item->id == id) return &c;
  }
  return nullptr;
}

const FarmShopPanel::Card* FarmShopPanel::card(std::string_view id) const {
  for (const Card& c : _cards) {
    if (c.offer->item->id == id) return &c;
  }
  return nullptr;
}

// Cards without a quantity field, and ids without a card, count as 1.
std::int64_t FarmShopPanel::selected_quantity(std::string_view id) const {
  const Card* c = card(id);
  return c && c->quantity ? c->quantity->value() : 1;
}

// The smaller of what the balance pays for and what still fits in the barn. With 130 coins and a
// price of 40 the balance pays for 3; with room for only 2 the answer is 2. The price is tested
// first because it is the divisor.
std::int64_t FarmShopPanel::maximum_quantity(const ShopOffer& offer) const {
  if (!_economy || !_inventory || offer.buy_price <= 0 || !offer.item) return 0;
  const std::int64_t affordable = _economy->get_balance() / offer.buy_price;
  const std::int64_t room = InventorySystem::MAX_QUANTITY - _inventory->get_quantity(offer.item->id);
  // The floor at zero covers a stock that is already above the limit, where the room would be
  // negative.
  return std::max<std::int64_t>(0, std::min(affordable, room));
}

std::string FarmShopPanel::material_uses(std::string_view id) const {
  std::string uses;
  if (_registry) {
    for (const Ref<PlaceableDefinition>& placeable : _registry->get_placeables()) {
      if (!placeable) continue;
      auto names = [id](const ItemAmounts& cost) {
        return std::any_of(cost.begin(), cost.end(), [id](const auto& entry) { return entry.first == id; });
      };
      // Looks at the cost of building and then at that of every upgrade, but keeps a single flag.
      // A building that needs the material for itself and for two upgrades is therefore named
      // once.
      bool used = names(placeable->cost_materials);
      for (const Ref<PlaceableUpgrade>& step : placeable->upgrades)
        used = used || (step && names(step->cost_materials));
      if (!used) continue;
      if (!uses.empty()) uses += ", ";
      uses += brotelia::tr(placeable->display_name);
    }
  }
  return uses.empty() ? brotelia::tr("Nenhuma construção disponível") : uses;
}

// Turns a result of the shop's rules into a sentence for the player, and SUCCESS into an empty
// text. The amount matters only for missing coins: 5 items at 30 coins with a balance of 100
// report 150 − 100 = 50 missing.
QString FarmShopPanel::denial_text(ShopSystem::Result result, std::string_view id,
                                   std::int64_t amount) const {
  using R = ShopSystem::Result;
  switch (result) {
    case R::SUCCESS:
      return {};
    case R::BUSY:
      return WidgetText::from(brotelia::tr("Concluindo transação."));
    case R::PAUSED:
      // A wording of the binder: left untranslated so the binder can follow mouse or touch.
      return QString::fromUtf8(PAUSED_TEXT);
    case R::INVALID_QUANTITY:
      return WidgetText::from(brotelia::tr("Quantidade inválida."));
    case R::NOT_OFFERED:
      return WidgetText::from(brotelia::tr("Item não disponível para esta operação."));
    case R::LOCKED:
      return WidgetText::from(brotelia::tr("Alcance o nível indicado para comprar."));
    case R::BALANCE_LIMIT:
      return WidgetText::from(brotelia::tr("Valor ultrapassa o limite de moedas."));
    case R::INSUFFICIENT_COINS: {
      Ref<ShopOffer> offer = _registry ? _registry->get_offer(id) : nullptr;
      std::int64_t total = sat_mul(amount, offer ? offer->buy_price : 0);
      std::int64_t balance = _economy ? _economy->get_balance() : 0;
      return WidgetText::from(trf("Faltam %d moedas.", sat_sub(total, balance)));
    }
    case R::INVENTORY_REJECTED:
      return WidgetText::from(brotelia::tr("Celeiro cheio"));
    case R::INSUFFICIENT_STOCK:
      // Leaves the switch for the general sentence at the end, the same one that NOT_OFFERED
      // gives.
      break;
  }
  return WidgetText::from(brotelia::tr("Item não disponível para esta operação."));
}

void FarmShopPanel::refresh() {
  // A language change or an early close can call this before configure has stored the systems, so
  // all of them are tested.
  if (_barn_mode || !_shop || !_economy || !_inventory || !_registry) return;
  // The focus chain depends on which buttons are enabled and visible, which the cards below may
  // change. The call is deferred so that it works on the finished state.
  driver().call_deferred(this, [this] { trap_focus(); });
  _balance->setText(QString::number(_economy->get_balance()));
  for (Card& card : _cards) refresh_card(card);
  // The tools are refreshed only while their tab shows; select_tools refreshes them when the
  // player goes there.
  if (_tools && _tab == 2) _tools->refresh();
}

// Brings one card in line with the rules for the chosen amount. The button is enabled exactly when
// validate_buy accepts that amount, so a seed can be refused at 10 and allowed again at 1.
void FarmShopPanel::refresh_card(Card& card) {
  FarmInputHints& words = hints();
  const ShopOffer& offer = *card.offer;
  const ItemDefinition& item = *offer.item;
  const std::string& id = item.id;
  const std::int64_t amount = selected_quantity(id);
  const ShopSystem::Result result = _shop->validate_buy(id, amount);
  const bool enabled = result == ShopSystem::Result::SUCCESS;
  card.buy->setEnabled(enabled);

  // Asked apart from the result above because a locked item changes more than the button: it hides
  // the quantity row, shows the level as the label and has a tip of its own.
  const bool locked = !_shop->is_item_unlocked(id);
  if (card.selector) card.selector->setVisible(!locked);
  QString label;
  if (locked) {
    label = WidgetText::from(trf("Nível %d", item.unlock_level));
  } else if (card.crop) {
    // Both in 64 bits: the largest amount times the largest price still fits, so no total wraps.
    label = WidgetText::from(trf("Comprar %d · %d moedas", amount, sat_mul(amount, offer.buy_price)));
  } else {
    label = WidgetText::from(brotelia::tr("Comprar"));
  }
  // The wrapping button must keep the unbroken text for later widths, so it gets the label through
  // its own method.
  if (auto* wrapped = dynamic_cast<WrappedBuyButton*>(card.buy)) {
    wrapped->set_full_text(label);
  } else {
    card.buy->setText(label);
  }

  const std::int64_t held = _inventory->get_quantity(id);
  card.stock_value->setText(QString::number(held));
  std::string details = trf("Tem: %d", held);
  if (card.crop) {
    const auto seconds = static_cast<std::int64_t>(card.crop->growth_duration_seconds);
    // The yield row shows what the harvest sells for, which stands in the harvest item's offer and
    // not in the seed's. A crop without a harvest item, or whose harvest has no offer, shows 0.
    Ref<ShopOffer> harvest =
        card.crop->harvest_item ? _registry->get_offer(card.crop->harvest_item->id) : nullptr;
    const std::int64_t sell = harvest ? harvest->sell_price : 0;
    card.cycle_value->setText(WidgetText::from(GameClock::format_duration(seconds)));
    card.yield_value->setText(WidgetText::from(fill("%d × %d", card.crop->harvest_quantity, sell)));
    details += "\n" + trf("Ciclo: %s", GameClock::format_duration(seconds));
    details += "\n" + trf("Rende: %d × %d moedas", card.crop->harvest_quantity, sell);
    details += "\n" + brotelia::tr(card.crop->regrowth_stage ? "Rebrota" : "Colheita única");
  } else if (id == "fertilizer") {
    card.cycle_value->setText(WidgetText::from(brotelia::tr("1 ciclo")));
    card.yield_value->setText(QStringLiteral("+10%"));
    details +=
        "\n" + brotelia::tr("+10% velocidade · 20% prata · 7% ouro. Aplicar pela barra antes de amadurecer.");
  } else if (card.material) {
    std::string uses = trf("Usado em: %s", material_uses(id));
    card.uses->setText(WidgetText::from(uses));
    details += "\n" + uses;
  } else {
    card.cycle_value->setText(QString::fromUtf8("—"));
    card.yield_value->setText(QString::fromUtf8("—"));
  }

  QString tip;
  if (locked) {
    tip = WidgetText::from(trf("Disponível no nível %d.", item.unlock_level));
  } else if (enabled) {
    tip = WidgetText::from(details);
  } else {
    tip = denial_text(result, id, amount);
  }
  // Goes through the hints and not a direct setToolTip, because the paused text speaks of clicking
  // and the binder words it for mouse or touch.
  words.bind(card.buy, "toolTip", tip);
  if (card.reason) {
    if (enabled) {
      // An empty text is bound before hiding, so the binder does not keep the previous refusal for
      // this label.
      words.bind(card.reason, "text", QString());
      card.reason->hide();
    } else {
      words.bind(card.reason, "text", tip);
      card.reason->show();
    }
  }
  // The frame's tip keeps the full details even when the button's tip gives a refusal, so the
  // player can still read them on a card that cannot be bought.
  card.frame->setToolTip(
      locked ? WidgetText::from(trf("Disponível no nível %d.", item.unlock_level) + "\n" + details)
             : WidgetText::from(details));
}

void FarmShopPanel::show_message(const QString& text) {
  if (!_status) return;
  hints().bind(_status, "text", text);
  // Without the cancel, the timer of an earlier message would clear this one too soon. Each
  // message thus gets the full RECEIPT_SECONDS from the moment it appears.
  if (_receipt_timer) driver().cancel(_receipt_timer);
  _receipt_timer = driver().start_timer(this, RECEIPT_SECONDS, [this] {
    // Zero means that no timer is running, so the next message does not try to cancel one that has
    // already fired.
    _receipt_timer = 0;
    hints().bind(_status, "text", QString());
  });
}

// Buys the selected amount, or with all the most that maximum_quantity allows. A result other than
// SUCCESS ends here without a message or a sound; explaining refusals is the work of deny.
void FarmShopPanel::buy(Card& card, bool all) {
  if (!_shop) return;
  const std::string id = card.offer->item->id;
  const std::int64_t price = card.offer->buy_price;
  const std::int64_t amount = all ? maximum_quantity(*card.offer) : selected_quantity(id);
  if (_shop->buy(id, amount) != ShopSystem::Result::SUCCESS) return;
  // The card may have moved in memory while the rules' events refreshed the dialog.
  Card* bought = find_card(id);
  purchase_feedback.emit(std::string("buy"));
  if (bought) fly_receipt(*bought, amount);
  show_message(
      WidgetText::from(trf("Compra: %s × %d · %d moedas", brotelia::tr(card.offer->item->display_name),
                           amount, sat_mul(amount, price))));
}

// Asks the rules again for the selected amount, so the message gives the reason at this moment. It
// then shows the text, emits the denied cue and tilts the button, and buys nothing.
void FarmShopPanel::deny(Card& card) {
  if (!_shop) return;
  const std::string& id = card.offer->item->id;
  const std::int64_t amount = selected_quantity(id);
  show_message(denial_text(_shop->validate_buy(id, amount), id, amount));
  purchase_feedback.emit(std::string("denied"));
  tilt(card);
}

// A tap buys the selected amount and never the maximum. It tests the disabled state itself, as
// eventFilter does for mouse presses.
void FarmShopPanel::touch_buy(const std::string& id) {
  Card* c = find_card(id);
  if (!c) return;
  if (!c->buy->isEnabled()) {
    deny(*c);
  } else {
    buy(*c, false);
  }
}

// Swings the button a little to one side and back by way of a graphics effect, which is taken off
// at the end. Nothing happens when the player prefers reduced motion.
void FarmShopPanel::tilt(Card& card) {
  if (FarmPreferences::reduced_motion() || !card.buy) return;
  auto* effect = new CentredPictureEffect(card.buy);
  // The button owns the effect from here on, and Qt deletes the one it had before.
  card.buy->setGraphicsEffect(effect);
  QPointer<QPushButton> button = card.buy;
  auto tween = _tweens.create(Tween::Clock::Real);
  tween->bind(card.buy);
  auto set = [button, effect](const float& angle) {
    // A second refusal during the swing installs a new effect and deletes this one. Comparing with
    // the button's current effect before touching the captured pointer makes the older tween do
    // nothing from then on.
    if (!button || button->graphicsEffect() != effect) return;
    effect->angle = angle;
    button->setProperty("tilt", static_cast<double>(angle));
    effect->update();
  };
  tween->step<float>(set, 0.0f, 0.035f, 0.06f);
  tween->step<float>(set, 0.035f, 0.0f, 0.12f);
  tween->call([button, effect] {
    if (button && button->graphicsEffect() == effect) button->setGraphicsEffect(nullptr);
  });
}

// Gives the receipt's corner in the panel's coordinates. The guard is the close button grown by 4
// pixels on each side, and a hidden close button blocks nothing.
QPoint FarmShopPanel::receipt_position(QSize flight) const {
  QPoint at = _balance->mapTo(this, QPoint(_balance->width() + 12, 0));
  // Right of the balance, unless that would lie over the close button (a narrow window brings the
  // button near the balance): then left of the balance, or below it when there is no room there.
  if (!close_button || !close_button->isVisible()) return at;
  const QRect close(close_button->mapTo(this, QPoint(0, 0)), close_button->size());
  const QRect guard = close.adjusted(-4, -4, 4, 4);
  if (!guard.intersects(QRect(at, flight))) return at;
  const QPoint balance = _balance->mapTo(this, QPoint(0, 0));
  // For a balance at x = 200 and a receipt 80 wide the left place starts at 200 − 12 − 80 = 108
  // and may be used. At x = 60 it would start at −32, outside the panel, so the receipt goes below
  // the balance.
  const QPoint left(balance.x() - 12 - flight.width(), balance.y());
  if (left.x() >= 0 && !guard.intersects(QRect(left, flight))) return left;
  return QPoint(balance.x(), balance.y() + _balance->height() + 4);
}

void FarmShopPanel::fly_receipt(const Card& card, std::int64_t amount) {
  if (FarmPreferences::reduced_motion() || !_balance) return;
  QPixmap coin(FarmSkin::asset(QString::fromUtf8(FarmSkin::COIN)));
  auto* flight =
      new ReceiptFlight(this, QStringLiteral("+%1").arg(amount), coin, item_picture(*card.offer->item));
  flight->move(receipt_position(flight->size()));
  flight->show();
  flight->raise();
  QPointer<ReceiptFlight> guard = flight;
  auto tween = _tweens.create(Tween::Clock::Real);
  tween->bind(flight);
  // Runs from 0 to LENGTH over a duration of LENGTH, so the value handed to set_time is the
  // elapsed time itself.
  tween->step<float>(
      [guard](const float& t) {
        if (guard) guard->set_time(t);
      },
      0.0f, static_cast<float>(ReceiptFlight::LENGTH), static_cast<float>(ReceiptFlight::LENGTH));
  tween->call([this, guard] {
    if (!guard) return;
    guard->hide();
    // This callback runs inside a tween that is bound to the flight, so the delete waits until the
    // call has ended. The guard is null by then if something else has already removed the widget,
    // and deleting null does nothing.
    driver().call_deferred(this, [guard] { delete guard.data(); });
  });
}

// Fits the number fields to the input in use. Touch removes the small arrows and takes the fields
// out of the Tab order. configure calls this once, and every change of the hints calls it again.
void FarmShopPanel::style_quantity_fields() {
  const bool touch = hints().touch() || FarmPreferences::is_mobile();
  for (Card& card : _cards) {
    if (!card.quantity) continue;
    card.quantity->setButtonSymbols(touch ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    card.quantity->setFocusPolicy(touch ? Qt::ClickFocus : Qt::StrongFocus);
    // False for touch, where the tap handler given in build_card raises the keyboard itself.
    card.quantity->setProperty("ui_raise_keyboard", !touch);
  }
}

void FarmShopPanel::open_shop() {
  FarmModal::open_shop();
}

void FarmShopPanel::close_shop() {
  // Read before the base class closes the dialog, since afterwards the answer would be no. Closing
  // a dialog that is already closed thus leaves the quantities alone.
  const bool was_open = is_open();
  FarmModal::close_shop();
  if (!was_open) return;
  // Holds back the refresh of each field while all go back to 1; the single refresh below then
  // covers them together.
  _quiet = true;
  for (Card& card : _cards) {
    if (card.quantity) card.quantity->setValue(1);
  }
  _quiet = false;
  if (!_barn_mode) refresh();
}

// Shows one of the two card grids and hides the tools. Before configure there are no grids and it
// returns at once, which open_item relies on. Asking for materials when none are offered shows the
// farming cards.
void FarmShopPanel::select_materials(bool materials) {
  if (_barn_mode || !_farming_grid) return;
  // select_tools hides the help line, so it has to come back here.
  if (_help) _help->show();
  const bool has_materials =
      std::any_of(_cards.begin(), _cards.end(), [](const Card& c) { return c.material; });
  const bool show_materials = materials && has_materials;
  _material_grid->setVisible(show_materials);
  _farming_grid->setVisible(!show_materials);
  if (_tools) _tools->hide();
  if (_tools_tab) _tools_tab->setChecked(false);
  // The tabs are checkable buttons without a group, so a click on the current tab has just
  // unchecked it. Setting every state by hand keeps exactly one checked.
  _farming_tab->setChecked(!show_materials);
  _materials_tab->setChecked(show_materials);
  _tab = show_materials ? 1 : 0;
  driver().call_deferred(this, [this] { trap_focus(); });
  queue_layout();
}

// Counterpart of select_materials for the third tab. It tests only _tools, because configure_tools
// creates the tab and the tools together and only after the grids exist.
void FarmShopPanel::select_tools() {
  if (_barn_mode || !_tools) return;
  _farming_grid->hide();
  _material_grid->hide();
  _farming_tab->setChecked(false);
  _materials_tab->setChecked(false);
  _tools_tab->setChecked(true);
  _tools->show();
  if (_help) _help->hide();
  _tab = 2;
  _tools->refresh();
  driver().call_deferred(this, [this] { trap_focus(); });
  queue_layout();
}

// Needs configure to have run in shop mode and does nothing otherwise. A second call has no effect
// either, because _tools is already set.
void FarmShopPanel::configure_tools(ToolUpgradeSystem& system) {
  if (_barn_mode || _tools || !_registry || !_inventory || !_economy) return;
  _tools_tab = new QPushButton(WidgetText::from(brotelia::tr("Ferramentas")), _tab_row);
  _tools_tab->setObjectName(QStringLiteral("ShopToolsTab"));
  _tools_tab->setCheckable(true);
  _tools_tab->setMinimumHeight(44);
  _tools_tab->setCursor(Qt::PointingHandCursor);
  _tab_row->layout()->addWidget(_tools_tab);
  connect(_tools_tab, &QPushButton::clicked, this, [this] { select_tools(); });

  _tools = new FarmToolShop(content);
  auto* box = static_cast<QBoxLayout*>(_material_grid->parentWidget()->layout());
  // Inserted right after the material grid, so the tools appear in the same place as the cards;
  // appended, they would stand below the help and status lines. The cast requires the layout
  // around the grids to be a box layout.
  box->insertWidget(box->indexOf(_material_grid) + 1, _tools);
  _tools->configure(system, *_registry, *_inventory, *_economy);
  _links.push_back(
      _tools->purchase_feedback.connect([this](const std::string& cue) { purchase_feedback.emit(cue); }));
  // A refusal inside the tools tab is shown in this dialog's own status line, with the same
  // timeout as the others.
  _links.push_back(
      _tools->refused.connect([this](const std::string& reason) { show_message(WidgetText::from(reason)); }));
  _tools->hide();
  if (_tab == 2) select_tools();
}

// Opens the shop on the tab that holds the item and marks its card. An unknown id opens the
// farming tab with no card outlined.
void FarmShopPanel::open_item(const std::string& id) {
  Ref<ItemDefinition> item = _registry ? _registry->get_item(id) : nullptr;
  select_materials(item && item->category == "material");
  open_shop();
  _outlined = id;
  // Outline and focus wait until the opening has taken effect. The visibility test covers a dialog
  // that was closed again in the meantime.
  driver().call_deferred(this, [this, id] {
    if (!isVisible()) return;
    outline_cards();
    Card* target = find_card(id);
    // Only an enabled button takes the focus. For an item that cannot be bought now the card is
    // outlined and the focus stays where it was.
    if (target && target->buy->isEnabled()) target->buy->setFocus(Qt::OtherFocusReason);
  });
}

// Restyles every card and not just the target, so the outline of an earlier item goes away.
void FarmShopPanel::outline_cards() {
  for (Card& card : _cards) {
    const bool target = card.offer->item->id == _outlined;
    card.frame->setStyleSheet(card_frame_style(card.frame->objectName(), target ? 2 : 1));
    card.frame->setProperty("outlined", target);
  }
}

void FarmShopPanel::adapt_layout(double width, bool compact) {
  if (_barn_mode) {
    if (inventory_panel) inventory_panel->adapt_layout(width, compact);
    return;
  }
  // Each column is counted as 204 pixels plus a gap of 10, and adding 10 to the width makes up for
  // the gap that the last column lacks. A compact width of 640 gives 650 / 214, so three columns;
  // 300 gives one. The lower bound of 1 also keeps place_cards from dividing by zero.
  const int farming = compact ? std::clamp(static_cast<int>((width + 10) / 214), 1, 4) : 4;
  const int materials = compact ? std::min(2, farming) : 2;
  if (farming != _farming_columns || materials != _material_columns) {
    // The counts are stored even when the grids do not exist yet. place_cards then does nothing,
    // and build_shop uses these counts later.
    _farming_columns = farming;
    _material_columns = materials;
    place_cards();
  }
  if (_tools) _tools->adapt_layout(width, compact);
  // Runs even when the columns stay the same, because another width can wrap titles onto a
  // different number of lines.
  if (FarmPreferences::is_mobile()) align_buttons();
}

// Adds up the height above each buy button, finds the tallest card of the grid and gives every
// spacer the rest. With 150 and 180 pixels above the buttons the spacers become 30 and 0.
void FarmShopPanel::align_buttons() {
  // Phones: the buy buttons of a grid line up, each card's spacer taking up the difference.
  for (bool material : {false, true}) {
    std::vector<std::pair<Card*, int>> heights;
    int tallest = 0;
    for (Card& card : _cards) {
      if (card.material != material) continue;
      auto* box = static_cast<QVBoxLayout*>(card.frame->layout());
      int above = 0;
      for (int i = 0; i < box->count(); ++i) {
        QWidget* child = box->itemAt(i)->widget();
        if (!child || child == card.buy) break;
        // A layout gives hidden widgets neither height nor spacing, so the quantity row of a
        // locked seed must not count.
        if (child->isHidden()) continue;
        // The height the layout gives the child (its hint, or what its wrapped text needs).
        int height = child->sizeHint().height();
        if (child->hasHeightForWidth() && card.frame->width() > 0) {
          // The 16 is the left and right margin of 8 that build_card sets on the card's layout. It
          // must follow any change made there.
          height = child->heightForWidth(card.frame->contentsRect().width() - 16);
        }
        // The spacer counts only for its spacing. Its present height is the result of the last
        // run, and adding it would carry that result into the new one.
        above += box->spacing() + (child == card.spacer ? 0 : height);
      }
      heights.emplace_back(&card, above);
      tallest = std::max(tallest, above);
    }
    for (auto& [card, above] : heights) card->spacer->setFixedHeight(tallest - above);
  }
}

// Catches a left press on a disabled buy button, explains the refusal and swallows the event.
// Presses on enabled buttons, other mouse buttons and all other events go on to the base class.
bool FarmShopPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (Card& card : _cards) {
      if (card.buy != watched) continue;
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!card.buy->isEnabled() && mouse->button() == Qt::LeftButton) {
        deny(card);
        return true;
      }
      break;
    }
  }
  return FarmModal::eventFilter(watched, event);
}

void FarmShopPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && !_barn_mode) {
    // refresh rewrites only the texts it sets itself, and this tab's title is not among them. The
    // tab is null until configure_tools has run.
    if (_tools_tab) _tools_tab->setText(WidgetText::from(brotelia::tr("Ferramentas")));
    refresh();
  }
  FarmModal::changeEvent(event);
}

}  // namespace brotelia
