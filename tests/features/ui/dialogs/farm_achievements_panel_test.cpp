// The achievements dialog over a small catalogue: the list follows the ledger at once, the progress reads
// as the player counts it, and "Rever conquista" hands the achievement back for its toast.
#include "features/ui/dialogs/farm_achievements_panel.h"

#include <QLabel>
#include <memory>

#include "core/text.h"
#include "dialogs_fixture.h"
#include "engine/translation.h"
#include "features/platform/achievement_catalog.h"
#include "features/platform/achievements.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// The description is built from the name, so expected texts can be written without passing one in.
Ref<AchievementDefinition> achievement(const char* id, const char* name, const char* statistic,
                                       std::int64_t target) {
  auto definition = std::make_shared<AchievementDefinition>();
  definition->id = id;
  definition->display_name = name;
  definition->description = std::string("Descrição de ") + name;
  definition->statistic = statistic;
  definition->target = target;
  return definition;
}

Ref<AchievementCatalog> catalog_of(std::vector<Ref<AchievementDefinition>> definitions) {
  auto catalog = std::make_shared<AchievementCatalog>();
  catalog->definitions = std::move(definitions);
  return catalog;
}

// The ledger and the panel are made by each test and not in SetUp, because the catalogue differs
// from test to test.
struct FarmAchievementsPanelTest : dialogs_test::DialogsTest {
  std::unique_ptr<Achievements> ledger;
  FarmAchievementsPanel* panel = nullptr;

  void make(std::vector<Ref<AchievementDefinition>> definitions) {
    ledger = std::make_unique<Achievements>(catalog_of(std::move(definitions)));
    panel = new FarmAchievementsPanel(root, driver, tweens);
    // The panel follows this ledger from here on, so later calls to record show up in the list
    // without configuring it again.
    panel->configure(*ledger);
  }
  // The texts of one entry: heading, description, progress.
  std::vector<std::string> texts(std::size_t index) {
    std::vector<std::string> out;
    // Labels come back in the order of the widget tree, which the tests rely on when they read
    // index 0 as the heading and index 2 as the progress. at() throws on a missing entry instead
    // of reading past the end.
    for (QLabel* label : panel->entries().at(index)->findChildren<QLabel*>()) out.push_back(s(label->text()));
    return out;
  }
};

TEST(FarmAchievementsProgress, ReadsReachedOverTarget) {
  struct Case {
    const char* statistic;
    std::int64_t target;
    std::int64_t value;
    const char* text;
  };
  // The value is capped at the target, so 40 of 25 reads 25 / 25. For fast_seconds both sides are
  // whole minutes, rounded down: 3599 s gives 59, 99999 s is capped to 3600 s and gives 60, and a
  // target of 90 s reads as 1 min.
  for (const Case& c :
       {Case{"harvested", 25, 40, "25 / 25"}, Case{"harvested", 25, 7, "7 / 25"},
        Case{"harvested", 1, 0, "0 / 1"}, Case{"fast_seconds", 3600, 3599, "59 / 60 min"},
        Case{"fast_seconds", 3600, 99999, "60 / 60 min"}, Case{"fast_seconds", 90, 59, "0 / 1 min"}}) {
    AchievementDefinition definition;
    definition.statistic = c.statistic;
    definition.target = c.target;
    EXPECT_EQ(FarmAchievementsPanel::progress_text(definition, c.value).toStdString(), c.text)
        << c.statistic << " " << c.value;
  }
}

TEST_F(FarmAchievementsPanelTest, ListsTheCatalogueInOrderWithItsStates) {
  make({achievement("first_harvest", "Primeira colheita", "harvested", 1),
        achievement("big_harvest", "Grande colheita", "harvested", 25),
        achievement("fast", "Apressado", "fast_seconds", 3600)});
  // One record feeds every achievement on the same statistic: 3 harvested unlocks the target of 1,
  // shown as 1 / 1, and moves the target of 25 to 3 / 25.
  ASSERT_TRUE(ledger->record("harvested", 3));
  EXPECT_EQ(s(panel->summary()->text()), "1 de 3 conquistas");
  EXPECT_EQ(panel->summary()->objectName(), QStringLiteral("AchievementSummary"));
  ASSERT_EQ(panel->entries().size(), 3u);
  EXPECT_EQ(texts(0), (std::vector<std::string>{"Primeira colheita · Desbloqueada",
                                                "Descrição de Primeira colheita", "1 / 1"}));
  EXPECT_EQ(texts(1), (std::vector<std::string>{"Grande colheita · Bloqueada", "Descrição de Grande colheita",
                                                "3 / 25"}));
  EXPECT_EQ(texts(2),
            (std::vector<std::string>{"Apressado · Bloqueada", "Descrição de Apressado", "0 / 60 min"}));
  auto* replay = find<QPushButton>(panel, QStringLiteral("Replay_first_harvest"));
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(s(replay->text()), "Rever conquista");
  EXPECT_GE(replay->minimumHeight(), 48);
  // Looked up through SceneNodes directly, because the fixture's find reports a missing widget as
  // a test failure and here it has to be missing.
  EXPECT_EQ(SceneNodes::find<QPushButton>(panel, QStringLiteral("Replay_big_harvest")), nullptr);
}

TEST_F(FarmAchievementsPanelTest, AnUnlockWhileOpenShowsAtOnce) {
  make({achievement("big_harvest", "Grande colheita", "harvested", 25)});
  panel->open_shop();
  // Tweens move only when the fake driver is stepped, so the opening animation is run by hand
  // before the dialog is used.
  driver.step_for(0.3);
  // Stops one short of the target, so the next record of 1 brings the total to exactly 25, the
  // first value that unlocks.
  ASSERT_TRUE(ledger->record("harvested", 24));
  EXPECT_EQ(texts(0).at(0), "Grande colheita · Bloqueada");
  EXPECT_EQ(texts(0).at(2), "24 / 25");
  ASSERT_TRUE(ledger->record("harvested", 1));
  ASSERT_EQ(panel->entries().size(), 1u);
  EXPECT_EQ(texts(0).at(0), "Grande colheita · Desbloqueada");
  EXPECT_EQ(s(panel->summary()->text()), "1 de 1 conquistas");
  // Widgets released with deleteLater stay in the tree until this event is delivered, and would
  // still be found by the searches below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* replay = find<QPushButton>(panel, QStringLiteral("Replay_big_harvest"));
  ASSERT_NE(replay, nullptr);
  // isVisible is true only if the button and all its ancestors are shown, so this holds only
  // because the dialog was opened first.
  EXPECT_TRUE(replay->isVisible());
  // The old entries are freed: one entry, one button.
  EXPECT_EQ(panel->findChildren<QPushButton*>(QStringLiteral("Replay_big_harvest")).size(), 1);
}

// The ledger changes with nearly every action: the entries stay, only what changed is touched, and a
// farm loaded with less unlocked takes the buttons away again.
TEST_F(FarmAchievementsPanelTest, AChangeOfTheLedgerUpdatesTheEntriesInPlace) {
  make({achievement("first_harvest", "Primeira colheita", "harvested", 1),
        achievement("seller", "Vendedor", "sold", 10)});
  // Taken before anything is recorded, to play the part of a farm with nothing unlocked when it is
  // restored below.
  const Json fresh = ledger->snapshot();
  // Widget pointers are kept so that the later comparisons prove identity: a list rebuilt with
  // equal texts would still fail them.
  const std::vector<QWidget*> entries = panel->entries();
  const QList<QLabel*> labels = panel->findChildren<QLabel*>();
  std::vector<std::string> seller_texts = texts(1);

  ASSERT_TRUE(ledger->record("harvested"));
  EXPECT_EQ(panel->entries(), entries);
  EXPECT_EQ(panel->findChildren<QLabel*>(), labels);
  EXPECT_EQ(texts(0).at(0), "Primeira colheita · Desbloqueada");
  EXPECT_EQ(texts(1), seller_texts);
  QPushButton* replay = find<QPushButton>(panel, QStringLiteral("Replay_first_harvest"));
  ASSERT_NE(replay, nullptr);
  // The new button is added inside the existing entry and not beside it.
  EXPECT_EQ(replay->parentWidget(), entries[0]);

  ASSERT_TRUE(ledger->record("sold", 4));
  EXPECT_EQ(texts(1).at(2), "4 / 10");
  // A change to another achievement must keep this very button, not replace it with an equal one.
  EXPECT_EQ(find<QPushButton>(panel, QStringLiteral("Replay_first_harvest")), replay);

  ASSERT_TRUE(ledger->restore(fresh));
  ledger->changed.emit();  // a restore is quiet: the next change of the ledger shows it
  // Delivers the pending deletion of the replay button, which findChildren could otherwise still
  // return.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(panel->entries(), entries);
  EXPECT_EQ(texts(0), (std::vector<std::string>{"Primeira colheita · Bloqueada",
                                                "Descrição de Primeira colheita", "0 / 1"}));
  EXPECT_TRUE(panel->findChildren<QPushButton*>(QStringLiteral("Replay_first_harvest")).isEmpty());
  EXPECT_EQ(s(panel->summary()->text()), "0 de 2 conquistas");
}

TEST_F(FarmAchievementsPanelTest, ReplayClosesTheDialogAndHandsTheAchievementBack) {
  make({achievement("first_harvest", "Primeira colheita", "harvested", 1)});
  ASSERT_TRUE(ledger->record("harvested"));
  std::vector<std::string> replayed;
  // The signal arrives during the click itself, so the handler sees the dialog in the state it has
  // at that moment.
  ScopedConnection link = panel->replay_requested.connect([&](const Ref<AchievementDefinition>& definition) {
    EXPECT_FALSE(panel->is_open());  // closed first
    replayed.push_back(definition->id);
  });
  panel->open_shop();
  driver.step_for(0.3);
  click(find<QPushButton>(panel, QStringLiteral("Replay_first_harvest")));
  EXPECT_EQ(replayed, std::vector<std::string>{"first_harvest"});
  EXPECT_FALSE(panel->is_open());
}

TEST_F(FarmAchievementsPanelTest, AChangeOfLanguageRebuildsTheList) {
  // Sets the starting language explicitly, so the result does not depend on what an earlier test
  // left behind.
  Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE));
  make({achievement("fast", "Apressado", "fast_seconds", 3600)});
  // The marker shows how often a text goes through translation. In the heading, the name and the
  // state are each translated and then placed in a pattern that is translated too, hence "EN EN
  // Apressado · EN Bloqueada". The progress and the summary go through once.
  set_translator([](std::string_view source) {
    return Translation::locale() == QLatin1String(Translation::ENGLISH) ? "EN " + std::string(source)
                                                                        : std::string(source);
  });
  Translation::set_locale(QString::fromUtf8(Translation::ENGLISH));
  // The panel rebuilds its texts on this signal, which the test emits itself after switching the
  // locale.
  FarmPreferences::events.changed.emit();
  EXPECT_EQ(texts(0), (std::vector<std::string>{"EN EN Apressado · EN Bloqueada", "EN Descrição de Apressado",
                                                "EN 0 / 60 min"}));
  EXPECT_EQ(s(panel->summary()->text()), "EN 0 de 1 conquistas");
  Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE));
  FarmPreferences::events.changed.emit();
  EXPECT_EQ(texts(0).at(0), "Apressado · Bloqueada");
  // The translator outlives the test, so it is removed here to keep it from reaching the tests
  // that run afterwards.
  set_translator({});
}

// With no definitions the summary still reads as a count and the dialog still opens, instead of
// treating an empty list as an error.
TEST_F(FarmAchievementsPanelTest, AnEmptyCatalogueShowsNoneOfNone) {
  make({});
  EXPECT_EQ(s(panel->summary()->text()), "0 de 0 conquistas");
  EXPECT_TRUE(panel->entries().empty());
  panel->open_shop();
  driver.step_for(0.3);
  EXPECT_TRUE(panel->is_open());
  EXPECT_EQ(panel->close_button->objectName(), QStringLiteral("CloseAchievements"));
}

TEST_F(FarmAchievementsPanelTest, ThePackagedCatalogueFitsAPhoneSizedWindow) {
  // Built without a catalogue argument, the ledger uses the packaged one, so this test grows with
  // the real list; that is why make is not used.
  ledger = std::make_unique<Achievements>();
  ASSERT_FALSE(ledger->catalog->definitions.empty());
  panel = new FarmAchievementsPanel(root, driver, tweens);
  panel->configure(*ledger);
  EXPECT_EQ(panel->entries().size(), ledger->catalog->definitions.size());
  window.resize(400, 760);
  // The root has no layout that follows the window, so it is resized by hand, before opening, for
  // the panel to fit the phone-sized area.
  root->setGeometry(window.rect());
  panel->open_shop();
  driver.step_for(0.3);
  // A list taller than the window scrolls inside the panel instead of leaving the screen.
  EXPECT_TRUE(panel->compact_scroll->isVisible());
  EXPECT_LE(panel->panel->geometry().bottom(), window.height());
  EXPECT_GE(panel->panel->geometry().top(), 0);
}

}  // namespace
}  // namespace brotelia
