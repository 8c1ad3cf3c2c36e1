// The adapter's name comes from a real GL context (under the virtual X server in CI).
#include <gtest/gtest.h>

#include "engine/gl_support.h"
#include "features/platform/shell/qt_system_facts.h"

namespace brotelia {
namespace {

TEST(QtSystemFactsGl, NamesTheAdapterOfARealContext) {
  if (!GlSupport::available()) GTEST_SKIP() << "no GL context on this display";
  QString name = QtSystemFacts::probe_gpu_name();
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(name, name.trimmed());
}

}  // namespace
}  // namespace brotelia
