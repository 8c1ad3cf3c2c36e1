#pragma once
// A main scene on the shipped configuration in a private data folder, with a world that records what
// the scene asks it to draw and the null HUD and panels.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_main.h"
#include "app/main_scene.h"
#include "app/null_hud_services.h"
#include "app/null_panel_services.h"
#include "app/null_world_services.h"
#include "engine/user_data_folder.h"

namespace brotelia::testing {

class RecordingWorld : public NullWorldServices {
 public:
  struct Shown {
    Cell cell;
    bool animate;
  };
  void show_plant(Cell cell, const Ref<PlantDefinition>&, bool animate) override {
    shown.push_back({cell, animate});
  }
  void queue_stage_changes(const StageChanges& changes) override { queued += changes.size(); }
  bool has_feedback() const override { return true; }
  void begin_maturation() override { ++maturations; }

  std::vector<Shown> shown;
  std::size_t queued = 0;
  int maturations = 0;
};

class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
  }
  void TearDown() override { UserDataFolder::set_override({}); }

  std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }

  // The packaged scene; the start menu off unless asked, exit codes recorded.
  std::unique_ptr<FarmMain> scene(FarmMain::Platform platform = {}, bool start_menu = false) {
    auto recording = std::make_unique<RecordingWorld>();
    auto null_panels = std::make_unique<NullPanelServices>();
    world = recording.get();
    panels = null_panels.get();
    platform.quit = [this](int code) { exit_codes.push_back(code); };
    FarmMain::Parts parts{std::move(recording), std::make_unique<NullHudServices>(), std::move(null_panels)};
    std::unique_ptr<FarmMain> main = MainScene::instance(std::move(parts), std::move(platform));
    main->start_menu_enabled = start_menu;
    return main;
  }

  // Frames of `dt` for `seconds`.
  static void run(FarmMain& main, double seconds, double dt = 0.1) {
    for (double t = 0.0; t + 1e-9 < seconds; t += dt) main.frame(dt);
  }

  QTemporaryDir folder;
  RecordingWorld* world = nullptr;
  NullPanelServices* panels = nullptr;
  std::vector<int> exit_codes;
};

}  // namespace brotelia::testing
