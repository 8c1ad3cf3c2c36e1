#pragma once
// A game window stand-in for gesture tests: a full-window 3D view with a HUD button over it, the
// recogniser attached, every gesture recorded, and helpers that send real mouse, wheel and touch
// events through the window system. Frames and time are stepped by hand.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/fake_frame_driver.h"
#include "features/interaction/pointer_gestures.h"

inline void PrintTo(const QPointF& p, std::ostream* os) {
  *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace brotelia {

struct Gesture {
  std::string name;
  QPointF at;
  double value = 0.0;  // pinch factor, orbit amount, twist radians, flags
};

class GestureWindow : public ::testing::Test {
 protected:
  static QPointingDevice* touch_screen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
  }

  void SetUp() override {
    touch_screen();
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    view = new QWidget(window.get());
    view->setObjectName(QStringLiteral("View"));
    view->setGeometry(window->rect());
    button = new QPushButton(QStringLiteral("Loja"), window.get());
    button->setObjectName(QStringLiteral("ShopButton"));
    button->setGeometry(700, 20, 80, 40);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    gestures = std::make_unique<PointerGestures>(driver);
    gestures->attach(window.get(), view);
    record();
  }
  void TearDown() override {
    links.clear();
    gestures.reset();
    window.reset();
  }

  void record() {
    PointerGestures& g = *gestures;
    auto at = [this](const char* name) {
      return [this, name](const QPointF& p) { log.push_back({name, p}); };
    };
    links.emplace_back(g.tap.connect(at("tap")));
    links.emplace_back(g.stroke_begin.connect(at("stroke_begin")));
    links.emplace_back(g.stroke_move.connect(at("stroke_move")));
    links.emplace_back(g.stroke_end.connect(at("stroke_end")));
    links.emplace_back(g.long_press.connect(at("long_press")));
    links.emplace_back(g.secondary.connect(at("secondary")));
    links.emplace_back(g.two_finger_pan.connect(at("pan")));
    links.emplace_back(g.hover.connect([this](const QPointF& p) { hovers.push_back(p); }));
    links.emplace_back(g.pinch.connect([this](float f, const QPointF& c) {
      log.push_back({"pinch", c, double(f)});
    }));
    links.emplace_back(g.orbit.connect([this](float a) { log.push_back({"orbit", {}, double(a)}); }));
    links.emplace_back(g.twist.connect([this](float r) { log.push_back({"twist", {}, double(r)}); }));
    links.emplace_back(g.navigation_changed.connect([this](bool on) {
      log.push_back({"navigation", {}, on ? 1.0 : 0.0});
    }));
    links.emplace_back(g.touch_navigation_ended.connect([this](bool twisted) {
      log.push_back({"touch_navigation_ended", {}, twisted ? 1.0 : 0.0});
    }));
    links.emplace_back(g.contact_started.connect([this] { log.push_back({"contact", {}}); }));
    links.emplace_back(g.navigation_cancelled.connect([this] { log.push_back({"cancelled", {}}); }));
    links.emplace_back(g.modality_changed.connect([this](bool touch) {
      log.push_back({"modality", {}, touch ? 1.0 : 0.0});
    }));
  }

  QWindow* handle() const { return window->windowHandle(); }

  // The pointer gestures only: what the world would act on.
  std::vector<std::string> world() const {
    std::vector<std::string> out;
    for (const Gesture& g : log) {
      if (g.name == "tap" || g.name.rfind("stroke", 0) == 0 || g.name == "long_press" ||
          g.name == "secondary")
        out.push_back(g.name);
    }
    return out;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const Gesture& g : log) n += g.name == name;
    return n;
  }
  const Gesture* first(const std::string& name) const {
    for (const Gesture& g : log)
      if (g.name == name) return &g;
    return nullptr;
  }
  double total(const std::string& name) const {
    double sum = 0.0;
    for (const Gesture& g : log)
      if (g.name == name) sum += g.value;
    return sum;
  }

  // Mouse and wheel, as the window system delivers them.
  void mouse_mode() {
    QTest::mouseMove(handle(), QPoint(400, 590));
    log.clear();
  }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(handle(), b, {}, p); }
  void move(QPoint p) { QTest::mouseMove(handle(), p); }
  void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(handle(), b, {}, p); }
  void wheel(QPoint p, int dy) {
    QWheelEvent event(p, window->mapToGlobal(p), {}, {0, dy}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(handle(), &event);
  }

  // Touches through the created touch screen.
  QTest::QTouchEventSequence touch() { return QTest::touchEvent(handle(), touch_screen()); }
  void down(int id, QPoint p) { touch().press(id, p, handle()); }
  void drag(int id, QPoint p) { touch().move(id, p, handle()); }
  void up(int id, QPoint p) { touch().release(id, p, handle()); }
  void touch_mode() {
    down(90, QPoint(400, 590));
    up(90, QPoint(400, 590));
    log.clear();
  }
  // In touch mode, two fingers down 200 apart at (400, 300) and (600, 300), the second turned about the
  // first by `degrees` in four moves, both left down. Returns the angle the fingers really make once
  // the window's whole-pixel positions have rounded them, in degrees.
  double twist(double degrees) {
    constexpr double DEGREE = 3.14159265358979323846 / 180.0;
    touch_mode();
    down(0, {400, 300});
    down(1, {600, 300});
    for (int step = 1; step <= 4; ++step) {
      const double a = degrees * step / 4 * DEGREE;
      drag(1, QPoint(int(std::lround(400 + 200 * std::cos(a))), int(std::lround(300 + 200 * std::sin(a)))));
    }
    return std::atan2(std::lround(200 * std::sin(degrees * DEGREE)),
                      std::lround(200 * std::cos(degrees * DEGREE))) /
           DEGREE;
  }

  FakeFrameDriver driver;
  std::unique_ptr<QWidget> window;
  QWidget* view = nullptr;
  QPushButton* button = nullptr;
  std::unique_ptr<PointerGestures> gestures;
  std::vector<Gesture> log;
  std::vector<QPointF> hovers;
  std::vector<ScopedConnection> links;
};

}  // namespace brotelia
