// Scene replacement at the end of a frame, quitting with a code, and typed lookup of named children.
#include "engine/scene_host.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QObject>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "engine/fake_frame_driver.h"
#include "engine/scene_nodes.h"

namespace brotelia {
namespace {

struct SceneHostTest : ::testing::Test {
  std::vector<std::string> events;  // first: the scenes report into it while the host dies
  FakeFrameDriver driver;
  // Members are destroyed in reverse order, so the host goes before the driver it refers to.
  SceneHost host{driver};

  // The name is copied into the handler, because the handler runs while the scene is being
  // destroyed, possibly long after this call has returned.
  std::unique_ptr<QObject> make_scene(const char* name) {
    auto scene = std::make_unique<QObject>();
    scene->setObjectName(QString::fromUtf8(name));
    std::string n = name;
    QObject::connect(scene.get(), &QObject::destroyed, [this, n] { events.push_back("destroyed " + n); });
    return scene;
  }
};

TEST_F(SceneHostTest, ReplacementWaitsForTheEndOfTheFrameAndDropsTheOldScenesWork) {
  host.set_scene(make_scene("start"));
  QObject* start = host.scene();
  int old_timer_calls = 0;
  driver.start_timer(
      start, 0.5, [&] { ++old_timer_calls; }, true);
  // Connected after the first set_scene, so the event list holds no entry for the start scene.
  ScopedConnection changed = host.scene_changed.connect(
      [&](QObject* s) { events.push_back("changed " + s->objectName().toStdString()); });
  driver.on_frame(start, [&](double) {
    host.change_scene([&] {
      events.push_back("factory");
      return make_scene("farm");
    });
    events.push_back("asked");
  });
  driver.step();
  // "asked" comes first because change_scene only stores the request and returns. The old scene is
  // gone before the factory runs, so the two do not exist side by side, and the signal fires once
  // the new scene has been made.
  EXPECT_EQ(events, (std::vector<std::string>{"asked", "destroyed start", "factory", "changed farm"}));
  EXPECT_EQ(host.scene()->objectName(), QStringLiteral("farm"));
  EXPECT_FALSE(host.change_pending());
  // Two seconds is well past the timer's half second. The timer was owned by the old scene and
  // must have gone with it, as must the frame callback, which leaves nothing pending.
  driver.step_for(2.0);
  EXPECT_EQ(old_timer_calls, 0);
  EXPECT_EQ(driver.pending_count(), 0u);
}

TEST_F(SceneHostTest, TheLastRequestOfAFrameWins) {
  host.set_scene(make_scene("start"));
  host.change_scene([&] { return make_scene("load"); });
  host.change_scene([&] { return make_scene("new"); });
  EXPECT_TRUE(host.change_pending());
  driver.step();
  EXPECT_EQ(host.scene()->objectName(), QStringLiteral("new"));
  // The first factory was not run at all: a "load" scene made and then dropped would have left its
  // own "destroyed" entry here.
  EXPECT_EQ(events, (std::vector<std::string>{"destroyed start"}));
}

TEST_F(SceneHostTest, AFactoryThatMakesNothingLeavesNoSceneAndSaysSo) {
  host.set_scene(make_scene("start"));
  ScopedLogCapture log;
  host.change_scene([] { return std::unique_ptr<QObject>(); });
  driver.step();
  // The old scene is not kept as a fallback; the host is left empty and one error is logged.
  EXPECT_EQ(host.scene(), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(SceneHostTest, SceneDestroyedByItsWidgetParentIsNotDeletedTwice) {
  auto window = std::make_unique<QWidget>();
  auto scene = std::make_unique<QWidget>();
  QWidget* raw = scene.get();
  host.set_scene(std::move(scene));
  // The widget now has two owners, the host and its Qt parent. Deleting the window deletes the
  // scene with it, so the host has to notice and let go of its pointer.
  raw->setParent(window.get());
  window.reset();
  EXPECT_EQ(host.scene(), nullptr);
  // A change must also work when there is no current scene to remove.
  host.change_scene([&] { return make_scene("next"); });
  driver.step();
  EXPECT_EQ(host.scene()->objectName(), QStringLiteral("next"));
}

TEST_F(SceneHostTest, QuitRunsAtTheEndOfTheFrameWithTheFirstCode) {
  std::vector<int> codes;
  host.set_quit_handler([&](int code) { codes.push_back(code); });
  QObject owner;
  bool frame_finished = false;
  driver.on_frame(&owner, [&](double) {
    host.quit(1);
    // The second call does not replace the first code. This is the reverse of change_scene, where
    // the last request wins.
    host.quit(0);
    frame_finished = true;
    EXPECT_TRUE(codes.empty());
  });
  driver.step();
  EXPECT_TRUE(frame_finished);
  EXPECT_EQ(codes, std::vector<int>{1});
  EXPECT_TRUE(host.quitting());
  EXPECT_EQ(host.exit_code(), 1);
}

TEST(SceneNodesTest, FindsByNameWithATypeCheck) {
  QWidget root;
  root.setObjectName(QStringLiteral("FarmMain"));
  auto* hud = new QWidget(&root);
  hud->setObjectName(QStringLiteral("HUD"));
  auto* layout = new QLabel(hud);
  layout->setObjectName(QStringLiteral("Layout"));
  // The label sits two levels below the root and this object one. A depth-first walk would enter
  // hud first and meet the label, so the search has to go level by level.
  auto* near_one = new QObject(&root);
  near_one->setObjectName(QStringLiteral("Layout"));  // nearer the root than the label

  EXPECT_EQ(SceneNodes::find<QWidget>(&root, QStringLiteral("HUD")), hud);
  EXPECT_EQ(SceneNodes::find<QLabel>(hud, QStringLiteral("Layout")), layout);
  EXPECT_EQ(SceneNodes::find_named(&root, QStringLiteral("Layout")), near_one);
  // The type is checked only after the nearest name has been chosen; the search does not go on to
  // the deeper label that would fit.
  EXPECT_EQ(SceneNodes::find<QLabel>(&root, QStringLiteral("Layout")), nullptr);  // nearest is a QObject
  EXPECT_EQ(SceneNodes::find<QLabel>(&root, QStringLiteral("HUD")), nullptr);
  EXPECT_EQ(SceneNodes::find<QObject>(&root, QString()), nullptr);

  ScopedLogCapture log;
  EXPECT_EQ(SceneNodes::require<QLabel>(&root, QStringLiteral("HUD")), nullptr);
  EXPECT_EQ(SceneNodes::require<QWidget>(&root, QStringLiteral("Camera")), nullptr);
  EXPECT_NE(SceneNodes::require<QWidget>(&root, QStringLiteral("HUD")), nullptr);
  // The third lookup succeeded and logged nothing, so only the two failures are counted.
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(log.errors()[0], "FarmMain: node \"HUD\" has the wrong type");
  EXPECT_EQ(log.errors()[1], "FarmMain: node \"Camera\" is missing");
}

}  // namespace
}  // namespace brotelia
