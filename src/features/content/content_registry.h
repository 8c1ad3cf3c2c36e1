#pragma once
// The validated catalog of all content, looked up by id. Construction runs every rule that joins the
// records once; an invalid content keeps the first failure's message and no index at all, so callers
// test is_valid before using it. Immutable once built, so it may be shared across threads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "features/buildings/placeable_catalog.h"
#include "features/content/asset_checker.h"
#include "features/content/game_content.h"
#include "features/content/unlockable_definition.h"

namespace brotelia {

class ContentRegistry : public std::enable_shared_from_this<ContentRegistry> {
 public:
  // Placeables are absent for a farm without the island layout. `assets` must outlive the registry.
  ContentRegistry(Ref<GameContent> content, Ref<PlaceableCatalog> placeables,
                  const AssetChecker& assets = default_asset_checker());
  static std::shared_ptr<const ContentRegistry> create(Ref<GameContent> content,
                                                       Ref<PlaceableCatalog> placeables = nullptr,
                                                       const AssetChecker& assets = default_asset_checker());

  // Empty when the content is valid, else the Portuguese message of the first failing rule.
  std::string validation_error;

  bool is_valid() const { return validation_error.empty(); }
  const Ref<GameContent>& content() const { return _content; }
  const Ref<PlaceableCatalog>& placeables() const { return _placeables; }

  Ref<PlantDefinition> get_crop(std::string_view id) const;
  Ref<PlantDefinition> get_crop_for_seed(std::string_view item_id) const;
  const std::vector<Ref<PlantDefinition>>& get_crops() const { return _crops.list; }
  Ref<ItemDefinition> get_item(std::string_view id) const;
  const std::vector<Ref<ItemDefinition>>& get_items() const { return _items.list; }
  // Normal item ids only; the shop resolves quality stack keys itself.
  Ref<ShopOffer> get_offer(std::string_view item_id) const;
  const std::vector<Ref<ShopOffer>>& get_offers() const { return _offers.list; }
  Ref<RecipeDefinition> get_recipe(std::string_view id) const;
  // Every recipe, or only those of one processor.
  std::vector<Ref<RecipeDefinition>> get_recipes(std::string_view processor_id = {}) const;
  Ref<AnimalDefinition> get_animal(std::string_view id) const;
  const std::vector<Ref<AnimalDefinition>>& get_animals() const { return _animals.list; }
  Ref<ToolDefinition> get_tool(std::string_view id) const;
  const std::vector<Ref<ToolDefinition>>& get_tools() const { return _tools.list; }
  // The first tool, in content order, with that action.
  Ref<ToolDefinition> get_tool_for_action(std::string_view action) const;
  Ref<OrderTemplate> get_order_template(std::string_view id) const;
  const std::vector<Ref<OrderTemplate>>& get_order_templates() const { return _orders.list; }
  Ref<PlaceableDefinition> get_placeable(std::string_view id) const;
  const std::vector<Ref<PlaceableDefinition>>& get_placeables() const { return _placeable_index.list; }
  // Animals, crops, items, placeables other than wild ones, recipes; each group in its own order.
  const std::vector<UnlockableDefinition>& get_unlockable_definitions() const { return _unlockables; }
  // The buy price of the reserve seed's offer; only meaningful on a valid registry.
  std::int64_t get_expansion_reserve_price() const;
  const std::string& expansion_reserve_seed_id() const { return _reserve_seed_id; }
  // The hotbar's admission test: a crop's seed, or an item tagged "consumable_tool".
  bool is_hotbar_item(std::string_view item_id) const;

  // This very registry when `placeables` is the catalog it was built with (two absent catalogs count as
  // the same), else a registry of the same content validated afresh with the given catalog. Only for
  // registries owned by a shared_ptr (see create).
  std::shared_ptr<const ContentRegistry> with_placeables(Ref<PlaceableCatalog> placeables) const;

 private:
  template <typename T>
  struct Index {
    std::vector<Ref<T>> list;  // source order
    std::unordered_map<std::string, Ref<T>> by_id;
    void add(const std::string& id, const Ref<T>& record) {
      list.push_back(record);
      by_id.emplace(id, record);
    }
    Ref<T> find(std::string_view id) const {
      auto it = by_id.find(std::string(id));
      return it == by_id.end() ? nullptr : it->second;
    }
  };

  // The message of the first failing rule, or "".
  std::string validate(const GameContent* content, const PlaceableCatalog* placeables) const;
  void build_indexes();

  Ref<GameContent> _content;
  Ref<PlaceableCatalog> _placeables;
  const AssetChecker* _assets;
  Index<PlaceableDefinition> _placeable_index;
  Index<RecipeDefinition> _recipes;
  Index<AnimalDefinition> _animals;
  Index<OrderTemplate> _orders;
  Index<ToolDefinition> _tools;
  Index<PlantDefinition> _crops;
  Index<PlantDefinition> _crops_by_seed;
  Index<ItemDefinition> _items;
  Index<ShopOffer> _offers;
  std::string _reserve_seed_id;
  std::vector<UnlockableDefinition> _unlockables;
};

}  // namespace brotelia
