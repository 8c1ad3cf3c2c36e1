// The UI scale: its formulas as a table, and a refresh over a small tree (fonts, touch minimums,
// dialogs' "ui_scale", the root's published properties, no compounding over repeated refreshes).
#include "features/ui/ui_scale.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// Without touch the heights fit a straight line held between 1.0 and 1.5: 968 gives 1 + 168 / 1120
// = 1.15 and 1360 gives 1 + 560 / 1120 = 1.5. With touch, 320 and 240 dpi give dpi / 160, but 199
// dpi still gives the height's 1.15.
TEST(UiScaleFormulas, FactorFor) {
  struct Case {
    int dpi, height;
    bool touch;
    double expected;
  };
  for (const Case& c : {Case{96, 800, false, 1.0}, Case{96, 600, false, 1.0}, Case{96, 968, false, 1.15},
                        Case{96, 1360, false, 1.5}, Case{96, 2400, false, 1.5}, Case{320, 968, true, 2.0},
                        Case{240, 720, true, 1.5}, Case{199, 968, true, 1.15}}) {
    EXPECT_NEAR(UiScale::factor_for(c.dpi, c.height, c.touch), c.expected, 1e-9) << c.dpi << " " << c.height;
  }
}

TEST(UiScaleFormulas, ChosenAndDensityFactors) {
  EXPECT_DOUBLE_EQ(UiScale::chosen_factor(1.5, QStringLiteral("150"), false, false), 2.0);
  EXPECT_DOUBLE_EQ(UiScale::chosen_factor(1.5, QStringLiteral("150"), false, true), 2.25);
  EXPECT_DOUBLE_EQ(UiScale::chosen_factor(1.0, QStringLiteral("auto"), true, false), 1.25);
  EXPECT_DOUBLE_EQ(UiScale::chosen_factor(1.0, QStringLiteral("auto"), false, false), 1.0);
  EXPECT_DOUBLE_EQ(UiScale::chosen_factor(1.0, QStringLiteral("175"), true, false), 1.25);  // counts as auto
  EXPECT_DOUBLE_EQ(UiScale::chosen_factor(1.2, QStringLiteral("125"), true, false), 1.5);
  EXPECT_DOUBLE_EQ(UiScale::density_factor(120, {1080, 2160}, {540, 1080}), 0.5);
  // The dpi is first brought to view units, 480 * 360 / 1080 = 160, and 160 counts as a factor of
  // 1.0.
  EXPECT_DOUBLE_EQ(UiScale::density_factor(480, {1080, 2160}, {360, 720}), 1.0);
  EXPECT_EQ(UiScale::round_half_away(15 * 1.25), 19);
  EXPECT_EQ(UiScale::round_half_away(13 * 1.5), 20);
}

// The safe area is given in screen pixels and returned in view units relative to the window. Here
// the view is half the window's size, so an inset of 140 - 100 = 40 becomes 20 and a width of 700
// becomes 350. An empty area, or one that misses the window, yields the whole view rather than an
// empty rectangle.
TEST(UiScaleFormulas, SafeBounds) {
  QRect window(100, 50, 800, 600);
  QSizeF view(400, 300);
  EXPECT_EQ(UiScale::safe_bounds(QRect(), window, view), QRectF(0, 0, 400, 300));
  EXPECT_EQ(UiScale::safe_bounds(QRect(2000, 2000, 10, 10), window, view), QRectF(0, 0, 400, 300));
  EXPECT_EQ(UiScale::safe_bounds(QRect(140, 50, 700, 600), window, view), QRectF(20, 0, 350, 300));
}

struct UiScaleTest : ::testing::Test {
  QTemporaryDir tmp;
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget window;
  QWidget* root = nullptr;
  bool mobile = false;
  void SetUp() override {
    // Set before the preferences are used, so that what the tests store lands in the temporary
    // folder and not in the user's own settings.
    UserDataFolder::set_override(tmp.path());
    FarmPreferences::set_mobile_probe([this] { return mobile; });
    FarmPreferences::load_settings({}, false);
    window.resize(1280, 800);
    root = new QWidget(&window);
    root->setObjectName(QStringLiteral("Layout"));
    root->setGeometry(window.rect());
  }
  void TearDown() override {
    // The probe captures this fixture and is held in static state, so it must be cleared before
    // the fixture is destroyed or a later call would use a dangling pointer.
    FarmPreferences::set_mobile_probe(nullptr);
    UserDataFolder::set_override({});
  }
};

TEST_F(UiScaleTest, RefreshScalesOnceAndRaisesTouchControls) {
  auto* button = new QPushButton(QStringLiteral("x"), root);
  button->setMinimumSize(40, 38);
  auto* label = new QLabel(root);
  QFont font = label->font();
  font.setPixelSize(13);
  label->setFont(font);
  auto* styled = new QLabel(root);  // its own style sheet: Qt would not pass the root's font on
  styled->setStyleSheet(QStringLiteral("QLabel { color: #593319; }"));
  auto* dialog = new FarmModal(root, driver, tweens);
  dialog->build(QStringLiteral("Loja"));
  UiScale scale(driver);
  scale.dpi_override = 96;
  scale.is_deck = [] { return false; };
  // The widgets exist by now with their unscaled sizes and fonts, which become the base for the
  // later refreshes.
  scale.configure(root, {});
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"), QStringLiteral("150"));
  // Storing the preference only asks for a refresh; the new factor is read after the next frame.
  driver.step();
  EXPECT_DOUBLE_EQ(scale.factor, 1.5);
  EXPECT_EQ(root->font().pixelSize(), 23);  // 22.5 rounds away from zero
  EXPECT_EQ(label->font().pixelSize(), 20);
  EXPECT_EQ(styled->font().pixelSize(), 23);
  EXPECT_EQ(button->minimumSize(), QSize(60, 57));
  EXPECT_DOUBLE_EQ(dialog->property("ui_scale").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(root->property("ui_density_factor").toDouble(), 1.0);
  EXPECT_EQ(root->property("ui_safe_rect").toRectF(), QRectF(0, 0, 1280, 800));

  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"), QStringLiteral("100"));
  scale.set_touch(true);
  driver.step();
  EXPECT_DOUBLE_EQ(scale.factor, 1.0);
  EXPECT_EQ(label->font().pixelSize(), 13);  // from the recorded base, never compounded
  EXPECT_EQ(styled->font().pixelSize(), 15);
  // At factor 1.0 the base of 40 by 38 is below the touch minimum, so both sides rise to 48.
  // Starting from the scaled 60 by 57 would have left both above 48, so this also proves the base
  // size was used.
  EXPECT_EQ(button->minimumSize(), QSize(48, 48));
}

TEST_F(UiScaleTest, RefreshesCoalesceToOnePerFrame) {
  UiScale scale(driver);
  int layouts = 0;
  scale.configure(root, [&] { ++layouts; });
  for (int i = 0; i < 5; ++i) {
    new QPushButton(root);
    scale.queue_refresh();
  }
  driver.step();
  driver.step();
  // The count starts at configure, so the five requests, the new buttons and the second frame
  // together may add no more than one layout.
  EXPECT_EQ(layouts, 1);
}

}  // namespace
}  // namespace brotelia
