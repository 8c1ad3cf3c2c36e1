/*
 * Drives the main farm scene through composition and play: what it builds, when it stops, and how
 * clock, saving, telemetry, preferences, crop redraws and experience behave once it runs. Tests
 * take an uncomposed scene from the fixture, set its public fields, and only then call compose(),
 * which works from them. Time moves through frame() steps or direct clock advances, so delays are
 * counted in simulated seconds rather than waited for. Results are read from the session, the test
 * panels and world, the log and the save file on disk. Preferences are shared by the whole
 * process, so a stored value also reaches scenes built afterwards.
 */
#include "app/farm_main.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_clock_node.h"
#include "app/startup_checks.h"
#include "core/log.h"
#include "engine/fake_frame_driver.h"
#include "engine/translation.h"
#include "features/audio/farm_audio.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"
#include "features/platform/local_telemetry.h"
#include "features/platform/shell/farm_mobile_node.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_save_codec.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/window_placement.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

using testing::MainSceneTest;

class FarmMainTest : public MainSceneTest {
 protected:
  // A composed scene in play, saving to a private file.
  std::unique_ptr<FarmMain> playing(bool persistence = true) {
    std::unique_ptr<FarmMain> main = scene();
    main->persistence_enabled = persistence;
    // The private path must be set before compose(). It also keeps the scene from counting as the
    // real game, which the telemetry test relies on.
    main->save_path = path("farm.json");
    main->compose();
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function that returns
    // void. A failed composition is recorded, but the scene still comes back, so a caller could go
    // on with a null session.
    EXPECT_TRUE(main->is_composed()) << main->stop_line();
    return main;
  }

  // Tills, plants and waters up to `count` free cells with the first crop; the cells used.
  static std::vector<Cell> plant_field(FarmMain& main, int count) {
    FarmSession& farm = *main.session;
    const Ref<PlantDefinition> crop = main.registry->get_crops().front();
    // Stocked once, far above the largest field asked for here (40 cells), so planting does not
    // stop for want of seeds.
    farm.inventory.add(crop->seed_item, 1000);
    std::vector<Cell> cells;
    // Scans row by row from {0, 0}. Both loops test the count, so the scan ends as soon as enough
    // cells are planted. A grid with too few usable cells gives a shorter list, so callers must
    // compare its size.
    for (int z = 0; z < farm.grid.depth() && static_cast<int>(cells.size()) < count; ++z) {
      for (int x = 0; x < farm.grid.width() && static_cast<int>(cells.size()) < count; ++x) {
        const Cell cell{x, z};
        // A cell that refuses the tilling or the crop is passed over. One that was tilled but
        // refused the crop stays tilled and is not in the result.
        if (farm.farming.till(cell) != FarmingSystem::TillResult::SUCCESS) continue;
        if (farm.farming.plant(cell, crop) != FarmingSystem::PlantResult::SUCCESS) continue;
        farm.farming.water(cell);
        cells.push_back(cell);
      }
    }
    return cells;
  }
};

TEST_F(FarmMainTest, ComposesTheShippedFarmOnItsOwnClock) {
  std::unique_ptr<FarmMain> main = scene({}, true);
  // Looked up before compose(), so the address check below shows that the scene adopts its
  // packaged clock instead of replacing it.
  GameClockNode* packaged_clock = main->findChild<GameClockNode*>(QStringLiteral("GameClock"));
  main->save_path = path("farm.json");
  main->compose();
  ASSERT_TRUE(main->is_composed()) << main->stop_line();
  EXPECT_EQ(main->clock, &packaged_clock->clock());
  EXPECT_EQ(main->findChildren<GameClockNode*>().size(), 1u);
  EXPECT_EQ(panels->status(), FarmSaveStore::fresh_message());
  EXPECT_EQ(panels->play_label(), "Começar");  // no save file yet
  EXPECT_TRUE(main->start_screen_up());
  EXPECT_FALSE(main->clock->is_running());  // the start screen pauses the farm behind it
  panels->play_requested.emit();
  EXPECT_TRUE(main->clock->is_running());
  EXPECT_FALSE(main->start_screen_up());
  EXPECT_FALSE(panels->is_start_menu_open());
  EXPECT_TRUE(main->hud().is_visible());
  EXPECT_EQ(main->session->farming.till({8, 8}), FarmingSystem::TillResult::SUCCESS);
}

// The sound child is there for the others to find; off-screen it never opens a device, and the quiet
// of composition is over once the scene is composed.
TEST_F(FarmMainTest, CompositionAddsTheFarmAudioChild) {
  std::unique_ptr<FarmMain> main = playing(false);
  FarmAudio* audio = main->findChild<FarmAudio*>(QStringLiteral("FarmAudio"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio, main->audio);
  EXPECT_FALSE(audio->audible());
  EXPECT_FALSE(audio->quiet_presentation);
  // The audio child is ticked by the scene's own frame(): 0.25 s of frame time moves its elapsed
  // time by 0.25 s, even though nothing is audible.
  const double before = audio->elapsed();
  main->frame(0.25);
  EXPECT_DOUBLE_EQ(audio->elapsed(), before + 0.25);
}

// A child with the right object name but the wrong type is a fault, unlike a missing clock, which
// composition makes for itself. The stop comes before the session and the save store exist, so
// both stay null.
TEST_F(FarmMainTest, AForeignGameClockStopsWithItsLineAndChangesNothing) {
  std::unique_ptr<FarmMain> main = scene();
  delete main->findChild<GameClockNode*>();
  // The scene is the Qt parent and deletes this object. With the real clock node gone it is the
  // sole child, which the child count of 1 below relies on.
  auto* foreign = new QObject(main.get());
  foreign->setObjectName(QStringLiteral("GameClock"));
  ScopedLogCapture log;
  main->compose();
  EXPECT_FALSE(main->is_composed());
  EXPECT_EQ(main->stop_line(), StartupChecks::CLOCK_FAULT);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors().front(), StartupChecks::CLOCK_FAULT);
  EXPECT_EQ(main->clock, nullptr);
  EXPECT_EQ(main->session, nullptr);
  EXPECT_EQ(main->save_store, nullptr);
  EXPECT_EQ(main->children().size(), 1);  // nothing was added beside the foreign child
  EXPECT_TRUE(panels->status().empty());
  EXPECT_TRUE(exit_codes.empty());  // the game window stays; only the self-check ends
  main->frame(0.5);                 // the frame loop of a stopped scene does nothing harmful
}

// With no child of that name, compose() creates the node, names it GameClock so that lookups by
// name find it, and runs on its clock.
TEST_F(FarmMainTest, WithoutAClockChildCompositionMakesOne) {
  std::unique_ptr<FarmMain> main = scene();
  delete main->findChild<GameClockNode*>();
  main->save_path = path("farm.json");
  main->compose();
  ASSERT_TRUE(main->is_composed());
  GameClockNode* made = main->findChild<GameClockNode*>(QStringLiteral("GameClock"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(main->clock, &made->clock());
}

TEST_F(FarmMainTest, TheSavedClockComesBackAndAPausedSaveStopsEveryRule) {
  std::unique_ptr<FarmMain> first = playing();
  // Captures 120.5 s elapsed, a manual pause and speed 5; the second scene's clock must report the
  // same three. The snapshot is a Json value of its own, so it outlives the scene released next.
  Json saved = first->save_codec->capture(*first->session, 120.5, true, 5);
  first.reset();

  std::unique_ptr<FarmMain> main = scene();
  // Autoload is off so that the scene starts from the staged snapshot and not from a file at
  // save_path.
  main->autoload_save = false;
  main->initial_snapshot = saved;
  main->offline_now = [] { return std::int64_t{4102444800}; };  // long after the save: still no catch-up
  main->save_path = path("farm.json");
  main->compose();
  ASSERT_TRUE(main->is_composed()) << main->stop_line();
  EXPECT_EQ(main->clock->speed(), 5);
  EXPECT_DOUBLE_EQ(main->clock->elapsed_seconds(), 120.5);
  EXPECT_TRUE(main->clock->is_manually_paused());
  // The fallback of -1 tells a missing entry from a real 0: the report must be there and say that
  // the paused farm gained no time.
  EXPECT_EQ(main->offline_report.value("seconds", -1.0), 0.0);
  // The restored pause reaches the rules as well as the clock: farming and the shop both answer
  // PAUSED instead of acting.
  EXPECT_EQ(main->session->farming.till({8, 8}), FarmingSystem::TillResult::PAUSED);
  EXPECT_EQ(main->session->shop.buy("carrot_seed", 1), ShopSystem::Result::PAUSED);
}

TEST_F(FarmMainTest, AStagedSnapshotThatDoesNotValidateStops) {
  std::unique_ptr<FarmMain> main = scene();
  main->autoload_save = false;
  // Text in place of the version makes validation fail before a session is built, so the stop line
  // is the one for a staged save, not the one for a missing session.
  main->initial_snapshot = Json{{"schema_version", "twenty-two"}};
  ScopedLogCapture log;
  main->compose();
  EXPECT_FALSE(main->is_composed());
  EXPECT_EQ(main->stop_line(), FarmMain::STAGED_SAVE_FAULT);
  EXPECT_EQ(main->session, nullptr);
}

// A snapshot that passes validation but gives no session (its migration fails) stops like a fault.
class SessionlessMain : public FarmMain {
 public:
  using FarmMain::FarmMain;

 protected:
  // Only the build step is replaced, so compose() goes through its ordinary checks first and meets
  // the null where it expects a session.
  std::unique_ptr<FarmSession> build_session(FarmSaveCodec&, const Json&) override { return nullptr; }
};

TEST_F(FarmMainTest, ASnapshotThatGivesNoSessionStopsWithItsOwnLine) {
  // This scene is never composed. It lends its packaged configuration to the one built directly
  // below, so that composition gets as far as build_session().
  std::unique_ptr<FarmMain> packaged = scene();
  SessionlessMain main(FarmMain::Parts{}, FarmMain::Platform{});
  main.grid_config = packaged->grid_config;
  main.content = packaged->content;
  main.shop_config = packaged->shop_config;
  main.expansion_config = packaged->expansion_config;
  main.progression_config = packaged->progression_config;
  main.save_path = path("farm.json");
  ScopedLogCapture log;
  main.compose();
  EXPECT_FALSE(main.is_composed());
  EXPECT_EQ(main.stop_line(), FarmMain::SESSION_FAULT);
  EXPECT_TRUE(log.contains(FarmMain::SESSION_FAULT));
  EXPECT_EQ(main.clock, nullptr);
  EXPECT_TRUE(main.children().empty());  // no clock was made for a scene that stopped
}

TEST_F(FarmMainTest, TheRealGameWiresTheWindowOnlyOnceNothingCanStopIt) {
  // The listener count of the shared preferences event is the measure here: unchanged by a stopped
  // scene, one higher for a composed one, and back to this value once that scene is destroyed.
  const std::size_t before = FarmPreferences::events.changed.listener_count();
  {
    std::unique_ptr<FarmMain> packaged = scene();
    SessionlessMain stopped(FarmMain::Parts{}, FarmMain::Platform{});
    stopped.grid_config = packaged->grid_config;
    stopped.content = packaged->content;
    stopped.shop_config = packaged->shop_config;
    stopped.expansion_config = packaged->expansion_config;
    stopped.progression_config = packaged->progression_config;
    // No private save path is set, so this counts as the real game. If it did not, the unchanged
    // listener count would prove nothing about the order of the wiring.
    ASSERT_TRUE(stopped.is_real_game());
    ScopedLogCapture log;
    stopped.compose();
    ASSERT_FALSE(stopped.is_composed());
    EXPECT_EQ(FarmPreferences::events.changed.listener_count(), before);
  }
  // Driver and window are declared before the scene so that they outlive it, since the platform
  // holds plain pointers to both.
  FakeFrameDriver driver;
  QWidget window;
  FarmMain::Platform platform;
  platform.driver = &driver;
  platform.window = &window;
  std::unique_ptr<FarmMain> main = scene(std::move(platform));
  ASSERT_TRUE(main->is_real_game());
  main->compose();
  ASSERT_TRUE(main->is_composed());
  EXPECT_EQ(FarmPreferences::events.changed.listener_count(), before + 1);
  EXPECT_NE(main->window_placement, nullptr);
  ASSERT_NE(main->mobile, nullptr);
  EXPECT_EQ(main->findChild<FarmMobileNode*>(QStringLiteral("Mobile")), main->mobile);
  EXPECT_FALSE(main->mobile->mobile.quiet_presentation());
  // A first run: the help card was due and showed as play began; it is not due again.
  EXPECT_FALSE(main->help_card_due());
  EXPECT_TRUE(FarmPreferences::guide_seen());
  // Destroying the scene must take its listener off the shared event; one left behind would still
  // be called for a scene that is gone.
  main.reset();
  EXPECT_EQ(FarmPreferences::events.changed.listener_count(), before);

  // Stored explicitly, so that this part rests on the preference itself: a farm whose guide was
  // already seen owes no help card.
  FarmPreferences::store(QStringLiteral("guide"), QStringLiteral("seen"), true);
  std::unique_ptr<FarmMain> again = scene();
  again->compose();
  EXPECT_FALSE(again->help_card_due());
}

TEST_F(FarmMainTest, TheDesktopGameFollowsTheWindowFocusAndItsPreference) {
  FarmPreferences::store(QStringLiteral("window"), QStringLiteral("focus_behavior"), QStringLiteral("pause"));
  FakeFrameDriver driver;
  QWidget window;
  FarmMain::Platform platform;
  platform.driver = &driver;
  platform.window = &window;
  std::unique_ptr<FarmMain> main = scene(std::move(platform));
  main->compose();
  ASSERT_TRUE(main->is_composed());
  ASSERT_TRUE(main->clock->is_running());
  // The test emits Qt's focus signal itself instead of moving real focus. A null window means that
  // no window of the application has the focus.
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  Q_EMIT application->focusWindowChanged(nullptr);
  EXPECT_FALSE(main->clock->is_running());
  // This window is never shown; a non-null pointer in the signal is enough to count as focus
  // regained.
  QWindow focused;
  Q_EMIT application->focusWindowChanged(&focused);
  EXPECT_TRUE(main->clock->is_running());
  Q_EMIT application->focusWindowChanged(nullptr);
  // Changing the preference applies at once to the focus state of the moment.
  FarmPreferences::store(QStringLiteral("window"), QStringLiteral("focus_behavior"),
                         QStringLiteral("continue"));
  EXPECT_TRUE(main->clock->is_running());
}

TEST_F(FarmMainTest, AgreedTelemetryRecordsOneSessionStartInTheRealGameOnly) {
  FarmPreferences::store(QStringLiteral("privacy"), QStringLiteral("telemetry"), QStringLiteral("on"));
  std::unique_ptr<FarmMain> test_session = playing();  // a private save path: not the real game
  EXPECT_TRUE(test_session->telemetry->events().empty());
  // Without a private save path this scene is the real game, so composing it records the event.
  // The test session above, under the same consent, recorded none.
  std::unique_ptr<FarmMain> main = scene();
  main->compose();
  ASSERT_TRUE(main->is_composed());
  const std::vector<Json> events = main->telemetry->events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front().value("event", ""), "session_start");
}

TEST_F(FarmMainTest, OneTilledCellIsSavedOneAndAHalfSecondsLater) {
  std::unique_ptr<FarmMain> main = playing();
  ASSERT_EQ(main->session->farming.till({8, 8}), FarmingSystem::TillResult::SUCCESS);
  // Five frames of 0.25 s make 1.25 s, short of the 1.5 s delay, so there may be neither a running
  // save nor a file yet. The sixth frame reaches 1.5 s and starts the write.
  run(*main, 1.25, 0.25);
  EXPECT_FALSE(main->save_store->is_saving());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(main->save_path)));
  main->frame(0.25);
  // The write does not finish within the frame that starts it, so the test waits for it before
  // looking at the file. The order matters: the next frame() can only collect a save that has
  // ended.
  main->save_store->wait_for_pending();
  main->frame(0.0);  // collects the completion
  EXPECT_TRUE(QFile::exists(QString::fromStdString(main->save_path)));
  EXPECT_FALSE(main->autosave().dirty());
  EXPECT_TRUE(panels->status().starts_with("Fazenda salva."));
}

TEST_F(FarmMainTest, OpeningTheFarmMenuSavesAtOnceAndKeepsThePlayersPause) {
  std::unique_ptr<FarmMain> main = playing();
  // The tilled cell gives the menu something to save. That save is complete when open_menu()
  // returns, so the dirty flag and the status are read with no frame in between.
  main->session->farming.till({8, 8});
  panels->open_menu();
  EXPECT_TRUE(main->clock->is_manually_paused());
  EXPECT_FALSE(main->autosave().dirty());
  EXPECT_EQ(panels->status(), "Fazenda salva. Com o jogo fechado, ela continua por até 4 h.");
  // A save while the menu is open records the pause the player had, not the menu's.
  EXPECT_EQ(main->snapshot()["manually_paused"], false);
  run(*main, 15.0, 0.25);  // the rule stands still behind the menu
  EXPECT_FALSE(main->save_store->is_saving());
  panels->close_menu();
  EXPECT_FALSE(main->clock->is_manually_paused());
}

// Nothing has changed since composition, so opening the menu leaves the disk untouched and the
// status as composition set it.
TEST_F(FarmMainTest, OpeningTheMenuWithNothingUnsavedWritesNothing) {
  std::unique_ptr<FarmMain> main = playing();
  panels->open_menu();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(main->save_path)));
  EXPECT_EQ(panels->status(), FarmSaveStore::fresh_message());
}

TEST_F(FarmMainTest, ClosingTheWindowSavesFirstAndStaysOpenWhenThatFails) {
  {
    // This block has to come first: it checks that farm.json does not exist, and the next block
    // writes it.
    std::unique_ptr<FarmMain> on_start_screen = scene({}, true);
    on_start_screen->save_path = path("farm.json");
    on_start_screen->compose();
    on_start_screen->session->farming.till({8, 8});
    EXPECT_TRUE(on_start_screen->handle_close_request());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("farm.json"))));  // quits without saving
  }
  {
    std::unique_ptr<FarmMain> main = playing();
    main->session->farming.till({8, 8});
    EXPECT_TRUE(main->handle_close_request());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(main->save_path)));
  }
  // A damaged file makes the store protected: the close request opens the farm menu with its refusal.
  std::ofstream(path("farm.json"), std::ios::trunc) << "{ damaged";
  // The backup beside the file goes too, so that no intact copy is left to open from.
  std::remove((path("farm.json") + ".bak").c_str());
  ScopedLogCapture log;
  std::unique_ptr<FarmMain> main = playing();
  ASSERT_TRUE(main->save_store->is_protected);
  EXPECT_FALSE(main->handle_close_request());
  EXPECT_TRUE(panels->is_menu_open());
  EXPECT_EQ(panels->status(), "Salvamento protegido. Resolva o arquivo ou confirme Nova fazenda.");
  // The start-up warning was shown as the farm opened, at the end of composition.
  EXPECT_FALSE(main->start_save_warning());
}

TEST_F(FarmMainTest, TheShellsTextsHaveTheirEnglish) {
  // The player's language comes with the preferences the scene reads as it enters.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("language"), QStringLiteral("en"));
  std::unique_ptr<FarmMain> main = scene({}, true);
  main->persistence_enabled = false;
  main->compose();
  // Locale and preference go back to Portuguese for the tests that follow. The status and the
  // label were set during composition, so they keep their English text for the checks below.
  Translation::set_locale(QLatin1String(Translation::PORTUGUESE));
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("language"), QStringLiteral("pt_BR"));
  EXPECT_EQ(panels->status(), "Test session: saving is off.");
  EXPECT_EQ(panels->play_label(), "Start");
}

TEST_F(FarmMainTest, ATestSessionNeverSaves) {
  std::unique_ptr<FarmMain> main = playing(false);
  EXPECT_EQ(panels->status(), "Sessão de teste: salvamento desativado.");
  main->session->farming.till({8, 8});
  // 12 s is eight times the save delay and the tilled cell is unsaved, so with persistence on a
  // file would be written here. The explicit save_game() is refused as well.
  run(*main, 12.0, 0.25);
  EXPECT_FALSE(main->save_game());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(main->save_path)));
}

TEST_F(FarmMainTest, AWaveOfRipeningCropsIsSpreadByTheRedrawBudget) {
  struct Case {
    int ripening;
    std::size_t at_once;  // without animation in the step itself
    std::size_t queued;
  };
  // Up to 8 crops of a step are animated. Of 40, the other 32 are queued for later redraws; of 30,
  // the other 22 are drawn in the step itself and none is queued; of 8, nothing is left over. A
  // small remainder is thus drawn at once and a large one is spread out.
  for (const Case& c : {Case{40, 0, 32}, Case{30, 22, 0}, Case{8, 0, 0}}) {
    std::unique_ptr<FarmMain> main = playing(false);
    ASSERT_EQ(plant_field(*main, c.ripening).size(), static_cast<std::size_t>(c.ripening));
    // The record and the counter are cleared after planting, so that they hold only what the
    // ripening step causes.
    world->shown.clear();
    world->maturations = 0;
    main->clock->advance(100000.0);  // one step in which every crop ripens
    const auto animated =
        std::count_if(world->shown.begin(), world->shown.end(), [](auto& s) { return s.animate; });
    EXPECT_EQ(animated, std::min(c.ripening, 8)) << c.ripening;
    EXPECT_EQ(world->shown.size() - static_cast<std::size_t>(animated), c.at_once) << c.ripening;
    EXPECT_EQ(world->queued, c.queued) << c.ripening;
    // The whole wave is reported as one maturation, whatever the number of crops in it.
    EXPECT_EQ(world->maturations, 1) << c.ripening;
  }
}

TEST_F(FarmMainTest, TopSpeedSecondsAreRecordedWholeAndKeepTheirFraction) {
  std::unique_ptr<FarmMain> main = playing(false);
  // Frame time counts here, not time multiplied by the speed: 2.5 s at speed 5 records 2 and keeps
  // 0.5, the 3 s at speed 1 add nothing, and another 0.5 s completes the third second.
  main->clock->set_speed(5);
  run(*main, 2.5, 0.25);
  EXPECT_EQ(main->session->achievements.value("fast_seconds"), 2);
  main->clock->set_speed(1);
  run(*main, 3.0, 0.25);  // not at top speed: nothing counts
  main->clock->set_speed(5);
  run(*main, 0.5, 0.25);
  EXPECT_EQ(main->session->achievements.value("fast_seconds"), 3);
}

TEST_F(FarmMainTest, HarvestExperienceIsCappedAndNeedsASalePrice) {
  std::unique_ptr<FarmMain> main = playing(false);
  FarmSession& farm = *main->session;
  const ProgressionConfig& progression = *main->progression_config;
  const Ref<PlantDefinition> crop = main->registry->get_crop("carrot");
  const std::int64_t price = farm.shop.sell_price(crop->harvest_item->id);
  ASSERT_GT(price, 0);
  // The sale value above which a single harvest earns no more: the total experience of the highest
  // level times the harvest divisor.
  const std::int64_t cap =
      progression.total_xp_for_level(progression.max_level) * progression.xp_harvest_divisor;

  std::int64_t gained = 0;
  // The scoped connection ends before the local total that its handler writes to.
  ScopedConnection counting =
      farm.progression.xp_gained.connect([&](std::int64_t amount, std::int64_t) { gained += amount; });
  // Emitting the harvest signal directly exercises the experience rule without growing a crop.
  // Three units are valued at three times the sale price.
  farm.farming.produce_harvested.emit({8, 8}, crop, 3, 0);
  EXPECT_EQ(gained, progression.harvest_xp(price * 3));
  gained = 0;
  const std::int64_t before = farm.progression.xp();
  // The division rounds down, so one unit more takes the value past the cap: with a cap of 1000
  // and a price of 30, 34 units are worth 1020. The gain must then be that of the cap itself, or
  // the room left below xp_cap() if that is smaller.
  farm.farming.produce_harvested.emit({8, 8}, crop, cap / price + 1, 0);
  EXPECT_EQ(farm.progression.xp() - before,
            std::min(progression.harvest_xp(cap), progression.xp_cap() - before));

  // The change is made on a copy, because the registry's definition is shared. With no harvest
  // item there is no sale price, so even five units give no experience.
  auto unsold = std::make_shared<PlantDefinition>(*crop);
  unsold->harvest_item = nullptr;
  gained = 0;
  farm.farming.produce_harvested.emit({8, 8}, unsold, 5, 0);
  EXPECT_EQ(gained, 0);
}

}  // namespace
}  // namespace brotelia
