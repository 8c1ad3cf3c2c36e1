// Saved queues: the validator's messages in their order, and restore.
#include <gtest/gtest.h>

#include <functional>

#include "features/processing/processing_fixture.h"
#include "features/processing/processor_system.h"

namespace brotelia {
namespace {

using namespace testing_processing;

// The tests compare these texts whole with what the validator returns, so a changed word or full
// stop on either side makes the cases fail.
const std::string INVALID = "Filas de processamento inválidas.";
const std::string NO_BUILDING = "Processador sem construção.";
const std::string NO_PROCESSOR = "Construção sem processador.";
const std::string CAPACITY = "Capacidade de processamento inválida.";
const std::string BAD_ENTRY = "Lote de processamento inválido.";
const std::string BAD_RECIPE = "Receita de processamento inválida.";
const std::string TWO_GENERATORS = "Gerador automático repetido.";
const std::string QTY_QUALITY = "Quantidade ou qualidade de processamento inválida.";
const std::string FIXED = "Qualidade fixa inválida.";
const std::string PROGRESS = "Progresso de processamento inválido.";
const std::string READY = "Saída pronta incompatível com o progresso.";
const std::string ORDER = "Fila serial fora de ordem.";

// The level is taken as Json rather than as an integer, so a caller can pass 2.0 and have it stay
// a real, as it may be in a saved file.
Json record(const std::string& id, const std::string& def_id, Json level = 1) {
  return Json{{"id", id}, {"def_id", def_id}, {"level", std::move(level)}};
}

// Each case makes one change to valid data and names the exact message expected; an empty message
// means the data is accepted. Cases that could break two rules at once also fix which rule is
// tested first.
TEST_F(ProcessingTest, ValidatorMessagesComeFromTheFirstFailingTest) {
  // The number of records matters as well as their ids: five buildings is the limit that the case
  // with too many queues has to pass.
  const std::vector<Json> buildings = {record("dairy_1", "dairy"), record("well_1", "well"),
                                       record("barn", "barn"), record("shed_1", "shed"),
                                       record("dairy_3", "dairy", 2.0)};
  // A head with progress, a silver butter behind it.
  const Json base = {{"dairy_1", {entry("make_cheese", 4.0), entry("make_butter", 0.0, 1)}}};
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    std::string message;
  };
  // The return type is spelled out because a lambda with plain auto deduction would return a copy,
  // and the case would then change that copy instead of the document.
  auto head = [](Json& d) -> Json& { return d["dairy_1"][0]; };
  auto second = [](Json& d) -> Json& { return d["dairy_1"][1]; };
  const std::vector<Case> cases = {
      {"the base is valid", [](Json&) {}, ""},
      {"nothing queued", [](Json& d) { d = Json::object(); }, ""},
      {"whole reals count as integers",
       [&](Json& d) {
         head(d)["qty"] = 1.0;
         second(d)["quality"] = 1.0;
         head(d)["elapsed"] = 4;
       },
       ""},
      {"a list", [](Json& d) { d = Json::array(); }, INVALID},
      {"more queues than buildings",
       [](Json& d) {
         // With dairy_1 from the base this makes six queues for five buildings. The ids are
         // unknown and the lists empty too, so the expected message shows that the count is tested
         // before any single queue.
         for (const char* id : {"a", "b", "c", "d", "e"}) d[id] = Json::array();
       },
       INVALID},
      {"unknown building", [](Json& d) { d["dairy_9"] = {entry("make_cheese")}; }, NO_BUILDING},
      {"panel kind", [](Json& d) { d["barn"] = {entry("make_cheese")}; }, NO_PROCESSOR},
      {"kind without processor", [](Json& d) { d["shed_1"] = {entry("make_cheese")}; }, NO_PROCESSOR},
      {"not a list", [](Json& d) { d["dairy_1"] = entry("make_cheese"); }, CAPACITY},
      {"empty list", [](Json& d) { d["dairy_1"] = Json::array(); }, CAPACITY},
      {"past the capacity of level 1", [](Json& d) { d["dairy_1"].push_back(entry("make_cheese")); },
       CAPACITY},
      {"within the capacity of level 2 (saved as a real)",
       [](Json& d) {
         // Three entries are accepted here because dairy_3 is at level 2. The case before it
         // reaches the same count on dairy_1, at level 1, and is refused.
         d["dairy_3"] = {entry("make_cheese"), entry("make_cheese"), entry("make_cheese")};
       },
       ""},
      {"entry not an object", [&](Json& d) { second(d) = 3; }, BAD_ENTRY},
      {"recipe id not text", [&](Json& d) { second(d)["recipe_id"] = 7; }, BAD_ENTRY},
      {"unknown recipe", [&](Json& d) { second(d)["recipe_id"] = "make_soup"; }, BAD_RECIPE},
      {"recipe of another kind", [&](Json& d) { second(d)["recipe_id"] = "well_bucket"; }, BAD_RECIPE},
      {"two generators",
       [](Json& d) {
         // Both entries are valid taken one by one, and two still fit the queue, so the repeated
         // generator is the only thing left to refuse.
         d["well_1"] = {entry("well_water", 3.0), entry("well_water")};
       },
       TWO_GENERATORS},
      {"qty 2", [&](Json& d) { head(d)["qty"] = 2; }, QTY_QUALITY},
      {"qty as text", [&](Json& d) { head(d)["qty"] = "1"; }, QTY_QUALITY},
      {"qty as boolean", [&](Json& d) { head(d)["qty"] = true; }, QTY_QUALITY},
      {"qty missing", [&](Json& d) { head(d).erase("qty"); }, QTY_QUALITY},
      {"quality 4", [&](Json& d) { head(d)["quality"] = 4; }, QTY_QUALITY},
      {"quality 1.5", [&](Json& d) { head(d)["quality"] = 1.5; }, QTY_QUALITY},
      {"fixed rule with another quality", [&](Json& d) { second(d) = entry("gold_cheese", 0.0, 1); }, FIXED},
      {"fixed rule with its quality", [&](Json& d) { second(d) = entry("gold_cheese", 0.0, 2); }, ""},
      {"negative progress", [&](Json& d) { head(d)["elapsed"] = -1; }, PROGRESS},
      {"progress past the batch", [&](Json& d) { head(d)["elapsed"] = 10.5; }, PROGRESS},
      {"progress as text", [&](Json& d) { head(d)["elapsed"] = "4"; }, PROGRESS},
      {"ready missing", [&](Json& d) { head(d).erase("ready"); }, PROGRESS},
      {"ready as a number", [&](Json& d) { head(d)["ready"] = 0; }, PROGRESS},
      {"ready before the end", [&](Json& d) { head(d)["ready"] = true; }, READY},
      {"not ready at the end", [&](Json& d) { head(d)["elapsed"] = 10; }, READY},
      {"ready at the end", [&](Json& d) { head(d) = entry("make_cheese", 10.0, 0, true); }, ""},
      {"progress behind the head", [&](Json& d) { second(d)["elapsed"] = 0.5; }, ORDER},
      {"ready behind the head", [&](Json& d) { second(d) = entry("make_butter", 5.0, 1, true); }, ORDER},
      // Entries are judged head first, each through every test.
      {"the head's fault wins",
       [&](Json& d) {
         // The head is ready at 4 of 10 s, a fault found late in the tests of one entry, while the
         // second entry fails the very first of them. READY wins only if the head goes through its
         // whole list of tests before the second entry is looked at.
         head(d)["ready"] = true;
         second(d)["recipe_id"] = 7;
       },
       READY},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    Json data = base;
    c.change(data);
    EXPECT_EQ(ProcessorSystem::validate_snapshot(data, buildings, *registry), c.message) << c.name;
  }
  // The records may come as the saved JSON list.
  EXPECT_EQ(ProcessorSystem::validate_snapshot(base, Json(buildings), *registry), "");
  // The building records must be a list: an object is refused with the general message even though
  // the queues themselves are valid.
  EXPECT_EQ(ProcessorSystem::validate_snapshot(base, Json::object(), *registry), INVALID);
}

TEST_F(ProcessingTest, RestoreReplacesTheQueuesSilentlyWithTypedValues) {
  // This queue in dairy_2 is there to be replaced. It is missing from the data restored below and
  // must be missing from the snapshot afterwards.
  give("milk", 2);
  ASSERT_TRUE(processor.enqueue("dairy_2", "make_cheese"));
  listen();
  // The number types are mixed on purpose: elapsed is an integer, quality and qty are reals. The
  // well comes before the dairy so that a change in the order of the queues would show.
  const Json saved = {
      {"well_1",
       {{{"recipe_id", "well_water"}, {"elapsed", 7}, {"quality", 0.0}, {"qty", 1.0}, {"ready", false}}}},
      {"dairy_1", {entry("make_cheese", 10.0, 2, true), entry("make_butter", 0.0, 1)}}};
  ASSERT_TRUE(processor.restore(saved));
  EXPECT_TRUE(log.empty());
  // The text is compared because Json values count 7 and 7.0 as equal. Only the dump shows that
  // elapsed came back as a real, quality and qty as integers, and the keys in their order.
  const Json snapshot = processor.snapshot();
  // Saved order is kept; numbers come back typed.
  EXPECT_EQ(snapshot.dump(),
            R"({"well_1":[{"recipe_id":"well_water","elapsed":7.0,"quality":0,"qty":1,"ready":false}],)"
            R"("dairy_1":[{"recipe_id":"make_cheese","elapsed":10.0,"quality":2,"qty":1,"ready":true},)"
            R"({"recipe_id":"make_butter","elapsed":0.0,"quality":1,"qty":1,"ready":false}]})");
  // The restored head can be collected at once, without a call to advance, and its cheese goes
  // into the stack of its own quality, 2.
  EXPECT_TRUE(processor.has_ready("dairy_1"));
  EXPECT_TRUE(processor.collect("dairy_1"));
  EXPECT_EQ(held("cheese", 2), 1);

  // Refused data leaves the queues as they were.
  const Json now = processor.snapshot();
  // The first entry is valid, but the second has progress behind the head. One bad entry refuses
  // the whole document, so nothing of it may reach the queues.
  EXPECT_FALSE(processor.restore(Json{{"dairy_1", {entry("make_cheese", 0.5), entry("make_cheese", 0.5)}}}));
  EXPECT_EQ(processor.snapshot(), now);
  // A snapshot must be accepted by restore and come out unchanged, or a saved game would drift
  // each time it is loaded.
  EXPECT_TRUE(processor.restore(now));
  EXPECT_EQ(processor.snapshot(), now);
}

}  // namespace
}  // namespace brotelia
