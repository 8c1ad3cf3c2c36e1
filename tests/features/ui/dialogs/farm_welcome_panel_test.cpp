// The welcome-back panel over the packaged catalogue: the time away, the rows in their order and their
// limit, the words of one against many, and the ways it closes.
#include "features/ui/dialogs/farm_welcome_panel.h"

#include <QLabel>

#include "../../../../bench/packaged_config.h"
#include "core/text.h"
#include "dialogs_fixture.h"
#include "engine/translation.h"
#include "features/content/content_registry.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// Feeds hand-made reports to the welcome panel and reads back the lines it shows. entry() and
// report() build the same shape of data the panel receives in the game, and the names of buildings
// and crops come from the packaged registry. The panel sorts the entries into rows, merges those
// that belong together and folds what does not fit, so the tests compare whole lists of lines and
// not single ones. Later tests keep the panel and change what lies behind it: a second report,
// another language, a touch.
Json entry(const char* kind, std::int64_t quantity, const char* source = nullptr,
           const char* item = nullptr) {
  Json e{{"kind", kind}, {"quantity", quantity}};
  if (source) e["source"] = source;
  if (item) e["item"] = item;
  return e;
}

// Uses one time for both the credited and the real absence; a report where they differ has to be
// written out by hand.
Json report(Json entries, double away = 7200.0, bool capped = false) {
  return Json{{"seconds", away}, {"away_seconds", away}, {"capped", capped}, {"entries", std::move(entries)}};
}

struct FarmWelcomePanelTest : dialogs_test::DialogsTest {
  FarmWelcomePanel* panel = nullptr;

  void SetUp() override {
    DialogsTest::SetUp();
    // The names in the rows come from this catalogue, so a failed load stops the test here with
    // the loader's own message.
    ASSERT_TRUE(packaged::PackagedConfig::get().ok()) << packaged::PackagedConfig::get().error;
    panel = new FarmWelcomePanel(root, driver, tweens);
    panel->setObjectName(QStringLiteral("WelcomePanel"));
  }
  // Relies on SetUp having checked that the catalogue loaded, since it follows the pointer without
  // asking.
  const ContentRegistry& registry() { return *packaged::PackagedConfig::get().registry; }
  // Converts the lines to plain strings, which gtest prints readably when a comparison fails.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const QString& line : panel->lines()) out.push_back(s(line));
    return out;
  }
  QLabel* label(const char* name) { return SceneNodes::find<QLabel>(panel, QString::fromUtf8(name)); }
};

// Part minutes are dropped and hours appear from 3600 seconds on: 3599 gives 59 min, and 7500 is
// 125 minutes, so 2 h 5 min. A negative time, as after a clock set back, counts as zero.
TEST(FarmWelcomeAway, WholeMinutesThenHours) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "Você ficou fora 0 min"}, Case{60, "Você ficou fora 1 min"},
                        Case{3599, "Você ficou fora 59 min"}, Case{3600, "Você ficou fora 1 h 0 min"},
                        Case{7500, "Você ficou fora 2 h 5 min"}, Case{-5, "Você ficou fora 0 min"}}) {
    EXPECT_EQ(FarmWelcomePanel::away_text(c.seconds).toStdString(), c.text) << c.seconds;
  }
}

TEST_F(FarmWelcomePanelTest, ShowsEachKindOfRowInItsOrder) {
  // The entries go in roughly backwards, so an order that matched the report's would fail.
  panel->present(
      report({entry("orders", 1), entry("production", 4, "chicken_coop", "egg"),
              entry("production", 2, "mill", "flour"), entry("crop", 3, "carrot", "carrot"),
              entry("crop", 5, "tomato", "tomato"), Json{{"kind", "sale"}, {"quantity", 12}, {"coins", 90}}}),
      registry());
  driver.step_for(0.3);
  EXPECT_TRUE(panel->is_open());
  EXPECT_EQ(s(panel->title_sign->text()), "Bem-vindo de volta");
  EXPECT_EQ(panel->close_button->objectName(), QStringLiteral("CloseWelcome"));
  EXPECT_GE(panel->close_button->width(), 48);
  EXPECT_GE(panel->close_button->height(), 48);
  ASSERT_NE(label("WelcomeAway"), nullptr);
  EXPECT_EQ(s(label("WelcomeAway")->text()), "Você ficou fora 2 h 0 min");
  // Sale, crops, processing buildings, then shelters, then orders, whatever the report's order.
  EXPECT_EQ(lines(), (std::vector<std::string>{"Barraca vendeu 12 itens · +90 moedas",
                                               "Prontas para colher: 8 plantas", "Moinho: farinha ×2",
                                               "Galinheiro: ovo ×4", "Quadro de pedidos: 1 pedido novo"}));
  // Five rows just fit, so there is no line for a rest, and a report that was not capped gets no
  // note about the limit.
  EXPECT_EQ(label("WelcomeMore"), nullptr);
  EXPECT_EQ(label("WelcomeCapped"), nullptr);
  auto* go = find<QPushButton>(panel, QStringLiteral("ContinueWelcome"));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(s(go->text()), "Voltar à fazenda");
  EXPECT_GE(go->height(), 48);
  click(go);
  EXPECT_FALSE(panel->is_open());
}

// The noun follows the total of the row: one plant against three new orders. Kinds that the report
// lacks leave no empty row behind.
TEST_F(FarmWelcomePanelTest, OneOfAThingReadsInTheSingular) {
  panel->present(report({entry("crop", 1, "carrot", "carrot"), entry("orders", 3)}), registry());
  EXPECT_EQ(lines(), (std::vector<std::string>{"Prontas para colher: 1 planta",
                                               "Quadro de pedidos: 3 pedidos novos"}));
}

// Entries with the same source and item are added up, here 2 and 3 milk to 5, and the products
// keep the order in which they first appear.
TEST_F(FarmWelcomePanelTest, ABuildingsProductsShareOneRow) {
  panel->present(
      report({entry("production", 2, "cowshed", "milk"), entry("production", 1, "cowshed", "manure"),
              entry("production", 3, "cowshed", "milk")}),
      registry());
  EXPECT_EQ(lines(), std::vector<std::string>{"Estábulo: leite ×5 · esterco ×1"});
}

// Six groups are one too many. The first four keep their rows and the fifth line names the other
// two, without quantities.
TEST_F(FarmWelcomePanelTest, MoreThanFiveRowsFoldTheRestIntoOneLine) {
  panel->present(
      report({Json{{"kind", "sale"}, {"quantity", 2}, {"coins", 10}}, entry("crop", 4, "carrot", "carrot"),
              entry("production", 2, "mill", "flour"), entry("production", 1, "bakery", "bread"),
              entry("production", 1, "dairy", "cheese"), entry("orders", 2)},
             59 * 60 + 59, true),
      registry());
  EXPECT_EQ(lines(), (std::vector<std::string>{"Barraca vendeu 2 itens · +10 moedas",
                                               "Prontas para colher: 4 plantas", "Moinho: farinha ×2",
                                               "Padaria: pão ×1", "E mais: Queijaria, Quadro de pedidos"}));
  EXPECT_EQ(s(label("WelcomeAway")->text()), "Você ficou fora 59 min");
  ASSERT_NE(label("WelcomeCapped"), nullptr);
  // The 4 h are the limit itself and do not come from the report, whose seconds are only 3599
  // here.
  EXPECT_EQ(s(label("WelcomeCapped")->text()), "A fazenda cresceu 4 h, o máximo");
}

// rows_of turns a report into rows without a panel on screen. Four crops become one row with three
// pictures, so the number of pictures is limited while the row still stands for all crops.
TEST_F(FarmWelcomePanelTest, TheCropRowIsPicturedByItsLargestCrops) {
  const std::vector<FarmWelcomePanel::Row> rows = FarmWelcomePanel::rows_of(
      report({entry("crop", 1, "tomato", "tomato"), entry("crop", 6, "carrot", "carrot"),
              entry("crop", 6, "bean", "bean"), entry("crop", 2, "corn", "corn")}),
      registry());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].icons.size(), 3u);
  // The crop row gathers many fields and belongs to no single building, so its source stays empty.
  EXPECT_EQ(rows[0].source, QString());
}

// Presents twice on the same panel, with a close in between, and expects no trace of the first
// report.
TEST_F(FarmWelcomePanelTest, ANewReportReplacesTheOldLines) {
  panel->present(report({entry("orders", 2)}), registry());
  panel->close_shop();
  driver.step_for(0.3);
  panel->present(report({entry("crop", 2, "carrot", "carrot")}, 120), registry());
  EXPECT_EQ(lines(), std::vector<std::string>{"Prontas para colher: 2 plantas"});
  // Widgets given to deleteLater live until this event is delivered. Without it the search below
  // could still find the old label beside the new one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(panel->findChildren<QLabel*>(QStringLiteral("WelcomeAway")).size(), 1);
  EXPECT_EQ(s(label("WelcomeAway")->text()), "Você ficou fora 2 min");
}

// Only the first present() passes a report. Both later changes of language have to rebuild the
// lines from what the panel kept.
TEST_F(FarmWelcomePanelTest, AChangeOfLanguageBuildsTheLinesAgainFromTheKeptReport) {
  Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE));
  panel->present(report({entry("crop", 1, "carrot", "carrot")}, 90), registry());
  // Marks texts only while the locale is English, so each part that went through translation can
  // be counted.
  set_translator([](std::string_view source) {
    return Translation::locale() == QLatin1String(Translation::ENGLISH) ? "EN " + std::string(source)
                                                                        : std::string(source);
  });
  Translation::set_locale(QString::fromUtf8(Translation::ENGLISH));
  // The locale is set directly and not through a stored preference, so the change signal is sent
  // by hand to make the panel rebuild.
  FarmPreferences::events.changed.emit();
  EXPECT_EQ(lines(), std::vector<std::string>{"EN Prontas para colher: 1 planta"});
  // The mark appears twice because the duration is translated on its own and then put into the
  // sentence. The 90 seconds show as 1 min.
  EXPECT_EQ(s(label("WelcomeAway")->text()), "EN Você ficou fora EN 1 min");
  EXPECT_EQ(s(panel->continue_button()->text()), "EN Voltar à fazenda");
  Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE));
  FarmPreferences::events.changed.emit();
  EXPECT_EQ(lines(), std::vector<std::string>{"Prontas para colher: 1 planta"});
  // The translator is shared by the process, so it is taken out again for the tests that follow.
  set_translator({});
}

TEST_F(FarmWelcomePanelTest, ATapAnywhereClosesItAndGoesNoFurther) {
  panel->present(report({entry("orders", 2)}), registry());
  driver.step_for(0.3);
  ASSERT_TRUE(panel->is_open());
  // One device for the process: Qt keeps every registered device until the application ends.
  static QPointingDevice* finger = QTest::createTouchDevice();
  // Touches are sent to the native window and not to a widget, so they take the way a real
  // finger's would.
  QWindow* handle = window.windowHandle();
  // On the panel itself, not on a button.
  const QPoint on_panel = panel->panel->geometry().topLeft() + QPoint(30, 90);
  // The sequence is sent when this temporary object ends, so the next line already sees its
  // effect: the press closes the panel, without waiting for the release.
  QTest::touchEvent(handle, finger).press(0, on_panel, handle);
  EXPECT_FALSE(panel->is_open());
  // This release belongs to the press that closed the panel and arrives while it is still fading
  // out.
  QTest::touchEvent(handle, finger).release(0, on_panel, handle);
  driver.step_for(0.3);
  // is_open turned false at the press, but the widget is hidden only once the fade has run.
  EXPECT_FALSE(panel->isVisible());
  // Closed, it leaves touches alone.
  QTest::touchEvent(handle, finger).press(1, on_panel, handle);
  QTest::touchEvent(handle, finger).release(1, on_panel, handle);
  EXPECT_FALSE(panel->is_open());
}

}  // namespace
}  // namespace brotelia
