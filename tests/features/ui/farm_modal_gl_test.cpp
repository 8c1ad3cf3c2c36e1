// A dialog made here opens over the real game window (GL view under the virtual X server): it fades
// in, grows with the UI-size preference, and rewords itself when a finger touches the screen. The
// screenshots land in the artifacts folder for a person to look at. Thumbnails render at once.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>

#include "../../engine/screenshot_checks.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_scene.h"
#include "engine/render/standard_material.h"
#include "engine/scene_nodes.h"
#include "engine/tween_system.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/input_mode_switch.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/stock_button.h"
#include "features/ui/ui_scale.h"
#include "ui_gl_window.h"

namespace brotelia {
namespace {

using screenshot::artifact;

TEST(FarmModalGl, DialogOverTheGameWindowFadesScalesAndRewordsForTouch) {
  ASSERT_TRUE(GlSupport::available()) << "run under a virtual X server";
  ui_test::FreshUserFolder folder;
  FakeFrameDriver driver;
  TweenSystem tweens;
  FarmInputHints hints;
  {
    // The inner block ends before driver, tweens and hints are destroyed, so the window that was
    // given them never outlives them.
    ui_gl_test::UiGlWindow ui(driver, tweens, hints);
    ASSERT_TRUE(ui.window.has_gl());
    // Declared after ui, so it is destroyed before the window and the scale it points at.
    InputModeSwitch modes(&ui.window, hints, &ui.scale);

    auto* dialog = new FarmModal(ui.root, driver, tweens);
    dialog->setObjectName(QStringLiteral("TestDialog"));
    dialog->build(QString::fromUtf8("Celeiro"), 560, QStringLiteral("CloseTest"));
    dialog->wallet()->setText(QStringLiteral("1.250"));
    QVBoxLayout* card = dialog->card(dialog->content);
    // Accents, the multiplication sign and the arrow symbols share one label, so a glyph the font
    // lacks can be seen in the saved images; no assertion checks it.
    auto* line = new QLabel(QString::fromUtf8("Cenoura · Ouro  ×12   ✓ pronto   ⌖ ↻ ▶"));
    card->addWidget(line);
    QLabel* hint = dialog->caption(dialog->content, QString::fromUtf8("Clique num produto para expor"));
    dialog->transfer_help(dialog->content);
    auto* send = new StockButton(driver, QString::fromUtf8("Enviar 1"), dialog->content);
    send->setObjectName(QStringLiteral("Send_carrot"));
    dialog->content->layout()->addWidget(send);
    FarmSkin::primary(send);
    send->add_all_button(dialog->content);
    FarmSkin::clickable_tree(ui.root);
    ui.scale.configure(ui.root, {});

    ui.window.show();
    // A window that is not yet exposed may have nothing drawn, so frames and captures wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui.window));
    driver.step();
    dialog->open_shop();
    // 0.06 s falls inside the fade, so the opacity effect is in place and alpha lies strictly
    // between 0 and 1. With the 0.2 s stepped below, the total is 0.26 s, past the end.
    driver.step_for(0.06);
    EXPECT_NE(dialog->panel->graphicsEffect(), nullptr);
    EXPECT_GT(dialog->panel_alpha(), 0.0);
    EXPECT_LT(dialog->panel_alpha(), 1.0);
    QImage fading = ui.window.capture();
    driver.step_for(0.2);
    // The effect is taken off when the fade ends, so an open dialog is drawn directly.
    EXPECT_EQ(dialog->panel->graphicsEffect(), nullptr);
    QImage open = ui.window.capture();
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(fading.save(artifact(QStringLiteral("ui_dialog_fading.png"))));
    EXPECT_TRUE(open.save(artifact(QStringLiteral("ui_dialog_mouse.png"))));
    // Mid-fade the shade is lighter than once open (the view's sky shows through more).
    QPoint corner(20, 20);
    EXPECT_GT(qGray(fading.pixel(corner)), qGray(open.pixel(corner)));
    EXPECT_EQ(send->cursor().shape(), Qt::PointingHandCursor);

    int font_before = hint->fontInfo().pixelSize();
    // The preference is stored as text in percent: "150" turns into a ui_scale of 1.5. The font
    // size was read just before, and a few frames pass before the new one is compared.
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"), QStringLiteral("150"));
    ui.frames(3);
    EXPECT_DOUBLE_EQ(dialog->property("ui_scale").toDouble(), 1.5);
    EXPECT_GT(hint->fontInfo().pixelSize(), font_before);
    EXPECT_TRUE(ui.window.capture().save(artifact(QStringLiteral("ui_dialog_scaled.png"))));

    // Still the mouse wording after rescaling, so the change to "Toque" below can only come from
    // the touch.
    EXPECT_EQ(hint->text(), QString::fromUtf8("Clique num produto para expor"));
    // A finger on the title sign: inside the panel, so the tap itself closes nothing.
    QPoint on_panel = dialog->title_sign->mapTo(&ui.window, dialog->title_sign->rect().center());
    QPointingDevice* finger = QTest::createTouchDevice();
    // The sequence returned by touchEvent sends its event when it is destroyed, at the end of the
    // statement. Press and release therefore arrive as two separate events, in this order.
    QTest::touchEvent(ui.window.windowHandle(), finger).press(0, on_panel, ui.window.windowHandle());
    QTest::touchEvent(ui.window.windowHandle(), finger).release(0, on_panel, ui.window.windowHandle());
    ui.frames(3);
    // No code here calls set_touch: the switch to touch mode comes from the finger event alone.
    EXPECT_TRUE(hints.touch());
    EXPECT_EQ(hint->text(), QString::fromUtf8("Toque num produto para expor"));
    EXPECT_TRUE(send->all_button()->isVisible());
    // In touch mode the extra button is shown and is at least 48 high, enough for a finger.
    EXPECT_GE(send->all_button()->minimumHeight(), 48);
    QImage touched = ui.window.capture();
    EXPECT_TRUE(touched.save(artifact(QStringLiteral("ui_dialog_touch.png"))));

    dialog->close_shop();
    // Closing fades out before hiding, so visibility is checked only after 0.2 s.
    driver.step_for(0.2);
    EXPECT_FALSE(dialog->isVisible());
  }
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// No window is created in this test, so the cache has to render without one. The crate model is
// built by hand, which keeps the test free of model files.
TEST(PlaceableThumbnailGl, RendersAtOnceBeforeAnyWindowAndOutlinesTheSticker) {
  ASSERT_TRUE(GlSupport::available()) << "run under a virtual X server";
  auto root = std::make_shared<Node>("Model");
  auto material = std::make_shared<StandardMaterial>();
  material->name = "wood";
  MeshBuilder builder(material);
  builder.add_box(QVector3D(0, 0.5f, 0), QVector3D(1, 1, 1), QColor(0xc9, 0x7a, 0x2b));
  auto mesh = builder.build();
  auto node = std::make_shared<MeshNode>("Crate");
  node->set_mesh(mesh);
  root->add_child(node);
  // The scene lists the same mesh and material objects that the node tree uses, not copies.
  auto model = std::make_shared<ModelScene>("crate", root, std::vector<std::shared_ptr<Mesh>>{mesh},
                                            std::vector<std::shared_ptr<Material>>{material});
  PlaceableThumbnailCache cache;
  auto plain = cache.get_texture(model);
  // The third argument asks for the sticker form. The same model goes through the cache twice, so
  // the two forms must not be mixed up. The plain image is sampled at (96, 96) and the sticker at
  // (128, 128).
  auto sticker = cache.get_texture(model, {}, true);
  EXPECT_GT(qAlpha(plain->pixel(96, 96)), 200);  // the model fills the middle
  EXPECT_EQ(qAlpha(plain->pixel(2, 2)), 0);      // on a transparent background
  EXPECT_GT(qAlpha(sticker->pixel(128, 128)), 200);
  EXPECT_TRUE(sticker->save(artifact(QStringLiteral("ui_thumbnail_sticker.png"))));
}

}  // namespace
}  // namespace brotelia
