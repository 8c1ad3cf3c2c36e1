// Photo mode played in the real game window with synthetic keys and mouse: P hides the HUD and pauses
// the farm, the camera moves, tilts, turns and comes closer, Space saves the view as a PNG file in
// "fotos" of the per-user folder, and Esc brings everything back as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "app/farm_play_fixture.h"
#include "app/scene_wiring.h"
#include "engine/render/camera.h"
#include "features/camera/isometric_camera.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/expansion_squares.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/photo_mode.h"
#include "features/ui/panels/farm_shop_panel.h"

namespace brotelia {
namespace {

class PhotoModeGl : public FarmPlayFixture {
 protected:
  void before_scene() override { FarmPreferences::load_settings({}, false); }
  void SetUp() override {
    FarmPlayFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window->activateWindow();  // the keys go to the window
    photo = main->wiring()->photo_mode();
    ASSERT_NE(photo, nullptr);
    rig = world->camera_rig();
  }
  void TearDown() override {
    FarmPlayFixture::TearDown();
    FarmPreferences::load_settings({}, false);
  }

  void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), which, modifiers);
    frames(1);
  }
  QImage shot(const char* name) {
    const QImage image = window->capture();
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    image.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/%1.png").arg(QLatin1String(name)));
    return image;
  }
  template <typename T>
  T* control(const char* name) {
    return window->findChild<T*>(QLatin1String(name));
  }
  QPoint centre_in_window(QWidget* w) { return w->mapTo(window.get(), w->rect().center()); }
  QString status() { return control<QLabel>("PhotoStatus")->text(); }
  QString photos() { return folder.filePath(QStringLiteral("fotos")); }

  PhotoMode* photo = nullptr;
  IsometricCamera* rig = nullptr;
};

TEST_F(PhotoModeGl, FrameShootAndLeave) {
  ASSERT_TRUE(hud->is_visible());
  ASSERT_TRUE(main->clock->is_running());
  ExpansionSquares* offers = world->offers();
  ASSERT_NE(offers, nullptr);
  ASSERT_TRUE(offers->visible());

  key(Qt::Key_P);
  ASSERT_TRUE(photo->active());
  EXPECT_FALSE(hud->is_visible());
  EXPECT_FALSE(main->clock->is_running());
  EXPECT_TRUE(main->clock->is_manually_paused());
  EXPECT_FALSE(offers->visible());
  EXPECT_TRUE(world->interaction()->suspended());
  EXPECT_TRUE(photo->bar()->isVisible());
  EXPECT_EQ(status(), QString::fromUtf8(PhotoMode::HINT));
  EXPECT_TRUE(control<QPushButton>("OpenPhotosButton")->isHidden());
  EXPECT_EQ(photo->tilt_slider()->value(), 35);
  EXPECT_FLOAT_EQ(rig->minimum_size, PhotoMode::PHOTO_MIN_SIZE);
  // The bar sits at the bottom centre, 16 units above the edge, wholly inside the window.
  const QRect bar = photo->bar()->geometry();
  EXPECT_EQ(window->height() - bar.bottom() - 1, 16);
  EXPECT_NEAR(bar.center().x(), window->width() / 2, 2);
  EXPECT_GE(bar.width(), 420);
  shot("photo_mode_entered");

  // WASD pans, the tilt slider tilts, turning moves the turn slider, and the zoom comes closer.
  const QVector3D before = rig->position();
  window->gl_view()->setFocus();
  for (int i = 0; i < 30; ++i) {
    // Pressed again each frame: another test's window taking the shared display's focus lets it go.
    QTest::keyPress(window->windowHandle(), Qt::Key_D);
    frames(1);
  }
  QTest::keyRelease(window->windowHandle(), Qt::Key_D);
  frames(1);
  EXPECT_GT((rig->position() - before).length(), 0.5f);
  photo->tilt_slider()->setValue(60);
  EXPECT_FLOAT_EQ(rig->tilt_degrees(), 60.0f);
  rig->set_yaw(qDegreesToRadians(90.0f));
  frames(1);
  EXPECT_EQ(photo->turn_slider()->value(), 90);
  photo->turn_slider()->setValue(200);
  EXPECT_NEAR(qRadiansToDegrees(rig->yaw()), 200.0f, 0.01f);
  rig->zoom(-40.0f);
  EXPECT_FLOAT_EQ(rig->camera()->size, PhotoMode::PHOTO_MIN_SIZE);
  frames(2);
  const QImage framed = shot("photo_mode_framed");

  // Space: the bar is hidden for the drawn frame, the picture is written, the bar returns.
  key(Qt::Key_Space);
  EXPECT_TRUE(photo->busy() || !photo->last_path().isEmpty());
  frames(1);
  EXPECT_FALSE(photo->busy());
  const QString path = photo->last_path();
  ASSERT_FALSE(path.isEmpty()) << status().toStdString();
  EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(photos()).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("brotelia-")));
  EXPECT_EQ(status(), QStringLiteral("Foto salva: ") + QFileInfo(path).fileName());
  EXPECT_TRUE(photo->bar()->isVisible());
  EXPECT_FALSE(control<QPushButton>("OpenPhotosButton")->isHidden());
  QString opened;
  photo->open_folder = [&opened](const QString& folder) { opened = folder; };
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    centre_in_window(control<QPushButton>("OpenPhotosButton")));
  EXPECT_EQ(opened, QDir(photos()).absolutePath());
  const QImage picture(path);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->size() * window->devicePixelRatio());
  // Neither the bar nor the HUD is in the picture: where the bar stands the picture shows the world.
  const QPoint in_bar = bar.center();
  EXPECT_NE(picture.pixel(in_bar), framed.pixel(in_bar));
  shot("photo_mode_flash");
  picture.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/photo_mode_picture.png"));

  // Leaving: the tilt goes back to the default, the zoom into the normal range, the rest as it was.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    centre_in_window(control<QPushButton>("ExitPhotoButton")));
  frames(1);
  EXPECT_FALSE(photo->active());
  EXPECT_FALSE(photo->isVisible());
  EXPECT_TRUE(hud->is_visible());
  EXPECT_TRUE(main->clock->is_running());
  EXPECT_TRUE(offers->visible());
  EXPECT_FALSE(world->interaction()->suspended());
  EXPECT_FLOAT_EQ(rig->tilt_degrees(), IsometricCamera::DEFAULT_TILT);
  EXPECT_FLOAT_EQ(rig->minimum_size, 3.5f);
  EXPECT_FLOAT_EQ(rig->camera()->size, 3.5f);
  EXPECT_NEAR(qRadiansToDegrees(rig->yaw()), 200.0f, 0.01f);  // the framing stays
  shot("photo_mode_left");
}

TEST_F(PhotoModeGl, PIsIgnoredWithADialogOpenOrAModifierHeld) {
  hud->shop_panel->open_shop();
  frames(20);
  ASSERT_FALSE(FarmModal::stack().empty());
  key(Qt::Key_P);
  EXPECT_FALSE(photo->active());
  hud->shop_panel->close_shop();
  frames(20);
  ASSERT_TRUE(FarmModal::stack().empty());
  key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_FALSE(photo->active());
  key(Qt::Key_P);
  EXPECT_TRUE(photo->active());
  key(Qt::Key_P);
  EXPECT_FALSE(photo->active());
}

TEST_F(PhotoModeGl, AManualPauseOutlastsPhotoMode) {
  main->clock->set_paused(true);
  key(Qt::Key_P);
  ASSERT_TRUE(photo->active());
  key(Qt::Key_Escape);
  EXPECT_FALSE(photo->active());
  EXPECT_TRUE(main->clock->is_manually_paused());
}

TEST_F(PhotoModeGl, PicturesOfOneSecondAreNumberedAndFlashOncePerInterval) {
  photo->now = [] { return QDateTime(QDate(2026, 12, 31), QTime(15, 4, 5)); };
  qint64 ms = 10'000;
  photo->now_msec = [&ms] { return ms; };
  key(Qt::Key_P);
  QStringList names;
  QWidget* flash = control<QWidget>("PhotoFlash");
  std::vector<bool> flashed;
  for (int i = 0; i < 3; ++i) {
    QString saved;
    ASSERT_TRUE(photo->take_photo([&saved](const QString& p) { saved = p; }));
    EXPECT_FALSE(photo->take_photo());  // one capture at a time
    frames(1);
    names << QFileInfo(saved).fileName();
    flashed.push_back(flash->isVisible());
    ms += 150;
  }
  EXPECT_EQ(names, QStringList({QStringLiteral("brotelia-20261231-150405.png"),
                                QStringLiteral("brotelia-20261231-150405-2.png"),
                                QStringLiteral("brotelia-20261231-150405-3.png")}));
  // 0, 150 and 300 ms: only the first flashes, and the flash fades away.
  EXPECT_EQ(flashed, std::vector<bool>({true, false, false}));
  frames(30);
  EXPECT_FALSE(flash->isVisible());
  ms += 1000;
  photo->take_photo();
  frames(1);
  EXPECT_TRUE(flash->isVisible());
}

TEST_F(PhotoModeGl, ReducedMotionShowsTheBorderForEachPicture) {
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
  ASSERT_TRUE(FarmPreferences::reduced_motion());
  key(Qt::Key_P);
  QWidget* border = control<QWidget>("PhotoCaptureBorder");
  for (int i = 0; i < 2; ++i) {
    photo->take_photo();
    frames(1);
    EXPECT_TRUE(border->isVisible()) << i;
    EXPECT_FALSE(control<QWidget>("PhotoFlash")->isVisible());
  }
  shot("photo_mode_border");
  frames(15);
  EXPECT_FALSE(border->isVisible());
}

TEST_F(PhotoModeGl, WithoutAPictureNothingIsSaved) {
  photo->capture = nullptr;  // as in a run without a display
  key(Qt::Key_P);
  QString saved = QStringLiteral("untouched");
  ASSERT_TRUE(photo->take_photo([&saved](const QString& p) { saved = p; }));
  frames(1);
  EXPECT_EQ(saved, QString());
  EXPECT_EQ(status(), QString::fromUtf8(PhotoMode::FAILED));
  EXPECT_TRUE(photo->active());
  EXPECT_TRUE(control<QPushButton>("OpenPhotosButton")->isHidden());
  EXPECT_TRUE(photo->last_path().isEmpty());

  // A folder that cannot be made (a file stands in its way) fails the same way, and play goes on.
  QFile blocker(folder.filePath(QStringLiteral("blocked")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  photo->capture = [this] { return window->capture(); };
  photo->output_dir = folder.filePath(QStringLiteral("blocked/fotos"));
  saved = QStringLiteral("untouched");
  ASSERT_TRUE(photo->take_photo([&saved](const QString& p) { saved = p; }));
  frames(1);
  EXPECT_EQ(saved, QString());
  EXPECT_EQ(status(), QString::fromUtf8(PhotoMode::FAILED));
  EXPECT_TRUE(photo->active());
  EXPECT_TRUE(photo->bar()->isVisible());
}

TEST_F(PhotoModeGl, LeavingBeforeTheFrameIsDrawnTakesNoPicture) {
  key(Qt::Key_P);
  QString saved = QStringLiteral("untouched");
  ASSERT_TRUE(photo->take_photo([&saved](const QString& p) { saved = p; }));
  key(Qt::Key_Escape);  // in the same frame, before the picture
  EXPECT_EQ(saved, QString());
  EXPECT_FALSE(photo->busy());
  frames(2);
  EXPECT_FALSE(QDir(photos()).exists() && !QDir(photos()).entryList({QStringLiteral("*.png")}).isEmpty());
  key(Qt::Key_P);
  EXPECT_TRUE(photo->bar()->isVisible());
  // The flash and the border stand over the world but never take its pointer.
  EXPECT_TRUE(control<QWidget>("PhotoFlash")->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(control<QWidget>("PhotoCaptureBorder")->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(photo->mask().contains(QPoint(10, 10)));
}

}  // namespace
}  // namespace brotelia
