#pragma once
// The barn: units held per stack key (item id, or item id "@" quality suffix). No capacity beyond the
// per-stack ceiling. Every refusal is a false result with nothing changed and no event.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/caps.h"
#include "core/ref.h"
#include "core/signal.h"
#include "features/content/asset_checker.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

class InventorySystem {
 public:
  static constexpr std::int64_t MAX_QUANTITY = MAX_VALUE;
  // Stack key -> quantity, in the order the stacks were created.
  using Stacks = std::vector<std::pair<std::string, std::int64_t>>;

  // The checker decides whether an added record is valid; it must outlive the barn.
  explicit InventorySystem(const AssetChecker& assets = default_asset_checker()) : _assets(&assets) {}
  InventorySystem(const InventorySystem&) = delete;
  InventorySystem& operator=(const InventorySystem&) = delete;

  // Exactly that stack; a bare item id counts the normal stack only.
  std::int64_t get_quantity(std::string_view stack) const;
  Stacks get_stacks() const;
  // The record known for the key's base id, nullptr when none was ever added.
  Ref<ItemDefinition> get_definition(std::string_view stack) const;

  bool can_add(const Ref<ItemDefinition>& definition, std::int64_t amount,
               std::int64_t quality = ItemQuality::NORMAL) const;
  // Note the order: notify comes before quality.
  bool add(const Ref<ItemDefinition>& definition, std::int64_t amount, bool notify = true,
           std::int64_t quality = ItemQuality::NORMAL);
  bool can_remove(std::string_view stack, std::int64_t amount) const;
  bool remove(std::string_view stack, std::int64_t amount, bool notify = true);

  Signal<> changed;

 private:
  Stacks::iterator find_stack(std::string_view stack);
  Stacks::const_iterator find_stack(std::string_view stack) const;

  const AssetChecker* _assets;
  Stacks _quantities;
  std::unordered_map<std::string, Ref<ItemDefinition>> _definitions;
};

}  // namespace brotelia
