/*
 * Tests how a RecipeDefinition is read, checked and loaded. A small helper builds one valid
 * recipe; the first test reads quantities and minimum qualities from it, and the second breaks it
 * in one way per table row and compares is_valid() with the expected answer. The last test starts
 * from JSON text instead, passing it through RecordLoader to see which defaults fill the gaps and
 * which input is refused before a recipe exists at all.
 */
#include "features/processing/recipe_definition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/log.h"
#include "features/content/record_loader.h"

namespace brotelia {
namespace {

// Returns a new value on each call, so a test can alter its copy freely. It has to stay valid
// itself: the rows expecting false in ValidityRules prove something only if their one change is
// the sole reason for refusal.
RecipeDefinition bread() {
  RecipeDefinition recipe;
  recipe.id = "bread";
  recipe.processor_id = "bakery";
  // Holds both input shapes at once: a bare number for the quantity, and an object with "qty" and
  // an optional "min_quality".
  recipe.inputs = Json::parse(R"({"wheat": 3, "egg": {"qty": 2, "min_quality": 1}})");
  recipe.outputs = {{"bread", 1}};
  recipe.seconds = 60.0;
  return recipe;
}

TEST(RecipeDefinitionTest, ReadHelpersUnderstandBothInputShapes) {
  RecipeDefinition recipe = bread();
  // Object shape with the quality left out and the quantity written as a real: it must read as the
  // integer 4 with minimum quality 0.
  recipe.inputs["milk"] = Json::parse(R"({"qty": 4.0})");
  EXPECT_EQ(recipe.input_quantity("wheat"), 3);
  EXPECT_EQ(recipe.minimum_quality("wheat"), 0);
  EXPECT_EQ(recipe.input_quantity("egg"), 2);
  EXPECT_EQ(recipe.minimum_quality("egg"), 1);
  EXPECT_EQ(recipe.input_quantity("milk"), 4);
  EXPECT_EQ(recipe.minimum_quality("milk"), 0);
  // An item that is not an input reads as 0 in both helpers, so callers need not look it up first.
  EXPECT_EQ(recipe.input_quantity("salt"), 0);
  EXPECT_EQ(recipe.minimum_quality("salt"), 0);
}

TEST(RecipeDefinitionTest, ValidityRules) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; a change can
    // only work on the recipe it is given.
    void (*change)(RecipeDefinition&);
    bool valid;
  };
  // The first row is the control without any change. Limits appear in pairs, such as 1e12 seconds
  // accepted and 1.5e12 refused. NaN has its own row because every ordered comparison with it is
  // false, so a test like "seconds <= 0" would let it through.
  const Case cases[] = {
      {"as authored", [](RecipeDefinition&) {}, true},
      {"no id", [](RecipeDefinition& r) { r.id = ""; }, false},
      {"id starting with a digit", [](RecipeDefinition& r) { r.id = "1bread"; }, false},
      {"no processor", [](RecipeDefinition& r) { r.processor_id = ""; }, false},
      {"barn processor", [](RecipeDefinition& r) { r.processor_id = "barn"; }, false},
      {"market processor", [](RecipeDefinition& r) { r.processor_id = "market"; }, false},
      {"orders processor", [](RecipeDefinition& r) { r.processor_id = "orders"; }, false},
      {"zero seconds", [](RecipeDefinition& r) { r.seconds = 0.0; }, false},
      {"longest batch", [](RecipeDefinition& r) { r.seconds = 1e12; }, true},
      {"batch too long", [](RecipeDefinition& r) { r.seconds = 1.5e12; }, false},
      {"nan seconds", [](RecipeDefinition& r) { r.seconds = std::nan(""); }, false},
      {"level 0", [](RecipeDefinition& r) { r.unlock_level = 0; }, false},
      {"unknown quality rule", [](RecipeDefinition& r) { r.output_quality_rule = "best"; }, false},
      {"fixed diamond",
       [](RecipeDefinition& r) {
         // Both fields are set here, with 3 as the highest quality accepted. The next row puts 4
         // in fixed_quality without choosing "fixed", and is still refused: the range holds
         // whatever the rule.
         r.output_quality_rule = "fixed";
         r.fixed_quality = 3;
       },
       true},
      {"fixed quality 4", [](RecipeDefinition& r) { r.fixed_quality = 4; }, false},
      {"generator with inputs", [](RecipeDefinition& r) { r.auto_repeat = true; }, false},
      {"generator without inputs",
       [](RecipeDefinition& r) {
         r.auto_repeat = true;
         // Repeating recipes must have no inputs, but the field still has to be an object; an
         // empty array is refused by the last row.
         r.inputs = Json::object();
       },
       true},
      {"no outputs", [](RecipeDefinition& r) { r.outputs.clear(); }, false},
      {"output of 0",
       [](RecipeDefinition& r) {
         r.outputs = {{"bread", 0}};
       },
       false},
      {"largest output",
       [](RecipeDefinition& r) {
         r.outputs = {{"bread", 2147483647}};
       },
       true},
      {"output past the cap",
       [](RecipeDefinition& r) {
         // One more than the largest signed 32-bit number. The quantity must be kept in a wider
         // type up to the check, or it would wrap to a negative value.
         r.outputs = {{"bread", 2147483648}};
       },
       false},
      {"repeated output",
       [](RecipeDefinition& r) {
         // Outputs are a list, so an id can occur twice. Each entry is fine alone, and the pair is
         // refused rather than summed to 3.
         r.outputs = {{"bread", 1}, {"bread", 2}};
       },
       false},
      {"output stack key",
       [](RecipeDefinition& r) {
         r.outputs = {{"bread@gold", 1}};
       },
       false},
      {"qty only", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": {"qty": 2}})"); }, true},
      {"min quality 4",
       [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": {"qty": 2, "min_quality": 4}})"); },
       false},
      {"extra key", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": {"qty": 2, "extra": 1}})"); },
       false},
      {"no qty", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": {"min_quality": 1}})"); },
       false},
      {"whole real qty", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": 2.0})"); }, true},
      {"fractional qty", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": 2.5})"); }, false},
      {"boolean qty", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": true})"); }, false},
      {"text qty", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": "2"})"); }, false},
      {"zero qty", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": 0})"); }, false},
      {"qty past the cap", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg": 2147483648})"); },
       false},
      {"bad input key", [](RecipeDefinition& r) { r.inputs = Json::parse(R"({"egg@gold": 1})"); }, false},
      {"inputs not a dictionary", [](RecipeDefinition& r) { r.inputs = Json::array(); }, false},
  };
  for (const auto& c : cases) {
    // A new recipe per row keeps one change from leaking into the next.
    RecipeDefinition recipe = bread();
    c.change(recipe);
    EXPECT_EQ(recipe.is_valid(), c.valid) << c.what;
  }
}

TEST(RecipeDefinitionTest, FromRecordKeepsInputOrderAndDefaults) {
  RecordLoader loader(RecordLoader::default_root());
  auto recipe = loader.from_json<RecipeDefinition>(Json::parse(R"({
      "id": "cake", "processor_id": "bakery",
      "inputs": {"wheat": 2, "egg": {"qty": 1, "min_quality": 2}, "butter": 1},
      "outputs": {"cake": 1}, "tags": ["sweet"]})"),
                                                   "cake.json", "");
  ASSERT_TRUE(recipe);
  EXPECT_TRUE(recipe->is_valid());
  std::vector<std::string> order;
  // Walks the inputs as stored. A container sorted by key would give butter, egg, wheat and fail
  // the comparison below.
  for (auto it = recipe->inputs.begin(); it != recipe->inputs.end(); ++it) order.push_back(it.key());
  EXPECT_EQ(order, (std::vector<std::string>{"wheat", "egg", "butter"}));
  EXPECT_EQ(recipe->minimum_quality("egg"), 2);
  // The record names neither seconds, quality rule nor auto_repeat, so these are the defaults, and
  // the recipe above was valid with them.
  EXPECT_DOUBLE_EQ(recipe->seconds, 1.0);
  EXPECT_EQ(recipe->output_quality_rule, "inherit");
  EXPECT_FALSE(recipe->auto_repeat);

  // Must exist before the failing load, since it is asked afterwards for the message that names
  // the field.
  ScopedLogCapture capture;
  EXPECT_FALSE(
      loader.from_json<RecipeDefinition>(Json::parse(R"({"id": "x", "inputs": [1]})"), "x.json", ""));
  EXPECT_TRUE(capture.contains("field 'inputs'"));
}

}  // namespace
}  // namespace brotelia
