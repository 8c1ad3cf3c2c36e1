// The preferences store over a real file in a temporary per-user folder: defaults, validation of
// hand-edited values, typed round trips, the appliers (volume, focus, fullscreen) and failed writes.
#include "features/ui/farm_preferences.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/text.h"
#include "engine/audio_buses.h"
#include "engine/qt_test_print.h"
#include "engine/translation.h"
#include "engine/user_data_folder.h"
#include "features/time/fake_time_source.h"
#include "features/time/game_clock.h"

namespace brotelia {
namespace {

QString s(const char* text) {
  return QString::fromUtf8(text);
}

// Preferences and audio buses are static state shared by the tests, so SetUp and TearDown both
// reset them. The probes read mobile and display at each call, so a test can change platform or
// display halfway through.
struct FarmPreferencesTest : ::testing::Test {
  QTemporaryDir tmp;
  bool mobile = false;
  bool display = false;
  int changed = 0;
  std::vector<std::string> display_events;
  std::vector<ScopedConnection> connections;

  void SetUp() override {
    UserDataFolder::set_override(tmp.path());
    AudioBuses::shared().reset();
    FarmPreferences::set_mobile_probe([this] { return mobile; });
    FarmPreferences::set_display_probe([this] { return display; });
    FarmPreferences::set_window(nullptr);
    connections.emplace_back(FarmPreferences::events.changed.connect([this] { ++changed; }));
    connections.emplace_back(
        FarmPreferences::events.display_changing.connect([this] { display_events.push_back("changing"); }));
    connections.emplace_back(FarmPreferences::events.display_changed.connect(
        [this](bool on) { display_events.push_back(on ? "changed on" : "changed off"); }));
  }
  void TearDown() override {
    // Disconnecting comes first, so the load below does not reach the counters of a finished test.
    connections.clear();
    // The probes capture this fixture and would be left with a dangling pointer if they stayed
    // installed.
    FarmPreferences::set_mobile_probe({});
    FarmPreferences::set_display_probe({});
    // A window local to a test is already destroyed by now, so the stored pointer is dropped
    // before anything can use it.
    FarmPreferences::set_window(nullptr);
    FarmPreferences::load_settings(tmp.filePath(QStringLiteral("none.cfg")), false);  // back to defaults
    UserDataFolder::set_override(QString());
    AudioBuses::shared().reset();
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with whatever
  // file is there. The text is flushed when f is destroyed on return.
  void write_file(const char* text) {
    QFile f(FarmPreferences::path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  static int bus(const char* name) { return AudioBuses::shared().find(s(name)); }
};

TEST_F(FarmPreferencesTest, MissingFileGivesEveryDefaultAndMakesTheBuses) {
  ScopedLogCapture log;
  FarmPreferences::load_settings();
  EXPECT_TRUE(log.warnings().empty());
  // A missing file is no error: no warning is logged and the load still emits changed once.
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(FarmPreferences::show_objectives());
  EXPECT_FALSE(FarmPreferences::objectives_collapsed());
  EXPECT_EQ(FarmPreferences::language(), s("pt_BR"));
  EXPECT_FALSE(FarmPreferences::reduced_motion());
  EXPECT_FALSE(FarmPreferences::color_blind_colors());
  EXPECT_EQ(FarmPreferences::ui_size(), s("auto"));
  EXPECT_FALSE(FarmPreferences::fullscreen());
  EXPECT_EQ(FarmPreferences::focus_behavior(), s("continue"));
  EXPECT_TRUE(FarmPreferences::offline_growth());
  EXPECT_TRUE(FarmPreferences::vibration_enabled());
  EXPECT_FALSE(FarmPreferences::battery_saver());
  EXPECT_FALSE(FarmPreferences::guide_seen());
  EXPECT_FALSE(FarmPreferences::inspection_seen());
  // These are the desktop values, since mobile is false; phones get other ones for shadows and
  // msaa.
  EXPECT_EQ(FarmPreferences::graphics_value(s("shadows")), 2);
  EXPECT_EQ(FarmPreferences::graphics_value(s("msaa")), 2);
  EXPECT_EQ(FarmPreferences::graphics_value(s("fps")), 0);
  EXPECT_EQ(FarmPreferences::graphics_value(s("vsync")), 1);
  EXPECT_EQ(FarmPreferences::graphics_value(s("bloom")), 0);
  auto window = FarmPreferences::window_state();
  // With nothing stored there is still a value, holding an empty rectangle. No value at all means
  // that the stored entries were unusable.
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->rect, QRect());
  EXPECT_FALSE(window->maximized);
  EXPECT_EQ(window->screen, 0);
  // Loading adds the two farm buses after bus 0, the master.
  ASSERT_EQ(AudioBuses::shared().bus_count(), 3);
  EXPECT_EQ(AudioBuses::shared().name(1), s("FarmMusic"));
  EXPECT_EQ(AudioBuses::shared().name(2), s("FarmEffects"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(AudioBuses::shared().volume_db(i), 0.0);
    EXPECT_FALSE(AudioBuses::shared().muted(i));
  }
  EXPECT_FALSE(QFile::exists(FarmPreferences::path()));  // reading never writes
}

TEST_F(FarmPreferencesTest, HandEditedValuesAreValidatedOnEveryRead) {
  // The text mixes accepted values with wrong types, wrong case and numbers out of range. The last
  // line cannot be parsed at all.
  write_file(
      "[display]\n"
      "show_objectives = 1\n"
      "objectives_collapsed = \"sim\"\n"
      "language = \"EN\"\n"
      "reduced_motion = \"true\"\n"
      "color_blind_colors = true\n"
      "ui_size = 125\n"
      "fullscreen = 1\n"
      "[audio]\n"
      "Master = 1.7\n"
      "FarmMusic = 0\n"
      "FarmEffects = \"0.25\"\n"
      "[window]\n"
      "focus_behavior = \"Pause\"\n"
      "maximized = 1\n"
      "screen = 3\n"
      "[graphics]\n"
      "shadows = 0\n"
      "msaa = 4\n"
      "fps = 60.0\n"
      "vsync = 0\n"
      "[simulation]\n"
      "offline_growth = false\n"
      "[mobile]\n"
      "vibration = 0\n"
      "battery_saver = true\n"
      "[guide]\n"
      "seen = 1\n"
      "inspection_seen = 1\n"
      "this line is damaged\n");
  ScopedLogCapture log;
  FarmPreferences::load_settings();
  EXPECT_EQ(log.warnings().size(), 1u);              // the damaged line, and nothing else is lost
  EXPECT_FALSE(FarmPreferences::show_objectives());  // anything stored but true is off
  EXPECT_TRUE(FarmPreferences::objectives_collapsed());
  // Matching is case-sensitive: "EN" is not "en" and falls back to the default, just as "Pause"
  // further down falls back to "continue".
  EXPECT_EQ(FarmPreferences::language(), s("pt_BR"));
  EXPECT_FALSE(FarmPreferences::reduced_motion());
  EXPECT_TRUE(FarmPreferences::color_blind_colors());
  // Unquoted 125 is read as an integer. The size has to be stored as text, so "auto" is used.
  EXPECT_EQ(FarmPreferences::ui_size(), s("auto"));
  EXPECT_FALSE(FarmPreferences::fullscreen());
  // Volumes are limited to 1, so 1.7 becomes 1.0. The quoted "0.25" below is still accepted as a
  // number.
  EXPECT_DOUBLE_EQ(FarmPreferences::volume(s("Master")), 1.0);
  EXPECT_DOUBLE_EQ(FarmPreferences::volume(s("FarmMusic")), 0.0);
  EXPECT_DOUBLE_EQ(FarmPreferences::volume(s("FarmEffects")), 0.25);
  EXPECT_EQ(FarmPreferences::focus_behavior(), s("continue"));
  EXPECT_FALSE(FarmPreferences::window_state()->maximized);
  EXPECT_EQ(FarmPreferences::window_state()->screen, 3);
  EXPECT_EQ(FarmPreferences::graphics_value(s("shadows")), 0);
  // 4 is not among the accepted msaa values, so the default 2 applies.
  EXPECT_EQ(FarmPreferences::graphics_value(s("msaa")), 2);
  // 60.0 is a real number and the setting wants an integer, so it falls back to 0.
  EXPECT_EQ(FarmPreferences::graphics_value(s("fps")), 0);
  EXPECT_EQ(FarmPreferences::graphics_value(s("vsync")), 0);
  EXPECT_FALSE(FarmPreferences::offline_growth());
  EXPECT_FALSE(FarmPreferences::vibration_enabled());
  EXPECT_TRUE(FarmPreferences::battery_saver());
  EXPECT_TRUE(FarmPreferences::guide_seen());
  // The same stored 1 counts as seen for the guide but not for the inspection, which has a
  // stricter check.
  EXPECT_FALSE(FarmPreferences::inspection_seen());
  // A zero volume mutes its bus at -80 dB; 0.25 squared is about -24 dB.
  EXPECT_TRUE(AudioBuses::shared().muted(bus("FarmMusic")));
  EXPECT_DOUBLE_EQ(AudioBuses::shared().volume_db(bus("FarmMusic")), -80.0);
  // 0.25² = 0.0625, and 20·log10(0.0625) is about -24.082 dB.
  EXPECT_NEAR(AudioBuses::shared().volume_db(bus("FarmEffects")), -24.082, 1e-3);
  EXPECT_DOUBLE_EQ(AudioBuses::shared().volume_db(bus("Master")), 0.0);
}

TEST_F(FarmPreferencesTest, StoredValuesKeepTheirTypeAcrossAReload) {
  FarmPreferences::load_settings();
  FarmPreferences::store(s("graphics"), s("fps"), 60);
  FarmPreferences::store(s("graphics"), s("msaa"), 3.0);
  FarmPreferences::store(s("display"), s("ui_size"), s("125"));
  FarmPreferences::store(s("display"), s("language"), s("en"));
  FarmPreferences::store(s("audio"), s("FarmMusic"), 0.37);
  FarmPreferences::store(s("privacy"), s("telemetry"), s("off"));
  // One event from the load and one from each of the six stores.
  EXPECT_EQ(changed, 7);
  FarmPreferences::load_settings();
  EXPECT_EQ(FarmPreferences::graphics_value(s("fps")), 60);
  EXPECT_EQ(FarmPreferences::graphics_value(s("msaa")), 2);  // the real 3.0 is not an accepted integer
  EXPECT_EQ(FarmPreferences::ui_size(), s("125"));
  EXPECT_EQ(FarmPreferences::language(), s("en"));
  EXPECT_EQ(Translation::locale(), s("en"));  // loading applies the language
  EXPECT_DOUBLE_EQ(FarmPreferences::volume(s("FarmMusic")), 0.37);
  // The entry is read straight from the file data, so store also keeps keys that have no accessor
  // in use here.
  EXPECT_EQ(FarmPreferences::config().get_text(s("privacy"), s("telemetry"), {}), s("off"));
  // The load switched the shared translation to English, and the fixture's TearDown does not set
  // the locale itself.
  Translation::set_locale(s("pt_BR"));
}

TEST_F(FarmPreferencesTest, MobileDefaults) {
  // The flag is set before the load, so the buses and defaults are worked out as on a phone.
  mobile = true;
  FarmPreferences::load_settings();
  EXPECT_EQ(FarmPreferences::graphics_value(s("shadows")), 1);
  EXPECT_EQ(FarmPreferences::graphics_value(s("msaa")), 0);
  EXPECT_EQ(FarmPreferences::graphics_value(s("fps")), 0);
  EXPECT_EQ(FarmPreferences::graphics_value(s("vsync")), 1);
  EXPECT_TRUE(FarmPreferences::objectives_collapsed());
  write_file("[graphics]\nshadows = 2.0\nmsaa = 3\n");
  FarmPreferences::load_settings();
  // The real 2.0 is refused and replaced by the phone default 1, not by the desktop default 2. The
  // integer 3 for msaa is accepted as it stands.
  EXPECT_EQ(FarmPreferences::graphics_value(s("shadows")), 1);
  EXPECT_EQ(FarmPreferences::graphics_value(s("msaa")), 3);
}

TEST_F(FarmPreferencesTest, WindowStateAndItsStore) {
  write_file("[window]\nsize = \"1280x800\"\nposition = [10, 20]\n");
  FarmPreferences::load_settings();
  // A size given as text and a position given as a list do not fit, so there is no window state at
  // all, rather than a half-valid rectangle.
  EXPECT_FALSE(FarmPreferences::window_state().has_value());
  // A negative x is valid, as on a screen to the left of the main one, and must survive the reload
  // unchanged.
  FarmPreferences::store_window({QRect(-30, 40, 1280, 800), true, 1});
  EXPECT_EQ(changed, 1);  // only the load: the window's own store emits nothing
  FarmPreferences::load_settings();
  auto window = FarmPreferences::window_state();
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->rect, QRect(-30, 40, 1280, 800));
  EXPECT_TRUE(window->maximized);
  EXPECT_EQ(window->screen, 1);
}

TEST_F(FarmPreferencesTest, AFailedSaveKeepsTheValueAndStillAnnouncesIt) {
  FarmPreferences::load_settings();
  // A folder where the file should be: the write fails whoever runs the test.
  ASSERT_TRUE(QDir().mkpath(FarmPreferences::path()));
  ScopedLogCapture log;
  // The value changes in memory even though writing the file fails, so the choice still holds for
  // the running game.
  FarmPreferences::store(s("display"), s("reduced_motion"), true);
  EXPECT_TRUE(FarmPreferences::reduced_motion());
  // One event from the load and one from the failed store; store_window below adds none but logs
  // its own warning.
  EXPECT_EQ(changed, 2);
  FarmPreferences::store_window({QRect(0, 0, 1000, 700), false, 0});
  EXPECT_EQ(log.warnings(), (std::vector<std::string>{"Não foi possível salvar as preferências.",
                                                      "Não foi possível salvar as preferências da janela."}));
}

TEST_F(FarmPreferencesTest, FocusBehaviours) {
  struct Case {
    const char* mode;
    bool clock_runs_unfocused;
    bool master_muted_unfocused;
  };
  // "mute" silences the master and lets the clock run; "pause" stops the clock and leaves the
  // sound alone; "continue" does neither.
  const Case cases[] = {{"continue", true, false}, {"mute", true, true}, {"pause", false, false}};
  for (const Case& c : cases) {
    FarmPreferences::store(s("window"), s("focus_behavior"), s(c.mode));
    // Reloading makes each case go through the file, and the fresh clock below carries nothing
    // over from the case before.
    FarmPreferences::load_settings();
    FakeTimeSource time;
    GameClock clock(time);
    FarmPreferences::apply_focus(clock, false);
    EXPECT_EQ(clock.is_running(), c.clock_runs_unfocused) << c.mode;
    EXPECT_EQ(AudioBuses::shared().muted(bus("Master")), c.master_muted_unfocused) << c.mode;
    // Losing focus sets only the mute flag. The volume stays at 0 dB, so nothing has to be
    // remembered for when focus returns.
    EXPECT_DOUBLE_EQ(AudioBuses::shared().volume_db(bus("Master")), 0.0) << c.mode;
    FarmPreferences::apply_focus(clock, true);
    EXPECT_TRUE(clock.is_running()) << c.mode;
    EXPECT_FALSE(AudioBuses::shared().muted(bus("Master"))) << c.mode;
  }
}

TEST_F(FarmPreferencesTest, FullscreenSwitchesOnlyWhenItChangesSomething) {
  QWidget window;
  FarmPreferences::set_window(&window);
  FarmPreferences::load_settings();
  // The display probe still says false here, so the call must neither emit nor touch the window.
  FarmPreferences::apply_fullscreen(true);  // no display: nothing at all
  EXPECT_TRUE(display_events.empty());
  display = true;
  FarmPreferences::apply_fullscreen(false);  // already windowed
  EXPECT_TRUE(display_events.empty());
  FarmPreferences::apply_fullscreen(true);
  EXPECT_TRUE(window.isFullScreen());
  // Already fullscreen, so this call emits nothing. The four events below come from the two real
  // switches, each with one before and one after.
  FarmPreferences::apply_fullscreen(true);
  // Leaving fullscreen looks up this stored value, which is why the window comes back maximized
  // and not at its normal size.
  FarmPreferences::store(s("window"), s("maximized"), true);
  FarmPreferences::apply_fullscreen(false);
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(display_events, (std::vector<std::string>{"changing", "changed on", "changing", "changed off"}));
  // Loading applies the stored choice on desktop, and never on phones.
  display_events.clear();
  FarmPreferences::store(s("display"), s("fullscreen"), true);
  mobile = true;
  FarmPreferences::load_settings();
  EXPECT_TRUE(display_events.empty());
  mobile = false;
  // The second argument false loads the values without applying them, so the window stays as it is
  // although fullscreen is stored and this is a desktop again.
  FarmPreferences::load_settings(QString(), false);
  EXPECT_TRUE(display_events.empty());
  FarmPreferences::load_settings();
  EXPECT_TRUE(window.isFullScreen());
}

TEST(AudioBusesTest, VolumeCurveAndGains) {
  EXPECT_DOUBLE_EQ(AudioBuses::volume_to_db(1.0), 0.0);
  // The curve squares the volume: 0.5² = 0.25, and 20·log10(0.25) is about -12.041 dB.
  EXPECT_NEAR(AudioBuses::volume_to_db(0.5), -12.041, 1e-3);
  EXPECT_DOUBLE_EQ(AudioBuses::volume_to_db(0.0), AudioBuses::SILENT_DB);
  EXPECT_DOUBLE_EQ(AudioBuses::volume_to_db(-1.0), AudioBuses::SILENT_DB);
  // 1e-9 squared would be -360 dB, so the result stops at SILENT_DB. Zero and negative volumes,
  // which have no logarithm, get the same floor.
  EXPECT_DOUBLE_EQ(AudioBuses::volume_to_db(1e-9), AudioBuses::SILENT_DB);
  AudioBuses buses;
  int music = buses.add_bus(s("FarmMusic"));
  // Adding a name twice returns the existing index, so repeated loads do not pile up buses.
  EXPECT_EQ(buses.add_bus(s("FarmMusic")), music);
  buses.set_volume_db(music, AudioBuses::volume_to_db(0.5));
  buses.set_volume_db(0, AudioBuses::volume_to_db(0.5));
  EXPECT_NEAR(buses.effective_gain(music), 0.0625, 1e-9);  // 0.5² on the bus times 0.5² on the master
  buses.set_muted(0, true);
  // Muting bus 0 silences the buses that run through it, whatever their own volume.
  EXPECT_EQ(buses.effective_gain(music), 0.0);
  // There is no bus 7; an unknown index gives silence.
  EXPECT_EQ(buses.effective_gain(7), 0.0);
}

}  // namespace
}  // namespace brotelia
