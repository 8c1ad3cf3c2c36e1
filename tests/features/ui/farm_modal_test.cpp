// The dialog base over a plain interface root: the stack and its events, top-only input, Esc, fades
// in real time (and without scaling under reduced motion), the focus ring, the compact layout and a
// dialog freed while open.
#include "features/ui/farm_modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/scene_nodes.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// The dialog stack and its events are static and shared by the tests of this process, so a test
// closes its dialogs before it ends. Members are destroyed in reverse order: watch disconnects
// first, then window takes its dialogs with it, while driver and tweens still exist.
struct FarmModalTest : ::testing::Test {
  QTemporaryDir tmp;
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget window;
  QWidget* root = nullptr;
  int changes = 0;
  ScopedConnection watch;

  void SetUp() override {
    // The override comes first, so the load below reads the empty temporary folder and not the
    // preferences of whoever runs the tests.
    UserDataFolder::set_override(tmp.path());
    FarmPreferences::load_settings({}, false);
    // The callback turns each frame's time into 0.0, so game time stands still. The fades below
    // finish all the same, which shows that they run in real time.
    tweens.drive_from(driver, &window, [](double) { return 0.0; });
    window.resize(1280, 800);
    root = new QWidget(&window);
    root->setGeometry(window.rect());
    window.show();
    window.activateWindow();
    // Qt reports a focus widget only for an active window, so the focus checks would fail without
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    watch = FarmModal::events.changed.connect([this] { ++changes; });
  }
  void TearDown() override { UserDataFolder::set_override({}); }

  // Gives the widgets names the tests can look up: dialog("A") has the close button AClose and the
  // buttons A_0 and A_1 in its content. The dialog is created under root and is not deleted by the
  // caller.
  FarmModal* dialog(const QString& name, int buttons = 2) {
    auto* d = new FarmModal(root, driver, tweens);
    d->setObjectName(name);
    d->build(name, 600, name + QStringLiteral("Close"));
    for (int i = 0; i < buttons; ++i) {
      auto* b = new QPushButton(QStringLiteral("b%1").arg(i), d->content);
      b->setObjectName(name + QStringLiteral("_%1").arg(i));
      d->content->layout()->addWidget(b);
    }
    return d;
  }
  void escape() {
    // A real key press goes to the focused widget, so Esc is sent there; the window stands in when
    // nothing has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, Qt::Key_Escape);
  }
};

TEST_F(FarmModalTest, OnlyTheTopDialogTakesInputAndEscClosesOnlyIt) {
  FarmModal* a = dialog(QStringLiteral("A"));
  FarmModal* b = dialog(QStringLiteral("B"));
  a->open_shop();
  b->open_shop();
  driver.step();
  ASSERT_EQ(FarmModal::stack().size(), 2u);
  EXPECT_EQ(FarmModal::top(), b);
  // Opening B disables A as a whole, which keeps clicks and keys from the lower dialog until B
  // closes.
  EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), SceneNodes::find<QWidget>(b, QStringLiteral("BClose")));

  QTest::mouseClick(a->shade, Qt::LeftButton);  // the lower shade does nothing
  EXPECT_TRUE(a->is_open());
  escape();
  EXPECT_FALSE(b->is_open());
  EXPECT_TRUE(a->is_open());
  EXPECT_TRUE(a->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), SceneNodes::find<QWidget>(a, QStringLiteral("AClose")));
  // Three changes: A opened, B opened, B closed by Esc. The click on the lower shade added none.
  EXPECT_EQ(changes, 3);
  // is_open() turns false at once, but the widget stays visible until its fade-out has run.
  driver.step_for(0.2);
  EXPECT_FALSE(b->isVisible());
  a->close_shop();
  driver.step_for(0.2);
  EXPECT_TRUE(FarmModal::stack().empty());
}

TEST_F(FarmModalTest, OpeningTwiceEmitsOnceAndFadesRunInRealTime) {
  FarmModal* a = dialog(QStringLiteral("A"));
  std::vector<bool> opened;
  ScopedConnection c = a->opened_changed.connect([&](bool open) { opened.push_back(open); });
  a->open_shop();
  driver.step_for(0.09);
  double halfway = a->panel_alpha();
  a->open_shop();
  // No frame passes between the two reads, so exact equality holds unless the second open resets
  // the fade.
  EXPECT_EQ(a->panel_alpha(), halfway);  // not restarted
  EXPECT_GT(halfway, 0.2);
  EXPECT_LT(halfway, 1.0);
  EXPECT_LT(a->panel_scale(), 1.0);
  // 0.09 s plus 0.1 s makes 0.19 s, enough for alpha and scale to reach exactly 1.
  driver.step_for(0.1);
  EXPECT_DOUBLE_EQ(a->panel_alpha(), 1.0);
  EXPECT_DOUBLE_EQ(a->panel_scale(), 1.0);
  EXPECT_EQ(a->panel->graphicsEffect(), nullptr);  // plain drawing once open
  EXPECT_EQ(changes, 1);

  a->close_shop();
  EXPECT_FALSE(a->is_open());
  EXPECT_TRUE(a->isVisible());  // still fading out
  driver.step_for(0.06);
  // The fade-out is only 0.06 s in. Re-opening must cancel the hide at its end; otherwise the
  // dialog would vanish while it counts as open.
  a->open_shop();  // re-opened during the fade-out: it never hides
  driver.step_for(0.3);
  EXPECT_TRUE(a->isVisible());
  // The repeated open at the start adds no entry, while the re-open during the fade-out adds the
  // last true.
  EXPECT_EQ(opened, (std::vector<bool>{true, false, true}));
  a->close_shop();
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, ReducedMotionNeverScalesButStillFades) {
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
  FarmModal* a = dialog(QStringLiteral("A"));
  a->open_shop();
  driver.step_for(0.05);
  EXPECT_DOUBLE_EQ(a->panel_scale(), 1.0);
  // Alpha below 1 shows the check falls inside the fade, so a scale of exactly 1 means no scaling
  // and not a finished animation.
  EXPECT_LT(a->panel_alpha(), 1.0);
  a->close_shop();
  driver.step_for(0.05);
  EXPECT_DOUBLE_EQ(a->panel_scale(), 1.0);
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, FocusRingWrapsAndSkipsDisabledAndHidden) {
  FarmModal* a = dialog(QStringLiteral("A"), 4);
  // With A_1 disabled and A_2 hidden, the ring is AClose, A_0, A_3 and back to AClose.
  SceneNodes::find<QWidget>(a, QStringLiteral("A_1"))->setEnabled(false);
  SceneNodes::find<QWidget>(a, QStringLiteral("A_2"))->hide();
  a->open_shop();
  driver.step();
  auto* close = SceneNodes::find<QWidget>(a, QStringLiteral("AClose"));
  auto* first = SceneNodes::find<QWidget>(a, QStringLiteral("A_0"));
  auto* last = SceneNodes::find<QWidget>(a, QStringLiteral("A_3"));
  EXPECT_EQ(QApplication::focusWidget(), close);
  QTest::keyClick(close, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), last);
  QTest::keyClick(last, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), close);
  // Backwards from the first control wraps to the last one, A_3.
  QTest::keyClick(close, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), last);
  a->close_shop();
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, ArrowKeysWalkTheTopDialogsButtonsAndNumberFieldsKeepThem) {
  FarmModal* a = dialog(QStringLiteral("A"), 3);
  auto* field = new QSpinBox(a->content);
  field->setObjectName(QStringLiteral("A_field"));
  field->setRange(0, 9);
  // The field is added last, so the ring runs AClose, A_0, A_1, A_2, A_field. Down and Right step
  // forward, Up and Left step back.
  a->content->layout()->addWidget(field);
  a->open_shop();
  driver.step();
  auto* close = SceneNodes::find<QWidget>(a, QStringLiteral("AClose"));
  auto* first = SceneNodes::find<QWidget>(a, QStringLiteral("A_0"));
  auto* second = SceneNodes::find<QWidget>(a, QStringLiteral("A_1"));
  ASSERT_EQ(QApplication::focusWidget(), close);
  QTest::keyClick(close, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), second);
  QTest::keyClick(second, Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), close);
  QTest::keyClick(close, Qt::Key_Left);  // wraps to the last control of the ring
  EXPECT_EQ(QApplication::focusWidget(), field);
  // The field starts at 0 in a range of 0 to 9, so one Up makes it 1. The dialog must leave arrow
  // keys to a focused number field, or its value could not be changed with them.
  QTest::keyClick(field, Qt::Key_Up);  // the field counts up instead of losing focus
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->value(), 1);
  a->close_shop();
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, CompactLayoutNeverCutsALongLine) {
  FarmModal* a = dialog(QStringLiteral("A"), 1);
  QLabel* line = a->caption(
      a->content,
      QString::fromUtf8("Uma linha bem comprida que nunca cabe inteira numa janela estreita de telefone, "
                        "por isso precisa quebrar em várias linhas."),
      15);
  a->transfer_help(a->content, true);
  window.resize(360, 640);
  // No layout ties root to the window, so each resize has to be passed on by hand.
  root->setGeometry(window.rect());
  a->open_shop();
  driver.step_for(0.3);
  ASSERT_TRUE(a->compact());
  QWidget* viewport = a->compact_scroll->viewport();
  // Every label lies within the visible width of the scroll area and gets the height its wrapped text
  // needs at that width.
  for (QLabel* label : a->scroll_body->findChildren<QLabel*>()) {
    // Labels hidden inside the dialog have no meaningful geometry and are skipped; isVisibleTo
    // ignores whatever lies above the dialog.
    if (!label->isVisibleTo(a)) continue;
    QRect in_viewport(label->mapTo(viewport, QPoint(0, 0)), label->size());
    EXPECT_GE(in_viewport.left(), 0) << label->text().toStdString();
    // QRect::right() is left + width - 1, so the last visible column of the viewport is width - 1.
    EXPECT_LE(in_viewport.right(), viewport->width() - 1) << label->text().toStdString();
    if (label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    }
  }
  // More than two text lines tall, so the caption really wrapped and the loop above did not pass
  // on a single line.
  EXPECT_GT(line->height(), line->fontMetrics().height() * 2);
  a->close_shop();
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, NarrowWindowScrollsTheBodyAndWideWindowRestoresItsOrder) {
  FarmModal* a = dialog(QStringLiteral("A"), 3);
  a->open_shop();
  driver.step();
  auto* scroll = SceneNodes::find<QWidget>(a, QStringLiteral("CompactScroll"));
  auto* middle = SceneNodes::find<QWidget>(a, QStringLiteral("A_1"));
  EXPECT_FALSE(a->compact());
  EXPECT_TRUE(scroll->isHidden());
  // Focus is set before the layout changes because moving a widget to another parent can make Qt
  // drop it.
  middle->setFocus();
  window.resize(800, 500);
  root->setGeometry(window.rect());
  driver.step();
  EXPECT_TRUE(a->compact());
  EXPECT_FALSE(scroll->isHidden());
  EXPECT_TRUE(a->scroll_body->isAncestorOf(middle));
  EXPECT_EQ(QApplication::focusWidget(), middle);  // focus survives the move
  // The panel keeps 32 pixels free across the window: at most 768 of 800.
  EXPECT_LE(a->panel->width(), 800 - 32);
  window.resize(1280, 800);
  root->setGeometry(window.rect());
  driver.step();
  EXPECT_TRUE(scroll->isHidden());
  auto* box = a->content->layout();
  // Going back to the wide layout must put the buttons back in order, with A_1 right after A_0.
  EXPECT_EQ(box->indexOf(SceneNodes::find<QWidget>(a, QStringLiteral("A_0"))) + 1, box->indexOf(middle));
  a->close_shop();
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, TallBodyScrollsWithinTheAvailableHeight) {
  // Thirty buttons are too tall for a height of 400, while 1280 is wide enough. Here the height
  // alone brings in the scroll area.
  FarmModal* a = dialog(QStringLiteral("A"), 30);
  window.resize(1280, 400);
  root->setGeometry(window.rect());
  a->open_shop();
  driver.step();
  auto* scroll = SceneNodes::find<QWidget>(a, QStringLiteral("CompactScroll"));
  EXPECT_FALSE(scroll->isHidden());
  // The body gets what the header and 84 pixels leave over, but never a limit below 100. A header
  // of 60 gives 400 - 60 - 84 = 256; a header of 230 would give 86, so 100 applies.
  EXPECT_LE(scroll->minimumHeight(), std::max(100, 400 - a->header->minimumSizeHint().height() - 84));
  a->close_shop();
  driver.step_for(0.2);
}

TEST_F(FarmModalTest, FreedWhileOpenLeavesTheStackQuietly) {
  FarmModal* a = dialog(QStringLiteral("A"));
  int opened = 0;
  ScopedConnection c = a->opened_changed.connect([&](bool) { ++opened; });
  a->open_shop();
  // Both counters are cleared after the open, so the checks see only what the delete causes.
  changes = 0;
  opened = 0;
  delete a;
  EXPECT_TRUE(FarmModal::stack().empty());
  EXPECT_EQ(changes, 1);
  // A dialog being destroyed leaves the stack and announces that once, but does not emit its own
  // opened_changed. The connection c is released after the dialog is gone, so it must cope with a
  // signal that no longer exists.
  EXPECT_EQ(opened, 0);
}

TEST_F(FarmModalTest, TransferHelpHidesShiftInTouchMode) {
  FarmModal* a = dialog(QStringLiteral("A"));
  a->transfer_help(a->content, true);
  a->open_shop();
  driver.step_for(0.2);
  auto labels = SceneNodes::find<QWidget>(a, QStringLiteral("TransferHelp"))->findChildren<QLabel*>();
  // Guards the indexing below. findChildren lists direct children in creation order, which makes
  // labels[2] the Shift hint.
  ASSERT_EQ(labels.size(), 3);
  EXPECT_TRUE(labels[2]->isVisible());
  EXPECT_EQ(labels[2]->text(), QString::fromUtf8("Shift+clique: máximo"));
  a->hints().set_touch(true);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("Toque: 1"));
  // The Shift hint has no touch wording, so its label is hidden instead of left blank.
  EXPECT_FALSE(labels[2]->isVisible());
  a->hints().set_touch(false);
  EXPECT_TRUE(labels[2]->isVisible());
  a->close_shop();
  driver.step_for(0.2);
}

}  // namespace
}  // namespace brotelia
