// The market stall dialog over the real rules and the packaged content: sending from the barn's
// sellable stock, the counters and their sale progress in real time, returning, the footer's states,
// and a farm whose stall is put away (sending refused, nothing lost).
#include "features/ui/panels/farm_market_panel.h"

#include <QProgressBar>

#include "features/interaction/pointer_gestures.h"
#include "features/inventory/item_quality.h"
#include "features/shop/market_hub.h"
#include "features/time/game_clock.h"
#include "features/time/time_source.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/quality_style.h"
#include "features/ui/stock_button.h"
#include "panel_fixture.h"

namespace brotelia::panel_test {
namespace {

class StillTime : public TimeSource {
 public:
  std::int64_t monotonic_usec() const override { return 0; }
  bool is_recording_fixed_rate() const override { return false; }
  double nominal_frame_seconds() const override { return 1.0 / 60.0; }
};

struct MarketPanelTest : PanelTest {
  StillTime time;
  std::unique_ptr<GameClock> clock;
  FarmMarketPanel* market = nullptr;

  void SetUp() override {
    PanelTest::SetUp();
    clock = std::make_unique<GameClock>(time);
    make_market();
  }
  void make_market() {
    delete market;
    market = new FarmMarketPanel(root, driver, tweens);
    market->configure(farm->market, farm->shop, farm->inventory, farm->economy, *farm->registry, clock.get());
    market->open_instance("market");
    driver.step_for(0.3);
  }
  StockButton* button(const QString& name) { return find<StockButton>(market, name); }
  StockButton* counter(int n) { return button(QStringLiteral("Counter%1").arg(n)); }
  QString heading(int n) { return find<QLabel>(market, QStringLiteral("CounterHeading%1").arg(n))->text(); }
  std::int64_t held(const std::string& key) { return farm->inventory.get_quantity(key); }
};

TEST_F(MarketPanelTest, SendingFillsTheCountersAndTheHeadingsCountDown) {
  stock("carrot", 25);
  ASSERT_EQ(market->stock_grid()->shown_stacks().front(), "carrot");
  StockButton* send = button(QStringLiteral("SendProduce"));  // the first tile's button
  EXPECT_EQ(s(send->toolTip()), "Cenoura · 12 moedas por unidade");
  EXPECT_EQ(s(market->stall_label()->text()), "Barraca 1 de 1 · nível 1 · " +
                                                  std::to_string(farm->market.slot_count()) + " balcões × " +
                                                  std::to_string(farm->market.slot_capacity()));
  EXPECT_EQ(s(heading(1)), "Clique num produto para expor");
  EXPECT_EQ(s(counter(1)->text()), "Livre");

  click(send);
  EXPECT_EQ(held("carrot"), 24);
  const std::int64_t capacity = farm->market.slot_capacity();
  EXPECT_EQ(s(counter(1)->text()), "1/" + std::to_string(capacity));
  EXPECT_EQ(s(heading(2)), "Clique num produto para expor");  // only the first free counter hints
  EXPECT_TRUE(heading(3).isEmpty());

  click(send, Qt::ShiftModifier);  // the whole stack, as far as the counters have room
  EXPECT_EQ(held("carrot"), 0);
  EXPECT_EQ(s(counter(1)->text()), std::to_string(capacity) + "/" + std::to_string(capacity));
  const double per_sale = farm->market.seconds_per_sale();
  auto expected = [&](std::int64_t quantity, double elapsed, int speed) {
    auto remaining = static_cast<std::int64_t>(std::ceil((quantity * per_sale - elapsed) / speed - 1e-9));
    return "Cenoura ×" + std::to_string(quantity) + " · " + std::to_string(quantity * 12) + " moedas · ~" +
           GameClock::format_duration(remaining);
  };
  EXPECT_EQ(s(heading(1)), expected(capacity, 0.0, 1));

  farm->market.advance(per_sale * 0.5);
  driver.step();  // the headings and bars follow every frame while the dialog shows
  EXPECT_EQ(s(heading(1)), expected(capacity, per_sale * 0.5, 1));
  auto* bar = find<QProgressBar>(market, QStringLiteral("CounterBar1"));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_NEAR(bar->value(), per_sale * 500.0, 1.0);

  clock->set_speed(5);
  driver.step();
  EXPECT_EQ(s(heading(1)), expected(capacity, per_sale * 0.5, 5));  // a fifth, rounded up

  const std::int64_t coins = farm->economy.get_balance();
  farm->market.advance(per_sale * 0.5);
  EXPECT_EQ(farm->economy.get_balance(), coins + 12 * 3);  // three counters sold one each
  EXPECT_EQ(s(counter(1)->text()), std::to_string(capacity - 1) + "/" + std::to_string(capacity));

  // Returning: one by click, the whole lot by Shift.
  click(counter(1));
  EXPECT_EQ(held("carrot"), 1);
  click(counter(2), Qt::ShiftModifier);
  EXPECT_EQ(held("carrot"), 1 + capacity - 1);
  EXPECT_EQ(s(counter(2)->text()), "Livre");
}

// A finger is hit-tested by the gesture recogniser, which looks through a mouse-transparent parent at its
// children: the tile's picture and count must let the tap reach the send button beneath them.
TEST_F(MarketPanelTest, AFingerOnATilesPictureOrCountReachesItsSendButton) {
  stock("carrot", 5);
  driver.step_for(0.1);
  StockButton* send = button(QStringLiteral("SendProduce"));
  ASSERT_NE(send, nullptr);
  QWidget* top = send->window();
  for (const char* part : {"Icon", "Quantity"}) {
    auto* label = find<QLabel>(send->parentWidget(), QString::fromLatin1(part));
    ASSERT_NE(label, nullptr) << part;
    const QPoint at = label->mapTo(top, label->rect().center());
    EXPECT_EQ(PointerGestures::control_at(top, QPointF(at)), send) << part;
  }
}

// The frame of a quality stack is drawn in its quality's colour: the stack key's "@" must not spoil the
// tile's style.
TEST_F(MarketPanelTest, AQualityTileIsFramedInItsColour) {
  stock("carrot", 2, ItemQuality::SILVER);
  driver.step_for(0.1);
  QWidget* tile = market->stock_grid()->tile("carrot@silver");
  ASSERT_NE(tile, nullptr);
  const QImage image = tile->grab().toImage();
  const QColor silver = QualityStyle::color(ItemQuality::SILVER);
  int framed = 0;
  for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
    const QColor c = image.pixelColor(1, y);
    framed += std::abs(c.red() - silver.red()) + std::abs(c.green() - silver.green()) +
                          std::abs(c.blue() - silver.blue()) <
                      40
                  ? 1
                  : 0;
  }
  EXPECT_GT(framed, image.height() / 4);
}

TEST_F(MarketPanelTest, QualityStacksSendOnTheirOwnButtons) {
  stock("carrot", 4, 2);
  StockButton* gold = button(QStringLiteral("Send_carrot@gold"));
  EXPECT_EQ(s(gold->toolTip()), "Cenoura · Ouro · " + std::to_string(farm->shop.sell_price("carrot@gold")) +
                                    " moedas por unidade");
  EXPECT_FALSE(button(QStringLiteral("SendProduce"))->isEnabled());  // no normal carrots held
  click(gold, Qt::ShiftModifier);
  EXPECT_EQ(held("carrot@gold"), 0);
  EXPECT_TRUE(s(heading(1)).starts_with("Cenoura · Ouro ×4"));
}

TEST_F(MarketPanelTest, ThePausedGameAndAFullWalletSayWhy) {
  stock("carrot", 5);
  click(button(QStringLiteral("SendProduce")), Qt::ShiftModifier);
  set_running(false);
  EXPECT_EQ(s(market->footer()->text()), "Jogo pausado.");
  EXPECT_FALSE(counter(1)->isEnabled());
  stock("tomato", 1);
  EXPECT_FALSE(button(QStringLiteral("Send_tomato"))->isEnabled());
  EXPECT_TRUE(s(heading(1)).ends_with("~Jogo pausado"));

  set_running(true);
  set_coins(EconomySystem::MAX_COINS);
  EXPECT_EQ(s(market->footer()->text()), "Saldo cheio. Gaste moedas para continuar as vendas.");
  set_coins(0);
  EXPECT_EQ(s(market->footer()->text()), "Celeiro → balcão: vender · balcão → celeiro: devolver");
}

TEST_F(MarketPanelTest, WithoutAStallNothingIsSentWhereASaveWouldLoseIt) {
  stock("carrot", 6);
  click(button(QStringLiteral("SendProduce")));  // one carrot on the stall before it is put away
  ASSERT_TRUE(farm->buildings.remove("market"));
  ASSERT_EQ(farm->market.active_id(), "");
  market->refresh();
  EXPECT_TRUE(market->without_stall());
  EXPECT_EQ(s(market->footer()->text()), "Nenhuma barraca de vendas no terreno. Construa uma para vender.");
  StockButton* send = button(QStringLiteral("SendProduce"));
  EXPECT_FALSE(send->isEnabled());
  EXPECT_EQ(s(send->toolTip()), "Nenhuma barraca de vendas no terreno. Construa uma para vender.");
  send->transfer.emit(true);  // even a request that slips through is refused
  EXPECT_EQ(held("carrot"), 5);
  EXPECT_TRUE(farm->market.queue("").lots.empty());
  // The carrot on the stored stall is kept with it and comes back when it is placed again.
  EXPECT_EQ(farm->market.queue("market").lots.size(), 1u);
}

TEST_F(MarketPanelTest, AStallUpgradeRebuildsTheCounterRows) {
  const std::size_t before = market->counter_rows().size();
  ASSERT_EQ(static_cast<std::int64_t>(before), farm->market.slot_count());
  farm->grid.objects()->set_level("market", 2);
  ASSERT_GT(farm->market.slot_count(), static_cast<std::int64_t>(before));
  market->refresh();
  EXPECT_EQ(static_cast<std::int64_t>(market->counter_rows().size()), farm->market.slot_count());
  EXPECT_NE(SceneNodes::find<QWidget>(market, QStringLiteral("Counter%1").arg(farm->market.slot_count())),
            nullptr);
  EXPECT_TRUE(s(market->stall_label()->text()).find("nível 2") != std::string::npos);
  EXPECT_EQ(repeated_names(market, {QStringLiteral("Counter")}), std::vector<std::string>{});
}

TEST_F(MarketPanelTest, NamesBuiltFromContentStayUniqueAcrossRefreshes) {
  stock("carrot", 3, 1);
  stock("carrot", 3, 2);
  const std::vector<QString> prefixes = {QStringLiteral("Item_"), QStringLiteral("Send"),
                                         QStringLiteral("Counter")};
  EXPECT_EQ(repeated_names(market, prefixes), std::vector<std::string>{});
  // A quality stack sold out: its tile goes, and the tile that takes its place keeps the name alone
  // even before the old one is freed.
  ASSERT_TRUE(farm->inventory.remove("carrot@silver", 3));
  EXPECT_EQ(repeated_names(market, prefixes), std::vector<std::string>{});
  EXPECT_NE(SceneNodes::find<QWidget>(market, QStringLiteral("Item_carrot@gold")), nullptr);
  EXPECT_EQ(SceneNodes::find<QWidget>(market, QStringLiteral("Item_carrot@silver")), nullptr);
}

}  // namespace
}  // namespace brotelia::panel_test
