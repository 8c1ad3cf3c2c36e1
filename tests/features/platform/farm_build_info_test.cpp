/*
 * Checks how device facts become a Steam Deck flag, a JSON object and the texts shown to players.
 * The fixture installs one shared set of hand-set facts in FarmBuildInfo's static state and keeps
 * a pointer to it. A test can therefore change a fact between two calls and expect the next call
 * to answer with the new value.
 */
#include "features/platform/farm_build_info.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/text.h"
#include "platform_fakes.h"

namespace brotelia {
namespace {

using testing::FixedSystemFacts;

class BuildInfoTest : public ::testing::Test {
 protected:
  std::shared_ptr<FixedSystemFacts> facts = std::make_shared<FixedSystemFacts>();
  void SetUp() override { FarmBuildInfo::install(facts); }
  void TearDown() override {
    // The installed facts and the translator are process-wide, so both are reset here. A
    // translator left behind would change the texts that the next test compares.
    FarmBuildInfo::install(nullptr);
    set_translator({});
  }
};

TEST(DeckDetection, EnvironmentFlagOrAdapterNameInAnyCase) {
  struct Case {
    const char* environment;
    const char* gpu;
    bool detected;
  };
  // For the variable only the exact text "1" counts: "0", "true" and " 1" with a leading space do
  // not. An adapter is recognised by a part of its name, so "RADV VANGOGH" and "vangogh" both
  // match.
  const Case cases[] = {
      {"1", "", true},
      {"", "AMD Custom GPU 0405 (radeonsi)", true},
      {"", "AMD CUSTOM GPU 0405", true},
      {"", "RADV VANGOGH", true},
      {"", "vangogh", true},
      {"0", "Mesa llvmpipe", false},
      {"true", "NVIDIA GeForce", false},
      {" 1", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FarmBuildInfo::deck_detected(c.environment, c.gpu), c.detected)
        << c.environment << "/" << c.gpu;
  }
}

TEST_F(BuildInfoTest, SteamDeckTestReadsTheEnvironmentAndTheAdapter) {
  EXPECT_FALSE(FarmBuildInfo::is_steam_deck());
  facts->env["SteamDeck"] = "1";
  EXPECT_TRUE(FarmBuildInfo::is_steam_deck());
  // With the variable gone, the second detection can only come from the adapter name.
  facts->env.clear();
  facts->gpu = "AMD Custom GPU 0405";
  EXPECT_TRUE(FarmBuildInfo::is_steam_deck());
}

TEST_F(BuildInfoTest, DetailsTrimAndNameAnUnknownAdapter) {
  Json info = FarmBuildInfo::details();
  EXPECT_EQ(info["game_version"], "1.2.3");
  // The fake holds "6.1 " and " Mesa llvmpipe " with outer spaces, so this line and the next cover
  // the trimming.
  EXPECT_EQ(info["os"], "Linux 6.1");
  EXPECT_EQ(info["gpu"], "Mesa llvmpipe");
  EXPECT_EQ(info["renderer"], "OpenGL 3.3");
  EXPECT_EQ(info["language"], "pt_BR");
  EXPECT_EQ(info["steam_deck"], false);

  // The unknown adapter is named through the translation, in all three texts.
  facts->gpu = "  ";
  // Only one word is translated and everything else passes through, so labels such as "GPU:" stay
  // comparable.
  set_translator(
      [](std::string_view s) { return s == "desconhecida" ? std::string("unknown") : std::string(s); });
  EXPECT_EQ(FarmBuildInfo::details()["gpu"], "unknown");
  EXPECT_NE(FarmBuildInfo::short_line().find("GPU: unknown"), std::string::npos);
  EXPECT_NE(FarmBuildInfo::copy_block().find("Placa de vídeo: unknown\n"), std::string::npos);
}

TEST_F(BuildInfoTest, LinesAndBlock) {
  EXPECT_EQ(FarmBuildInfo::version_line(), "Versão 1.2.3");
  EXPECT_EQ(FarmBuildInfo::short_line(),
            "Brotelia 1.2.3 · Linux 6.1 · GPU: Mesa llvmpipe · Renderer: OpenGL 3.3 · Idioma: pt_BR · "
            "Steam Deck: não");
  EXPECT_EQ(FarmBuildInfo::copy_block(),
            "Brotelia 1.2.3\nSistema: Linux 6.1\nPlaca de vídeo: Mesa llvmpipe\nRenderer: OpenGL 3.3\n"
            "Idioma: pt_BR\nSteam Deck: não\n");
  facts->env["SteamDeck"] = "1";
  EXPECT_NE(FarmBuildInfo::copy_block().find("\nSteam Deck: sim\n"), std::string::npos);
}

TEST_F(BuildInfoTest, ShortLineOfAGivenInfo) {
  // This object has no "steam_deck" member, which reads as "não". Version "9" shows that the given
  // object is used and not the installed facts, which say 1.2.3.
  Json info = {{"game_version", "9"}, {"os", "X"}, {"gpu", "G"}, {"renderer", "R"}, {"language", "en"}};
  EXPECT_EQ(FarmBuildInfo::short_line(info),
            "Brotelia 9 · X · GPU: G · Renderer: R · Idioma: en · Steam Deck: não");
  info["steam_deck"] = true;
  EXPECT_EQ(FarmBuildInfo::short_line(info),
            "Brotelia 9 · X · GPU: G · Renderer: R · Idioma: en · Steam Deck: sim");
}

}  // namespace
}  // namespace brotelia
