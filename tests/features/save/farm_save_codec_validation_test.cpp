// Every validator answers with its first message for a table of broken snapshots, built from one
// valid farm by changing a single field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/text.h"
#include "features/save/save_world.h"

namespace brotelia {
namespace {

using testing::SaveWorld;

// One row of a validation table. The change edits a fresh copy of the valid snapshot, and run()
// then compares the validator's answer with the expected text in full. A row should break just one
// rule: the validator stops at its first message, so a second broken rule could answer in its
// place and hide the check under test.
struct Case {
  const char* name;
  // Takes the whole snapshot by reference, so a row may edit, add or erase anything in it, or
  // replace it entirely.
  std::function<void(Json&)> change;
  std::string expected;  // "" means the change keeps the snapshot valid
};

// The defaults describe soil with no fertilizer and no locked quality. A quality of -1 stands for
// "not locked", which is the state needed by a cell whose crop is absent or still growing; a ripe
// crop needs a locked value such as 0.
Json soil_record(int x, int z, std::int64_t fertilizer = 0, std::int64_t quality = -1) {
  return {{"x", x},
          {"z", z},
          {"soil_type", "common"},
          {"fertility", 100},
          {"fertilizer", fertilizer},
          {"last_plant_ids", Json::array()},
          {"quality_locked", quality}};
}

// A ripe, watered 3 by 3 block of carrots at (12, 12), tilled and with locked qualities.
void add_carrot_block(Json& data, int x0 = 12, int z0 = 12) {
  // Cells are appended row by row, x running fastest, and each cell gets one entry in all three
  // lists. The giant tests depend on this order when they reach a block cell by index: the fifth
  // entry added is the centre, (13, 13) for the default corner.
  for (int z = z0; z < z0 + 3; ++z) {
    for (int x = x0; x < x0 + 3; ++x) {
      data["tilled_cells"].push_back({{"x", x}, {"z", z}});
      // Growth of 30.0 is the carrot's full duration: 30.5 is refused elsewhere as too old and
      // 10.0 counts as still growing. The crop must be watered, since a dry plant may not have
      // grown.
      data["crops"].push_back({{"x", x},
                               {"z", z},
                               {"plant_id", "carrot"},
                               {"watered", true},
                               {"growth_seconds", 30.0},
                               {"quality_seed", 5}});
      // The last argument locks quality 0. Left at the default -1, a ripe crop would be refused
      // for having no quality.
      data["soil_cells"].push_back(soil_record(x, z, 0, 0));
    }
  }
}

// Finds a placed building by id, so a case doesn't depend on its position in the list. The
// reference points into the snapshot, and writing through it changes the data that will be
// validated.
Json& object_named(Json& data, const std::string& id) {
  for (Json& entry : data["objects"]) {
    if (entry["id"] == id) return entry;
  }
  // ADD_FAILURE marks the test as failed but doesn't return, so the function still has to hand
  // back some reference. The first object serves for that, and the message tells which id was
  // missing.
  ADD_FAILURE() << "no object " << id;
  return data["objects"][0];
}

// Runs every row against one shared codec, so the table also checks that an earlier refusal leaves
// nothing behind that changes a later answer.
void run(const std::vector<Case>& cases) {
  SaveWorld world;
  auto codec = world.make_codec();
  // The unchanged snapshot has to pass first. If it doesn't, ASSERT leaves this helper before any
  // row runs, since each row's result would then say nothing about its own change.
  ASSERT_EQ(codec->validate(world.base_snapshot()), "");
  for (const Case& c : cases) {
    // A new snapshot for each row keeps changes from adding up.
    Json data = world.base_snapshot();
    c.change(data);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name
    // identifies the row. The exact text is compared, so reordering checks inside the validator
    // can fail rows even when the same snapshots are refused.
    EXPECT_EQ(codec->validate(data), c.expected) << c.name;
  }
}

// Two kinds of refusal are kept apart here. A schema or layout that is malformed in itself gets
// the "Metadados" messages, while a well-formed one that doesn't match this farm is
// "incompatível". Thus schema 21.5 and -1 are malformed, but 0 and 23 are whole, non-negative
// numbers outside the accepted range. A whole real such as 22.0 passes as an integer.
TEST(FarmSaveCodecValidation, TopLevelAndLayout) {
  run({
      {"schema as real", [](Json& d) { d["schema_version"] = 22.0; }, ""},
      {"no schema", [](Json& d) { d.erase("schema_version"); }, "Metadados de versão inválidos."},
      {"schema text", [](Json& d) { d["schema_version"] = "22"; }, "Metadados de versão inválidos."},
      {"schema fraction", [](Json& d) { d["schema_version"] = 21.5; }, "Metadados de versão inválidos."},
      {"schema boolean", [](Json& d) { d["schema_version"] = true; }, "Metadados de versão inválidos."},
      {"schema negative", [](Json& d) { d["schema_version"] = -1; }, "Metadados de versão inválidos."},
      {"schema 0", [](Json& d) { d["schema_version"] = 0; }, "Versão de salvamento incompatível."},
      {"schema 23", [](Json& d) { d["schema_version"] = 23; }, "Versão de salvamento incompatível."},
      {"areas reordered",
       [](Json& d) {
         // Areas are matched by id and not by position in the list, so reversing them must change
         // nothing.
         Json& areas = d["layout"]["areas"];
         std::reverse(areas.begin(), areas.end());
       },
       ""},
      {"no layout", [](Json& d) { d.erase("layout"); }, "Metadados de layout inválidos."},
      {"area missing: a cell uncovered", [](Json& d) { d["layout"]["areas"].erase(1); },
       "Metadados de layout inválidos."},
      {"areas overlap", [](Json& d) { d["layout"]["areas"][1]["x"] = 17; }, "Metadados de layout inválidos."},
      {"empty id", [](Json& d) { d["layout"]["areas"][0]["id"] = ""; }, "Metadados de layout inválidos."},
      {"repeated id", [](Json& d) { d["layout"]["areas"][1]["id"] = d["layout"]["areas"][0]["id"]; },
       "Metadados de layout inválidos."},
      {"width as text", [](Json& d) { d["layout"]["width"] = "32"; }, "Metadados de layout inválidos."},
      {"cell size too small", [](Json& d) { d["layout"]["cell_size"] = 0.2; },
       "Metadados de layout inválidos."},
      {"other cell size", [](Json& d) { d["layout"]["cell_size"] = 1.0; }, "Layout da fazenda incompatível."},
      {"other area ids",
       [](Json& d) {
         // Only the name changes, so the areas still cover the grid without overlap and the ids
         // stay unique. The layout is sound in itself and fails only when compared with the farm's
         // own.
         for (Json& area : d["layout"]["areas"]) {
           if (area["id"] == "east") area["id"] = "leste";
         }
       },
       "Layout da fazenda incompatível."},
      {"two equal areas swap names",
       [](Json& d) {
         // The else matters: with two separate ifs, an area just renamed from "east" to
         // "east_lower" would at once be renamed back. After the swap the set of ids and the set
         // of rectangles are both unchanged, so only a check that ties each id to its own
         // rectangle can notice.
         for (Json& area : d["layout"]["areas"]) {
           if (area["id"] == "east") {
             area["id"] = "east_lower";
           } else if (area["id"] == "east_lower") {
             area["id"] = "east";
           }
         }
       },
       "Layout da fazenda incompatível."},
      {"another grid size",
       [](Json& d) {
         // One 8 by 8 area fills the whole 8 by 8 grid, so coverage, overlap and id checks have
         // nothing to object to and the comparison with the farm's layout gives the answer.
         d["layout"] = {
             {"width", 8},
             {"depth", 8},
             {"cell_size", 1.25},
             {"areas", Json::array({{{"id", "home"}, {"x", 0}, {"z", 0}, {"width", 8}, {"depth", 8}}})}};
       },
       "Layout da fazenda incompatível."},
      {"saved_at negative", [](Json& d) { d["saved_at_unix"] = -1; }, "Data de salvamento inválida."},
      {"saved_at fraction", [](Json& d) { d["saved_at_unix"] = 1.5; }, "Data de salvamento inválida."},
      {"saved_at at 2^53-1", [](Json& d) { d["saved_at_unix"] = 9007199254740991LL; }, ""},
      {"saved_at above 2^53-1", [](Json& d) { d["saved_at_unix"] = 9007199254740992LL; },
       "Data de salvamento inválida."},
      {"no saved_at", [](Json& d) { d.erase("saved_at_unix"); }, "Data de salvamento inválida."},
      {"version 128 chars", [](Json& d) { d["game_version"] = std::string(128, 'v'); }, ""},
      {"version 129 chars", [](Json& d) { d["game_version"] = std::string(129, 'v'); },
       "Versão do jogo inválida."},
      // Measured in characters, not bytes: "ç" takes two bytes of UTF-8.
      {"version 128 accented chars",
       [](Json& d) {
         // These 128 characters take 256 bytes, so a limit counted in bytes would refuse a version
         // that must pass. The next row adds one character, 258 bytes in all, and must fail like
         // its plain counterpart.
         std::string text;
         for (int i = 0; i < 128; ++i) text += "\u00e7";
         d["game_version"] = text;
       },
       ""},
      {"version 129 accented chars",
       [](Json& d) {
         std::string text;
         for (int i = 0; i < 129; ++i) text += "\u00e7";
         d["game_version"] = text;
       },
       "Versão do jogo inválida."},
      {"version number", [](Json& d) { d["game_version"] = 1; }, "Versão do jogo inválida."},
  });
}

// An array and a string are refused for their form. An empty object has the right form, so it gets
// one step further and fails on the absent schema version.
TEST(FarmSaveCodecValidation, DataThatIsNoDictionary) {
  SaveWorld world;
  auto codec = world.make_codec();
  EXPECT_EQ(codec->validate(Json::array()), "Formato de salvamento inválido.");
  EXPECT_EQ(codec->validate("save"), "Formato de salvamento inválido.");
  EXPECT_EQ(codec->validate(Json::object()), "Metadados de versão inválidos.");
}

// The snapshots hold nothing but a schema version. Getting the version message, and not one about
// the missing layout, shows that the schema range is checked before the rest of the data is looked
// at.
TEST(FarmSaveCodecValidation, OldLandAcceptsOnlyItsOwnSchemas) {
  SaveWorld world;
  auto codec = world.make_old_codec();
  Json data = {{"schema_version", 3}};
  EXPECT_EQ(codec->validate(data), "Versão de salvamento incompatível.");
  data["schema_version"] = 22;
  EXPECT_EQ(codec->validate(data), "Versão de salvamento incompatível.");
}

TEST(FarmSaveCodecValidation, UnknownKeysOnlyWarn) {
  SaveWorld world;
  auto codec = world.make_codec();
  Json data = world.base_snapshot();
  // The keys are added in reverse alphabetical order and the warnings are expected in the order of
  // adding, so a container that sorts its keys would fail the comparison below.
  data["zebra"] = 1;
  data["cheats"] = true;
  ScopedLogCapture log;
  EXPECT_EQ(codec->validate(data), "");
  EXPECT_EQ(codec->warnings, (std::vector<std::string>{"Campo de salvamento desconhecido ignorado: zebra",
                                                       "Campo de salvamento desconhecido ignorado: cheats"}));
  // The same codec is used again on a snapshot with no unknown keys; its warning list must be
  // emptied at each validation, or the two entries from before would still be there.
  EXPECT_EQ(codec->validate(world.base_snapshot()), "");
  EXPECT_TRUE(codec->warnings.empty()) << "warnings belong to the last validation only";
}

TEST(FarmSaveCodecValidation, WalletClockAndLand) {
  run({
      {"coins at the cap", [](Json& d) { d["coins"] = 2147483647; }, ""},
      {"coins zero", [](Json& d) { d["coins"] = 0; }, ""},
      {"coins as whole real", [](Json& d) { d["coins"] = 3.0; }, ""},
      {"coins above the cap", [](Json& d) { d["coins"] = 2147483648LL; }, "Saldo inválido."},
      {"coins fraction", [](Json& d) { d["coins"] = 2.5; }, "Saldo inválido."},
      {"coins text", [](Json& d) { d["coins"] = "5"; }, "Saldo inválido."},
      {"coins absent", [](Json& d) { d.erase("coins"); }, "Saldo inválido."},
      {"speed absent", [](Json& d) { d.erase("speed"); }, ""},
      {"speed as real", [](Json& d) { d["speed"] = 2.0; }, ""},
      {"speed 3", [](Json& d) { d["speed"] = 3; }, "Velocidade inválida."},
      {"speed 4", [](Json& d) { d["speed"] = 4; }, "Velocidade inválida."},
      {"speed boolean", [](Json& d) { d["speed"] = true; }, "Velocidade inválida."},
      {"elapsed negative", [](Json& d) { d["elapsed_seconds"] = -1; }, "Relógio inválido."},
      {"elapsed beyond limit", [](Json& d) { d["elapsed_seconds"] = 1.0e12 + 1.0; }, "Relógio inválido."},
      {"pause as number", [](Json& d) { d["manually_paused"] = 0; }, "Relógio inválido."},
      {"areas as text", [](Json& d) { d["unlocked_areas"] = "home"; }, "Canteiros inválidos."},
      {"areas too many",
       [](Json& d) {
         // Eighteen extra "home" entries are also duplicates, yet the expected message is the
         // general one for the list. This fixes the order: the length is checked before the single
         // ids.
         for (int i = 0; i < 18; ++i) d["unlocked_areas"].push_back("home");
       },
       "Canteiros inválidos."},
      {"home missing", [](Json& d) { d["unlocked_areas"] = {"east"}; }, "Lote inicial ausente."},
      {"area twice", [](Json& d) { d["unlocked_areas"].push_back("east"); },
       "ID de canteiro inválido ou repetido."},
      {"unknown area", [](Json& d) { d["unlocked_areas"].push_back("moon"); },
       "ID de canteiro inválido ou repetido."},
      {"area number", [](Json& d) { d["unlocked_areas"].push_back(5); },
       "ID de canteiro inválido ou repetido."},
      {"corner only", [](Json& d) { d["unlocked_areas"].push_back("northwest_cove"); },
       "Canteiros sem ligação com a fazenda."},
      {"reached through a bought area",
       [](Json& d) {
         // This area is joined to the farm through another bought one, unlike the corner in the
         // row before, which touches nothing owned. It is entered as both unlocked and rewarded,
         // and the two entries together must leave the snapshot valid.
         d["unlocked_areas"].push_back("east_grove");
         d["rewards"]["areas"].push_back("east_grove");
       },
       ""},
      {"discoveries absent", [](Json& d) { d.erase("discoveries"); }, ""},
      {"owned lot without entry", [](Json& d) { d["discoveries"]["lots"] = Json::object(); }, ""},
      {"discoveries third key", [](Json& d) { d["discoveries"]["extra"] = 1; }, "Descobertas inválidas."},
      {"seed too large", [](Json& d) { d["discoveries"]["seed"] = 4294967296LL; }, "Descobertas inválidas."},
      {"seed fraction", [](Json& d) { d["discoveries"]["seed"] = 1.5; }, "Descobertas inválidas."},
      {"lots as list", [](Json& d) { d["discoveries"]["lots"] = Json::array(); }, "Descobertas inválidas."},
      {"other kind", [](Json& d) { d["discoveries"]["lots"]["east"] = "lake"; }, "Descoberta inválida."},
      {"initially owned lot", [](Json& d) { d["discoveries"]["lots"]["home"] = "common"; },
       "Descoberta inválida."},
      {"lot not owned", [](Json& d) { d["discoveries"]["lots"]["south"] = "rocky"; }, "Descoberta inválida."},
  });
}

TEST(FarmSaveCodecValidation, TilledCellsAndCrops) {
  // Dry and with zero growth, this crop obeys the other crop rules, so its untilled cell (8, 6) is
  // the only reason to refuse it. The row captures it by reference, which holds because run()
  // finishes before it goes out of scope.
  const Json untilled_crop = {
      {"x", 8},           {"z", 6}, {"plant_id", "carrot"}, {"watered", false}, {"growth_seconds", 0},
      {"quality_seed", 1}};
  run({
      {"tilled as object", [](Json& d) { d["tilled_cells"] = Json::object(); }, "Solo arado inválido."},
      {"tilled cell without z",
       [](Json& d) {
         d["tilled_cells"].push_back({{"x", 9}});
       },
       "Coordenadas do solo inválidas."},
      {"tilled cell fraction",
       [](Json& d) {
         d["tilled_cells"].push_back({{"x", 9.5}, {"z", 6}});
       },
       "Coordenadas do solo inválidas."},
      {"tilled cell off the grid",
       [](Json& d) {
         // Cells are counted from 0, so on a grid 32 wide the last column is 31 and x = 32 is the
         // first one outside.
         d["tilled_cells"].push_back({{"x", 32}, {"z", 6}});
       },
       "Coordenadas do solo inválidas."},
      {"tilled cell locked",
       [](Json& d) {
         // Cell (0, 0) is on the grid but on land not yet owned, so it passes the coordinate check
         // and is refused by the next one.
         d["tilled_cells"].push_back({{"x", 0}, {"z", 0}});
       },
       "Solo arado repetido ou bloqueado."},
      {"tilled twice",
       [](Json& d) {
         // Cell (6, 6) is already tilled in the valid snapshot. Writing x as 6.0 checks that
         // duplicates are found by cell value, not by how the number is written.
         d["tilled_cells"].push_back({{"x", 6.0}, {"z", 6}});
       },
       "Solo arado repetido ou bloqueado."},
      {"crops as text", [](Json& d) { d["crops"] = "none"; }, "Cultivos inválidos."},
      {"crop number", [](Json& d) { d["crops"].push_back(5); }, "Cultivo inválido."},
      {"crop without cell", [](Json& d) { d["crops"][0].erase("z"); }, "Coordenadas inválidas."},
      {"crop untilled", [&](Json& d) { d["crops"].push_back(untilled_crop); }, "Cultivo em solo não arado."},
      {"crop twice", [](Json& d) { d["crops"].push_back(d["crops"][0]); },
       "Cultivo duplicado ou em área bloqueada."},
      {"unknown crop", [](Json& d) { d["crops"][0]["plant_id"] = "rose"; }, "Espécie ou rega inválidas."},
      {"watered text", [](Json& d) { d["crops"][0]["watered"] = "yes"; }, "Espécie ou rega inválidas."},
      {"growth above duration", [](Json& d) { d["crops"][0]["growth_seconds"] = 30.5; },
       "Idade do cultivo inválida."},
      {"growth text", [](Json& d) { d["crops"][0]["growth_seconds"] = "1"; }, "Idade do cultivo inválida."},
      {"carrot cannot regrow", [](Json& d) { d["crops"][0]["regrowing"] = true; }, "Rebrota inválida."},
      {"regrowing number", [](Json& d) { d["crops"][0]["regrowing"] = 1; }, "Rebrota inválida."},
      {"regrowing false", [](Json& d) { d["crops"][0]["regrowing"] = false; }, ""},
      {"dry crop grew",
       [](Json& d) {
         // Growth of 0.5 is well within the carrot's 30 seconds, so the age check lets it through
         // and the rule about dry plants has to answer.
         d["crops"][0]["watered"] = false;
         d["crops"][0]["growth_seconds"] = 0.5;
       },
       "Planta seca não pode ter crescido."},
      {"no quality seed", [](Json& d) { d["crops"][0].erase("quality_seed"); }, "Sorte do cultivo inválida."},
      {"quality seed too large", [](Json& d) { d["crops"][0]["quality_seed"] = 4294967296LL; },
       "Sorte do cultivo inválida."},
      {"quality seed at its top", [](Json& d) { d["crops"][0]["quality_seed"] = 4294967295LL; }, ""},
  });
}

// In the valid snapshot the first soil record lies under a ripe carrot and the second under a
// tilled cell with no crop, so the index picks the rule being tested. Locked quality and ripeness
// must go together: quality 0 fails on the second record, and -1 fails on the first. An unknown
// soil kind such as "volcanic" passes because only the shape of the name is checked.
TEST(FarmSaveCodecValidation, Soil) {
  run({
      {"soil as object", [](Json& d) { d["soil_cells"] = Json::object(); }, "Estado do solo inválido."},
      {"soil without cell", [](Json& d) { d["soil_cells"][1].erase("x"); }, "Estado do solo inválido."},
      {"soil locked cell", [](Json& d) { d["soil_cells"].push_back(soil_record(0, 0)); },
       "Estado do solo inválido."},
      {"soil twice", [](Json& d) { d["soil_cells"].push_back(d["soil_cells"][1]); },
       "Estado do solo inválido."},
      {"soil kind not identifier", [](Json& d) { d["soil_cells"][1]["soil_type"] = "9bad"; },
       "Estado do solo inválido."},
      {"soil kind unknown but shaped", [](Json& d) { d["soil_cells"][1]["soil_type"] = "volcanic"; }, ""},
      {"soil kind too long", [](Json& d) { d["soil_cells"][1]["soil_type"] = std::string(65, 'a'); },
       "Estado do solo inválido."},
      {"fertility 101", [](Json& d) { d["soil_cells"][1]["fertility"] = 101; }, "Estado do solo inválido."},
      {"fertility fraction", [](Json& d) { d["soil_cells"][1]["fertility"] = 99.5; },
       "Estado do solo inválido."},
      {"fertility whole real", [](Json& d) { d["soil_cells"][1]["fertility"] = 99.0; }, ""},
      {"fertilizer 2", [](Json& d) { d["soil_cells"][1]["fertilizer"] = 2; }, "Estado do solo inválido."},
      {"quality 4", [](Json& d) { d["soil_cells"][0]["quality_locked"] = 4; }, "Estado do solo inválido."},
      {"history too long",
       [](Json& d) {
         d["soil_cells"][1]["last_plant_ids"] = {"carrot", "carrot", "wheat", "corn"};
       },
       "Histórico de culturas inválido."},
      {"history unknown crop", [](Json& d) { d["soil_cells"][1]["last_plant_ids"] = {"rose"}; },
       "Histórico de culturas inválido."},
      {"fertilizer on grass", [](Json& d) { d["soil_cells"].push_back(soil_record(8, 6, 1)); },
       "Adubo fora do canteiro."},
      {"quality without a crop", [](Json& d) { d["soil_cells"][1]["quality_locked"] = 0; },
       "Qualidade sem cultivo maduro."},
      {"quality on a growing crop", [](Json& d) { d["crops"][0]["growth_seconds"] = 10.0; },
       "Qualidade incompatível com maturação."},
      {"ripe crop without quality", [](Json& d) { d["soil_cells"][0]["quality_locked"] = -1; },
       "Qualidade incompatível com maturação."},
      {"tilled cell without soil", [](Json& d) { d["soil_cells"].erase(1); }, "Estado do solo ausente."},
  });
}

TEST(FarmSaveCodecValidation, Giants) {
  // Builds the smallest valid giant: nine ripe carrots plus one entry naming the lowest x and z of
  // the block. Every other row starts from this and breaks one thing.
  auto with_giant = [](Json& d) {
    add_carrot_block(d);
    d["giants"] = Json::array({{{"x", 12}, {"z", 12}}});
  };
  run({
      {"a giant", with_giant, ""},
      {"giants not a list", [](Json& d) { d["giants"] = Json::object(); }, "Gigantes inválidos."},
      {"more giants than crops",
       [&](Json& d) {
         // Two giants need eighteen crops between them and only one block was added, so the count
         // alone refuses the list before positions are compared.
         with_giant(d);
         d["giants"].push_back({{"x", 13}, {"z", 12}});
       },
       "Gigantes inválidos."},
      {"giant with a third key",
       [&](Json& d) {
         with_giant(d);
         d["giants"][0]["kind"] = "carrot";
       },
       "Gigante inválido."},
      {"giant past the edge",
       [&](Json& d) {
         // A giant is three cells wide, so x = 30 would cover 30, 31 and 32, and column 32 is
         // outside the grid.
         with_giant(d);
         d["giants"][0]["x"] = 30;
       },
       "Posição de gigante inválida."},
      {"giant without crop",
       [&](Json& d) {
         // Moved one column left, the giant covers x 11 to 13, and no carrots were planted in
         // column 11.
         with_giant(d);
         d["giants"][0]["x"] = 11;
       },
       "Gigante sem cultivo."},
      {"giant with a growing crop",
       [&](Json& d) {
         with_giant(d);
         // Crop 5 and soil record 6 must be the same cell, the centre of the block. The indices
         // differ by one because the snapshot starts with one more soil record than crops, the
         // tilled cell left empty.
         d["crops"][5]["growth_seconds"] = 10.0;
         // Unlocking the quality keeps the soil consistent with a crop that is no longer ripe.
         // Without this the quality check would refuse the snapshot and the giant rule would never
         // be reached.
         d["soil_cells"][6]["quality_locked"] = -1;
       },
       "Gigante com cultivo que não pode crescer junto."},
      {"two giants share cells",
       [&](Json& d) {
         with_giant(d);
         // The second block fills x 15 to 17, so the giant at x = 13 finds a ripe carrot under all
         // of its cells, 13 to 15, and there are enough crops for two giants. What remains wrong
         // is that columns 13 and 14 already belong to the first giant.
         add_carrot_block(d, 15, 12);
         d["giants"].push_back({{"x", 13}, {"z", 12}});
       },
       "Gigante incompleto ou sobreposto."},
  });
}

TEST(FarmSaveCodecValidation, Objects) {
  run({
      {"objects as map", [](Json& d) { d["objects"] = Json::object(); }, "Lista de construções inválida."},
      {"no storage", [](Json& d) { d.erase("building_storage"); }, "Lista de construções inválida."},
      {"next id 0", [](Json& d) { d["next_building_id"] = 0; }, "Sequência de construções inválida."},
      {"next id fraction", [](Json& d) { d["next_building_id"] = 10.5; },
       "Sequência de construções inválida."},
      {"level fraction", [](Json& d) { object_named(d, "barn")["level"] = 1.5; },
       "Nível de construção inválido."},
      {"record without def_id", [](Json& d) { d["objects"][0].erase("def_id"); },
       "Instância de construção inválida."},
      {"record as text", [](Json& d) { d["objects"].push_back("barn"); },
       "Instância de construção inválida."},
      {"id twice",
       [](Json& d) {
         // The id "fence_1" is already placed on the farm, so this shows that ids must be unique
         // across placed and stored buildings together.
         d["building_storage"].push_back({{"id", "fence_1"}, {"def_id", "fence"}, {"level", 1}});
       },
       "ID de construção inválido ou repetido."},
      {"unknown kind", [](Json& d) { object_named(d, "fence_1")["def_id"] = "castle"; },
       "ID de construção inválido ou repetido."},
      {"barn of another kind", [](Json& d) { object_named(d, "barn")["def_id"] = "fence"; },
       "Definição histórica incompatível."},
      {"serial with leading zero", [](Json& d) { object_named(d, "fence_1")["id"] = "fence_01"; },
       "Sequência de construções inválida."},
      {"serial zero", [](Json& d) { object_named(d, "fence_1")["id"] = "fence_0"; },
       "Sequência de construções inválida."},
      {"serial not below next",
       [](Json& d) {
         // The next id must be greater than every serial in use: if it were 10, "fence_9" could
         // exist but "fence_10" could not, as the next building would receive the same number.
         object_named(d, "fence_1")["id"] = "fence_" + std::to_string(d["next_building_id"].get<int>());
       },
       "Sequência de construções inválida."},
      {"level 0", [](Json& d) { object_named(d, "barn")["level"] = 0; }, "Nível de construção inválido."},
      {"level past the upgrades", [](Json& d) { object_named(d, "fence_1")["level"] = 2; },
       "Nível de construção inválido."},
      {"rotation 4", [](Json& d) { object_named(d, "barn")["rotation"] = 4; },
       "Orientação de construção inválida."},
      {"a fence turned", [](Json& d) { object_named(d, "fence_1")["rotation"] = 1; },
       "Orientação de construção inválida."},
      {"stored with a cell",
       [](Json& d) {
         // One coordinate is enough to refuse a stored building. The following row stores the same
         // bench without it and passes, although "fence_1" has the same serial, so it is the whole
         // id that must be unique.
         d["building_storage"].push_back({{"id", "bench_1"}, {"def_id", "bench"}, {"level", 1}, {"x", 3}});
       },
       "Posição indevida no depósito."},
      {"stored bench",
       [](Json& d) {
         d["building_storage"].push_back({{"id", "bench_1"}, {"def_id", "bench"}, {"level", 1}});
       },
       ""},
      {"granted kind twice",
       [](Json& d) {
         // The two ids differ and are well formed, so the refusal can only come from the rule that
         // this kind exists once.
         d["building_storage"].push_back({{"id", "order_board_1"}, {"def_id", "order_board"}, {"level", 1}});
         d["building_storage"].push_back({{"id", "order_board_2"}, {"def_id", "order_board"}, {"level", 1}});
       },
       "Construção única repetida."},
      {"market off the island",
       [](Json& d) {
         // The market may stand outside the grid, so a negative cell that is no place for other
         // buildings must be accepted here.
         object_named(d, "market")["x"] = -1;
         object_named(d, "market")["z"] = -1;
       },
       ""},
      {"placed without a cell", [](Json& d) { object_named(d, "barn").erase("x"); },
       "Posição de construção inválida."},
      {"placed on locked land",
       [](Json& d) {
         // Cell (0, 0) is locked land, as in the tilled soil cases.
         object_named(d, "fence_1")["x"] = 0;
         object_named(d, "fence_1")["z"] = 0;
       },
       "Construção fora da ilha ou sobre espaço ocupado."},
      {"placed on a bed",
       [](Json& d) {
         object_named(d, "fence_1")["x"] = 7;
         object_named(d, "fence_1")["z"] = 6;
       },
       "Construção fora da ilha ou sobre espaço ocupado."},
      {"placed over another",
       [](Json& d) { object_named(d, "fence_1")["x"] = object_named(d, "fence_2")["x"]; },
       "Construção fora da ilha ou sobre espaço ocupado."},
  });
}

// The kind, not the text, tells another version's file from a damaged one; the texts are translated,
// so under a catalogue that changes every one of them the kinds stay the same.
TEST(FarmSaveCodecValidation, EveryAnswerHasAKindAndATranslatedMessage) {
  // The translator is shared by the whole process, so it is installed and removed by an object's
  // lifetime. The destructor also runs when an ASSERT leaves the test early, and later tests get
  // the source texts again.
  struct Catalogue {
    Catalogue() {
      set_translator([](std::string_view text) { return "EN " + std::string(text); });
    }
    ~Catalogue() { set_translator({}); }
  } catalogue;
  // Like Case, with the expected kind added. The source holds the untranslated message, and the
  // comparison puts the "EN " prefix in front of it.
  struct KindCase {
    const char* name;
    std::function<void(Json&)> change;
    SaveCheck::Kind kind;
    std::string source;
  };
  using Kind = SaveCheck::Kind;
  // INCOMPATIBLE marks a file that may be whole but belongs to another version: a foreign schema,
  // another layout, or a game version that is too long, even though its message says "inválida".
  // Damaged data is INVALID.
  const std::vector<KindCase> cases = {
      {"valid", [](Json&) {}, Kind::VALID, ""},
      {"no dictionary", [](Json& d) { d = Json::array(); }, Kind::INVALID, "Formato de salvamento inválido."},
      {"no schema", [](Json& d) { d.erase("schema_version"); }, Kind::INVALID,
       "Metadados de versão inválidos."},
      {"schema 23", [](Json& d) { d["schema_version"] = 23; }, Kind::INCOMPATIBLE,
       "Versão de salvamento incompatível."},
      {"broken layout", [](Json& d) { d.erase("layout"); }, Kind::INVALID, "Metadados de layout inválidos."},
      {"other layout", [](Json& d) { d["layout"]["cell_size"] = 1.0; }, Kind::INCOMPATIBLE,
       "Layout da fazenda incompatível."},
      {"bad date", [](Json& d) { d["saved_at_unix"] = -1; }, Kind::INVALID, "Data de salvamento inválida."},
      {"long game version", [](Json& d) { d["game_version"] = std::string(129, 'v'); }, Kind::INCOMPATIBLE,
       "Versão do jogo inválida."},
      {"bad coins", [](Json& d) { d["coins"] = -1; }, Kind::INVALID, "Saldo inválido."},
      {"crop off the grid",
       [](Json& d) {
         // The crop has no plant, watering or growth, and the message is still the one about
         // coordinates, so the cell is checked before the other fields.
         d["crops"] = Json::array({{{"x", 99}, {"z", 0}}});
       },
       Kind::INVALID, "Coordenadas inválidas."},
  };
  SaveWorld world;
  auto codec = world.make_codec();
  for (const KindCase& c : cases) {
    Json data = world.base_snapshot();
    c.change(data);
    SaveCheck answer = codec->check(data);
    EXPECT_EQ(answer.kind, c.kind) << c.name;
    // A valid answer must carry a truly empty message. If the empty text went through the
    // translator, it would come back as "EN " and no longer mean "no problem".
    EXPECT_EQ(answer.message, c.source.empty() ? "" : "EN " + c.source) << c.name;
  }
  // An island save of schema 3 is read on the island of its time; the answer keeps its kind.
  Json old = world.base_snapshot();
  // Schema 3 combined with a foreign cell size must still be reported as another version's file
  // and not as a damaged one.
  old["schema_version"] = 3;
  old["layout"]["cell_size"] = 1.0;
  EXPECT_EQ(codec->check(old).kind, Kind::INCOMPATIBLE);
  auto old_codec = world.make_old_codec();
  EXPECT_EQ(old_codec->check({{"schema_version", 3}}).kind, Kind::INCOMPATIBLE);
}

}  // namespace
}  // namespace brotelia
