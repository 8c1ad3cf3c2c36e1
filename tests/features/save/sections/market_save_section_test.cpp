// The market record: the primary stall's lots, the other stalls, the old shared progress, and a restore
// that mends oversized lots and sends the goods of vanished stalls home.
#include "features/save/sections/market_save_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/save/sections/section_fixture.h"

namespace brotelia {
namespace {

using namespace section_test;

// The texts go from the outside in: BAD_QUEUE for the shape of a queue or its shared progress,
// BAD_LOT for one lot, BAD_STALLS for the set of other stalls and BAD_STALL for one of them. Which
// text comes back shows how far the check got.
constexpr const char* BAD_QUEUE = "Fila de vendas inválida.";
constexpr const char* BAD_LOT = "Lote da barraca inválido.";
constexpr const char* IDLE = "Progresso sem venda.";
constexpr const char* BAD_STALLS = "Barracas inválidas.";
constexpr const char* BAD_STALL = "Barraca inválida.";

// The parameters are Json so that cases can pass wrong types. A null elapsed leaves the key out,
// which is different from the default of 0.0.
Json lot(Json slot, Json quantity, Json item, Json elapsed = 0.0) {
  Json out =
      Json::object({{"slot", std::move(slot)}, {"quantity", std::move(quantity)}, {"item", std::move(item)}});
  if (!elapsed.is_null()) out["elapsed"] = std::move(elapsed);
  return out;
}

// Without a second argument the "stalls" key is absent, the form a capture has when there is only
// the primary stall.
Json market(Json lots, Json stalls = Json()) {
  Json out = Json::object({{"lots", std::move(lots)}});
  if (!stalls.is_null()) out["stalls"] = std::move(stalls);
  return Json::object({{"market", std::move(out)}});
}

Json stall(Json lots) {
  return Json::object({{"lots", std::move(lots)}});
}

// Gives lots in slots 0 to count - 1, so no slot repeats and a case built on it tests only the
// number of lots.
Json many_lots(int count) {
  Json lots = Json::array();
  for (int i = 0; i < count; ++i) lots.push_back(lot(i, 1, "carrot"));
  return lots;
}

TEST(MarketSaveSection, PrimaryLotsAreCheckedInRuleOrder) {
  const auto section = make<MarketSaveSection>();
  struct Case {
    const char* name;
    Json payload;
    const char* message;
  };
  // Slots run from 0 to 63. With 65 lots the last one also has slot 64, a bad slot, yet the answer
  // is BAD_QUEUE, so the count is checked before the lots. The primary stall accepts 10000 in a
  // lot, up to the 2147483647 ceiling. An elapsed time of 1.5 is within the sale limit and 5.5 is
  // past it; a missing one is refused.
  const std::vector<Case> cases = {
      {"valid", market(Json::array({lot(0, 3, "carrot", 1.5), lot(4, 9, "carrot@gold")})), ""},
      {"absent", Json::object(), BAD_QUEUE},
      {"not a dictionary", Json::object({{"market", Json::array()}}), BAD_QUEUE},
      {"lots not a list", market(Json::object()), BAD_QUEUE},
      {"64 lots", market(many_lots(64)), ""},
      {"65 lots", market(many_lots(65)), BAD_QUEUE},
      {"lot not a dictionary", market(Json::array({3})), BAD_LOT},
      {"slot 64", market(Json::array({lot(64, 1, "carrot")})), BAD_LOT},
      {"slot twice", market(Json::array({lot(1, 1, "carrot"), lot(1, 1, "wood")})), BAD_LOT},
      {"real slot", market(Json::array({lot(0.5, 1, "carrot")})), BAD_LOT},
      {"quantity 0", market(Json::array({lot(0, 0, "carrot")})), BAD_LOT},
      {"quantity above 9999 on the primary stall", market(Json::array({lot(0, 10000, "carrot")})), ""},
      {"quantity above the ceiling", market(Json::array({lot(0, 2147483648LL, "carrot")})), BAD_LOT},
      {"item not a text", market(Json::array({lot(0, 1, 5)})), BAD_LOT},
      {"unknown item", market(Json::array({lot(0, 1, "magic_bean")})), BAD_LOT},
      {"sells for nothing", market(Json::array({lot(0, 1, "carrot_seed")})), BAD_LOT},
      {"elapsed missing", market(Json::array({lot(0, 1, "carrot", Json())})), BAD_LOT},
      {"elapsed negative", market(Json::array({lot(0, 1, "carrot", -0.5)})), BAD_LOT},
      {"elapsed past the sale limit", market(Json::array({lot(0, 1, "carrot", 5.5)})), BAD_LOT},
      {"elapsed a text", market(Json::array({lot(0, 1, "carrot", "1")})), BAD_LOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(*section, c.payload, context(22)), c.message);
  }
}

TEST(MarketSaveSection, OlderSchemasKeepOneProgressForTheQueue) {
  const auto section = make<MarketSaveSection>();
  // Puts the shared progress beside the lots, where schemas before 6 keep it. A null leaves it
  // out.
  auto old = [](Json lots, Json elapsed) {
    Json payload = market(std::move(lots));
    if (!elapsed.is_null()) payload["market"]["elapsed"] = std::move(elapsed);
    return payload;
  };
  struct Case {
    const char* name;
    Json payload;
    std::int64_t schema;
    const char* message;
  };
  // At schema 5 the shared value counts and a lot's own does not, so -9 inside a lot passes. An
  // empty queue must have progress 0: a value of 2 gives IDLE, but 5.5 gives BAD_QUEUE because the
  // range is checked before idleness. Schema 4 may lack the record, though one that is present is
  // still checked. From 6 each lot needs its own value, and the shared one cannot replace it.
  const std::vector<Case> cases = {
      {"lots without progress", old(Json::array({lot(0, 2, "carrot", Json())}), 2.0), 5, ""},
      {"progress kept in a lot is not read", old(Json::array({lot(0, 2, "carrot", -9)}), 0), 5, ""},
      {"idle queue", old(Json::array(), 0), 5, ""},
      {"progress without a sale", old(Json::array(), 2), 5, IDLE},
      {"progress missing", old(Json::array(), Json()), 5, BAD_QUEUE},
      {"progress past the limit", old(Json::array(), 5.5), 5, BAD_QUEUE},
      {"gold before qualities", old(Json::array({lot(0, 2, "carrot@gold", Json())}), 0), 5, BAD_LOT},
      {"schema 4 without a market", Json::object(), 4, ""},
      {"schema 4 with a broken market", Json::object({{"market", 1}}), 4, BAD_QUEUE},
      {"schema 6 needs progress per lot", old(Json::array({lot(0, 2, "carrot", Json())}), 0), 6, BAD_LOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(*section, c.payload, context(c.schema)), c.message);
  }
}

TEST(MarketSaveSection, OtherStallsAreCheckedAfterThePrimaryOne) {
  const auto section = make<MarketSaveSection>();
  // Each of these 65 stalls would pass alone, having a good prefix and an empty list of lots, so
  // only their number can be the reason for refusal.
  Json sixty_five = Json::object();
  for (int i = 0; i < 65; ++i) sixty_five["market_" + std::to_string(i)] = stall(Json::array());
  struct Case {
    const char* name;
    Json stalls;
    const char* message;
  };
  // A lot of 9999 is the most another stall may hold, while the primary stall takes 10000. A stall
  // must have exactly one key. The number of keys is checked before the name: two keys give
  // BAD_STALL, but a single key "goods" gives BAD_QUEUE, the same as a "lots" that is not a list.
  const std::vector<Case> cases = {
      {"valid", Json::object({{"market_stall_2", stall(Json::array({lot(0, 9999, "wood")}))}}), ""},
      {"not a dictionary", Json::array(), BAD_STALLS},
      {"65 stalls", sixty_five, BAD_STALLS},
      {"id without the prefix", Json::object({{"stall_2", stall(Json::array())}}), BAD_STALL},
      {"a second key", Json::object({{"market_2", Json::object({{"lots", Json::array()}, {"x", 1}})}}),
       BAD_STALL},
      {"not a dictionary", Json::object({{"market_2", Json::array()}}), BAD_STALL},
      {"one key that is not lots", Json::object({{"market_2", Json::object({{"goods", Json::array()}})}}),
       BAD_QUEUE},
      {"lots not a list", Json::object({{"market_2", stall(Json::object())}}), BAD_QUEUE},
      {"quantity above 9999", Json::object({{"market_2", stall(Json::array({lot(0, 10000, "wood")}))}}),
       BAD_LOT},
      {"elapsed missing", Json::object({{"market_2", stall(Json::array({lot(0, 1, "wood", Json())}))}}),
       BAD_LOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The primary queue is empty and valid here, so the message can only come from the other
    // stalls.
    EXPECT_EQ(check(*section, market(Json::array(), c.stalls), context(22)), c.message);
  }
  // A broken primary queue answers before any stall is looked at.
  EXPECT_EQ(check(*section, market(Json::array({lot(0, 0, "wood")}), Json::array()), context(22)), BAD_LOT);
}

TEST(MarketSaveSection, RestoreMendsOversizedLotsAndSendsGoodsOfVanishedStallsHome) {
  auto farm = config().new_session(Json::object({{"coins", 0}}));
  const auto section = make<MarketSaveSection>();
  // The payload's top-level lots go to the primary stall, and the rest of the test looks that
  // queue up by this id.
  ASSERT_EQ(farm->market.primary_id(), "market");
  // Read from the live queue, so the amounts expected below follow the configured capacity.
  const std::int64_t capacity = farm->market.queue("market").slot_capacity;
  // Slot 2 is listed before slot 0 on purpose: the restore must keep the saved order and not sort
  // by slot. The id "market_gone_9" belongs to no stall in this session.
  const Json payload = market(Json::array({lot(2, 10000, "carrot@gold", 1.25), lot(0, 3, "wood", 0.0)}),
                              Json::object({{"market_gone_9", stall(Json::array({lot(0, 7, "egg", 2.0)}))}}));
  // An oversized lot is a valid save. It is the restore that cuts it down, so validation must let
  // it through.
  ASSERT_EQ(check(*section, payload, context(22)), "");
  int changes = 0;
  ScopedConnection link = farm->inventory.changed.connect([&] { ++changes; });
  section->restore(*farm, payload);
  // Goods return to the barn without the change event, although two different stacks grow.
  EXPECT_EQ(changes, 0);

  const auto& lots = farm->market.queue("market").lots;
  ASSERT_EQ(lots.size(), 2u);
  // Slot, item and elapsed time survive; only the quantity drops to the capacity. With a capacity
  // of 50, for example, 9950 gold carrots would go to the barn.
  EXPECT_EQ(lots[0], (MarketQueue::Lot{2, capacity, "carrot@gold", 1.25}));
  EXPECT_EQ(lots[1], (MarketQueue::Lot{0, 3, "wood", 0.0}));
  // The surplus keeps its quality and lands on the gold stack, so nothing of the 10000 is lost.
  EXPECT_EQ(farm->inventory.get_quantity("carrot@gold"), 10000 - capacity);
  EXPECT_EQ(farm->inventory.get_quantity("egg"), 7);
  // The vanished stall is not written again. Its eggs now count as barn stock, and keeping the
  // stall too would hand them out a second time on the next load.
  EXPECT_EQ(make<MarketSaveSection>()->capture(*farm),
            market(Json::array({lot(2, capacity, "carrot@gold", 1.25), lot(0, 3, "wood", 0.0)})));
}

TEST(MarketSaveSection, LotStaysWhenTheBarnCannotTakeItsSurplus) {
  auto farm = config().new_session(Json::object({{"coins", 0}}));
  // A wood stack at its maximum has no room for even one more piece.
  ASSERT_TRUE(farm->inventory.add(farm->registry->get_item("wood"), InventorySystem::MAX_QUANTITY, false));
  make<MarketSaveSection>()->restore(*farm, market(Json::array({lot(0, 500, "wood", 0.0)})));
  ASSERT_EQ(farm->market.queue("market").lots.size(), 1u);
  // The lot keeps all 500, over capacity, because cutting it would destroy goods that have nowhere
  // to go. The case has meaning only while the slot capacity is below 500.
  EXPECT_EQ(farm->market.queue("market").lots[0].quantity, 500);
  EXPECT_EQ(farm->inventory.get_quantity("wood"), InventorySystem::MAX_QUANTITY);
}

}  // namespace
}  // namespace brotelia
