#include "features/inventory/stack_order.h"

#include <algorithm>
#include <tuple>

#include "features/inventory/item_quality.h"

namespace brotelia {

StackOrder::StackOrder(const std::vector<Ref<ItemDefinition>>& items) {
  _rank.reserve(items.size());
  for (const Ref<ItemDefinition>& item : items) {
    if (item) _rank.emplace(item->id, _rank.size());  // an id listed twice keeps its first place
  }
}

std::size_t StackOrder::rank(std::string_view stack) const {
  auto found = _rank.find(ItemQuality::base_id(stack));
  return found == _rank.end() ? _rank.size() : found->second;
}

bool StackOrder::before(std::string_view a, std::string_view b) const {
  // A key that names no quality sorts after diamond; the key itself settles the rest.
  auto quality = [](std::string_view stack) {
    const int level = ItemQuality::from_key(stack);
    return level < 0 ? ItemQuality::COUNT : level;
  };
  // Items outside the list share its end and are told apart by their ids.
  auto item_of = [this](std::string_view stack) {
    const std::string base = ItemQuality::base_id(stack);
    return _rank.contains(base) ? std::string() : base;
  };
  return std::make_tuple(rank(a), item_of(a), quality(a), a) <
         std::make_tuple(rank(b), item_of(b), quality(b), b);
}

void StackOrder::sort(std::vector<std::string>& stacks) const {
  std::sort(stacks.begin(), stacks.end(),
            [this](const std::string& a, const std::string& b) { return before(a, b); });
}

void StackOrder::sort(Stacks& stacks) const {
  std::stable_sort(stacks.begin(), stacks.end(),
                   [this](const auto& a, const auto& b) { return before(a.first, b.first); });
}

}  // namespace brotelia
