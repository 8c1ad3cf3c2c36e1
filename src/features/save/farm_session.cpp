/*
 * Builds one farm by constructing its systems in member order and then subscribing to the signals
 * that keep the hotbar and the granted buildings current. The coins and experience are taken from
 * the snapshot first, because the level they give decides what counts as unlocked. Construction
 * itself grants no building and fills no slot; both happen when a signal fires or a caller asks.
 * Inventory changes refill the hotbar, and a level-up refills it and then runs the grant pass. A
 * pass that meets a busy build system leaves a flag, and the settled signal picks it up.
 */
#include "features/save/farm_session.h"

#include <algorithm>
#include <cassert>
#include <random>
#include <utility>

#include "core/caps.h"
#include "features/buildings/island_objects.h"

namespace brotelia {
namespace {

constexpr std::string_view CONSUMABLE_TOOL_TAG = "consumable_tool";
constexpr std::string_view BARN_PROCESSOR = "barn";

// Without an island layout the registry is narrowed with a null catalog. The progression is
// checked against the narrowed registry, since that is the one the systems receive. Builds without
// asserts never read the progression, hence the cast to void.
std::shared_ptr<const ContentRegistry> narrow_registry(const std::shared_ptr<const ContentRegistry>& content,
                                                       const ExpansionConfig& land,
                                                       const ProgressionConfig& progression) {
  assert(content && content->is_valid() && "Session requires valid content");
  auto narrowed = content->with_placeables(land.island_layout ? land.placeables : nullptr);
  assert(narrowed && narrowed->is_valid() && "Session requires valid content");
  assert(progression.supports(narrowed.get()) && "Session requires reachable content unlocks");
  (void)progression;
  return narrowed;
}

// A missing or non-integer coins value falls through to the shop's starting amount, while a saved
// 0 stays 0. Both paths are capped.
std::int64_t starting_coins(const Json& snapshot, const ShopConfig& shop) {
  if (const Json* coins = snapshot.is_object() ? find_field(snapshot, "coins") : nullptr) {
    if (auto value = as_integer(*coins)) return cap_value(*value);
  }
  return cap_value(shop.starting_coins);
}

// Each lookup yields null when its parent is absent or no object, so a damaged record gives 0
// experience. Readable values are clamped: -5 becomes 0, and anything above the cap becomes the
// cap.
std::int64_t starting_xp(const Json& snapshot, const ProgressionConfig& progression) {
  const Json* record = snapshot.is_object() ? find_field(snapshot, "progression") : nullptr;
  const Json* xp = record && record->is_object() ? find_field(*record, "xp") : nullptr;
  if (!xp) return 0;
  const auto value = as_integer(*xp);
  return value ? std::clamp<std::int64_t>(*value, 0, progression.xp_cap()) : 0;
}

}  // namespace

FarmSession::SeedSource FarmSession::random_seeds() {
  // std::function needs a copyable callable and std::random_device cannot be copied, so the copies
  // share one device.
  auto device = std::make_shared<std::random_device>();
  return [device] { return static_cast<std::uint32_t>((*device)()); };
}

FarmSession::FarmSession(Ref<GridConfig> grid_config, std::shared_ptr<const ContentRegistry> content,
                         Ref<ShopConfig> shop_config, Ref<ExpansionConfig> land, const Json& snapshot,
                         Ref<ProgressionConfig> progression_config, FarmingSystem::Providers providers,
                         SeedSource seeds)
    : _fresh([&] {
        if (!seeds) seeds = random_seeds();
        // The quality generator is not saved, so a loaded farm gets a fresh one as well; the board and
        // discovery seeds of a loaded farm come from its save instead.
        FreshSeeds fresh;
        // The order of the draws is fixed: a source giving 1, 2, 3 seeds farming with 1, orders
        // with 2 and discovery with 3 on a new farm. A loaded farm draws only the first.
        fresh.farming = seeds();
        if (snapshot.empty()) {
          fresh.orders = seeds();
          fresh.discovery = seeds();
        }
        return fresh;
      }()),
      _fresh_farm(snapshot.empty()),
      registry(narrow_registry(content, *land, *progression_config)),
      economy(starting_coins(snapshot, *shop_config)),
      progression(progression_config, registry, starting_xp(snapshot, *progression_config), &economy),
      grid(*grid_config, land),
      inventory(),
      shop(inventory, economy, registry, progression),
      market(shop, inventory, economy, *shop_config, grid.objects()),
      expansion(grid, economy, land, registry->get_expansion_reserve_price(), &progression),
      farming(&grid, &inventory, &progression, std::move(providers), registry->get_item("fertilizer"),
              _fresh.farming),
      buildings(grid, inventory, economy, progression, &shop),
      processor(grid.objects(), inventory, registry, progression),
      orders(inventory, economy, progression, registry, ORDER_SLOTS, ORDER_REFRESH_SECONDS,
             ORDER_DECLINE_SECONDS),
      tool_upgrades(registry, inventory, economy, progression),
      animals(grid.objects(), inventory, economy, registry, progression),
      discovery(grid, buildings, expansion, registry, _fresh_farm ? _fresh.discovery : 0),
      gathering(grid, buildings, inventory, registry),
      achievements(),
      _stall_links(link_stalls()),
      _ledger_ready(reset_ledger()),
      _achievement_bindings(achievements, farming, orders, progression, buildings, &economy, &market, &shop,
                            &processor, &animals, &expansion, &grid),
      _objective_bindings(farming, shop, market, buildings, expansion, progression, grid, &orders, &processor,
                          &animals, registry, &inventory, &economy),
      objectives(economy, progression, _objective_bindings.state_reader()),
      first_time_tips() {
  // The objectives are built from the bindings' state reader, so the bindings can learn of them
  // only now that both exist.
  _objective_bindings.attach(&objectives);
  farming.scraps_item = registry->get_item("crop_scraps");
  // A loaded farm keeps the construction seed until the orders section restores the saved generator.
  if (_fresh_farm) orders.seed_rng(_fresh.orders);

  // The connections live in the last declared member, which is destroyed first, so they go before
  // the systems and slots their lambdas use.
  _links.push_back(inventory.changed.connect([this] { _fill_hotbar(); }));
  _links.push_back(
      progression.level_up.connect([this](std::int64_t, const std::vector<std::string>&) { on_level_up(); }));
  _links.push_back(
      progression.level_up.connect([this](std::int64_t level, const std::vector<std::string>& ids) {
        first_time_tips.level_up(level, ids);
      }));
  _links.push_back(orders.reputation_tier_changed.connect(
      [this](std::int64_t tier) { first_time_tips.reputation_up(tier); }));
  _links.push_back(farming.produce_harvested.connect(
      [this](Cell, Ref<PlantDefinition>, std::int64_t, int quality) { first_time_tips.harvest(quality); }));
  // A grant refused because a building operation held the build rules busy runs as soon as it ends.
  _links.push_back(buildings.settled.connect([this] {
    if (!_grant_pending) return;
    // Cleared before the pass, because grant_objects sets the flag again if it still finds the
    // build system busy; clearing it afterwards would lose that request.
    _grant_pending = false;
    grant_objects();
  }));
}

// Runs inside the initializer list, so it may touch only members declared before _stall_links. The
// market is thereby subscribed to the building signals before the achievement and objective
// bindings are built.
std::vector<ScopedConnection> FarmSession::link_stalls() {
  std::vector<ScopedConnection> links;
  links.push_back(buildings.placed.connect([this](const std::string&) { market.sync(); }));
  links.push_back(buildings.removed.connect([this](const std::string&) { market.sync(); }));
  links.push_back(buildings.upgraded.connect([this](const std::string&) { market.sync(); }));
  return links;
}

// A farm loaded at level 7 starts with a level_up statistic of 7 instead of 0. Storing the result
// in a member gives this call its fixed place in the construction order.
bool FarmSession::reset_ledger() {
  Json ledger = Achievements::empty_snapshot();
  ledger["statistics"]["level_up"] = progression.level();
  const bool restored = achievements.restore(ledger);
  assert(restored && "the empty ledger must restore");
  return restored;
}

// A new level can unlock an item already in stock without any inventory change, so the hotbar is
// refilled here too.
void FarmSession::on_level_up() {
  _fill_hotbar();
  grant_objects();
}

// ---- hotbar ----

bool FarmSession::is_seed_unlocked(std::string_view id) const {
  if (!registry->is_hotbar_item(id)) return false;
  if (!progression.is_unlocked(registry->get_item(id))) return false;
  // A seed needs both its own item and its crop unlocked; an item that belongs to no crop, such as
  // a tool, needs only the first.
  const auto crop = registry->get_crop_for_seed(id);
  return !crop || progression.is_unlocked(crop);
}

bool FarmSession::slotted(std::string_view id) const {
  return std::find(hotbar_slots.begin(), hotbar_slots.end(), id) != hotbar_slots.end();
}

bool FarmSession::offer_to_hotbar(const std::string& id) {
  auto empty = std::find(hotbar_slots.begin(), hotbar_slots.end(), std::string());
  if (empty == hotbar_slots.end() || slotted(id)) return false;
  if (!is_seed_unlocked(id) || stock(id) <= 0) return false;
  *empty = id;
  return true;
}

// Items that stay keep their slot, so nothing shifts: if slot 1 of four runs out while slot 2 is
// empty, the next two eligible items land in 1 and 2. The signal goes out once, after all slots
// are settled.
void FarmSession::_fill_hotbar() {
  bool changed = false;
  for (std::string& slot : hotbar_slots) {
    if (slot.empty() || (stock(slot) > 0 && is_seed_unlocked(slot))) continue;
    slot.clear();
    changed = true;
  }
  for (const auto& crop : registry->get_crops()) {
    if (crop->seed_item && offer_to_hotbar(crop->seed_item->id)) changed = true;
  }
  for (const auto& item : registry->get_items()) {
    if (item->has_tag(CONSUMABLE_TOOL_TAG) && offer_to_hotbar(item->id)) changed = true;
  }
  if (changed) hotbar_changed.emit();
}

bool FarmSession::assign_hotbar(int index, std::string_view id) {
  if (index < 0 || static_cast<std::size_t>(index) >= HOTBAR_SIZE) return false;
  if (!is_seed_unlocked(id) || stock(id) <= 0) return false;
  std::string& target = hotbar_slots[static_cast<std::size_t>(index)];
  if (target == id) return true;
  auto other = std::find(hotbar_slots.begin(), hotbar_slots.end(), id);
  // An item already in another slot trades places, so it never sits in two: with a, b, c, d,
  // assigning c to index 0 gives c, b, a, d. If the target was empty, the item simply moves.
  if (other != hotbar_slots.end()) *other = target;
  target = std::string(id);
  hotbar_changed.emit();
  return true;
}

// ---- granted buildings ----

Cell FarmSession::grant_cell() const {
  const IslandObjects* objects = grid.objects();
  if (objects) {
    for (const std::string& id : market.ids()) {
      const auto anchor = objects->anchor_of(id);
      const auto definition = objects->definition(id);
      // A stall without a valid anchor or definition is passed over, and the first usable one
      // decides the cell.
      if (!anchor || *anchor == FarmGrid::INVALID_CELL || !definition) continue;
      // One column past the footprint, in its last row: a 3 by 2 stall gives the offset (3, 1),
      // which is then turned with the stall and added to its anchor.
      const Cell far_edge = definition->rotated_cell({definition->footprint.x, definition->footprint.y - 1},
                                                     objects->rotation_of(id));
      return {anchor->x + far_edge.x, anchor->z + far_edge.z};
    }
    for (const auto& [id, anchor] : objects->anchors()) {
      const auto definition = objects->definition(id);
      if (!definition || definition->processor_id != BARN_PROCESSOR) continue;
      // With no usable stall, the cell is the first one beyond the barn's last row, so a depth of
      // 4 gives the offset (0, 4) before rotation.
      const Cell past_row = definition->rotated_cell({0, definition->footprint.y}, objects->rotation_of(id));
      return {anchor.x + past_row.x, anchor.z + past_row.z};
    }
  }
  // Integer division picks the middle: a 21 by 16 grid gives (10, 8).
  return {grid.width() / 2, grid.depth() / 2};
}

std::vector<std::string> FarmSession::grant_objects() {
  std::vector<std::string> granted;
  const IslandObjects* objects = grid.objects();
  if (!objects) return granted;
  if (buildings.is_busy()) {
    _grant_pending = true;
    return granted;
  }
  const auto catalog = objects->catalog();
  for (const auto& definition : catalog->definitions) {
    if (!definition->granted || definition->unlock_level > progression.level()) continue;
    // Skipping owned kinds makes the pass repeatable, so running it at every level-up grants
    // nothing twice.
    if (buildings.owns(definition)) continue;
    // The cell is worked out anew for each grant, since a building just placed can change the
    // answer.
    std::string id = buildings.grant(definition, grant_cell());
    // An empty id is left out of the result and does not set the pending flag; a kind still not
    // owned is tried again on the next pass.
    if (!id.empty()) granted.push_back(std::move(id));
  }
  return granted;
}

}  // namespace brotelia
