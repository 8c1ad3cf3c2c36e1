#pragma once
// A busy farm on the packaged content, for benchmarks and the tests that check their promises: every
// lot bought, at the top level, with a few of every processing building queued full, every shelter
// full of animals with a full feeder, every market stall's counters full, the order slots taken and
// every free cell planted and watered. Header-only so the benchmark programs (which link only the core
// library) and the tests can both include it.
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/time/time_source.h"
#include "packaged_config.h"

namespace brotelia::busy {

// A time source that never moves: the farm is driven by explicit steps and catch-ups only.
class StillTime : public TimeSource {
 public:
  std::int64_t monotonic_usec() const override { return 0; }
  bool is_recording_fixed_rate() const override { return false; }
  double nominal_frame_seconds() const override { return 0.0; }
};

struct BusyFarmOptions {
  int copies = 2;                // instances of each processing building, shelter and extra stall kind
  std::int64_t stock = 100000;   // units of every item put into the barn first
  std::uint32_t first_seed = 1;  // fresh-farm seeds count up from here
};

class BusyFarm {
 public:
  explicit BusyFarm(BusyFarmOptions options = {}) : _options(options) {
    const packaged::PackagedConfig& config = packaged::PackagedConfig::get();
    if (!config.ok()) throw std::runtime_error("packaged configuration did not load: " + config.error);
    // A fresh farm (no coins or experience given) draws its seeds; then it is raised to the top level.
    session = config.new_session(Json::object(), packaged::counting_seeds(options.first_seed));
    session->progression.add_xp(config.progression->xp_cap(), "objective");
    session->economy.earn(1000000000, false);
    stock_barn();
    buy_all_land();
    session->grant_objects();
    place_buildings();
    fill_processors();
    fill_shelters();
    fill_stalls();
    plant_fields();
    // The board fills its free slots at its first step.
    session->orders.advance(0.001);
  }

  // One clock step through every system that lives in time, in the order the main scene wires them.
  void advance(double seconds) {
    FarmSession& s = *session;
    s.farming.advance_time(seconds);
    s.market.advance(seconds);
    s.processor.advance(seconds);
    s.animals.advance(seconds);
    s.orders.advance(seconds);
  }
  // `total` game seconds in steps of `step`, the last one shorter when needed.
  void run(double total, double step) {
    const auto steps = static_cast<std::int64_t>(std::floor(total / step + 1e-9));
    for (std::int64_t i = 0; i < steps; ++i) advance(step);
    const double rest = total - static_cast<double>(steps) * step;
    if (rest > 1e-9) advance(rest);
  }
  // Connects the clock's steps to `advance`, as the main scene does.
  void wire(GameClock& clock) {
    _links.emplace_back(clock.time_advanced.connect([this](double seconds) { advance(seconds); }));
  }

  // Everything the timed systems promise to end the same whatever the step: barn, wallet, crops,
  // processing queues, shelters, stalls and the board.
  Json state() const {
    const FarmSession& s = *session;
    Json crops = Json::array();
    for (int z = 0; z < s.grid.depth(); ++z)
      for (int x = 0; x < s.grid.width(); ++x) {
        const Cell cell{x, z};
        if (s.grid.plant_id_at(cell).empty()) continue;
        crops.push_back(Json{{"x", x},
                             {"z", z},
                             {"crop", s.grid.plant_id_at(cell)},
                             {"age", s.grid.growth_age(cell)},
                             {"quality", s.grid.crop_quality(cell)},
                             {"giant", s.farming.giant_origin(cell) != FarmingSystem::NO_GIANT}});
      }
    Json stacks = Json::object();
    for (const auto& [key, units] : s.inventory.get_stacks()) stacks[key] = units;
    return Json{{"coins", s.economy.get_balance()},
                {"xp", s.progression.xp()},
                {"stacks", stacks},
                {"crops", crops},
                {"processor", s.processor.snapshot()},
                {"animals", s.animals.snapshot()},
                {"market", s.market.snapshot()},
                {"orders", s.orders.snapshot()}};
  }

  std::unique_ptr<FarmSession> session;

 private:
  void stock_barn() {
    for (const auto& item : session->registry->get_items())
      session->inventory.add(item, _options.stock, false);
  }

  void buy_all_land() {
    for (bool bought = true; bought;) {
      bought = false;
      for (const auto& area : session->expansion.get_areas())
        if (session->expansion.purchase(area->id) == ExpansionSystem::Result::SUCCESS) bought = true;
    }
  }

  bool place_anywhere(const Ref<PlaceableDefinition>& kind) {
    FarmGrid& grid = session->grid;
    for (int z = 0; z < grid.depth(); ++z)
      for (int x = 0; x < grid.width(); ++x)
        if (session->buildings.can_place(kind, {x, z}))
          return !session->buildings.place(kind, {x, z}).empty();
    return false;
  }

  void place_buildings() {
    for (const auto& kind : session->registry->get_placeables()) {
      const bool works =
          (kind->category == "production" && !kind->processor_id.empty()) || kind->category == "animal";
      if (!works) continue;
      for (int i = 0; i < _options.copies; ++i) place_anywhere(kind);
    }
  }

  void fill_processors() {
    ProcessorSystem& processor = session->processor;
    for (const std::string& id : session->grid.objects()->placed_ids()) {
      const auto recipes = processor.recipes(id);
      if (recipes.empty()) continue;
      for (int n = 0, misses = 0; n < processor.capacity(id) && misses < static_cast<int>(recipes.size());
           ++n) {
        if (!processor.enqueue(id, recipes[static_cast<std::size_t>(n) % recipes.size()]->id)) ++misses;
      }
    }
  }

  void fill_shelters() {
    AnimalSystem& animals = session->animals;
    for (const std::string& id : session->grid.objects()->placed_ids()) {
      const auto species = animals.species(id);
      if (species.empty()) continue;
      for (int n = 0; n < animals.capacity(id); ++n)
        animals.buy(id, species[static_cast<std::size_t>(n) % species.size()]->id);
      for (const auto& kind : species)
        for (const auto& [feed, rule] : kind->feeds.items())
          animals.add_feed(id, feed, AnimalSystem::FEEDER_CAPACITY - animals.feeder_units(id));
    }
  }

  void fill_stalls() {
    MarketHub& market = session->market;
    std::vector<std::string> goods;
    for (const auto& offer : session->registry->get_offers())
      if (offer->item && offer->sell_price > 0) goods.push_back(offer->item->id);
    if (goods.empty()) return;
    std::size_t next = 0;
    for (const std::string& id : market.ids()) {
      MarketQueue& queue = market.queue(id);
      for (std::int64_t slot = 0; slot < queue.slot_count; ++slot)
        queue.send_items(goods[next++ % goods.size()], queue.slot_capacity);
    }
  }

  void plant_fields() {
    FarmingSystem& farming = session->farming;
    const auto& crops = session->registry->get_crops();
    std::size_t next = 0;
    for (int z = 0; z < session->grid.depth(); ++z)
      for (int x = 0; x < session->grid.width(); ++x) {
        const Cell cell{x, z};
        if (farming.till(cell) != FarmingSystem::TillResult::SUCCESS) continue;
        // Rows of one crop, changing every cell along x, keep 3 x 3 blocks (giants) rare but possible.
        farming.plant(cell, crops[next++ % crops.size()]);
        farming.water(cell);
      }
  }

  BusyFarmOptions _options;
  std::vector<ScopedConnection> _links;
};

// Equal records, with reals equal within `tolerance` (relative to the larger, or absolute below 1).
// On a difference, `where` receives the path of the first one.
inline bool same_state(const Json& a, const Json& b, double tolerance, std::string* where = nullptr,
                       const std::string& path = "") {
  auto differ = [&] {
    if (where) *where = path.empty() ? "/" : path;
    return false;
  };
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() || b.is_number_float()) {
      const double x = a.get<double>(), y = b.get<double>();
      return std::fabs(x - y) <= tolerance * std::max({1.0, std::fabs(x), std::fabs(y)}) || differ();
    }
    return a == b || differ();
  }
  if (a.type() != b.type()) return differ();
  if (a.is_object()) {
    if (a.size() != b.size()) return differ();
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() ||
          !same_state(ia.value(), ib.value(), tolerance, where, path + "/" + ia.key()))
        return ia.key() != ib.key() ? differ() : false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return differ();
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same_state(a[i], b[i], tolerance, where, path + "/" + std::to_string(i))) return false;
    return true;
  }
  return a == b || differ();
}

}  // namespace brotelia::busy
