// The fixture run over the game's own codec, store and migration chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "features/save/export_fixture_regression.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_save_store.h"
#include "features/save/farm_session.h"
#include "features/save/fixture_regression_fixture.h"
#include "features/save/save_file_form.h"
#include "features/save/save_world.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;

class GameFixtureRunTest : public FixtureRunTest {
 protected:
  GameFixtureRunTest() : game_codec(world.make_codec()) {}

  // The folder is a parameter because the packaged fixtures are run where they lie, while the
  // other tests run the scratch source folder.
  Json run_game(const fs::path& folder) {
    return ExportFixtureRegression::run(*game_codec, folder.string(), output.string());
  }
  // A farm as the game writes it today.
  Json fresh_farm() {
    // A session created without data is a new farm; it is captured at 12.5 elapsed seconds, not
    // paused, at speed 2.
    std::unique_ptr<FarmSession> session = game_codec->create_session();
    return game_codec->capture(*session, 12.5, false, 2);
  }

  // Must stay declared before game_codec: members are initialised in declaration order, and the
  // constructor calls make_codec on this world.
  testing::SaveWorld world;
  std::unique_ptr<FarmSaveCodec> game_codec;
};

std::vector<std::string> errors_of(const Json& result) {
  return result["errors"].get<std::vector<std::string>>();
}

TEST_F(GameFixtureRunTest, PackagedFixturesOfEveryOlderSchemaPass) {
  const fs::path fixtures = fs::path(BROTELIA_FIXTURES_DIR) / "saves";
  ASSERT_TRUE(fs::is_directory(fixtures));
  // Taken before the run and compared at the end, so a run that wrote into the packaged folder
  // fails the test.
  const auto before = tree(fixtures);
  Json report = run_game(fixtures);
  for (const Json& result : report["results"]) EXPECT_TRUE(result["ok"].get<bool>()) << result.dump(1);
  EXPECT_TRUE(report["ok"].get<bool>()) << report["errors"].dump();
  EXPECT_EQ(report["passed"], report["total"]);
  EXPECT_EQ(report["schema_version"], FarmSaveCodec::VERSION);
  EXPECT_EQ(report["game_version"], "dev");
  // One slot more than the highest schema lets a schema number be its own index. A number outside
  // the range makes at() throw instead of writing past the end. The loop below demands schemas 1
  // to VERSION - 1; with VERSION 22 that is 1 to 21.
  std::vector<bool> schemas(FarmSaveCodec::VERSION + 1, false);
  for (const Json& result : report["results"]) schemas.at(result["source_schema"].get<std::size_t>()) = true;
  for (std::int64_t schema = 1; schema < FarmSaveCodec::VERSION; ++schema) {
    EXPECT_TRUE(schemas[schema]) << "no fixture of schema " << schema;
  }
  EXPECT_EQ(tree(fixtures), before);
}

// The old input really is held against its frozen companion, and the companion against itself.
TEST_F(GameFixtureRunTest, AnOldInputIsComparedWithItsCompanion) {
  const fs::path fixtures = fs::path(BROTELIA_FIXTURES_DIR) / "saves";
  // Works on copies, because the companion is altered below and the packaged files must not
  // change.
  for (const char* name : {"schema14-input.json", "schema14-expected.json"}) {
    fs::copy_file(fixtures / name, source / name);
  }
  std::ifstream in(source / "schema14-expected.json");
  Json expected = *SaveFileForm::decode(std::string(std::istreambuf_iterator<char>(in), {}));
  // Two keys are changed so that the expected errors also show that the comparison goes on after
  // its first difference.
  expected["coins"] = expected["coins"].get<std::int64_t>() + 1;
  expected["crops"][0]["x"] = expected["crops"][0]["x"].get<std::int64_t>() + 1;
  put_save("schema14-expected.json", expected);

  Json report = run_game(source);
  EXPECT_EQ(errors_of(result_for(report, "schema14-input.json")),
            (std::vector<std::string>{"Historical state differs: coins", "Historical state differs: crops"}));
  // The altered companion still passes, since it is held against its own content.
  EXPECT_TRUE(result_for(report, "schema14-expected.json")["ok"].get<bool>());
}

// Damaged copies of a good save get the store's status and message, and the good save itself passes at
// exactly the largest size a save may have.
TEST_F(GameFixtureRunTest, DamagedSavesGetTheStoreMessage) {
  const Json farm = fresh_farm();
  const std::string text = SaveFileForm::encode(farm);
  put("farm.json", text);
  // Trailing line breaks are white space to JSON, so only the size changes. This file ends at
  // exactly MAX_BYTES and the next one is a single byte longer. The subtraction is unsigned, so
  // the farm's text must not be longer than MAX_BYTES.
  put("largest.json", text + std::string(SaveFileForm::MAX_BYTES - text.size(), '\n'));
  put("oversized.json", text + std::string(SaveFileForm::MAX_BYTES + 1 - text.size(), '\n'));
  put("truncated.json", text.substr(0, text.size() - 3));
  put("list.json", "[" + text + "]");
  // Starts from the good farm on each call, so every file has a single fault and its message can
  // be traced to that fault.
  auto put_changed = [&](const std::string& name, const char* key, Json value) {
    Json changed = farm;
    changed[key] = std::move(value);
    put_save(name, changed);
  };
  put_changed("coins-text.json", "coins", "120");
  // true would convert to 1 in C++, so this shows that the schema number is checked by its JSON
  // type.
  put_changed("schema-bool.json", "schema_version", true);
  // One above the current schema 22, which gets its own message instead of the general one.
  put_changed("newer.json", "schema_version", 23);
  put_changed("long-version.json", "game_version", std::string(129, 'v'));
  put_changed("other-layout.json", "layout", Json::parse(R"({"width": 3, "depth": 3, "cell_size": 1.0,
      "areas": [{"id": "a", "x": 0, "z": 0, "width": 3, "depth": 3}]})"));
  // The backup is readable, yet the fixture still counts as failed: a pass through recovery would
  // hide that the file itself is broken.
  put("recovered.json", "{");
  put("recovered.json.bak", text);
  const auto before = tree(source);

  Json report = run_game(source);
  const std::string unusable =
      "Read: Salvamento inválido ou indisponível. Arquivos preservados; carregar novamente ou iniciar Nova "
      "fazenda.";
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"oversized.json", unusable},
      {"truncated.json", unusable},
      {"list.json", unusable},
      {"coins-text.json", unusable},
      {"schema-bool.json", unusable},
      {"newer.json", "Read: Versão de salvamento incompatível."},
      {"long-version.json", "Read: Versão do jogo inválida."},
      {"other-layout.json", "Read: Layout da fazenda incompatível."},
      {"recovered.json", "Read: Cópia de segurança carregada. O arquivo original foi preservado."},
  };
  for (const auto& [file, message] : refused) {
    Json result = result_for(report, file);
    EXPECT_EQ(errors_of(result), std::vector<std::string>{message}) << file;
    // A refused read ends the work on that file before any schema is recorded.
    EXPECT_FALSE(result.contains("source_schema")) << file;
  }
  for (const char* file : {"farm.json", "largest.json"}) {
    Json result = result_for(report, file);
    EXPECT_TRUE(result["ok"].get<bool>()) << result.dump();
    EXPECT_EQ(result["source_schema"], 22);
    EXPECT_EQ(result["target_schema"], 22);
    EXPECT_EQ(result["game_version"], "dev");
  }
  // Nine refused files and two good ones make 11; recovered.json.bak is not counted as a fixture.
  EXPECT_EQ(report["total"], static_cast<int>(refused.size()) + 2);
  EXPECT_EQ(report["passed"], 2);
  EXPECT_EQ(tree(source), before);
}

}  // namespace
}  // namespace brotelia
