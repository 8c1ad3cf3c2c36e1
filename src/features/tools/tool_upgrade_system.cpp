/*
 * Keeps a level number for each tool in the content and sells the next one against the player's
 * level, coins and materials. upgrade_reason is the single gate: upgrade runs it through
 * can_upgrade before it takes anything. The _busy flag is raised during the purchase, so a
 * listener that calls back into upgrade or restore meanwhile is refused. Saved levels go through
 * validate_snapshot before restore writes them.
 */
#include "features/tools/tool_upgrade_system.h"

#include <cassert>
#include <cmath>
#include <map>

#include "core/caps.h"
#include "core/text.h"

namespace brotelia {

namespace {

// A level's materials summed per item, so a repeated entry is checked for its whole amount.
std::map<std::string, std::int64_t> materials_needed(const ToolLevel& level) {
  std::map<std::string, std::int64_t> needed;
  // Entries of 3 and 4 for one item become 7. Checked one by one, both would pass with 5 in stock
  // and the second removal would then fail.
  for (const auto& [id, quantity] : level.cost_materials) needed[id] = sat_add(needed[id], quantity);
  return needed;
}

}  // namespace

ToolUpgradeSystem::ToolUpgradeSystem(std::shared_ptr<const ContentRegistry> registry,
                                     InventorySystem& inventory, EconomySystem& economy,
                                     ProgressionSystem& progression)
    : _registry(std::move(registry)), _inventory(inventory), _economy(economy), _progression(progression) {
  assert(_registry && _registry->is_valid() && "Tool upgrades require valid content");
  for (const Ref<ToolDefinition>& tool : _registry->get_tools())
    _levels[tool->id] = tool->starts_owned ? 1 : 0;
  _level_up = _progression.level_up.connect(
      [this](std::int64_t, const std::vector<std::string>&) { availability_changed.emit(); });
}

void ToolUpgradeSystem::set_simulation_active(bool active) {
  if (_active == active) return;
  _active = active;
  availability_changed.emit();
}

std::int64_t ToolUpgradeSystem::level(std::string_view tool_id) const {
  auto it = _levels.find(std::string(tool_id));
  return it == _levels.end() ? 0 : it->second;
}

Ref<ToolLevel> ToolUpgradeSystem::current(std::string_view tool_id) const {
  Ref<ToolDefinition> tool = _registry->get_tool(tool_id);
  const std::int64_t owned = level(tool_id);
  if (!tool || owned <= 0) return nullptr;
  return tool->level(owned);
}

Ref<ToolLevel> ToolUpgradeSystem::next(std::string_view tool_id) const {
  Ref<ToolDefinition> tool = _registry->get_tool(tool_id);
  if (!tool) return nullptr;
  // An unowned tool has level 0, so this asks for level 1. Past the top the lookup has to come
  // back empty, which upgrade_reason reports as nothing to buy.
  return tool->level(level(tool_id) + 1);
}

// The first failed check gives the reason, so their order decides which text the player sees.
// Meeting the unlock level or the price exactly is enough.
std::string ToolUpgradeSystem::upgrade_reason(std::string_view tool_id) const {
  if (_busy) return tr("Concluindo melhoria.");
  if (!_active) return tr("Retome o jogo para melhorar ferramentas.");
  Ref<ToolLevel> wanted = next(tool_id);
  if (!wanted) return tr("Sem melhoria disponível.");
  if (_progression.level() < wanted->unlock_level) {
    return owns(tool_id) ? tr("Alcance o nível indicado para melhorar.")
                         : tr("Alcance o nível indicado para comprar.");
  }
  if (wanted->cost_coins > _economy.get_balance()) return tr("Moedas insuficientes.");
  for (const auto& [id, quantity] : materials_needed(*wanted)) {
    if (!_inventory.can_remove(id, quantity)) return tr("Materiais insuficientes.");
  }
  return {};
}

bool ToolUpgradeSystem::upgrade(std::string_view tool_id) {
  if (!can_upgrade(tool_id)) return false;
  const std::string id(tool_id);
  Ref<ToolLevel> bought = next(id);
  _busy = true;
  bool took_materials = false;
  for (const auto& [item_id, quantity] : bought->cost_materials) {
    // The calls stand outside the asserts, so the payment still happens where NDEBUG removes them.
    [[maybe_unused]] bool removed = _inventory.remove(item_id, quantity, false);
    assert(removed);
    took_materials = true;
  }
  const bool took_coins = bought->cost_coins > 0;
  if (took_coins) {
    [[maybe_unused]] bool paid = _economy.spend(bought->cost_coins, false);
    assert(paid);
  }
  // Raised before the signals below, so their listeners already read the new level.
  const std::int64_t reached = ++_levels[id];
  if (took_materials) _inventory.changed.emit();
  if (took_coins) _economy.changed.emit();
  changed.emit();
  upgraded.emit(id, reached);
  // Cleared before the last signal: while _busy holds, upgrade_reason gives only the busy text, so
  // listeners need this later signal to read the real answer.
  _busy = false;
  availability_changed.emit();
  return true;
}

Json ToolUpgradeSystem::snapshot() const {
  Json data = Json::object();
  for (const Ref<ToolDefinition>& tool : _registry->get_tools()) {
    const std::int64_t owned = level(tool->id);
    if (owned > 0) data[tool->id] = owned;
  }
  return data;
}

bool ToolUpgradeSystem::restore(const Json& data) {
  // Checked before the first write, so refused data leaves the levels as they were. The player's
  // level must be in place beforehand, as it decides which saved levels are allowed.
  if (_busy || !validate_snapshot(data, *_registry, _progression.level()).empty()) return false;
  for (const Ref<ToolDefinition>& tool : _registry->get_tools()) {
    auto it = data.find(tool->id);
    _levels[tool->id] = it == data.end() ? 0 : *as_integer(*it);
  }
  return true;
}

std::string ToolUpgradeSystem::validate_snapshot(const Json& data, const ContentRegistry& registry,
                                                 std::int64_t player_level) {
  const std::string invalid = tr(INVALID_SNAPSHOT);
  if (!data.is_object()) return invalid;
  for (const Ref<ToolDefinition>& tool : registry.get_tools()) {
    if (tool->starts_owned && !data.contains(tool->id)) return invalid;
  }
  for (const auto& [key, value] : data.items()) {
    Ref<ToolDefinition> tool = registry.get_tool(key);
    if (!tool) return invalid;
    // as_integer accepts a whole real (as read from disk) and refuses booleans, texts and fractions.
    const std::optional<std::int64_t> saved = as_integer(value);
    // The range test comes before the level lookup below, which needs an existing record to read
    // from.
    if (!saved || *saved < 1 || *saved > tool->max_level()) return invalid;
    if (tool->level(*saved)->unlock_level > player_level) return invalid;
  }
  return {};
}

}  // namespace brotelia
