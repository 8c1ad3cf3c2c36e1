// One QApplication for the whole test binary. Widget tests run on Qt's offscreen platform; the GL tests
// take the display they are given (a virtual X server in scripts/test). Listing the tests needs no
// application, so test discovery works with no display at all.
#include <QApplication>
#include <QSurfaceFormat>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool listing = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
  }
  if (listing || ::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (std::strlen(BROTELIA_TEST_PLATFORM) > 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", BROTELIA_TEST_PLATFORM);
    // The widget tests draw no GL: kept off the display, the offscreen platform neither meets the GL
    // tests' windows on a shared X server nor loads its X and GLX glue (which leaks when unloaded).
    if (std::strcmp(BROTELIA_TEST_PLATFORM, "offscreen") == 0) qunsetenv("DISPLAY");
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
