// The four hotbar slots: shape, accepted items by schema, repeats, and the refill after a restore.
#include "features/save/sections/hotbar_save_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/save/sections/section_fixture.h"

namespace brotelia {
namespace {

using namespace section_test;

// All refusals share this one text, so only the case name in the trace tells which rule a failure
// belongs to.
constexpr const char* BAD = "Barra de sementes inválida.";

Json hotbar(Json slots) {
  return Json::object({{"hotbar", std::move(slots)}});
}

TEST(HotbarSaveSection, SlotsMustBeFourDistinctHotbarItems) {
  const auto section = make<HotbarSaveSection>();
  struct Case {
    const char* name;
    Json slots;
    std::int64_t schema;
    const char* message;
  };
  // Two schema boundaries are covered. At 7 even a list of two numbers passes, while from 8 the
  // shape is checked. Fertilizer is refused at 9 and accepted at 10. Repeats and items that are
  // not seeds are refused at 22 as well.
  const std::vector<Case> cases = {
      {"seeds and empty slots", Json::array({"carrot_seed", "", "", "wheat_seed"}), 8, ""},
      {"all empty", Json::array({"", "", "", ""}), 22, ""},
      {"three slots", Json::array({"carrot_seed", "", ""}), 8, BAD},
      {"five slots", Json::array({"", "", "", "", ""}), 8, BAD},
      {"not a list", Json::object(), 8, BAD},
      {"absent", Json(), 8, BAD},
      {"a number", Json::array({"", 3, "", ""}), 8, BAD},
      {"the same seed twice", Json::array({"carrot_seed", "", "carrot_seed", ""}), 22, BAD},
      {"produce", Json::array({"carrot", "", "", ""}), 22, BAD},
      {"unknown item", Json::array({"magic_bean", "", "", ""}), 22, BAD},
      {"fertilizer before it existed", Json::array({"fertilizer", "", "", ""}), 9, BAD},
      {"fertilizer", Json::array({"fertilizer", "", "", ""}), 10, ""},
      {"fertilizer as a consumable tool", Json::array({"fertilizer", "", "", ""}), 16, ""},
      {"anything before the hotbar was saved", Json::array({1, 2}), 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null in the table stands for a payload without the "hotbar" key, not for a key that holds
    // null.
    const Json payload = c.slots.is_null() ? Json::object() : hotbar(c.slots);
    EXPECT_EQ(check(*section, payload, context(c.schema)), c.message);
  }
}

TEST(HotbarSaveSection, RestoreTakesTheSlotsThenRefillsFromTheBarn) {
  // The session starts with the experience of level 2, the level at which the saved potato seed is
  // still locked.
  auto farm = config().new_session(Json::object({{"progression", Json::object({{"xp", xp_of(2)}})}}));
  ASSERT_TRUE(farm->inventory.add(farm->registry->get_item("carrot_seed"), 3, false));
  ASSERT_TRUE(farm->inventory.add(farm->registry->get_item("wheat_seed"), 3, false));
  int events = 0;
  // Connected after the barn is stocked, so only events raised by the restore are counted.
  ScopedConnection link = farm->hotbar_changed.connect([&] { ++events; });
  // Wheat is saved in slot 2; potato (locked at level 2, none in stock) is emptied; carrot fills a gap.
  make<HotbarSaveSection>()->restore(*farm, hotbar(Json::array({"", "potato_seed", "wheat_seed", ""})));
  // Wheat keeps slot 2 and is not repeated. Carrot takes the first gap, slot 0, so nothing is left
  // for slots 1 and 3 and they stay empty.
  EXPECT_EQ(farm->hotbar_slots, (std::array<std::string, 4>{"carrot_seed", "", "wheat_seed", ""}));
  // Taking the slots, clearing one and refilling another must reach listeners as a single change.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(make<HotbarSaveSection>()->capture(*farm),
            hotbar(Json::array({"carrot_seed", "", "wheat_seed", ""})));
}

}  // namespace
}  // namespace brotelia
