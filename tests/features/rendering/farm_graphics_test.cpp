// The graphics preferences reach the sun, the crops, the 3D view's anti-aliasing, the frame cap and the
// vertical sync, and a stored choice still holds after the preferences file is read again.
#include "features/rendering/farm_graphics.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>

#include "engine/render/frame_planner.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/scene.h"
#include "features/farming/crop_view.h"
#include "features/platform/farm_mobile.h"
#include "features/platform/service_preferences.h"
#include "features/platform/shell/farm_service_preferences.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// Holds the settings in memory. The tests edit the fields directly and then call apply(), which
// has to read them afresh each time.
class TablePreferences : public ServicePreferences {
 public:
  // The transparent std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, int, std::less<>> graphics{{"shadows", 2}, {"msaa", 2}, {"fps", 0}, {"vsync", 1}};
  bool saver = false;
  bool vibration_enabled() const override { return true; }
  bool battery_saver() const override { return saver; }
  int graphics_value(std::string_view key) const override {
    auto it = graphics.find(key);
    return it == graphics.end() ? 0 : it->second;
  }
  std::optional<std::string> text(std::string_view, std::string_view) const override { return std::nullopt; }
  void store_text(std::string_view, std::string_view, const std::string&) override {}
};

// The starting values mean that a callback has not run. Zero could not serve, since it is a valid
// sample count and a valid frame cap.
struct Applied {
  int samples = -1;
  int frame_cap = -1;
  std::optional<bool> vsync;
};

class FarmGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graphics.set_msaa = [this](int samples) { applied.samples = samples; };
    graphics.set_frame_cap = [this](int fps) { applied.frame_cap = fps; };
    graphics.set_vsync = [this](bool on) { applied.vsync = on; };
  }
  // The flag is static and would otherwise carry the phone behaviour into later tests, even after
  // a failed assertion.
  void TearDown() override { FarmMobile::preview = false; }

  // Members are constructed in declaration order, so the preferences must stay above the graphics
  // object built from them.
  TablePreferences preferences;
  FarmGraphics graphics{preferences};
  Applied applied;
  CropView crops;
  SunLight sun;
};

TEST_F(FarmGraphicsTest, ShadowLevelsDecideTheSunAndTheCrops) {
  struct Case {
    int level;
    bool sun_shadows;
    bool crop_shadows;
  };
  graphics.configure(&crops, &sun);
  // Level 1 keeps the sun's shadows but drops those of the crops. The closing return to level 2
  // shows that both come back on after being off.
  for (const Case& c :
       {Case{2, true, true}, Case{1, true, false}, Case{0, false, false}, Case{2, true, true}}) {
    preferences.graphics["shadows"] = c.level;
    graphics.apply();
    EXPECT_EQ(sun.shadows, c.sun_shadows) << c.level;
    EXPECT_EQ(crops.shadows_enabled, c.crop_shadows) << c.level;
  }
}

TEST_F(FarmGraphicsTest, LowShadowsLeaveTheFrameWithoutAShadowPass) {
  Scene scene;
  Camera& camera = scene.root().add<Camera>("Camera");
  camera.look_at({0, 10, 10}, {0, 0, 0});
  scene.camera = &camera;
  MeshBuilder box;
  box.add_box({0, 0.5f, 0}, {1, 1, 1});
  scene.root().add<MeshNode>("Box").set_mesh(box.build());
  graphics.configure(nullptr, &scene.sun);
  // Checked with shadows on first, so the missing pass below can only come from the changed
  // setting.
  EXPECT_TRUE(FramePlanner::plan(scene, {320, 200}).shadows);
  preferences.graphics["shadows"] = 0;
  graphics.apply();
  const FramePlan plan = FramePlanner::plan(scene, {320, 200});
  EXPECT_FALSE(plan.shadows);
  EXPECT_TRUE(plan.shadow_casters.empty());
}

TEST_F(FarmGraphicsTest, AntiAliasingValuesGiveSampleCounts) {
  graphics.configure(&crops, &sun);
  // Zero turns anti-aliasing off; any other value n gives 2 to the power n samples, so 3 gives 8.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 8}};
  for (auto [value, samples] : cases) {
    preferences.graphics["msaa"] = value;
    graphics.apply();
    EXPECT_EQ(applied.samples, samples) << value;
  }
}

TEST_F(FarmGraphicsTest, FrameCapFollowsTheSettingOnComputersAndTheBatteryOnPhones) {
  preferences.graphics["fps"] = 120;
  // configure() applies the settings itself, so the cap arrives without a call to apply(). Both
  // targets may be null.
  graphics.configure(nullptr, nullptr);
  EXPECT_EQ(applied.frame_cap, 120);
  preferences.graphics["fps"] = 0;
  graphics.apply();
  EXPECT_EQ(applied.frame_cap, 0);

  // From here the phone rules hold: the stored 120 is passed on as 60, and as 30 once the battery
  // saver is on.
  FarmMobile::preview = true;
  preferences.graphics["fps"] = 120;
  graphics.apply();
  EXPECT_EQ(applied.frame_cap, 60);
  preferences.saver = true;
  graphics.apply();
  EXPECT_EQ(applied.frame_cap, 30);
}

TEST_F(FarmGraphicsTest, VerticalSyncIsLeftAloneWithoutADisplay) {
  preferences.graphics["vsync"] = 0;
  graphics.configure(nullptr, nullptr);
  EXPECT_EQ(applied.vsync, std::optional<bool>(false));
  // Emptied so that a further call to set_vsync would be noticed.
  applied.vsync.reset();
  graphics.headless = true;
  preferences.graphics["vsync"] = 1;
  graphics.apply();
  EXPECT_FALSE(applied.vsync.has_value());
  EXPECT_EQ(applied.samples, 4);  // the rest still applies
  // With no display the effective vsync reads -1, which is distinct from a stored 0 or 1, while
  // the msaa level stays at the stored 2.
  EXPECT_EQ(graphics.effective().vsync, -1);
  EXPECT_EQ(graphics.effective().msaa_level, 2);
}

TEST(FarmGraphicsStore, AStoredChoiceHoldsAfterTheFileIsReadAgain) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("preferences.cfg"));
  FarmPreferences::load_settings(file, false);
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("shadows"), 1, file);
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("msaa"), 7, file);  // not a choice
  // Read back from disk, so the checks below rest on what the file holds and not on values left in
  // memory.
  FarmPreferences::load_settings(file, false);
  FarmServicePreferences preferences(file);
  FarmGraphics graphics(preferences);
  int samples = -1;
  // Set before configure(), which calls it at once. The frame cap and vsync callbacks stay unset
  // here.
  graphics.set_msaa = [&samples](int s) { samples = s; };
  CropView crops;
  SunLight sun;
  graphics.configure(&crops, &sun);
  EXPECT_TRUE(sun.shadows);
  EXPECT_FALSE(crops.shadows_enabled);
  EXPECT_EQ(samples, 4);  // the desktop default stands in for a value outside the list
  // The loaded settings are static and outlive this test, so the last load names a file that was
  // never written.
  FarmPreferences::load_settings(folder.filePath(QStringLiteral("missing.cfg")), false);
}

}  // namespace
}  // namespace brotelia
