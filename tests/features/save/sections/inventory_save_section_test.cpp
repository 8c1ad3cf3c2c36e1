// The barn record: stack keys by schema, quantities, size, and a quiet restore of every stack.
#include "features/save/sections/inventory_save_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/save/sections/section_fixture.h"

namespace brotelia {
namespace {

using namespace section_test;

// This text answers for the record as a whole, its type or its number of entries; the next one
// answers for a single key or quantity.
constexpr const char* BAD_BARN = "Celeiro inválido.";
constexpr const char* BAD_STACK = "Item ou quantidade inválidos.";

Json barn(Json stacks) {
  return Json::object({{"inventory", std::move(stacks)}});
}

TEST(InventorySaveSection, StacksAndQuantitiesAreChecked) {
  const auto section = make<InventorySaveSection>();
  struct Case {
    const char* name;
    Json stacks;
    std::int64_t schema;
    const char* message;
  };
  // The ceiling is 2147483647, the largest signed 32-bit value, and the case one above it needs
  // the LL literal. A whole real such as 3.0 counts as a quantity, 1.5 does not. Quality suffixes
  // are refused at schema 9 and accepted at 10, but only for known qualities.
  const std::vector<Case> cases = {
      {"empty", Json::object(), 1, ""},
      {"plain stacks", Json::object({{"carrot", 3}, {"wood", 2147483647}}), 1, ""},
      {"whole real", Json::object({{"carrot", 3.0}}), 1, ""},
      {"absent", Json(), 1, BAD_BARN},
      {"a list", Json::array({"carrot"}), 1, BAD_BARN},
      {"quantity 0", Json::object({{"carrot", 0}}), 22, BAD_STACK},
      {"quantity above the ceiling", Json::object({{"carrot", 2147483648LL}}), 22, BAD_STACK},
      {"real quantity", Json::object({{"carrot", 1.5}}), 22, BAD_STACK},
      {"text quantity", Json::object({{"carrot", "3"}}), 22, BAD_STACK},
      {"boolean quantity", Json::object({{"carrot", true}}), 22, BAD_STACK},
      {"unknown item", Json::object({{"magic_bean", 1}}), 22, BAD_STACK},
      {"unknown quality", Json::object({{"carrot@bronze", 1}}), 22, BAD_STACK},
      {"gold before qualities", Json::object({{"carrot@gold", 1}}), 9, BAD_STACK},
      {"gold", Json::object({{"carrot@gold", 1}, {"carrot@diamond", 2}}), 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Null in the table means the "inventory" key is left out.
    const Json payload = c.stacks.is_null() ? Json::object() : barn(c.stacks);
    EXPECT_EQ(check(*section, payload, context(c.schema)), c.message);
  }
}

// The limit on entries follows the item registry. With n items, schema 9 takes n stacks and
// refuses n + 1; schema 10 takes n times ItemQuality::COUNT and refuses one more. Items added to
// the registry raise both limits without a change here.
TEST(InventorySaveSection, AtMostOneStackPerItemAndQuality) {
  const auto section = make<InventorySaveSection>();
  const auto& items = config().registry->get_items();
  Json plain = Json::object();
  Json every = Json::object();
  for (const auto& item : items) {
    plain[item->id] = 1;
    for (int q = 0; q < ItemQuality::COUNT; ++q) every[ItemQuality::key(item->id, q)] = 1;
  }
  EXPECT_EQ(check(*section, barn(plain), context(9)), "");
  EXPECT_EQ(check(*section, barn(every), context(10)), "");
  // One entry over the limit is refused before any key is looked at.
  Json over = plain;
  // An unknown item alone gives BAD_STACK, as "magic_bean" does above. Getting BAD_BARN instead
  // proves that the count is checked first.
  over["zzz"] = 1;
  EXPECT_EQ(check(*section, barn(over), context(9)), BAD_BARN);
  over = every;
  over["zzz"] = 1;
  EXPECT_EQ(check(*section, barn(over), context(10)), BAD_BARN);
}

TEST(InventorySaveSection, RestoreAddsEveryStackAtItsQualityWithoutTheChangeEvent) {
  auto farm = config().new_session();
  int changes = 0;
  // The connection has to exist before the restore, or the zero below would prove nothing.
  ScopedConnection link = farm->inventory.changed.connect([&] { ++changes; });
  // Covers two qualities of one item, which must not be merged, and a stack at the exact ceiling,
  // which must not overflow or be cut.
  const Json payload = barn(Json::object({{"carrot", 4}, {"carrot@gold", 2}, {"wood", 2147483647}}));
  make<InventorySaveSection>()->restore(*farm, payload);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(farm->inventory.get_quantity("carrot"), 4);
  EXPECT_EQ(farm->inventory.get_quantity("carrot@gold"), 2);
  EXPECT_EQ(farm->inventory.get_quantity("wood"), 2147483647);
  // Equality with the whole payload also shows that the restore left no additional stack behind.
  EXPECT_EQ(make<InventorySaveSection>()->capture(*farm), payload);
}

}  // namespace
}  // namespace brotelia
