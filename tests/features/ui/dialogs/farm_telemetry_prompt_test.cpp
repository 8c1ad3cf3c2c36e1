// The statistics consent: each answer is stored once and reported once, and every other way out of the
// question is a no.
#include "features/ui/dialogs/farm_telemetry_prompt.h"

#include <QLabel>
#include <functional>
#include <vector>

#include "dialogs_fixture.h"

namespace brotelia {
namespace {

// Asks the statistics question and checks three things after each way of leaving it: whether the
// prompt is open, what choice is kept, and what was reported through answered. SetUp ties the
// prompt to the fixture's log and collects each report in answers, so its length shows whether an
// answer was sent twice. The tests call ask(), step the driver past the opening, act, and then
// compare. The last one takes the log away to follow the other path, where the answer goes
// straight to the preferences.
struct FarmTelemetryPromptTest : dialogs_test::DialogsTest {
  FarmTelemetryPrompt* prompt = nullptr;
  std::vector<bool> answers;
  // Holds one connection at a time: assigning a new one drops the one made in SetUp.
  ScopedConnection link;

  void SetUp() override {
    DialogsTest::SetUp();
    prompt = new FarmTelemetryPrompt(root, driver, tweens);
    prompt->setObjectName(QStringLiteral("TelemetryPrompt"));
    prompt->telemetry = telemetry.get();
    link = prompt->answered.connect([this](bool on) {
      // Stored before it is reported.
      EXPECT_EQ(telemetry->choice(), on ? "on" : "off");
      answers.push_back(on);
    });
  }
};

TEST_F(FarmTelemetryPromptTest, ShowsTheQuestionAndItsTwoAnswers) {
  prompt->ask();
  driver.step_for(0.3);
  EXPECT_TRUE(prompt->is_open());
  EXPECT_EQ(s(prompt->title_sign->text()), "Estatísticas de jogo");
  EXPECT_EQ(prompt->close_button->objectName(), QStringLiteral("CloseTelemetryPrompt"));
  auto* text = find<QLabel>(prompt, QStringLiteral("TelemetryText"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().startsWith(QStringLiteral("Quer registrar estatísticas")));
  EXPECT_TRUE(text->wordWrap());
  EXPECT_GE(text->width(), 480);
  EXPECT_EQ(s(prompt->yes_button()->text()), "Sim, registrar");
  EXPECT_EQ(prompt->yes_button()->size(), QSize(200, 46));
  EXPECT_EQ(s(prompt->no_button()->text()), "Não, obrigado");
  EXPECT_EQ(prompt->no_button()->size(), QSize(160, 46));
}

// Both answers run on the same prompt, so this also shows that it can be asked again after
// closing.
TEST_F(FarmTelemetryPromptTest, EachButtonStoresItsAnswerAndCloses) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    answers.clear();
    // Overwrites the answer left by the pass before, so the check below cannot succeed on an old
    // value.
    FarmPreferences::store(QStringLiteral("privacy"), QStringLiteral("telemetry"), QStringLiteral("unasked"));
    prompt->ask();
    driver.step_for(0.3);
    click(yes ? prompt->yes_button() : prompt->no_button());
    EXPECT_FALSE(prompt->is_open());
    EXPECT_EQ(answers, std::vector<bool>{yes});
    // A second press during the closing fade changes nothing.
    click(yes ? prompt->no_button() : prompt->yes_button());
    driver.step_for(0.3);
    EXPECT_EQ(telemetry->choice(), yes ? "on" : "off");
    EXPECT_EQ(answers, std::vector<bool>{yes});
  }
}

TEST_F(FarmTelemetryPromptTest, ClosingWithoutAnAnswerIsANoOnce) {
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  // The functions run later, inside the loop, once the prompt is open again for that way.
  const std::vector<Way> ways = {
      {"Esc", [this] { press_escape(); }},
      {"header ×", [this] { click(prompt->close_button); }},
      {"shade", [this] { QTest::mouseClick(prompt->shade, Qt::LeftButton, {}, QPoint(5, 5)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    answers.clear();
    FarmPreferences::store(QStringLiteral("privacy"), QStringLiteral("telemetry"), QStringLiteral(""));
    ASSERT_EQ(telemetry->choice(), "");
    prompt->ask();
    driver.step_for(0.3);
    way.close();
    driver.step_for(0.3);
    EXPECT_FALSE(prompt->is_open());
    EXPECT_EQ(telemetry->choice(), "off");
    // One report and no more, even though the closing fade has run to its end by now.
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

// Closing counts as a no only while no choice is stored. Here a yes exists, so Esc leaves it alone
// and reports nothing.
TEST_F(FarmTelemetryPromptTest, AStoredChoiceSurvivesAClose) {
  telemetry->set_choice(true);
  prompt->ask();
  driver.step_for(0.3);
  press_escape();
  driver.step_for(0.3);
  EXPECT_FALSE(prompt->is_open());
  EXPECT_EQ(telemetry->choice(), "on");
  EXPECT_TRUE(answers.empty());
}

TEST_F(FarmTelemetryPromptTest, WithoutALogTheAnswerGoesToThePreferences) {
  prompt->telemetry = nullptr;
  // Replaces the handler from SetUp, which compares with the log's choice; without a log attached
  // that comparison would have no meaning.
  link = prompt->answered.connect([this](bool on) { answers.push_back(on); });
  prompt->ask();
  driver.step_for(0.3);
  click(prompt->yes_button());
  EXPECT_EQ(s(FarmPreferences::config().get_text(QStringLiteral("privacy"), QStringLiteral("telemetry"), {})),
            "on");
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace brotelia
