// The keyboard's camera actions from real key events on a widget: held keys pan and turn, auto-repeat
// changes nothing, the reset key counts once, and losing focus lets every key go.
#include "features/camera/camera_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace brotelia {
namespace {

void send(QWidget& w, QEvent::Type type, int key, bool repeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
  QApplication::sendEvent(&w, &event);
}

TEST(CameraKeys, HeldKeysBecomeCameraActions) {
  QWidget window;
  CameraKeys keys;
  keys.watch(&window);
  send(window, QEvent::KeyPress, Qt::Key_W);
  send(window, QEvent::KeyPress, Qt::Key_Right);
  send(window, QEvent::KeyPress, Qt::Key_E);
  auto in = keys.input();
  EXPECT_EQ(in.forward, 1.0f);
  EXPECT_EQ(in.right, 1.0f);
  EXPECT_EQ(in.rotate_right, 1.0f);
  EXPECT_EQ(in.left, 0.0f);
  send(window, QEvent::KeyRelease, Qt::Key_W, true);  // auto-repeat release: still held
  EXPECT_EQ(keys.input().forward, 1.0f);
  send(window, QEvent::KeyRelease, Qt::Key_W);
  EXPECT_EQ(keys.input().forward, 0.0f);

  send(window, QEvent::KeyPress, Qt::Key_Home);
  EXPECT_TRUE(keys.take_reset());
  EXPECT_FALSE(keys.take_reset());

  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(&window, &out);
  in = keys.input();
  EXPECT_EQ(in.right, 0.0f);
  EXPECT_EQ(in.rotate_right, 0.0f);
}

}  // namespace
}  // namespace brotelia
