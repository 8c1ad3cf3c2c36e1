#include "features/save/export_fixture_regression.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "features/save/farm_save_store.h"
#include "features/save/fixture_regression_fixture.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;

// A save of the old island as the stand-in codec reads it.
Json old_save(int schema, int coins = 10) {
  Json data = Json::object();
  data["schema_version"] = schema;
  data["layout"] = "island21";
  data["coins"] = coins;
  // Each inner list of pairs that begin with a text becomes an object, so this is an array holding
  // one crop object, not an array of pairs.
  data["crops"] = Json::array({{{"id", "wheat"}, {"x", 1}, {"z", 2}}});
  // One object stands on a cell and one has the coordinates -1, -1, the two kinds that the
  // projection treats differently.
  data["objects"] =
      Json::array({{{"id", "barn"}, {"x", 0}, {"z", 0}}, {{"id", "market"}, {"x", -1}, {"z", -1}}});
  return data;
}

std::vector<std::string> errors_of(const Json& result) {
  return result["errors"].get<std::vector<std::string>>();
}

const std::string UNUSABLE =
    "Read: Salvamento inválido ou indisponível. Arquivos preservados; carregar novamente ou iniciar Nova "
    "fazenda.";

// --- the run as a whole ---

TEST_F(FixtureRunTest, RefusesBadFoldersBeforeAnyFixtureRuns) {
  // A good save is present, so a total of 0 below means that the run stopped early and not that it
  // found nothing to do.
  put_save("a.json", old_save(18));
  struct Case {
    std::string source;
    std::string output;
    std::string message;
  };
  const std::string src = source.string();
  const std::string out = output.string();
  fs::create_directories(root / "blocked");
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // cases run. It later stands where the output folder should be, which makes creating a folder
  // beneath it fail.
  std::ofstream(root / "blocked" / "file") << "x";
  // Each case has one reason for refusal. In the first overlap case the output out//./x/.. reduces
  // to out, and its subfolder migrated equals MIGRATED when case is ignored. The second overlap
  // case names fixture_copies with a trailing slash, so that folder under the output is barred as
  // a source too.
  const std::vector<Case> cases = {
      {"saves", out, "Fixtures and output must be absolute disk paths"},
      {src, "out", "Fixtures and output must be absolute disk paths"},
      {"file://" + src, out, "Fixtures and output must be absolute disk paths"},
      {(root / "nowhere").string(), out, "Fixtures directory is missing"},
      // The destination "migrated" spelled another way is still the source folder.
      {(root / "out" / "MIGRATED").string(), (root / "out").string() + "//./x/..",
       "Migrated output must not overwrite fixture sources"},
      {(root / "out" / "fixture_copies").string() + "/", out,
       "Migrated output must not overwrite fixture sources"},
      {src, (root / "blocked" / "file").string(), "Cannot create migrated output directory"},
  };
  for (const Case& c : cases) {
    // Both folders exist in every case, so an overlap case cannot be refused merely because its
    // source is missing.
    fs::create_directories(root / "out" / "MIGRATED");
    fs::create_directories(root / "out" / "fixture_copies");
    Json report = ExportFixtureRegression::run(codec, c.source, c.output);
    // Comparing the whole array also proves that the run stops at the first refusal and does not
    // add "No JSON fixtures found".
    EXPECT_EQ(report["errors"], Json::array({c.message})) << c.source << " / " << c.output;
    EXPECT_FALSE(report["ok"].get<bool>());
    EXPECT_EQ(report["total"], 0);
    EXPECT_TRUE(report["results"].empty());
  }
}

TEST_F(FixtureRunTest, FolderWithoutJsonFixturesIsNotOk) {
  // The first pass has an empty folder. The second adds near misses: another extension, a backup
  // whose name only contains .json, and a directory whose name ends in .json.
  for (bool with_other_files : {false, true}) {
    if (with_other_files) {
      put("notes.txt", "{}");
      put("a.json.bak", SaveFileForm::encode(old_save(18)));
      fs::create_directories(source / "sub.json");
    }
    Json report = run();
    EXPECT_FALSE(report["ok"].get<bool>());
    EXPECT_EQ(report["total"], 0);
    EXPECT_EQ(report["errors"], Json::array({"No JSON fixtures found"}));
    // The version fields are filled in even though no fixture ran.
    EXPECT_EQ(report["game_version"], "dev");
    EXPECT_EQ(report["schema_version"], 22);
  }
}

TEST_F(FixtureRunTest, RunsEveryJsonFileInByteOrderAgainstItsExpectation) {
  put_save("a-input.json", old_save(14));
  // The frozen expectation holds a subset of keys, in its own order, with a whole real for an integer.
  Json expected = Json::parse(
      R"({"coins": 10.0, "layout": "island21", "schema_version": 14,
          "crops": [{"z": 2, "x": 1, "id": "wheat"}]})");
  put("a-expected.json", expected.dump());
  // An extension in capitals counts as JSON. The name also tests the sorting: B is byte 0x42 and a
  // is 0x61, so B.JSON comes first, whereas an order that ignores case would put it after the a
  // files.
  put_save("B.JSON", old_save(18, 3));
  put_save("d-input.json", old_save(18, 4));  // from schema 17 an input is its own expectation
  // Coins are 5 here and 4 in the input, and both files still pass, which shows that the companion
  // is not consulted at schema 18.
  put_save("d-expected.json", old_save(18, 5));
  put("a.json.bak", "not run");
  put("readme.txt", "not run");
  fs::create_directories(source / "deeper");
  // Would fail as a fixture if the run went into subfolders, since its content is not JSON.
  std::ofstream(source / "deeper" / "x.json") << "not searched";

  Json report = run();
  std::vector<std::string> order;
  for (const Json& result : report["results"]) order.push_back(result["file"]);
  EXPECT_EQ(order, (std::vector<std::string>{"B.JSON", "a-expected.json", "a-input.json", "d-expected.json",
                                             "d-input.json"}));
  for (const Json& result : report["results"]) {
    EXPECT_TRUE(result["ok"].get<bool>()) << result.dump();
    EXPECT_EQ(result["target_schema"], 22);
    EXPECT_EQ(result["game_version"], "dev");
    // The rewritten save keeps the name of its fixture, capitals included.
    EXPECT_TRUE(fs::exists(output / "migrated" / result["file"].get<std::string>()));
  }
  EXPECT_EQ(result_for(report, "a-input.json")["source_schema"], 14);
  EXPECT_EQ(result_for(report, "B.JSON")["source_schema"], 18);
  EXPECT_TRUE(report["ok"].get<bool>());
  EXPECT_EQ(report["total"], 5);
  EXPECT_EQ(report["passed"], 5);
  EXPECT_TRUE(report["errors"].empty());

  // An input whose companion disagrees is caught: it is really compared with the companion.
  put("a-expected.json", Json::parse(R"({"schema_version": 14, "layout": "island21", "coins": 11})").dump());
  // The companion now holds coins 11 against 10 in the input, and no crops or objects. Only coins
  // is reported, because keys that the companion lacks are not compared. The companion itself
  // still passes, so four of five files do.
  report = run();
  EXPECT_EQ(errors_of(result_for(report, "a-input.json")),
            std::vector<std::string>{"Historical state differs: coins"});
  EXPECT_FALSE(report["ok"].get<bool>());
  EXPECT_EQ(report["passed"], 4);
}

TEST_F(FixtureRunTest, DifferencesAreCollectedAndTheRewriteStillRuns) {
  // Schema 15 is old enough to need a companion. Coins are 7 against 10 and the crop's x is 2
  // against 1, while the objects agree and so must not be reported.
  Json input = old_save(15);
  input["coins"] = 7;
  input["crops"][0]["x"] = 2;
  put_save("two-input.json", input);
  put_save("two-expected.json", old_save(15));
  // Has no companion at first, which must be an error and not a silent pass.
  put_save("lonely-input.json", old_save(16));

  Json report = run();
  Json two = result_for(report, "two-input.json");
  EXPECT_EQ(errors_of(two),
            (std::vector<std::string>{"Historical state differs: coins", "Historical state differs: crops"}));
  // The target schema and the rewritten file prove that the differences did not end the work on
  // this fixture.
  EXPECT_EQ(two["target_schema"], 22);
  EXPECT_TRUE(fs::exists(output / "migrated" / "two-input.json"));

  Json lonely = result_for(report, "lonely-input.json");
  EXPECT_EQ(errors_of(lonely),
            std::vector<std::string>{"Missing or invalid frozen expectation: lonely-expected.json"});
  EXPECT_EQ(lonely["source_schema"], 16);
  // A missing companion does end it: the file was read, so its source schema is known, but it was
  // never migrated.
  EXPECT_FALSE(lonely.contains("target_schema"));

  // An expectation that is JSON but no dictionary, or lacks what the mapping needs, cannot pass either.
  put("two-expected.json", "[1, 2]");
  // Valid JSON with a schema but no layout, which the projection needs to map back onto an older
  // schema.
  put("lonely-expected.json", R"({"schema_version": 16})");
  report = run();
  EXPECT_EQ(errors_of(result_for(report, "two-input.json")),
            std::vector<std::string>{"Missing or invalid frozen expectation: two-expected.json"});
  EXPECT_EQ(errors_of(result_for(report, "lonely-input.json")),
            std::vector<std::string>{"Missing or invalid frozen expectation: lonely-expected.json"});
}

// Files the store refuses fail with its message and carry no schema; each is read from a private copy.
TEST_F(FixtureRunTest, UnreadableFixturesFailWithTheStoreMessage) {
  // Half of the text leaves the JSON object unclosed.
  std::string truncated = SaveFileForm::encode(old_save(18));
  truncated.resize(truncated.size() / 2);
  put("truncated.json", truncated);
  put("empty.json", "");
  put("oversized.json", std::string(SaveFileForm::MAX_BYTES + 1, ' '));
  put("list.json", "[1, 2, 3]");
  Json text_schema = old_save(18);
  // The right digits in the wrong type: a text is not accepted as a schema number.
  text_schema["schema_version"] = "18";
  put_save("text-schema.json", text_schema);
  put_save("newer.json", old_save(23));
  put_save("bad-coins.json", old_save(18, -5));
  // The byte 0xff never occurs in UTF-8. The escaped quote right after it matters, because a hex
  // escape in C++ swallows every hex digit that follows.
  put("not-utf8.json", "{\"schema_version\": 18, \"layout\": \"\xff\"}");
  // The link is listed in the folder but its target does not exist, so the store answers as it
  // does when there is no save.
  fs::create_symlink(source / "gone", source / "dangling.json");
  // The main file parses but has negative coins, so recovery is provoked here by a failed check
  // and not by broken text.
  put_save("recovered.json", old_save(18, -1));
  put_save("recovered.json.bak", old_save(18, 1));

  Json report = run();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"truncated.json", UNUSABLE},
      {"empty.json", UNUSABLE},
      {"oversized.json", UNUSABLE},
      {"list.json", UNUSABLE},
      {"text-schema.json", UNUSABLE},
      {"newer.json", "Read: Versão de salvamento incompatível."},
      {"bad-coins.json", UNUSABLE},
      {"not-utf8.json", UNUSABLE},
      {"dangling.json", "Read: " + FarmSaveStore::fresh_message()},
      {"recovered.json", "Read: Cópia de segurança carregada. O arquivo original foi preservado."},
  };
  for (const auto& [file, message] : expected) {
    Json result = result_for(report, file);
    EXPECT_EQ(errors_of(result), std::vector<std::string>{message}) << file;
    // Tells a refused read from a later failure, where the source schema is already in the result.
    EXPECT_FALSE(result.contains("source_schema")) << file;
    EXPECT_FALSE(result["ok"].get<bool>());
  }
  // Ten files, one for each expected message; the .bak file is only a companion of recovered.json.
  EXPECT_EQ(report["total"], static_cast<int>(expected.size()));
  EXPECT_EQ(report["passed"], 0);
  EXPECT_FALSE(report["ok"].get<bool>());
}

// The store's recovery would replace a refused fixture by its backup; it must only ever do that to the
// private copy, whatever fails and however often the run is repeated.
TEST_F(FixtureRunTest, NeverWritesIntoTheFixtureFolder) {
  // Two files with usable backups, one broken and one with refused content, invite the store to
  // restore them. The fixture without a backup and the two that pass cover the other ways through
  // the run.
  put_save("recovered.json", old_save(18, -1));
  put_save("recovered.json.bak", old_save(18, 1));
  put("broken.json", "{");
  put_save("broken.json.bak", old_save(18, 2));
  put("refused.json", "[]");
  put_save("fine-input.json", old_save(14));
  put_save("fine-expected.json", old_save(14));
  const auto before = tree(source);

  // The second pass starts with the copies and rewritten files of the first still in the output
  // folder.
  for (int pass = 0; pass < 2; ++pass) {
    Json report = run();
    EXPECT_EQ(tree(source), before) << "pass " << pass;
    EXPECT_EQ(report["total"], 5);
    EXPECT_EQ(report["passed"], 2);
    EXPECT_EQ(
        errors_of(result_for(report, "broken.json")),
        std::vector<std::string>{"Read: Cópia de segurança carregada. O arquivo original foi preservado."});
    // The run has a check of its own for changed sources; it must stay silent, or the tree
    // comparison and the report would disagree.
    for (const Json& result : report["results"]) {
      for (const std::string& error : errors_of(result)) EXPECT_NE(error, "Source fixture was modified");
    }
  }

  // Even with the output folder inside the fixture folder, the fixtures themselves stay as they were.
  output = source;
  // The folder now gains new files, so whole trees can no longer be compared. Each old name is
  // looked up instead, and at() throws if a fixture has disappeared.
  Json report = run();
  EXPECT_EQ(report["passed"], 2);
  for (const auto& [name, bytes] : before) EXPECT_EQ(tree(source).at(name), bytes) << name;
}

TEST_F(FixtureRunTest, RewriteAndReloadChecks) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*set)(FakeFixtureCodec&);
    // In the order in which the run reports them; the last case expects two.
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"no session",
       [](FakeFixtureCodec& c) { c.refuse_migration = true; },
       {"Migration did not produce a valid session"}},
      {"drift",
       [](FakeFixtureCodec& c) { c.drift_on_reload = true; },
       {"State changed after rewritten save reload"}},
      {"wrong version",
       [](FakeFixtureCodec& c) { c.written_version = "1.0"; },
       {"Rewritten save has incorrect game_version"}},
      {"old recapture",
       [](FakeFixtureCodec& c) { c.capture_schema = 21; },
       // reloading an old recapture migrates it once more
       {"Recaptured session is not valid current schema", "State changed after rewritten save reload"}},
  };
  Json save = old_save(18);
  save["game_version"] = "dev";
  put_save("farm.json", save);
  for (const Case& c : cases) {
    // A new codec for each case keeps a flag set by the previous one from adding its errors here.
    codec = FakeFixtureCodec();
    c.set(codec);
    // A rewrite left by the previous case would be an existing save to the store, and one it finds
    // invalid makes the write fail with another error.
    fs::remove_all(output);
    Json result = run()["results"][0];
    EXPECT_EQ(errors_of(result), c.errors) << c.what;
  }
}

TEST_F(FixtureRunTest, AnInvalidEarlierRewriteMakesTheWriteFail) {
  put_save("farm.json", old_save(18));
  fs::create_directories(output / "migrated");
  // Stands exactly where the run will write, as an unreadable save that the store refuses to
  // overwrite.
  std::ofstream(output / "migrated" / "farm.json") << "{";
  Json result = run()["results"][0];
  EXPECT_EQ(errors_of(result),
            std::vector<std::string>{
                "Write: Arquivo alterado ou inválido. Carregue antes de salvar; original preservado."});
  // The migration succeeded before the write was tried, so its schema is still reported.
  EXPECT_EQ(result["target_schema"], 22);

  // A valid earlier rewrite is replaced, and kept as the backup.
  fs::remove(output / "migrated" / "farm.json");
  // Two runs are needed: the first finds no file there and has nothing to back up, the second
  // replaces the file of the first.
  EXPECT_TRUE(run()["ok"].get<bool>());
  EXPECT_TRUE(run()["ok"].get<bool>());
  EXPECT_TRUE(fs::exists(output / "migrated" / "farm.json.bak"));
}

// --- the mapping back onto an older schema ---

TEST(FixtureProjection, MapsTheCurrentIslandBackOntoSchema21) {
  ExportFixtureRegression::HistoricalIsland island;
  // The old island lies 6 cells further in on both axes of the current one, so mapping back
  // subtracts 6: a crop at 7, 9 returns to 1, 3.
  island.shift_x = 6;
  island.shift_z = 6;
  // Only the lists named here are shifted. soil_cells is left out on purpose, so that a projection
  // shifting every list of cells would be noticed.
  island.cell_lists = {"crops", "tilled_cells", "objects"};
  // Serves both as filter and as order: "east", "lake", "start" becomes "start", "east". The
  // unknown lake is dropped, and north is not added because the farm does not own it.
  island.area_ids = {"start", "north", "east"};
  Json recapture = Json::parse(R"({
    "schema_version": 22, "layout": {"width": 40}, "saved_at_unix": 5, "game_version": "dev",
    "crops": [{"id": "wheat", "x": 7, "z": 9.0}], "tilled_cells": [{"x": 6, "z": 6}],
    "objects": [{"id": "market", "x": -1, "z": -1}, {"id": "barn", "x": 10, "z": 6}],
    "soil_cells": [{"x": 6, "z": 6}],
    "unlocked_areas": ["east", "lake", "start"],
    "orders": {"refresh_seconds": 12.5, "slots": []},
    "achievements": {"statistics": {"giant_harvested": 1, "planted": 3}}})");
  // Kept to show that the projection leaves its argument alone.
  const Json before = recapture;

  Json old = Json::parse(
      R"({"schema_version": 19, "layout": {"width": 28}, "orders": {"refresh_seconds": 30}, "saved_at_unix": 1})");
  std::optional<Json> projection = ExportFixtureRegression::project(recapture, old, island);
  ASSERT_TRUE(projection);
  EXPECT_EQ(recapture, before);  // works on a copy
  EXPECT_EQ((*projection)["crops"][0]["x"], 1);
  EXPECT_EQ((*projection)["crops"][0]["z"], 3.0);
  EXPECT_EQ((*projection)["tilled_cells"][0], Json::parse(R"({"x": 0, "z": 0})"));
  // Coordinates of -1, -1 are kept; shifting them would give -7, -7.
  EXPECT_EQ((*projection)["objects"][0], Json::parse(R"({"id": "market", "x": -1, "z": -1})"));
  EXPECT_EQ((*projection)["objects"][1], Json::parse(R"({"id": "barn", "x": 4, "z": 0})"));
  EXPECT_EQ((*projection)["soil_cells"][0], Json::parse(R"({"x": 6, "z": 6})"));  // not a listed cell list
  EXPECT_EQ((*projection)["unlocked_areas"], Json::parse(R"(["start", "east"])"));
  EXPECT_EQ((*projection)["layout"], old["layout"]);
  // The schema, layout and save time are taken from the expectation, since they differ between a
  // new capture and an old file by nature and would drown real differences.
  EXPECT_EQ((*projection)["schema_version"], 19);
  EXPECT_EQ((*projection)["saved_at_unix"], 1);
  EXPECT_EQ((*projection)["game_version"], "dev");  // the expectation holds none
  // Only refresh_seconds is replaced inside the orders, 12.5 by 30; the slots stay, so that they
  // are still compared.
  EXPECT_EQ((*projection)["orders"], Json::parse(R"({"refresh_seconds": 30, "slots": []})"));
  // Schema 19 drops giant_harvested, while the statistic beside it remains.
  EXPECT_EQ((*projection)["achievements"]["statistics"], Json::parse(R"({"planted": 3})"));

  // A current expectation keeps the island as it is; the giant statistic only goes for 18 and 19.
  Json current = Json::parse(R"({"schema_version": 22, "game_version": "1.2"})");
  projection = ExportFixtureRegression::project(recapture, current, island);
  ASSERT_TRUE(projection);
  EXPECT_EQ((*projection)["crops"], recapture["crops"]);
  EXPECT_EQ((*projection)["unlocked_areas"], recapture["unlocked_areas"]);
  EXPECT_EQ((*projection)["layout"], recapture["layout"]);
  // This expectation does hold a game version, so it replaces the "dev" of the recapture.
  EXPECT_EQ((*projection)["game_version"], "1.2");
  EXPECT_EQ((*projection)["achievements"], recapture["achievements"]);
  // An empty layout will do: the key has to be there, its content is only copied.
  Json twenty = Json::parse(R"({"schema_version": 20, "layout": {}})");
  EXPECT_EQ((*ExportFixtureRegression::project(recapture, twenty, island))["achievements"],
            recapture["achievements"]);

  // What the mapping cannot do without.
  for (const char* unusable : {R"({"layout": {}})", R"({"schema_version": "19", "layout": {}})",
                               R"({"schema_version": 21})", R"({"schema_version": 22, "orders": {}})"}) {
    // In turn: no schema, a schema given as text, an older schema without a layout, and orders
    // without refresh_seconds. Leaving orders out altogether is allowed, as the calls above show.
    // The answer is an empty optional, not an exception.
    EXPECT_FALSE(ExportFixtureRegression::project(recapture, Json::parse(unusable), island)) << unusable;
  }
}

}  // namespace
}  // namespace brotelia
