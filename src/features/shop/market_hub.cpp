/*
 * Runs the sales queues of all market stalls and presents them as one market. Queues are created,
 * connected and resized on demand by queue(), which most other methods go through. Their sale
 * signals arrive at on_sold_coins and on_sold, which add them up while advance runs and pass them
 * straight on at other times. Restoring checks the whole record first, then gives lots to the
 * stalls that still exist and sends the other goods to the barn.
 */
#include "features/shop/market_hub.h"

#include <algorithm>
#include <cassert>

#include "core/caps.h"
#include "core/text.h"
#include "features/buildings/placeable_catalog.h"

namespace brotelia {

namespace {

constexpr std::string_view BAD_STALLS = "Barracas inválidas.";
constexpr std::string_view BAD_STALL = "Barraca inválida.";
constexpr std::string_view BAD_QUEUE = "Fila de vendas inválida.";

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Changes A to Z alone; other bytes, such as those of accented letters, stay as they are.
char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// -1, 0 or 1 for two digit runs compared by value, however long they are.
int compare_digits(std::string_view a, std::string_view b) {
  while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
  while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
  // Without leading zeros the longer run is the larger number, and runs of equal length compare as
  // text, so no number is built that could overflow. "007" against "12" becomes "7" against "12"
  // and gives -1.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool is_stall_id(std::string_view id) {
  return id.starts_with(PlaceableCatalog::MARKET_PREFIX);
}

}  // namespace

bool MarketHub::natural_less(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && is_digit(a[ei])) ++ei;
      while (ej < b.size() && is_digit(b[ej])) ++ej;
      // Whole digit runs are compared at once, so "market2" comes before "market10", which plain
      // text order would reverse.
      int c = compare_digits(a.substr(i, ei - i), b.substr(j, ej - j));
      if (c != 0) return c < 0;
      // Each side skips its own run, as equal values can differ in length, like "02" and "2".
      i = ei;
      j = ej;
      continue;
    }
    char ca = ascii_lower(a[i]);
    char cb = ascii_lower(b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // At least one text is used up here. If the other has characters left it comes later, so
  // "market" precedes "market2". If both are used up, they differ at most in case or leading
  // zeros, and plain order decides.
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  return a < b;
}

MarketHub::MarketHub(ShopSystem& shop, InventorySystem& inventory, EconomySystem& economy,
                     const ShopConfig& config, IslandObjects* objects)
    : _shop(shop), _inventory(inventory), _economy(economy), _config(config), _objects(objects) {
  // Gives the stalls already placed their queues from the start.
  sync();
}

// The pointer is good until a new stall is added, since the list may then move its elements.
MarketHub::Stall* MarketHub::find(std::string_view id) {
  for (Stall& stall : _stalls) {
    if (stall.id == id) return &stall;
  }
  return nullptr;
}

const MarketHub::Stall* MarketHub::find(std::string_view id) const {
  for (const Stall& stall : _stalls) {
    if (stall.id == id) return &stall;
  }
  return nullptr;
}

bool MarketHub::is_placed_stall(std::string_view id) const {
  if (!_objects || !is_stall_id(id) || !_objects->is_placed(id)) return false;
  Ref<PlaceableDefinition> def = _objects->definition(id);
  // The id prefix alone is not enough; the object's kind must also have the market processor.
  return def && def->processor_id == PROCESSOR_ID;
}

std::vector<std::string> MarketHub::ids() const {
  std::vector<std::string> result;
  if (!_objects) return result;
  bool has_primary = false;
  for (std::string& id : _objects->ids_with_processor(PROCESSOR_ID)) {
    if (!is_stall_id(id)) continue;  // the save could not keep it
    if (id == PRIMARY_ID) {
      has_primary = true;
    } else {
      result.push_back(std::move(id));
    }
  }
  std::sort(result.begin(), result.end(),
            [](const std::string& a, const std::string& b) { return natural_less(a, b); });
  // The primary stall is kept out of the sort and put in front, so "market10" and "market2" come
  // out behind it as "market2", "market10".
  if (has_primary) result.insert(result.begin(), std::string(PRIMARY_ID));
  return result;
}

std::vector<std::string> MarketHub::known_ids() const {
  std::vector<std::string> result;
  // Stalls are not removed from this list, so the ids of stored or vanished ones appear too.
  for (const Stall& stall : _stalls) {
    if (stall.id != FALLBACK) result.push_back(stall.id);
  }
  return result;
}

void MarketHub::size_queue(std::string_view id, MarketQueue& queue) const {
  if (id == FALLBACK || !_objects) return;
  Ref<PlaceableDefinition> def;
  if (_objects->is_placed(id)) {
    def = _objects->definition(id);
  } else if (auto entry = _objects->stored_entry(id)) {
    // A stored stall is not on the grid, so its kind is found through the id kept in its storage
    // entry.
    if (auto def_id = text_field(*entry, "def_id")) def = _objects->catalog()->find(*def_id);
  }
  // A stall that is neither placed nor stored keeps the sizes its queue had before.
  if (!def) return;
  const int level = _objects->level_of(id);
  queue.slot_count = def->market_slots_at(level, static_cast<int>(_config.market_slots));
  queue.slot_capacity = def->slot_capacity_at(level, static_cast<int>(_config.market_slot_capacity));
}

MarketQueue& MarketHub::queue(std::string_view id) {
  // An id without the prefix would be written by snapshot and then refused by validate_stalls.
  assert((id == FALLBACK || is_stall_id(id)) && "Market stall ids begin with \"market\"");
  Stall* stall = find(id);
  if (!stall) {
    Stall created;
    created.id = std::string(id);
    // The queue is held by pointer so that references to it survive growth of the stall list. It
    // gets the address of the hub's own config copy, and the handlers below capture the hub, so
    // the hub must stay where it is.
    created.queue = std::make_unique<MarketQueue>(_shop, _inventory, _economy, &_config);
    MarketQueue& q = *created.queue;
    created.links.emplace_back(q.sold_coins.connect([this](std::int64_t coins) { on_sold_coins(coins); }));
    created.links.emplace_back(
        q.sold.connect([this](const std::string& stack, std::int64_t units) { on_sold(stack, units); }));
    created.links.emplace_back(q.changed.connect([this] { changed.emit(); }));
    _stalls.push_back(std::move(created));
    // Taken after the insertion, which may have moved the whole list.
    stall = &_stalls.back();
  }
  MarketQueue& q = *stall->queue;
  // Sizing on each call lets an upgrade take effect the next time the stall is reached.
  size_queue(id, q);
  return q;
}

void MarketHub::sync() {
  for (const std::string& id : ids()) queue(id);
  if (!_selected.empty() && !is_placed_stall(_selected)) _selected.clear();
  changed.emit();
}

void MarketHub::select(std::string_view id) {
  // An id that is not a placed stall clears the selection.
  _selected = is_placed_stall(id) ? std::string(id) : std::string();
}

std::string MarketHub::active_id() const {
  // Tested again because the stall may have been taken away since it was selected, with no sync in
  // between.
  if (!_selected.empty() && is_placed_stall(_selected)) return _selected;
  std::vector<std::string> placed = ids();
  if (!placed.empty()) return placed.front();
  return std::string(FALLBACK);
}

std::string MarketHub::primary_id() const {
  // A stored primary stall still counts here, whereas active_id accepts placed stalls only.
  if (_objects && (_objects->is_placed(PRIMARY_ID) || _objects->is_stored(PRIMARY_ID))) {
    return std::string(PRIMARY_ID);
  }
  std::vector<std::string> placed = ids();
  if (!placed.empty()) return placed.front();
  std::vector<std::string> known = known_ids();
  // Uses plain text order, in which "market10" comes before "market2".
  if (!known.empty()) return *std::min_element(known.begin(), known.end());
  return std::string(FALLBACK);
}

bool MarketHub::has_lots() const {
  // Counts every queue, including the fallback and those of stalls no longer placed.
  return std::any_of(_stalls.begin(), _stalls.end(),
                     [](const Stall& stall) { return !stall.queue->lots.empty(); });
}

void MarketHub::on_sold_coins(std::int64_t coins) {
  if (_collecting) {
    // The saturating sum stops at the limit instead of overflowing.
    _collected_coins = sat_add(_collected_coins, coins);
  } else {
    sold_coins.emit(coins);
  }
}

void MarketHub::on_sold(const std::string& stack, std::int64_t units) {
  if (_collecting) {
    MarketQueue::tally_add(_collected_units, stack, units);
  } else {
    sold.emit(stack, units);
  }
}

void MarketHub::advance(double seconds) {
  // A listener of a sale cannot start another round while this one is still being summed.
  if (_collecting) return;
  // From here the handlers collect instead of emitting. If two stalls sell 3 and 2 units of one
  // stack for 10 and 20 coins, listeners hear 30 coins once and 5 units once.
  _collecting = true;
  _collected_coins = 0;
  _collected_units.clear();
  std::vector<std::string> placed = ids();
  if (placed.empty()) queue(FALLBACK).advance(seconds);
  for (const std::string& id : placed) queue(id).advance(seconds);
  // Cleared before the signals go out, so that sales a listener causes are reported directly.
  _collecting = false;

  // Listeners may call advance again, which resets the members, so the totals are moved to locals
  // before the first signal.
  const std::int64_t coins = _collected_coins;
  const auto units = std::move(_collected_units);
  _collected_units.clear();
  if (coins > 0) sold_coins.emit(coins);
  for (const auto& [stack, count] : units) sold.emit(stack, count);
}

Json MarketHub::snapshot() const {
  Json data = Json::object();
  for (const Stall& stall : _stalls) {
    if (stall.id == FALLBACK || stall.queue->lots.empty()) continue;
    Json lots = Json::array();
    for (const MarketQueue::Lot& lot : stall.queue->lots) lots.push_back(lot.to_json());
    data[stall.id] = Json::object({{"lots", std::move(lots)}});
  }
  return data;
}

std::string MarketHub::validate_stalls(const Json& data, const MarketQueue::OfferLookup& offers,
                                       double seconds_per_sale) {
  if (!data.is_object() || data.size() > MAX_STALLS) return tr(BAD_STALLS);
  // A configured 2 seconds gives a limit of 5, and 8 seconds gives 8.
  const double limit = std::max(MIN_SALE_LIMIT, seconds_per_sale);
  for (const auto& [id, stall] : data.items()) {
    // Exactly one key is allowed per stall; if it is not "lots", the queue message below is
    // returned.
    if (!is_stall_id(id) || !stall.is_object() || stall.size() != 1) return tr(BAD_STALL);
    const Json* lots = find_field(stall, "lots");
    if (!lots) return tr(BAD_QUEUE);
    std::string message =
        MarketQueue::validate_lots(*lots, offers, limit, MarketQueue::MAX_SAVED_STALL_QUANTITY, true);
    if (!message.empty()) return message;
  }
  return "";
}

std::string MarketHub::validate_snapshot(const Json& data, const ContentRegistry& registry,
                                         double seconds_per_sale) {
  return validate_stalls(data, MarketQueue::registry_offers(registry), seconds_per_sale);
}

bool MarketHub::restore(const Json& data) {
  // Offers come from the running shop here, while validate_snapshot takes them from the registry.
  const MarketQueue::OfferLookup offers = [this](std::string_view stack) { return _shop.get_offer(stack); };
  // The full record is checked before the first change, so a refused one leaves all stalls as they
  // were, and the reads below can count on its shape.
  if (!validate_stalls(data, offers, _config.seconds_per_sale).empty()) return false;
  for (const auto& [id, stall] : data.items()) {
    const Json& lots = stall.at("lots");
    // Stored stalls get their lots back as well, though advance leaves them waiting.
    if (is_placed_stall(id) || (_objects && _objects->is_stored(id))) {
      queue(id).restore_lots(lots);
      continue;
    }
    // The stall is gone: its goods go home.
    for (const Json& lot : lots) {
      MarketQueue::return_to_barn(_shop, _inventory, lot.at("item").get<std::string>(),
                                  as_integer(lot.at("quantity")).value_or(0));
    }
  }
  return true;
}

}  // namespace brotelia
