// Unlock icons of placeables in the real game window (GL under the virtual X server): every icon of a
// model shows one picture, drawn once through the process's one off-screen context and the same as a
// context of its own draws; the GL view's context stays current; icons keep appearing after the dialog
// that first used the shared cache is gone, and after the cache and its context were freed (as the
// application's exit does) and made again.
#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "../../engine/screenshot_checks.h"
#include "../content/content_fixture.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/gl_support.h"
#include "engine/render/model_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/tween_system.h"
#include "features/ui/farm_modal.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/unlock_icon.h"
#include "ui_gl_window.h"

namespace brotelia {
namespace {

using namespace testing_content;
using screenshot::artifact;

int opaque_pixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 200;
  }
  return count;
}

class UnlockIconGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GlSupport::available()) << "run under a virtual X server";
    // Each test starts from no shared cache and no thumbnail context, as a fresh game does.
    PlaceableThumbnailCache::release_shared();
    ui = std::make_unique<ui_gl_test::UiGlWindow>(driver, tweens, hints);
    ASSERT_TRUE(ui->window.has_gl());
    ui->window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui->window));
    ui->frames(2);
  }
  void TearDown() override {
    ui.reset();
    PlaceableThumbnailCache::release_shared();
  }

  Ref<PlaceableDefinition> placeable(const char* scene) {
    return changed(f.dairy, [scene](auto& r) { r.scene = scene; });
  }
  FarmModal* dialog(const QString& title) {
    auto* made = new FarmModal(ui->root, driver, tweens);
    made->build(title, 560);
    auto* row = new QWidget(made->content);
    row->setObjectName(QStringLiteral("Icons"));
    new QHBoxLayout(row);
    made->content->layout()->addWidget(row);
    return made;
  }
  UnlockIcon* icon_in(FarmModal* where, const Ref<PlaceableDefinition>& record, int edge = 40) {
    auto* row = where->content->findChild<QWidget*>(QStringLiteral("Icons"));
    auto* icon = new UnlockIcon(row);
    icon->configure(UnlockPresentation::Record(record), edge, &models);
    row->layout()->addWidget(icon);
    return icon;
  }
  void show(FarmModal* which) {
    which->open_shop();
    ui->frames(20);
  }

  Fixture f;
  FakeFrameDriver driver;
  TweenSystem tweens;
  FarmInputHints hints;
  ModelLibrary models;
  std::unique_ptr<ui_gl_test::UiGlWindow> ui;
};

TEST_F(UnlockIconGl, ManyIconsOfOneModelDrawItOnceAsAContextOfItsOwnWould) {
  const auto dairy = placeable("assets/buildings/dairy/dairy.glb");
  FarmModal* shop = dialog(QStringLiteral("Desbloqueios"));
  // The icons are made while the 3D view's context is current, as during a frame of the game.
  GameGlView* view = ui->window.gl_view();
  view->makeCurrent();
  QOpenGLContext* view_context = QOpenGLContext::currentContext();
  ASSERT_NE(view_context, nullptr);
  std::vector<UnlockIcon*> icons;
  for (int i = 0; i < 12; ++i) icons.push_back(icon_in(shop, dairy, 32));
  EXPECT_EQ(QOpenGLContext::currentContext(), view_context);
  view->doneCurrent();

  PlaceableThumbnailCache* cache = PlaceableThumbnailCache::shared();
  EXPECT_EQ(cache->renders(), 1u);
  EXPECT_EQ(cache->size(), 1u);
  for (UnlockIcon* icon : icons) {
    EXPECT_EQ(icon->cache(), cache);
    ASSERT_FALSE(icon->pixmap().isNull());
    EXPECT_GT(opaque_pixels(icon->pixmap().toImage()), icon->minimumWidth() * icon->minimumWidth() / 8);
  }

  // The shared context draws what a context of the icon's own drew before.
  const GltfImporter::Result& loaded = models.load(dairy->scene);
  ASSERT_TRUE(loaded.ok());
  OffscreenRenderer own;
  ASSERT_TRUE(own.is_valid()) << own.error();
  const auto scene = PlaceableThumbnailCache::build_scene(*loaded.scene, {});
  const QImage expected = PlaceableThumbnailCache::style_icon(own.render(
      *scene,
      QSize(PlaceableThumbnailCache::OUTLINED_RENDER_EDGE, PlaceableThumbnailCache::OUTLINED_RENDER_EDGE)));
  const auto picture = cache->get_texture(loaded.scene, {}, true);
  EXPECT_EQ(picture->convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(cache->renders(), 1u);

  show(shop);
  EXPECT_TRUE(ui->window.capture().save(artifact(QStringLiteral("unlock_icons_shared.png"))));
}

TEST_F(UnlockIconGl, IconsStillAppearAfterTwoDialogsUsedTheCacheAndAfterItWasFreed) {
  const auto dairy = placeable("assets/buildings/dairy/dairy.glb");
  const auto mill = placeable("assets/buildings/mill/mill.glb");
  FarmModal* first = dialog(QStringLiteral("Nível 3"));
  FarmModal* second = dialog(QStringLiteral("Próximo desbloqueio"));
  const QImage dairy_picture = icon_in(first, dairy)->pixmap().toImage();
  ASSERT_GT(opaque_pixels(dairy_picture), 100);
  icon_in(second, dairy);
  delete first;  // the cache is no child of the icons or dialogs that used it

  PlaceableThumbnailCache* cache = PlaceableThumbnailCache::shared();
  UnlockIcon* again = icon_in(second, dairy);
  EXPECT_EQ(again->pixmap().toImage(), dairy_picture);
  UnlockIcon* other = icon_in(second, mill);
  EXPECT_GT(opaque_pixels(other->pixmap().toImage()), 100);
  EXPECT_NE(other->pixmap().toImage(), dairy_picture);
  EXPECT_EQ(cache->renders(), 2u);

  // Freed as at the application's exit: icons already shown keep their pictures, new ones draw again.
  PlaceableThumbnailCache::release_shared();
  EXPECT_EQ(again->cache(), nullptr);
  EXPECT_EQ(again->pixmap().toImage(), dairy_picture);
  UnlockIcon* after = icon_in(second, dairy);
  EXPECT_EQ(after->pixmap().toImage(), dairy_picture);
  EXPECT_EQ(PlaceableThumbnailCache::shared()->renders(), 1u);

  show(second);
  EXPECT_TRUE(ui->window.capture().save(artifact(QStringLiteral("unlock_icons_two_dialogs.png"))));
}

}  // namespace
}  // namespace brotelia
