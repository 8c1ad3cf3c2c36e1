// The settings view in a dialog of its own: each control shows what the store holds, each change stores
// one preference at once and takes effect, the phone rows differ, and the statistics can be switched,
// exported and copied.
#include "features/ui/dialogs/farm_settings_view.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QWheelEvent>

#include "core/text.h"
#include "dialogs_fixture.h"
#include "engine/audio_buses.h"
#include "engine/translation.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// Drives a settings view inside a plain FarmModal and compares three things: what the controls
// show, what the preference store holds, and which signals were sent. A test first writes the
// preferences it needs, then calls make(), which builds the dialog, attaches the counters and
// opens the view. After that it works the controls by clicks, keys or choose() and reads the
// result back with stored(). The counters graphics and stores run on through a test, so a test
// sets them to zero before a step it wants to count alone. Probe, translator and audio buses are
// shared by the process; the first two are put back after use.
struct FarmSettingsViewTest : dialogs_test::DialogsTest {
  FarmModal* dialog = nullptr;
  FarmSettingsView* view = nullptr;
  // Times the view has sent graphics_changed, which tells a graphics setting from other
  // preferences.
  int graphics = 0;
  // Times the preference store has reported a change, from any source, including a test's own
  // store() calls after make().
  int stores = 0;
  // Texts the view wanted on the clipboard; the real clipboard is not touched.
  std::vector<QString> copied;
  // Holds the connections whose handlers write to the counters above; they are cut when the
  // fixture goes.
  std::vector<ScopedConnection> links;

  // The order matters. The probe comes first because defaults depend on it, and the log and the
  // copy function are attached before the view opens. The counters are connected before opening
  // too, so a store caused by merely opening would be seen. Preferences written before make() are
  // not counted. The 0.3 seconds at the end let the opening run out.
  void make(bool mobile) {
    FarmPreferences::set_mobile_probe([mobile] { return mobile; });
    dialog = new FarmModal(root, driver, tweens);
    dialog->build(QStringLiteral("Menu da fazenda"), 600, QStringLiteral("CloseSaveHeader"));
    view = new FarmSettingsView(*dialog, dialog->content, mobile);
    dialog->content->layout()->addWidget(view);
    view->telemetry = telemetry.get();
    view->copy_text = [this](const QString& text) { copied.push_back(text); };
    links.emplace_back(view->graphics_changed.connect([this] { ++graphics; }));
    links.emplace_back(FarmPreferences::events.changed.connect([this] { ++stores; }));
    dialog->open_shop();
    view->open();
    driver.step_for(0.3);
  }
  // The base tears down first, while the probe still gives the answer the view was built with;
  // then the probe is cleared for the next test.
  void TearDown() override {
    DialogsTest::TearDown();
    FarmPreferences::set_mobile_probe({});
  }
  QComboBox* list(const char* name) { return find<QComboBox>(view, QString::fromUtf8(name)); }
  QPushButton* button(const char* name) { return find<QPushButton>(view, QString::fromUtf8(name)); }
  QLabel* label(const char* name) { return find<QLabel>(view, QString::fromUtf8(name)); }
  // A choice as the player makes it.
  static void choose(QComboBox* list, int index) {
    // Qt sends activated only when the user picks an entry, not from setCurrentIndex, so the
    // signal is sent by hand on the next line.
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  static QString stored(const char* section, const char* key) {
    const auto value = FarmPreferences::config().value(QString::fromUtf8(section), QString::fromUtf8(key));
    if (!value) return QStringLiteral("<none>");
    if (value->is_bool()) return value->as_bool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value->is_int()) return QString::number(value->as_int());
    if (value->is_real()) return QString::number(value->as_real());
    return value->as_text();
  }
};

// Everything is stored before make(), so the counters start at zero and any later count would come
// from the view itself.
TEST_F(FarmSettingsViewTest, OpeningShowsTheStoredPreferencesAndStoresNothing) {
  FarmPreferences::store(QStringLiteral("audio"), QStringLiteral("FarmMusic"), 0.35);
  FarmPreferences::store(QStringLiteral("audio"), QStringLiteral("FarmEffects"), 7.0);  // clamped
  FarmPreferences::store(QStringLiteral("window"), QStringLiteral("focus_behavior"), QStringLiteral("pause"));
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"), QStringLiteral("125"));
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("show_objectives"), false);
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("msaa"), 7);  // not a choice: the default
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("fps"), 60);
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("vsync"), 0);
  telemetry->set_choice(true);
  make(false);
  EXPECT_EQ(stores, 0);
  EXPECT_EQ(graphics, 0);
  // The view falls back to a default for display only; the value that is not a choice stays in the
  // store as it was.
  EXPECT_EQ(stored("graphics", "msaa"), QStringLiteral("7"));

  // Never stored, so it shows the default of full volume.
  EXPECT_EQ(find<QSlider>(view, QStringLiteral("Master"))->value(), 100);
  EXPECT_EQ(s(label("MasterPercent")->text()), "100%");
  // The store keeps a fraction and the slider a percentage: 0.35 shows as 35.
  EXPECT_EQ(find<QSlider>(view, QStringLiteral("FarmMusic"))->value(), 35);
  EXPECT_EQ(s(label("FarmMusicPercent")->text()), "35%");
  // The stored 7.0 is held to 1.0, so the slider stands at 100 and not at 700.
  EXPECT_EQ(find<QSlider>(view, QStringLiteral("FarmEffects"))->value(), 100);
  EXPECT_EQ(s(list("FocusBehavior")->currentText()), "Pausar");
  EXPECT_EQ(s(list("Language")->currentText()), "Português (BR)");
  EXPECT_EQ(s(list("UiSize")->currentText()), "125%");
  EXPECT_EQ(s(list("Graphics_shadows")->currentText()), "Alta");
  // The stored 7 matches no entry, so the desktop default is selected.
  EXPECT_EQ(s(list("Graphics_msaa")->currentText()), "4×");
  EXPECT_EQ(s(list("Graphics_fps")->currentText()), "60");
  EXPECT_EQ(s(list("Graphics_vsync")->currentText()), "Desligada");
  EXPECT_FALSE(button("Fullscreen")->isChecked());
  EXPECT_TRUE(button("ReducedProgressionMotion")->isChecked());
  EXPECT_FALSE(button("ColorBlindColors")->isChecked());
  EXPECT_FALSE(button("ShowObjectives")->isChecked());
  EXPECT_TRUE(button("OfflineGrowth")->isChecked());
  EXPECT_TRUE(button("TelemetryToggle")->isChecked());
  // Reading the controls has stored nothing either; setting a widget from the store must not write
  // back to it.
  EXPECT_EQ(stores, 0);

  // Changed elsewhere (the start screen's options), then opened again: the new value shows.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"), QStringLiteral("150"));
  // open() reads the store afresh, so a view that already exists catches up without being built
  // again.
  view->open();
  EXPECT_EQ(s(list("UiSize")->currentText()), "150%");
}

// A list entry's position is not its value: shadows at position 2 stores 0, and the frame rate at
// position 1 stores 30. The table therefore names both for each case.
TEST_F(FarmSettingsViewTest, EachListStoresTheValueAtItsPosition) {
  make(false);
  struct Case {
    const char* list;
    int index;
    const char* section;
    const char* key;
    // The expected value as stored() spells it, so text and numbers can share one table.
    const char* value;
    // Whether this choice must also send graphics_changed, which only the graphics lists do here.
    bool graphics;
  };
  for (const Case& c : {Case{"FocusBehavior", 1, "window", "focus_behavior", "mute", false},
                        Case{"UiSize", 0, "display", "ui_size", "auto", false},
                        Case{"UiSize", 3, "display", "ui_size", "150", false},
                        Case{"Graphics_shadows", 2, "graphics", "shadows", "0", true},
                        Case{"Graphics_msaa", 3, "graphics", "msaa", "3", true},
                        Case{"Graphics_fps", 1, "graphics", "fps", "30", true},
                        Case{"Graphics_vsync", 1, "graphics", "vsync", "0", true}}) {
    SCOPED_TRACE(c.list);
    // Both counters restart for each case, so the checks below see this one choice only.
    stores = 0;
    graphics = 0;
    choose(list(c.list), c.index);
    EXPECT_EQ(stored(c.section, c.key), QString::fromUtf8(c.value));
    // Exactly one: a choice that stored twice would notify all listeners twice.
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(graphics, c.graphics ? 1 : 0);
  }
  // The getters agree with the raw store: these are the values from the first case and from the
  // anti-aliasing case.
  EXPECT_EQ(FarmPreferences::focus_behavior(), QStringLiteral("mute"));
  EXPECT_EQ(FarmPreferences::graphics_value(QStringLiteral("msaa")), 3);
}

// Clicks each switch once and expects the opposite of what it showed, so the test does not depend
// on which switches are on by default.
TEST_F(FarmSettingsViewTest, EachToggleStoresItsSwitch) {
  make(false);
  struct Case {
    const char* name;
    const char* section;
    const char* key;
  };
  for (const Case& c : {Case{"ReducedProgressionMotion", "display", "reduced_motion"},
                        Case{"ColorBlindColors", "display", "color_blind_colors"},
                        Case{"ShowObjectives", "display", "show_objectives"},
                        Case{"OfflineGrowth", "simulation", "offline_growth"}}) {
    SCOPED_TRACE(c.name);
    QPushButton* toggle = button(c.name);
    // Read before the click, because the click itself turns the switch.
    const bool was = toggle->isChecked();
    stores = 0;
    click(toggle);
    EXPECT_EQ(stored(c.section, c.key), was ? QStringLiteral("false") : QStringLiteral("true"));
    EXPECT_EQ(stores, 1);
  }
  // Minimum heights that keep the switches easy to touch.
  EXPECT_GE(button("ShowObjectives")->height(), 56);
  EXPECT_GE(button("OfflineGrowth")->height(), 48);
  // None of these four switches may ask for the graphics to be applied again.
  EXPECT_EQ(graphics, 0);
}

// Follows one volume through the slider, its percent label, the stored fraction and the audio bus.
// Zero is a case of its own because it mutes the bus, and moving up again has to lift that mute.
TEST_F(FarmSettingsViewTest, AVolumeAtZeroMutesItsBusAndComesBack) {
  make(false);
  auto* music = find<QSlider>(view, QStringLiteral("FarmMusic"));
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->minimumWidth(), 185);
  AudioBuses& buses = AudioBuses::shared();
  // A negative index means that there is no such bus; the checks below need a real one.
  const int bus = buses.find(QStringLiteral("FarmMusic"));
  ASSERT_GE(bus, 0);
  // Unlike a list, a slider reports setValue through its own change signal, so nothing has to be
  // sent by hand.
  music->setValue(0);
  EXPECT_EQ(s(label("FarmMusicPercent")->text()), "0%");
  EXPECT_TRUE(buses.muted(bus));
  EXPECT_EQ(stored("audio", "FarmMusic"), QStringLiteral("0"));
  stores = 0;
  music->setValue(40);
  EXPECT_EQ(s(label("FarmMusicPercent")->text()), "40%");
  EXPECT_FALSE(buses.muted(bus));
  // The bus is set in decibels, so the fraction 0.4 is converted before comparing, with a
  // tolerance for rounding.
  EXPECT_NEAR(buses.volume_db(bus), AudioBuses::volume_to_db(0.4), 1e-6);
  EXPECT_DOUBLE_EQ(FarmPreferences::volume(QStringLiteral("FarmMusic")), 0.4);
  EXPECT_EQ(stores, 1);
  // A drag stores once per step it passes.
  stores = 0;
  // Each arrow key moves the slider by one, from 40 over 41 to 42, and each of the two steps
  // stores.
  QTest::keyClick(music, Qt::Key_Right);
  QTest::keyClick(music, Qt::Key_Right);
  EXPECT_EQ(stores, 2);
  EXPECT_EQ(s(label("FarmMusicPercent")->text()), "42%");
}

TEST_F(FarmSettingsViewTest, APhoneHasItsOwnRows) {
  make(true);
  // These two rows are not built on a phone at all, so the search finds nothing, while the frame
  // rate list below exists and is merely hidden.
  EXPECT_EQ(SceneNodes::find<QComboBox>(view, QStringLiteral("FocusBehavior")), nullptr);
  EXPECT_EQ(SceneNodes::find<QPushButton>(view, QStringLiteral("ExportTelemetry")), nullptr);
  EXPECT_FALSE(list("Graphics_fps")->isVisible());
  EXPECT_TRUE(button("CopyTelemetry")->isVisible());
  // On phones the defaults are the phone's.
  EXPECT_EQ(s(list("Graphics_shadows")->currentText()), "Média");
  EXPECT_EQ(s(list("Graphics_msaa")->currentText()), "Desligado");
  // Vibration and battery saver stand between anti-aliasing and vertical sync.
  auto y = [this](QWidget* widget) { return widget->mapTo(view, QPoint(0, 0)).y(); };
  QPushButton* vibration = button("Vibration");
  QPushButton* battery = button("BatterySaver");
  // The positions are taken relative to the view, so rows with different parents can be compared.
  EXPECT_LT(y(list("Graphics_msaa")), y(vibration));
  EXPECT_LT(y(vibration), y(battery));
  EXPECT_LT(y(battery), y(list("Graphics_vsync")));
  EXPECT_TRUE(vibration->isChecked());
  EXPECT_FALSE(battery->isChecked());
  click(battery);
  EXPECT_TRUE(FarmPreferences::battery_saver());
  // The battery saver and the vibration both send graphics_changed on a phone, so the count goes
  // to 1 here and to 2 below.
  EXPECT_EQ(graphics, 1);
  click(vibration);
  EXPECT_FALSE(FarmPreferences::vibration_enabled());
  EXPECT_EQ(graphics, 2);
}

// Walks the log through its states in order: never switched on, on with one event, then off again.
// Each step relies on the one before it.
TEST_F(FarmSettingsViewTest, TheStatisticsSwitchExportAndCopy) {
  make(false);
  QLabel* status = label("TelemetryStatus");
  // Nothing recorded yet.
  click(button("CopyTelemetry"));
  EXPECT_EQ(s(status->text()), FarmSettingsView::NOTHING_RECORDED);
  click(button("ExportTelemetry"));
  EXPECT_EQ(s(status->text()), FarmSettingsView::NOTHING_RECORDED);
  // With nothing recorded the copy function is not called, so the player's clipboard keeps what it
  // had.
  EXPECT_TRUE(copied.empty());

  click(button("TelemetryToggle"));
  EXPECT_EQ(telemetry->choice(), "on");
  // Switching clears the earlier message, which no longer describes the state of the log.
  EXPECT_TRUE(status->text().isEmpty());
  // Gives the log one event, without which copying and exporting would again report that nothing
  // is recorded.
  ASSERT_TRUE(telemetry->record("level", Json{{"level", 3}}));
  click(button("CopyTelemetry"));
  EXPECT_EQ(s(status->text()), "Relatório copiado. Cole no Discord.");
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(s(copied[0]), telemetry->report_text());
  click(button("ExportTelemetry"));
  ASSERT_TRUE(status->text().startsWith(QStringLiteral("Relatório salvo em /")));
  // Cuts the fixed words off the status line; the rest is the path of the exported file.
  const QString path = status->text().mid(QStringLiteral("Relatório salvo em ").size());
  EXPECT_TRUE(QFileInfo(path).isAbsolute());
  EXPECT_TRUE(QFileInfo::exists(path));

  // Off: the log is deleted, and there is nothing to copy any more.
  click(button("TelemetryToggle"));
  EXPECT_EQ(telemetry->choice(), "off");
  EXPECT_TRUE(status->text().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(telemetry->path())));
  click(button("CopyTelemetry"));
  EXPECT_EQ(s(status->text()), FarmSettingsView::NOTHING_RECORDED);
  // Still the one copy from before: the last click added nothing.
  EXPECT_EQ(copied.size(), 1u);
  // Opening again empties the line.
  view->open();
  EXPECT_TRUE(status->text().isEmpty());
}

TEST_F(FarmSettingsViewTest, ChoosingEnglishTranslatesTheViewAtOnce) {
  // The locale is shared by the process, so the test sets its starting language itself.
  Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE));
  make(false);
  EXPECT_EQ(label("GameVersion")->text(), FarmSettingsView::version_text());
  EXPECT_TRUE(label("GameVersion")->text().startsWith(QStringLiteral("Brotelia ")));
  // A catalogue that marks what it translated.
  set_translator([](std::string_view source) {
    return Translation::locale() == QLatin1String(Translation::ENGLISH) ? "EN " + std::string(source)
                                                                        : std::string(source);
  });
  choose(list("Language"), 1);
  EXPECT_EQ(stored("display", "language"), QStringLiteral("en"));
  EXPECT_EQ(Translation::locale(), QLatin1String(Translation::ENGLISH));
  // The first label in the row is its caption, which has no object name of its own to search for.
  EXPECT_EQ(s(view->findChild<QWidget*>(QStringLiteral("MasterVolumeRow"))->findChild<QLabel*>()->text()),
            "EN Volume geral");
  EXPECT_EQ(s(button("BackToMenu")->text()), "EN Voltar ao menu");
  EXPECT_EQ(s(list("Graphics_msaa")->itemText(0)), "EN Desligado");
  EXPECT_TRUE(label("GameVersion")->text().startsWith(QStringLiteral("EN Brotelia ")));
  // Back in Portuguese the mark must be gone, so the view has to translate from the source text
  // and not from the text on screen.
  choose(list("Language"), 0);
  EXPECT_EQ(stored("display", "language"), QStringLiteral("pt_BR"));
  EXPECT_EQ(s(button("BackToMenu")->text()), "Voltar ao menu");
  // The translator is shared by the process too, and an empty one ends the marking.
  set_translator({});
}

// Turning the wheel over the page must not change a setting the pointer happens to pass; only a
// control with focus may take it.
TEST_F(FarmSettingsViewTest, TheWheelPassesOverListsAndSlidersWithoutFocus) {
  make(false);
  auto wheel = [](QWidget* target) {
    // A turn of -120 is one notch of an ordinary mouse wheel towards the user.
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
  };
  QComboBox* shadows = list("Graphics_shadows");
  auto* master = find<QSlider>(view, QStringLiteral("Master"));
  ASSERT_NE(master, nullptr);
  // Focus is put on a third control, so that neither of the two targets has it by chance.
  list("Language")->setFocus();
  stores = 0;
  EXPECT_FALSE(wheel(shadows));
  EXPECT_FALSE(wheel(master));
  EXPECT_EQ(shadows->currentIndex(), 0);
  EXPECT_EQ(master->value(), 100);
  EXPECT_EQ(stores, 0);
  // With focus the wheel is the control's.
  master->setFocus();
  EXPECT_TRUE(wheel(master));
  // Only the direction is checked, because how far one notch moves a slider depends on the
  // system's scroll setting.
  EXPECT_LT(master->value(), 100);
}

// The view does not leave for the menu by itself; it sends one signal and the owner of the dialog
// acts on it.
TEST_F(FarmSettingsViewTest, BackToMenuAsksTheDialog) {
  make(false);
  int back = 0;
  // Declared after the counter, so the connection is cut before the counter it refers to goes out
  // of scope.
  ScopedConnection link = view->back_requested.connect([&] { ++back; });
  click(button("BackToMenu"));
  EXPECT_EQ(back, 1);
  EXPECT_EQ(view->focus_target(), list("Language"));
}

}  // namespace
}  // namespace brotelia
