// The production badge: how each state reads (label, colour, place, size), the quiet idle badge that
// inspection brings back to full strength, and the ready badge's hop.
#include "features/rendering/production_badge.h"

#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/text_label.h"
#include "features/content/content_registry.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

// Sets just the three fields the tests vary and leaves the rest of the status at its defaults.
ProductionStatus status_of(const char* state, const char* item = "flour", double progress = 0.0) {
  ProductionStatus s;
  s.state = state;
  s.item_id = item;
  s.progress = progress;
  return s;
}

// The session is made on the first call and kept until the program ends, so the returned reference
// stays valid and the tests share one registry.
const ContentRegistry& registry() {
  static const auto session = world_test::config().new_session(Json::object());
  return *session->registry;
}

TEST(ProductionBadge, EachStateHasItsLabelPlaceAndSize) {
  struct Case {
    const char* state;
    const char* text;
    QColor color;
    float x, y;
    float side;  // at full strength
    bool icon;
  };
  const Case cases[] = {
      {"ready", "Coletar", QColor(0x42, 0x37, 0x26), 0.0f, -0.64f, 1.05f, true},
      {"working", "", QColor(0x42, 0x37, 0x26), 0.0f, 0.0f, 0.8f, true},
      {"missing_input", "!", QColor(0xb5, 0x2f, 0x28), 0.32f, 0.29f, 0.8f, true},
      {"idle", "zz", QColor(255, 255, 255), 0.0f, 0.0f, 0.48f, false},
  };
  // A new badge for each row, so no state inherits label or size from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ProductionBadge badge;
    // Emphasis makes the idle row comparable with the others; without it that badge would be
    // shrunk and faded.
    badge.set_emphasized(true);
    badge.apply(status_of(c.state, "flour", 0.5), registry());
    EXPECT_EQ(badge.label()->text.toStdString(), c.text);
    // An empty text must hide the label altogether, as in the working row.
    EXPECT_EQ(badge.label()->visible(), *c.text != 0);
    EXPECT_EQ(badge.label()->color.rgb(), c.color.rgb());
    EXPECT_FLOAT_EQ(badge.label()->offset_right, c.x);
    EXPECT_FLOAT_EQ(badge.label()->offset_up, c.y);
    EXPECT_FLOAT_EQ(badge.face()->width, c.side);
    EXPECT_EQ(badge.face_params().has_icon, c.icon);
    EXPECT_EQ(badge.face_params().working, std::string(c.state) == "working");
    EXPECT_EQ(badge.face_params().idle, std::string(c.state) == "idle");
    EXPECT_FLOAT_EQ(badge.face_params().opacity, 1.0f);
    EXPECT_FALSE(badge.face()->cast_shadows);
    EXPECT_FALSE(badge.label()->depth_test);
    EXPECT_FALSE(badge.face()->depth_test);
    // Neither part tests depth, so the draw order alone puts the text in front of the face.
    EXPECT_GT(badge.label()->render_priority, badge.face()->render_priority);
  }
}

TEST(ProductionBadge, AnIdleBadgeIsQuietUntilEmphasized) {
  ProductionBadge badge;
  badge.apply(status_of("idle"), registry());
  EXPECT_TRUE(badge.quiet());
  // Quiet shrinks face and text by the same factor: 0.48 x 0.75 = 0.36 for the width and 0.008 x
  // 0.75 = 0.006 for the label's pixel size.
  EXPECT_FLOAT_EQ(badge.face()->width, 0.48f * 0.75f);
  EXPECT_FLOAT_EQ(badge.face_params().opacity, 0.6f);
  // QColor keeps alpha as an integer, so 0.6 comes back slightly rounded and is compared with a
  // tolerance.
  EXPECT_NEAR(badge.face()->modulate.alphaF(), 0.6f, 0.01f);
  EXPECT_FLOAT_EQ(badge.label()->pixel_size, 0.006f);
  EXPECT_NEAR(badge.label()->modulate.alphaF(), 0.6f, 0.01f);
  // Emphasis takes effect at once, without a new apply().
  badge.set_emphasized(true);
  EXPECT_FALSE(badge.quiet());
  EXPECT_FLOAT_EQ(badge.face()->width, 0.48f);
  EXPECT_FLOAT_EQ(badge.face_params().opacity, 1.0f);
  EXPECT_FLOAT_EQ(badge.label()->pixel_size, 0.008f);
  // A working badge is never quiet, emphasized or not.
  badge.set_emphasized(false);
  badge.apply(status_of("working", "flour", 0.25), registry());
  EXPECT_FLOAT_EQ(badge.face()->width, 0.8f);
  EXPECT_FLOAT_EQ(badge.face_params().progress, 0.25f);
}

TEST(ProductionBadge, WorkingPicturesFollowTheProgressAndAreShared) {
  ProductionBadge a, b;
  a.apply(status_of("working", "flour", 0.5), registry());
  b.apply(status_of("working", "flour", 0.5), registry());
  // This compares the pointers, not the pixels: two badges at the same progress must hold the very
  // same picture, while 0.9 below must lead to another one.
  EXPECT_EQ(a.face()->image(), b.face()->image());
  ASSERT_TRUE(a.face()->image());
  EXPECT_FALSE(a.face()->image()->isNull());
  b.apply(status_of("working", "flour", 0.9), registry());
  EXPECT_NE(a.face()->image(), b.face()->image());
  // An unknown item shows no icon but still a face.
  b.apply(status_of("ready", "no_such_item"), registry());
  EXPECT_FALSE(b.face_params().has_icon);
  EXPECT_TRUE(b.face()->image());
}

TEST(ProductionBadge, OnlyAReadyBadgeHopsAndNotUnderReducedMotion) {
  ProductionBadge ready, working, calm;
  ready.apply(status_of("ready"), registry());
  working.apply(status_of("working"), registry());
  // Set before apply(), so the calm badge is in reduced motion from its first ready state on.
  calm.reduced_motion = true;
  calm.apply(status_of("ready"), registry());
  float highest = 0.0f;
  // Sixty steps of 0.005 seconds add up to 0.3 seconds, the top of the hop. The two other badges
  // are checked at each step, so even a brief lift would be noticed.
  for (int i = 0; i < 60; ++i) {
    ready.advance(0.3f / 60);
    working.advance(0.3f / 60);
    calm.advance(0.3f / 60);
    highest = std::max(highest, ready.face()->position().y());
    EXPECT_FLOAT_EQ(working.face()->position().y(), 0.0f);
    EXPECT_FLOAT_EQ(calm.face()->position().y(), 0.0f);
  }
  EXPECT_NEAR(highest, 0.1f, 0.005f);  // the top of the hop, half-way through its 0.6 seconds
  // The label has to rise with the face, or the text would slide over it during the hop.
  EXPECT_FLOAT_EQ(ready.label()->position().y(), ready.face()->position().y());
  ready.advance(1.0f);  // 1.3 s into the cycle: resting
  EXPECT_FLOAT_EQ(ready.face()->position().y(), 0.0f);
  ready.advance(0.8f);  // wrapped to 0.1 s: hopping again
  EXPECT_GT(ready.face()->position().y(), 0.0f);
  // The phase wraps at 2 seconds: 0.3 + 1.0 + 0.8 = 2.1 leaves 0.1.
  EXPECT_LT(ready.phase(), 2.0f);
}

}  // namespace
}  // namespace brotelia
