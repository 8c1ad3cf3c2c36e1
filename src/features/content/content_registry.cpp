/*
 * Builds a registry in two steps: the constructor validates the whole content against itself and
 * the optional building catalog, and only if no error comes back fills the lookup indexes. The
 * lookups then read those indexes and change nothing, so swapping the catalog means building
 * another registry that validates again. The progression check at the end walks the same lists to
 * see that the level range covers them.
 */
#include "features/content/content_registry.h"

#include <cassert>
#include <map>
#include <set>
#include <unordered_set>

#include "core/text.h"
#include "features/progression/progression_config.h"

namespace brotelia {

namespace {

// Tool levels may be held by value or by reference; the checks read them the same way.
template <typename T>
const T& deref(const T& value) {
  return value;
}
template <typename T>
const T& deref(const std::shared_ptr<T>& value) {
  return *value;
}
// A shared_ptr<const X> also fits the overload above with T = const X. This one is more
// specialised, which settles the choice.
template <typename T>
const T& deref(const std::shared_ptr<const T>& value) {
  return *value;
}

using IdSet = std::unordered_set<std::string>;

bool contains(const IdSet& set, const std::string& id) {
  return set.count(id) != 0;
}

}  // namespace

// Only the checker's address is kept, so the checker must outlive the registry and each one
// derived from it. After a failed validation the indexes stay unfilled and validation_error holds
// the reason.
ContentRegistry::ContentRegistry(Ref<GameContent> content, Ref<PlaceableCatalog> placeables,
                                 const AssetChecker& assets)
    : _content(std::move(content)), _placeables(std::move(placeables)), _assets(&assets) {
  validation_error = validate(_content.get(), _placeables.get());
  if (validation_error.empty()) build_indexes();
}

std::shared_ptr<const ContentRegistry> ContentRegistry::create(Ref<GameContent> content,
                                                               Ref<PlaceableCatalog> placeables,
                                                               const AssetChecker& assets) {
  return std::make_shared<const ContentRegistry>(std::move(content), std::move(placeables), assets);
}

// Returns the first problem found, as translated text, or an empty string. The order of the
// sections matters: each one looks up ids in the tables that earlier ones filled, and records are
// dereferenced only after their null and validity tests.
std::string ContentRegistry::validate(const GameContent* content, const PlaceableCatalog* catalog) const {
  if (!content) return tr("Catálogo de conteúdo ausente.");
  if (!content->buildings.empty()) return tr("Os campos reservados do catálogo devem permanecer vazios.");
  if (content->crops.empty()) return tr("O catálogo precisa de pelo menos uma cultura.");

  std::unordered_map<std::string, Ref<ItemDefinition>> items;
  for (const auto& item : content->items) {
    if (!item || !item->is_valid(*_assets)) return tr("Item inválido no catálogo.");
    // emplace leaves an existing entry alone and reports false, which is how a repeated id shows
    // up.
    if (!items.emplace(item->id, item).second) return trf("ID de item duplicado: %s.", item->id);
  }
  auto is_item = [&](const std::string& id) { return items.count(id) != 0; };
  // "The same record" is identity: a copy with an equal id is a different item.
  auto same_item = [&](const Ref<ItemDefinition>& item) {
    auto it = items.find(item->id);
    return it != items.end() && it->second == item;
  };

  std::unordered_map<std::string, Ref<ShopOffer>> offers;
  for (const auto& offer : content->offers) {
    if (!offer || !offer->is_valid(*_assets)) return tr("Oferta inválida ou sem item.");
    const std::string& id = offer->item->id;
    // Offers are keyed by their item's id, so an item can have at most one offer.
    if (offers.count(id)) return trf("ID de oferta duplicado: %s.", id);
    if (!same_item(offer->item)) return trf("Oferta referencia item ausente ou divergente: %s.", id);
    offers.emplace(id, offer);
  }

  IdSet crop_ids;
  IdSet seed_ids;
  for (const auto& crop : content->crops) {
    if (!crop || !crop->is_valid(*_assets)) return tr("Cultura inválida no catálogo.");
    if (!crop_ids.insert(crop->id).second) return trf("ID de cultura duplicado: %s.", crop->id);
    // One crop per seed lets get_crop_for_seed give a single answer.
    if (!seed_ids.insert(crop->seed_item->id).second)
      return trf("Semente associada a mais de uma cultura: %s.", crop->seed_item->id);
    for (const auto& item : {crop->seed_item, crop->harvest_item}) {
      if (!same_item(item)) return trf("Cultura referencia item ausente ou divergente: %s.", item->id);
      if (!offers.count(item->id)) return trf("Item de cultura sem oferta: %s.", item->id);
    }
    // at() cannot throw here, because the loop above has just confirmed an offer for both items. A
    // seed priced 0 to buy, or a harvest priced 0 to sell, is refused.
    if (offers.at(crop->seed_item->id)->buy_price <= 0 || offers.at(crop->harvest_item->id)->sell_price <= 0)
      return trf("Cultura exige compra da semente e venda da colheita: %s.", crop->id);
  }

  IdSet recipe_ids;
  IdSet generator_processors;
  for (const auto& recipe : content->recipes) {
    // The insert stands last so that it runs only for a non-null, valid recipe.
    if (!recipe || !recipe->is_valid() || !recipe_ids.insert(recipe->id).second)
      return tr("Receita inválida ou repetida.");
    if (is_item(recipe->id) || contains(crop_ids, recipe->id))
      return tr("ID de receita conflita com outro conteúdo.");
    if (recipe->inputs.is_object()) {
      for (const auto& [key, value] : recipe->inputs.items())
        if (!is_item(key)) return tr("Item de receita ausente.");
    }
    for (const auto& [key, quantity] : recipe->outputs)
      if (!is_item(key)) return tr("Item de receita ausente.");
    // Several recipes may share a processor, but only one of them may repeat automatically; a
    // second would leave no single choice.
    if (recipe->auto_repeat && !generator_processors.insert(recipe->processor_id).second)
      return tr("Gerador automático ambíguo.");
  }

  IdSet tool_ids;
  std::set<std::int64_t> hotkeys;
  for (const auto& tool : content->tools) {
    if (!tool || !tool->is_valid(*_assets) || !tool_ids.insert(tool->id).second)
      return tr("Ferramenta inválida ou repetida.");
    // The record allows slots up to 10; 7 to 10 belong to the hotbar's seed slots.
    const std::int64_t slot = tool->hotkey_slot;
    // Only positive slots must be unique: two tools at slot 0 pass, two at slot 3 fail, and a
    // single tool at slot 7 fails.
    if (slot > 6 || (slot > 0 && !hotkeys.insert(slot).second))
      return tr("Atalho de ferramenta inválido ou repetido.");
    for (const auto& level : tool->levels)
      for (const auto& [material, quantity] : deref(level).cost_materials)
        if (!is_item(material)) return tr("Material de ferramenta ausente.");
  }

  IdSet template_ids;
  for (const auto& order : content->orders) {
    // The template is checked against the item and offer lists, which have passed their own checks
    // by now.
    if (!order || !order->is_valid(content->items, content->offers) || !template_ids.insert(order->id).second)
      return tr("Modelo de pedido inválido ou repetido.");
  }

  IdSet species_ids;
  for (const auto& animal : content->animals) {
    if (!animal || !animal->is_valid(*_assets) || !species_ids.insert(animal->id).second ||
        is_item(animal->id) || contains(crop_ids, animal->id))
      return tr("Animal inválido ou repetido.");
    // The manure item is required only when manure_every is positive; otherwise its id is not
    // looked at.
    if (!is_item(animal->product_id) || (animal->manure_every > 0 && !is_item(animal->manure_id)))
      return tr("Produto de animal ausente.");
    if (animal->feeds.is_object()) {
      for (const auto& [key, value] : animal->feeds.items())
        if (!is_item(key)) return tr("Ração de animal ausente.");
    }
    // Without a catalog the shelter cannot be looked up, so this check is skipped.
    if (catalog) {
      auto shelter = catalog->find(animal->shelter_id);
      if (!shelter || shelter->category != "animal") return tr("Abrigo de animal ausente.");
    }
  }

  // The reserve seed must belong to a crop, not merely be an item. The crop checks then guarantee
  // that it has an offer with a positive buy price.
  if (!contains(seed_ids, content->expansion_reserve_seed_id))
    return tr("Semente de reserva da expansão ausente.");

  if (catalog) {
    // Levels up to 1000 here; start-up checks the catalog again against the progression's top level.
    if (!catalog->is_valid(content->items, 1000, *_assets)) return tr("Catálogo de construções inválido.");
    for (const auto& placeable : catalog->definitions) {
      // Placeable ids may not match an item, crop or recipe id.
      if (is_item(placeable->id) || contains(crop_ids, placeable->id) || contains(recipe_ids, placeable->id))
        return trf("ID de construção conflita com outro conteúdo: %s.", placeable->id);
    }
  }
  return "";
}

// Must run only after validate has passed: records are dereferenced here without null tests.
void ContentRegistry::build_indexes() {
  const GameContent& c = *_content;
  if (_placeables)
    for (const auto& p : _placeables->definitions) _placeable_index.add(p->id, p);
  for (const auto& r : c.recipes) _recipes.add(r->id, r);
  for (const auto& a : c.animals) _animals.add(a->id, a);
  for (const auto& o : c.orders) _orders.add(o->id, o);
  for (const auto& t : c.tools) _tools.add(t->id, t);
  for (const auto& crop : c.crops) {
    _crops.add(crop->id, crop);
    // The same crop record is entered a second time under its seed's item id, for lookups that
    // start from the seed.
    _crops_by_seed.add(crop->seed_item->id, crop);
  }
  for (const auto& i : c.items) _items.add(i->id, i);
  for (const auto& o : c.offers) _offers.add(o->item->id, o);
  _reserve_seed_id = c.expansion_reserve_seed_id;

  // Unlockables are gathered in a fixed order: animals, crops, items, placeables, recipes. Each
  // entry holds its own copy of the level beside the record.
  for (const auto& a : _animals.list) _unlockables.push_back({a->id, a->unlock_level, a});
  for (const auto& crop : _crops.list) _unlockables.push_back({crop->id, crop->unlock_level, crop});
  for (const auto& i : _items.list) _unlockables.push_back({i->id, i->unlock_level, i});
  // Placeables of the "wild" category stay out of the list, so the level check in supports passes
  // over them too.
  for (const auto& p : _placeable_index.list)
    if (p->category != "wild") _unlockables.push_back({p->id, p->unlock_level, p});
  for (const auto& r : _recipes.list) _unlockables.push_back({r->id, r->unlock_level, r});
}

Ref<PlantDefinition> ContentRegistry::get_crop(std::string_view id) const {
  return _crops.find(id);
}
Ref<PlantDefinition> ContentRegistry::get_crop_for_seed(std::string_view item_id) const {
  return _crops_by_seed.find(item_id);
}
Ref<ItemDefinition> ContentRegistry::get_item(std::string_view id) const {
  return _items.find(id);
}
Ref<ShopOffer> ContentRegistry::get_offer(std::string_view item_id) const {
  return _offers.find(item_id);
}
Ref<RecipeDefinition> ContentRegistry::get_recipe(std::string_view id) const {
  return _recipes.find(id);
}
Ref<AnimalDefinition> ContentRegistry::get_animal(std::string_view id) const {
  return _animals.find(id);
}
Ref<ToolDefinition> ContentRegistry::get_tool(std::string_view id) const {
  return _tools.find(id);
}
Ref<OrderTemplate> ContentRegistry::get_order_template(std::string_view id) const {
  return _orders.find(id);
}
Ref<PlaceableDefinition> ContentRegistry::get_placeable(std::string_view id) const {
  return _placeable_index.find(id);
}

std::vector<Ref<RecipeDefinition>> ContentRegistry::get_recipes(std::string_view processor_id) const {
  // An empty processor id means no filter. An unknown one gives an empty list.
  if (processor_id.empty()) return _recipes.list;
  std::vector<Ref<RecipeDefinition>> out;
  for (const auto& r : _recipes.list)
    if (r->processor_id == processor_id) out.push_back(r);
  return out;
}

Ref<ToolDefinition> ContentRegistry::get_tool_for_action(std::string_view action) const {
  // If several tools share an action, the first in list order wins.
  for (const auto& t : _tools.list)
    if (t->action == action) return t;
  return nullptr;
}

std::int64_t ContentRegistry::get_expansion_reserve_price() const {
  assert(is_valid() && "The reserve price needs valid content");
  auto offer = get_offer(_reserve_seed_id);
  // With valid content the offer exists and its price is above 0; the fallback only covers builds
  // where the assert is compiled out.
  return offer ? offer->buy_price : 0;
}

bool ContentRegistry::is_hotbar_item(std::string_view item_id) const {
  auto item = get_item(item_id);
  // An item qualifies as the seed of some crop or by its tag; an unknown id gives false.
  return item && (get_crop_for_seed(item_id) != nullptr || item->has_tag("consumable_tool"));
}

std::shared_ptr<const ContentRegistry> ContentRegistry::with_placeables(
    Ref<PlaceableCatalog> placeables) const {
  // Compares pointers, not contents: the same catalog returns this very registry, while an equal
  // copy builds another.
  if (placeables == _placeables) {
    auto self = weak_from_this().lock();
    assert(self && "with_placeables needs a registry owned by a shared_ptr");
    return self;
  }
  // The content is shared, but validation runs again with the given catalog, so the result can be
  // invalid even when this registry is valid. Callers need to check it.
  return create(_content, std::move(placeables), *_assets);
}

// The progression record's check against the catalog lives here, with the catalog it walks, so that
// the records below the catalog never include it.
bool ProgressionConfig::supports(const ContentRegistry* registry) const {
  // Stops before walking any list if either side is unusable; a null registry counts as
  // unsupported.
  if (!is_valid() || !registry || !registry->is_valid()) return false;
  for (const auto& tool : registry->get_tools())
    for (const auto& level : tool->levels)
      if (level->unlock_level > max_level) return false;
  for (const auto& order : registry->get_order_templates())
    if (order->min_level > max_level) return false;
  // Unlockables have a lower bound as well: with max_level 20, levels 1 and 20 pass, 0 and 21
  // fail.
  for (const UnlockableDefinition& d : registry->get_unlockable_definitions())
    if (d.unlock_level < 1 || d.unlock_level > max_level) return false;
  return true;
}

}  // namespace brotelia
