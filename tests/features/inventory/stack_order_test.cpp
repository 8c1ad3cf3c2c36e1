// The order the screens list stacks in: catalogue order of the items, then quality from normal up,
// unknown items and keys that name no quality last, whatever order the stacks arrive in.
#include "features/inventory/stack_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brotelia {
namespace {

Ref<ItemDefinition> item(const std::string& id) {
  auto made = std::make_shared<ItemDefinition>();
  made->id = id;
  made->display_name = id;
  return made;
}

struct StackOrderTest : ::testing::Test {
  // Not alphabetical, so catalogue order and sorted keys disagree.
  StackOrder order{{item("wheat"), item("potato"), item("carrot")}};
};

TEST_F(StackOrderTest, CatalogueOrderThenQualityWhateverTheArrival) {
  const std::vector<std::string> expected = {"wheat",          "wheat@silver", "potato",       "potato@gold",
                                             "potato@diamond", "carrot",       "carrot@silver"};
  std::vector<std::string> arrival = expected;
  // Every arrival order gives the same list: the order made, the keys sorted, and their reverse.
  std::vector<std::vector<std::string>> arrivals;
  arrivals.push_back(arrival);
  std::sort(arrival.begin(), arrival.end());
  arrivals.push_back(arrival);
  std::reverse(arrival.begin(), arrival.end());
  arrivals.push_back(arrival);
  for (std::vector<std::string> stacks : arrivals) {
    order.sort(stacks);
    EXPECT_EQ(stacks, expected);
  }
}

TEST_F(StackOrderTest, QuantitiesTravelWithTheirStacks) {
  StackOrder::Stacks goods = {{"carrot", 1}, {"potato", 3}, {"wheat@silver", 2}};
  order.sort(goods);
  EXPECT_EQ(goods, (StackOrder::Stacks{{"wheat@silver", 2}, {"potato", 3}, {"carrot", 1}}));
}

TEST_F(StackOrderTest, StacksOutsideTheCatalogueAndBadKeysComeLastByKey) {
  std::vector<std::string> stacks = {"zebra", "carrot@normal", "apple@gold", "carrot", "apple", "wheat"};
  order.sort(stacks);
  // A key naming no quality stays with its item, after the item's good keys.
  EXPECT_EQ(stacks,
            (std::vector<std::string>{"wheat", "carrot", "carrot@normal", "apple", "apple@gold", "zebra"}));
  EXPECT_FALSE(order.before("wheat", "wheat"));
  EXPECT_TRUE(StackOrder().before("apple", "banana"));  // no catalogue: by key alone
}

}  // namespace
}  // namespace brotelia
