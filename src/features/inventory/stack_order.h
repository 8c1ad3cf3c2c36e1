#pragma once
// The order in which the screens list stacks: their items in catalogue order, and each item's stacks
// from normal quality up; stacks of items the catalogue does not hold come last, by key.
//
// The barn keeps its stacks in the order they were made and an order keeps its goods in the order they
// were drawn, but a save is written with the keys of every object sorted, so a continued farm gets them
// back in another order. Rows listed in this order stand in the same place before and after a continue.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "features/inventory/item_definition.h"

namespace brotelia {

class StackOrder {
 public:
  using Stacks = std::vector<std::pair<std::string, std::int64_t>>;

  StackOrder() = default;
  // `items` in the order the rows should follow (the catalogue's, or a screen's own list of them).
  explicit StackOrder(const std::vector<Ref<ItemDefinition>>& items);

  // Whether stack `a` is listed before stack `b`; a strict total order over stack keys.
  bool before(std::string_view a, std::string_view b) const;
  void sort(std::vector<std::string>& stacks) const;
  void sort(Stacks& stacks) const;

 private:
  std::size_t rank(std::string_view stack) const;

  std::unordered_map<std::string, std::size_t> _rank;  // item id -> place in the list
};

}  // namespace brotelia
