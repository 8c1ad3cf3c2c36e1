/*
 * Checks how ContentRegistry validates content, merges packs, answers lookups and swaps its
 * placeable catalog. The validation part is driven by a table: each case damages a copy of the
 * valid fixture content, and one test builds a registry from the result and compares the exact
 * error text. The other tests build registries from the fixture, or from small additions to it,
 * and compare returned records by pointer, so they prove that the registry hands back the listed
 * objects and not copies. A failed validation is read from validation_error and is_valid().
 */
#include "features/content/content_registry.h"

#include <gtest/gtest.h>

#include <functional>

#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using namespace testing_content;

// Finds a record of a list by id, for the cases that replace one.
template <typename T>
Ref<T>& by_id(std::vector<Ref<T>>& list, const std::string& id) {
  for (auto& r : list)
    if (r->id == id) return r;
  throw std::logic_error("no record " + id);
}
// Returns a reference to the list slot, so assigning to it replaces the offer in place and keeps
// the order. The reference dies if the list grows. Every offer visited must have an item, as the
// id is read without a null check.
Ref<ShopOffer>& offer_of(GameContent& c, const std::string& item_id) {
  for (auto& o : c.offers)
    if (o->item->id == item_id) return o;
  // Throwing makes a wrong id in a case stop the test, instead of leaving the content valid and
  // the failure hard to explain.
  throw std::logic_error("no offer " + item_id);
}

// The callback edits the content and catalog in place and gets the fixture read-only, as the
// source of the original records. The message must match the registry's text exactly, including
// the id at its end where there is one.
struct Case {
  const char* name;
  std::function<void(GameContent&, PlaceableCatalog&, const Fixture&)> breaks;
  std::string message;
};

// One rule broken at a time over the valid fixture, in the order the registry checks them; the message
// names the first failing rule.
const Case CASES[] = {
    {"reserved buildings", [](auto& c, auto&, auto&) { c.buildings.push_back(Json::object()); },
     "Os campos reservados do catálogo devem permanecer vazios."},
    {"no crops", [](auto& c, auto&, auto&) { c.crops.clear(); },
     "O catálogo precisa de pelo menos uma cultura."},
    {"invalid item",
     [](auto& c, auto&, auto&) {
       // Index 3 is beet, after carrot_seed, carrot and beet_seed. A name of one space shows that
       // blank counts as missing. The copy leaves the fixture's own beet as it was.
       c.items[3] = changed(c.items[3], [](ItemDefinition& i) { i.display_name = " "; });
     },
     "Item inválido no catálogo."},
    {"missing item", [](auto& c, auto&, auto&) { c.items.push_back(nullptr); }, "Item inválido no catálogo."},
    {"an invalid repeat counts as invalid",
     [](auto& c, auto&, auto& f) {
       // This entry breaks two rules: its id repeats carrot and its level is 0. The expected
       // message shows that an item's own validity is checked before its id is compared with
       // earlier ones.
       c.items.push_back(changed(f.carrot, [](ItemDefinition& i) { i.unlock_level = 0; }));
     },
     "Item inválido no catálogo."},
    {"repeated item", [](auto& c, auto&, auto& f) { c.items.push_back(changed(f.carrot)); },
     "ID de item duplicado: carrot."},
    {"offer without prices", [](auto& c, auto&, auto& f) { offer_of(c, "milk") = make_offer(f.milk, 0, 0); },
     "Oferta inválida ou sem item."},
    {"offer without item", [](auto& c, auto&, auto&) { c.offers.push_back(make_offer(nullptr, 1, 1)); },
     "Oferta inválida ou sem item."},
    {"second offer for an item",
     [](auto& c, auto&, auto& f) { c.offers.push_back(make_offer(f.carrot, 2, 2)); },
     "ID de oferta duplicado: carrot."},
    {"offer of a copy of the item",
     [](auto& c, auto&, auto& f) { offer_of(c, "carrot") = make_offer(changed(f.carrot), 0, 8); },
     "Oferta referencia item ausente ou divergente: carrot."},
    {"offer of an unlisted item",
     [](auto& c, auto&, auto&) { c.offers.push_back(make_offer(make_item("gold"), 1, 1)); },
     "Oferta referencia item ausente ou divergente: gold."},
    {"invalid crop",
     [](auto& c, auto&, auto& f) {
       // Index 1 is the beet crop. Its seed and harvest pointers survive the copy, so a harvest
       // quantity of 0 is the only thing wrong with it.
       c.crops[1] = changed(f.beet_crop, [](PlantDefinition& p) { p.harvest_quantity = 0; });
     },
     "Cultura inválida no catálogo."},
    {"repeated crop", [](auto& c, auto&, auto& f) { c.crops.push_back(f.carrot_crop); },
     "ID de cultura duplicado: carrot."},
    {"seed of two crops",
     [](auto& c, auto&, auto& f) { c.crops.push_back(make_crop("carrot2", f.carrot_seed, f.beet)); },
     "Semente associada a mais de uma cultura: carrot_seed."},
    {"crop with a copy of its seed",
     [](auto& c, auto&, auto& f) { c.crops[0] = make_crop("carrot", changed(f.carrot_seed), f.carrot); },
     "Cultura referencia item ausente ou divergente: carrot_seed."},
    {"crop with a copy of its harvest",
     [](auto& c, auto&, auto& f) { c.crops[0] = make_crop("carrot", f.carrot_seed, changed(f.carrot)); },
     "Cultura referencia item ausente ou divergente: carrot."},
    {"harvest without offer",
     [](auto& c, auto&, auto& f) { c.crops[0] = make_crop("carrot", f.carrot_seed, f.cheese); },
     "Item de cultura sem oferta: cheese."},
    {"seed without offer",
     [](auto& c, auto&, auto& f) { c.crops[0] = make_crop("carrot", f.water, f.carrot); },
     "Item de cultura sem oferta: water."},
    {"seed that cannot be bought",
     [](auto& c, auto&, auto& f) { offer_of(c, "carrot_seed") = make_offer(f.carrot_seed, 0, 5); },
     "Cultura exige compra da semente e venda da colheita: carrot."},
    {"harvest that cannot be sold",
     [](auto& c, auto&, auto& f) { offer_of(c, "beet") = make_offer(f.beet, 4, 0); },
     "Cultura exige compra da semente e venda da colheita: beet."},
    {"invalid recipe",
     [](auto& c, auto&, auto&) {
       // Like the valid well_water, this recipe has no inputs and gives 1 water, so the refusal
       // can only come from its id or its processor.
       c.recipes.push_back(make_recipe("sell", "market", Json::object(), {{"water", 1}}));
     },
     "Receita inválida ou repetida."},
    {"repeated recipe", [](auto& c, auto&, auto& f) { c.recipes.push_back(changed(f.make_cheese)); },
     "Receita inválida ou repetida."},
    {"recipe named like an item",
     [](auto& c, auto&, auto&) {
       // Milk and cheese are both listed and no other recipe has this id, so the clash with the
       // item cheese is the only fault.
       c.recipes.push_back(make_recipe("cheese", "dairy", Json::object({{"milk", 1}}), {{"cheese", 1}}));
     },
     "ID de receita conflita com outro conteúdo."},
    {"recipe named like a crop",
     [](auto& c, auto&, auto&) {
       c.recipes.push_back(make_recipe("beet", "dairy", Json::object({{"milk", 1}}), {{"cheese", 1}}));
     },
     "ID de receita conflita com outro conteúdo."},
    {"unknown input",
     [](auto& c, auto&, auto&) {
       // The output is a listed item, so only the input cream can fail. The next case turns this
       // round, with a good input and an unknown output; both give the same message.
       c.recipes.push_back(make_recipe("r", "dairy", Json::object({{"cream", 1}}), {{"cheese", 1}}));
     },
     "Item de receita ausente."},
    {"unknown output",
     [](auto& c, auto&, auto&) {
       c.recipes.push_back(make_recipe("r", "dairy", Json::object({{"milk", 1}}), {{"butter", 1}}));
     },
     "Item de receita ausente."},
    {"two generators of the well",
     [](auto& c, auto&, auto&) {
       // The ids differ, but both recipes have no inputs and belong to the well, so the registry
       // could not tell which one should run by itself. The same recipe on another processor is
       // accepted further down.
       c.recipes.push_back(make_recipe("deep_water", "well", Json::object(), {{"water", 2}}));
     },
     "Gerador automático ambíguo."},
    {"invalid tool", [](auto& c, auto&, auto&) { c.tools.push_back(make_tool("bad", "dig", 0)); },
     "Ferramenta inválida ou repetida."},
    {"repeated tool", [](auto& c, auto&, auto&) { c.tools.push_back(make_tool("hoe", "water", 2)); },
     "Ferramenta inválida ou repetida."},
    {"slot 7", [](auto& c, auto&, auto&) { c.tools.push_back(make_tool("can", "water", 7)); },
     "Atalho de ferramenta inválido ou repetido."},
    {"slot 10, the last seed slot's digit",
     [](auto& c, auto&, auto&) { c.tools.push_back(make_tool("can", "water", 10)); },
     "Atalho de ferramenta inválido ou repetido."},
    {"shared slot", [](auto& c, auto&, auto&) { c.tools.push_back(make_tool("can", "water", 1)); },
     "Atalho de ferramenta inválido ou repetido."},
    {"unknown material",
     [](auto& c, auto&, auto&) {
       // Slot 2 is free and the id is new, so the tool passes the earlier checks and fails only on
       // iron, which is no item.
       c.tools.push_back(make_tool("can", "water", 2, {{"iron", 1}}));
     },
     "Material de ferramenta ausente."},
    {"template of an unknown item",
     [](auto& c, auto&, auto&) { c.orders.push_back(make_template("t", {"gold"})); },
     "Modelo de pedido inválido ou repetido."},
    {"template of an item without value",
     [](auto& c, auto&, auto&) { c.orders.push_back(make_template("t", {"cheese"})); },
     "Modelo de pedido inválido ou repetido."},
    {"repeated template",
     [](auto& c, auto&, auto&) { c.orders.push_back(make_template("carrots", {"beet"})); },
     "Modelo de pedido inválido ou repetido."},
    {"entry of another kind", [](auto& c, auto&, auto&) { c.animals.push_back(nullptr); },
     "Animal inválido ou repetido."},
    {"invalid species",
     [](auto& c, auto&, auto& f) {
       // An animal with nothing to eat is invalid in itself, which is a different error from a
       // feed whose item is unknown.
       c.animals[0] = changed(f.cow, [](AnimalDefinition& a) { a.feeds = Json::object(); });
     },
     "Animal inválido ou repetido."},
    {"repeated species", [](auto& c, auto&, auto& f) { c.animals.push_back(changed(f.cow)); },
     "Animal inválido ou repetido."},
    {"species named like an item",
     [](auto& c, auto&, auto&) { c.animals.push_back(make_animal("milk", "cow_barn", "carrot", "milk")); },
     "Animal inválido ou repetido."},
    {"species named like a crop",
     [](auto& c, auto&, auto&) { c.animals.push_back(make_animal("beet", "cow_barn", "carrot", "milk")); },
     "Animal inválido ou repetido."},
    {"unknown product",
     [](auto& c, auto&, auto&) {
       // Shelter and feed are valid here, so the unknown product is the only reason left to refuse
       // the goat.
       c.animals.push_back(make_animal("goat", "cow_barn", "carrot", "goat_milk"));
     },
     "Produto de animal ausente."},
    {"unknown manure",
     [](auto& c, auto&, auto& f) {
       // The same cow is valid in the fixture, although no manure item is listed there. Setting
       // manure_every is what makes the registry demand that item, and it reports the lack with
       // the product message.
       c.animals[0] = changed(f.cow, [](AnimalDefinition& a) { a.manure_every = 3; });
     },
     "Produto de animal ausente."},
    {"unknown feed",
     [](auto& c, auto&, auto&) { c.animals.push_back(make_animal("goat", "cow_barn", "hay", "milk")); },
     "Ração de animal ausente."},
    {"missing shelter",
     [](auto& c, auto&, auto&) { c.animals.push_back(make_animal("goat", "goat_shed", "carrot", "milk")); },
     "Abrigo de animal ausente."},
    {"shelter that is no shelter",
     [](auto& c, auto&, auto&) { c.animals.push_back(make_animal("goat", "dairy", "carrot", "milk")); },
     "Abrigo de animal ausente."},
    {"reserve seed of no crop", [](auto& c, auto&, auto&) { c.expansion_reserve_seed_id = "carrot"; },
     "Semente de reserva da expansão ausente."},
    {"catalog above level 1000",
     [](auto&, auto& p, auto&) { p.definitions.push_back(make_placeable("tower", "landmark", 1001)); },
     "Catálogo de construções inválido."},
    {"catalog material that is no item",
     [](auto&, auto& p, auto&) {
       // Level 1 and 0 coins are the defaults, spelled out only to reach the materials argument.
       // Stone is not among the fixture's items.
       p.definitions.push_back(make_placeable("tower", "landmark", 1, 0, {{"stone", 1}}));
     },
     "Catálogo de construções inválido."},
    {"placeable named like an item",
     [](auto&, auto& p, auto&) { p.definitions.push_back(make_placeable("wood", "decoration")); },
     "ID de construção conflita com outro conteúdo: wood."},
    {"placeable named like a crop",
     [](auto&, auto& p, auto&) { p.definitions.push_back(make_placeable("beet", "decoration")); },
     "ID de construção conflita com outro conteúdo: beet."},
    {"placeable named like a recipe",
     [](auto&, auto& p, auto&) { p.definitions.push_back(make_placeable("make_cheese", "decoration")); },
     "ID de construção conflita com outro conteúdo: make_cheese."},
};

// The base for the table below: if the untouched fixture failed, the cases would report its error
// instead of their own. It must hold both with and without a catalog.
TEST(ContentRegistryValidation, FixtureIsValid) {
  Fixture f;
  auto registry = f.registry();
  EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
  EXPECT_TRUE(f.registry(false)->is_valid());
}

TEST(ContentRegistryValidation, EachBrokenRuleGivesItsMessage) {
  // Each case starts from its own fixture and copies, so damage done by one cannot reach the next.
  // The checks use EXPECT rather than ASSERT, so one failing case does not hide those after it.
  for (const Case& k : CASES) {
    Fixture f;
    GameContent content = f.content();
    PlaceableCatalog catalog = f.catalog();
    // The damage must be done before the registry is built, because make_shared copies both
    // objects at that point and later edits would not be seen.
    k.breaks(content, catalog, f);
    ContentRegistry registry(std::make_shared<GameContent>(content),
                             std::make_shared<PlaceableCatalog>(catalog));
    EXPECT_EQ(registry.validation_error, k.message) << k.name;
    EXPECT_FALSE(registry.is_valid()) << k.name;
    // A failed registry holds no index at all.
    EXPECT_TRUE(registry.get_items().empty()) << k.name;
    EXPECT_TRUE(registry.get_unlockable_definitions().empty()) << k.name;
    // In the repeated item case, for example, the carrot crop is still in the content and well
    // formed, yet the lookup gives null.
    EXPECT_EQ(registry.get_crop("carrot"), nullptr) << k.name;
  }
}

// A null content is reported like any other error: the constructor neither throws nor reads
// through the pointer.
TEST(ContentRegistryValidation, AbsentContent) {
  ContentRegistry registry(nullptr, nullptr);
  EXPECT_EQ(registry.validation_error, "Catálogo de conteúdo ausente.");
}

TEST(ContentRegistryValidation, CatalogRulesAreSkippedWithoutCatalog) {
  Fixture f;
  GameContent content = f.content();
  // With the fixture's catalog this same goat fails with "Abrigo de animal ausente.", as goat_shed
  // is not in it. Without a catalog there is nothing to look the shelter up in.
  content.animals.push_back(make_animal("goat", "goat_shed", "carrot", "milk"));
  ContentRegistry registry(std::make_shared<GameContent>(content), nullptr);
  EXPECT_TRUE(registry.is_valid()) << registry.validation_error;
}

TEST(ContentRegistryValidation, AllowedNearMisses) {
  Fixture f;
  GameContent content = f.content();
  content.tools.push_back(make_tool("can", "water", 0));
  content.tools.push_back(make_tool("sickle", "sickle", 0));  // slot 0 means no shortcut
  // Slot 6 is accepted while the table shows 7 refused, so this pins the upper edge of the range.
  content.tools.push_back(make_tool("axe", "chop", 6));
  // It has no inputs and makes water just like well_water, but generators are ambiguous only
  // within one processor.
  content.recipes.push_back(
      make_recipe("spring", "fountain", Json::object(), {{"water", 1}}));               // another processor
  content.animals.push_back(make_animal("make_cheese", "cow_barn", "carrot", "milk"));  // shares a recipe id
  content.orders.push_back(make_template("hoe", {"beet"}));                             // shares a tool id
  ContentRegistry registry(std::make_shared<GameContent>(content),
                           std::make_shared<PlaceableCatalog>(f.catalog()));
  EXPECT_TRUE(registry.is_valid()) << registry.validation_error;
}

// Merging only joins the two contents. Repeats are found later, when a registry is built from the
// merged result.
TEST(ContentRegistryMerge, ListsFollowTheBaseAndRepeatsAreRefused) {
  Fixture f;
  GameContent base = f.content();
  base.expansion_reserve_seed_id = "carrot_seed";
  GameContent extra;
  // Kept in variables because the item list, the offers and the crop must all hold the same two
  // objects.
  auto pea_seed = make_item("pea_seed");
  auto pea = make_item("pea");
  extra.items = {pea_seed, pea};
  extra.offers = {make_offer(pea_seed, 2, 0), make_offer(pea, 0, 3)};
  extra.crops = {make_crop("pea", pea_seed, pea)};
  // Both sides now name a reserve seed, so the check below can tell which one wins: the base keeps
  // its own.
  extra.expansion_reserve_seed_id = "pea_seed";

  GameContent merged = GameContent::merged(base, extra);
  // Nine base items and two extra ones give eleven. ASSERT stops here on a wrong size, before
  // front and back are compared.
  ASSERT_EQ(merged.items.size(), base.items.size() + 2);
  EXPECT_EQ(merged.items.front(), base.items.front());
  EXPECT_EQ(merged.items.back(), pea);
  EXPECT_EQ(merged.crops.back(), extra.crops[0]);
  EXPECT_EQ(merged.expansion_reserve_seed_id, "carrot_seed");
  auto registry = ContentRegistry::create(std::make_shared<GameContent>(merged));
  EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
  EXPECT_EQ(registry->get_crop_for_seed("pea_seed"), extra.crops[0]);

  // This is the very object that the base already lists, not a copy: an id may appear once, even
  // when both entries are the same record.
  extra.items.push_back(f.wood);
  EXPECT_EQ(ContentRegistry(std::make_shared<GameContent>(GameContent::merged(base, extra)), nullptr)
                .validation_error,
            "ID de item duplicado: wood.");
  // Wood has to go first. Otherwise its duplicate would be reported again and the repeated crop
  // would never be reached.
  extra.items.pop_back();
  extra.crops.push_back(f.beet_crop);
  EXPECT_EQ(ContentRegistry(std::make_shared<GameContent>(GameContent::merged(base, extra)), nullptr)
                .validation_error,
            "ID de cultura duplicado: beet.");
}

TEST(ContentRegistryLookups, IndexesAnswerByIdInContentOrder) {
  Fixture f;
  auto r = f.registry();
  ASSERT_TRUE(r->is_valid());
  EXPECT_EQ(r->get_crop("beet"), f.beet_crop);
  // Crops are found by their own id or through their seed, and the two indexes do not mix:
  // beet_seed is no crop id, and beet is no seed.
  EXPECT_EQ(r->get_crop("beet_seed"), nullptr);
  EXPECT_EQ(r->get_crop_for_seed("beet_seed"), f.beet_crop);
  EXPECT_EQ(r->get_crop_for_seed("beet"), nullptr);
  EXPECT_EQ(r->get_crops(), (std::vector<Ref<PlantDefinition>>{f.carrot_crop, f.beet_crop}));
  EXPECT_EQ(r->get_item("milk"), f.milk);
  EXPECT_EQ(r->get_item("nothing"), nullptr);
  EXPECT_EQ(r->get_items().size(), 9u);
  EXPECT_EQ(r->get_offer("beet")->sell_price, 15);
  // Having no offer is legal for an item that no crop uses, so the answer is null although the
  // content is valid.
  EXPECT_EQ(r->get_offer("cheese"), nullptr);
  EXPECT_EQ(r->get_offer("carrot@gold"), nullptr);  // quality keys are the shop's business
  EXPECT_EQ(r->get_offers().size(), 6u);
  EXPECT_EQ(r->get_recipe("well_water"), f.well_water);
  EXPECT_EQ(r->get_recipes(), (std::vector<Ref<RecipeDefinition>>{f.make_cheese, f.well_water}));
  // With a processor id the list is narrowed to its recipes; one that has none, like the oven,
  // gives an empty list and no error.
  EXPECT_EQ(r->get_recipes("well"), (std::vector<Ref<RecipeDefinition>>{f.well_water}));
  EXPECT_TRUE(r->get_recipes("oven").empty());
  EXPECT_EQ(r->get_animal("cow"), f.cow);
  EXPECT_EQ(r->get_animals().size(), 1u);
  EXPECT_EQ(r->get_tool("hoe"), f.hoe);
  EXPECT_EQ(r->get_tools().size(), 1u);
  EXPECT_EQ(r->get_order_template("carrots"), f.carrots);
  EXPECT_EQ(r->get_order_templates().size(), 1u);
  EXPECT_EQ(r->get_placeable("dairy"), f.dairy);
  EXPECT_EQ(r->get_placeables().size(), 3u);
  // The fixture sets no reserve seed itself. The result equals the buy price of carrot_seed, which
  // is 5, and not the 9 of beet_seed.
  EXPECT_EQ(r->get_expansion_reserve_price(), 5);
}

TEST(ContentRegistryLookups, FirstToolForAnAction) {
  Fixture f;
  GameContent content = f.content();
  // The two water tools need different slots, 2 and 3, because a shared slot would make the
  // content invalid. The one listed first must win, so its pointer is kept for comparison.
  auto first_can = make_tool("can", "water", 2);
  content.tools.push_back(first_can);
  content.tools.push_back(make_tool("big_can", "water", 3));
  auto r = ContentRegistry::create(std::make_shared<GameContent>(content));
  ASSERT_TRUE(r->is_valid()) << r->validation_error;
  EXPECT_EQ(r->get_tool_for_action("water"), first_can);
  EXPECT_EQ(r->get_tool_for_action("till"), f.hoe);
  EXPECT_EQ(r->get_tool_for_action("mine"), nullptr);
}

TEST(ContentRegistryLookups, PlaceablesNeedACatalog) {
  Fixture f;
  auto r = f.registry(false);
  EXPECT_EQ(r->get_placeable("dairy"), nullptr);
  EXPECT_TRUE(r->get_placeables().empty());
}

TEST(ContentRegistryLookups, UnlockablesInGroupOrderWithoutWildObjects) {
  Fixture f;
  auto r = f.registry();
  std::vector<std::string> ids;
  for (const auto& d : r->get_unlockable_definitions()) ids.push_back(d.id);
  // One animal, two crops, nine items, two placeables and two recipes make 16 entries. Carrot and
  // beet appear twice, once as crop and once as item, so an id alone does not identify an entry.
  // Tools, order templates and wild_tree are left out.
  EXPECT_EQ(ids, (std::vector<std::string>{"cow", "carrot", "beet", "carrot_seed", "carrot", "beet_seed",
                                           "beet", "milk", "cheese", "water", "wood", "fertilizer",
                                           "cow_barn", "dairy", "make_cheese", "well_water"}));
  const auto& first = r->get_unlockable_definitions().front();
  EXPECT_EQ(first.unlock_level, 2);
  EXPECT_EQ(std::get<Ref<AnimalDefinition>>(first.record), f.cow);
}

TEST(ContentRegistryLookups, HotbarTakesSeedsAndConsumableTools) {
  Fixture f;
  auto r = f.registry();
  EXPECT_TRUE(r->is_hotbar_item("carrot_seed"));
  // Fertilizer is no crop's seed; it qualifies through its tags. Wood has neither a crop nor tags
  // and is refused.
  EXPECT_TRUE(r->is_hotbar_item("fertilizer"));
  EXPECT_FALSE(r->is_hotbar_item("carrot"));
  EXPECT_FALSE(r->is_hotbar_item("wood"));
  // A name ending in _seed is not enough: the id has to belong to the content.
  EXPECT_FALSE(r->is_hotbar_item("unknown_seed"));
}

TEST(ContentRegistryPlaceables, SameCatalogGivesTheSameRegistry) {
  Fixture f;
  // Content and catalog are held in variables because the checks below depend on passing the same
  // pointers again.
  auto content = std::make_shared<GameContent>(f.content());
  auto catalog = std::make_shared<PlaceableCatalog>(f.catalog());
  auto r = ContentRegistry::create(content, catalog);
  EXPECT_EQ(r->with_placeables(catalog), r);
  auto bare = ContentRegistry::create(content, nullptr);
  EXPECT_EQ(bare->with_placeables(nullptr), bare);

  // An equal copy is another catalog: validated afresh.
  auto copy = r->with_placeables(std::make_shared<PlaceableCatalog>(*catalog));
  EXPECT_NE(copy, r);
  EXPECT_TRUE(copy->is_valid());
  EXPECT_EQ(copy->content(), content);

  // Dropping the catalog gives a registry without placeables that is still valid, since the
  // shelter rule no longer applies.
  auto narrowed = r->with_placeables(nullptr);
  EXPECT_TRUE(narrowed->is_valid());
  EXPECT_TRUE(narrowed->get_placeables().empty());

  PlaceableCatalog no_shelter;
  // Only the dairy is listed, so the cow's shelter cow_barn is missing.
  no_shelter.definitions = {f.dairy};
  // The starting registry is valid, so the error comes from checking its content against the new
  // catalog. The caller gets an invalid registry back and must ask is_valid() before using it.
  auto broken = bare->with_placeables(std::make_shared<PlaceableCatalog>(no_shelter));
  EXPECT_FALSE(broken->is_valid());
  EXPECT_EQ(broken->validation_error, "Abrigo de animal ausente.");
}

}  // namespace
}  // namespace brotelia
