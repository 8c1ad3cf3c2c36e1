// The wording binder: texts in and out of the table, aliases of shown texts, hiding on empty, other
// code taking a control over, and freed controls.
#include "features/ui/farm_input_hints.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "engine/qt_test_print.h"
#include "engine/translation.h"

namespace brotelia {
namespace {

QString s(const char* text) {
  return QString::fromUtf8(text);
}

// The locale is set through a static call and outlives a test, so SetUp puts back Portuguese, the
// language of the expected strings. Members are destroyed in reverse order: parent and its labels
// go first, while hints still exists.
struct FarmInputHintsTest : ::testing::Test {
  FarmInputHints hints;
  QWidget parent;
  void SetUp() override {
    Translation::set_locale(s(Translation::PORTUGUESE));
    hints.set_touch(false);
  }
};

TEST_F(FarmInputHintsTest, TextOutsideTheTableIsTheSameInBothModes) {
  EXPECT_EQ(hints.text(s("Semear")), s("Semear"));
  hints.set_touch(true);
  EXPECT_EQ(hints.text(s("Semear")), s("Semear"));
  // An entry with a key name loses it in touch mode: "Fechar · Esc" becomes "Fechar".
  EXPECT_EQ(hints.text(s("Fechar · Esc")), s("Fechar"));
}

TEST_F(FarmInputHintsTest, ModeSwitchRewordsBoundControlsAndEmitsOnlyOnChange) {
  int changed = 0;
  ScopedConnection c = hints.changed.connect([&] { ++changed; });
  auto* label = new QLabel(&parent);
  hints.bind(label, "text", s("Loja · L"));
  EXPECT_EQ(label->text(), s("Loja · L"));
  // SetUp already chose mouse mode, so this repeats the current mode and must not emit.
  hints.set_touch(false);
  EXPECT_EQ(changed, 0);
  hints.set_touch(true);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(label->text(), s("Loja"));
}

TEST_F(FarmInputHintsTest, BindingAShownWordingBindsItsEntry) {
  auto* label = new QLabel(&parent);
  hints.bind(label, "text", s("Segure: repete"));  // the touch wording, as another screen showed it
  EXPECT_EQ(label->text(), s("Mantenha pressionado: repete"));
  hints.set_touch(true);
  EXPECT_EQ(label->text(), s("Segure: repete"));
  Translation::set_locale(s(Translation::ENGLISH));
  auto* english = new QLabel(&parent);
  // Here text() returns the English touch wording, so bind has to trace a translated text back to
  // its entry before the mouse wording can return below.
  hints.bind(english, "text", hints.text(s("Fechar · Esc")));  // a translated touch wording
  hints.set_touch(false);
  EXPECT_EQ(english->text(), hints.text(s("Fechar · Esc")));
  Translation::set_locale(s(Translation::PORTUGUESE));
}

TEST_F(FarmInputHintsTest, EmptyTouchWordingHidesAndMouseShowsAgain) {
  auto* label = new QLabel(&parent);
  // isVisible() needs every ancestor shown, so without this line the first check would fail for
  // the wrong reason.
  parent.show();
  hints.bind(label, "text", s("Shift+clique: pilha"), true);
  EXPECT_TRUE(label->isVisible());
  hints.set_touch(true);
  EXPECT_FALSE(label->isVisible());
  hints.set_touch(false);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), s("Shift+clique: pilha"));
}

TEST_F(FarmInputHintsTest, TextWrittenByOtherCodeIsLeftAloneAndFreedControlsAreDropped) {
  auto* taken = new QLabel(&parent);
  auto* freed = new QLabel(&parent);
  hints.bind(taken, "text", s("Pedidos · O"));
  hints.bind(freed, "text", s("Construir · C"));
  EXPECT_EQ(hints.binding_count(), 2u);
  // After this the label no longer shows the wording it was bound with, so the next switch drops
  // the binding instead of overwriting the text. With the freed label gone too, the count falls
  // from 2 to 0.
  taken->setText(s("12 pedidos"));
  delete freed;
  hints.set_touch(true);
  EXPECT_EQ(taken->text(), s("12 pedidos"));
  EXPECT_EQ(hints.binding_count(), 0u);
}

TEST_F(FarmInputHintsTest, ForNodeFindsTheSceneBinderOrKeepsAPrivateOne) {
  QWidget scene;
  scene.setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(&hints));
  // The child sits two levels below the scene, so the lookup has to climb past a parent without
  // the property.
  auto* child = new QLabel(new QWidget(&scene));
  EXPECT_EQ(&FarmInputHints::for_node(child), &hints);
  QWidget lonely;
  FarmInputHints& own = FarmInputHints::for_node(&lonely);
  EXPECT_NE(&own, &hints);
  // The second call returns the same object, so texts bound through a private binder stay
  // together.
  EXPECT_EQ(&FarmInputHints::for_node(&lonely), &own);
}

}  // namespace
}  // namespace brotelia
