#pragma once
// Which tools the player owns and at which level; sells the next level and says why it cannot be
// bought. The levels are saved as {"tool id": level} for the owned tools, in content order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/json.h"
#include "core/signal.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/progression/progression_system.h"
#include "features/tools/tool_definition.h"
#include "features/tools/tool_level.h"

namespace brotelia {

class ToolUpgradeSystem {
 public:
  static constexpr std::string_view INVALID_SNAPSHOT = "Níveis de ferramentas inválidos.";

  // Every tool of the content starts at level 1 when it starts owned, else 0. The collaborators must
  // outlive the system; the registry must be valid.
  ToolUpgradeSystem(std::shared_ptr<const ContentRegistry> registry, InventorySystem& inventory,
                    EconomySystem& economy, ProgressionSystem& progression);
  ToolUpgradeSystem(const ToolUpgradeSystem&) = delete;
  ToolUpgradeSystem& operator=(const ToolUpgradeSystem&) = delete;

  // A tool level changed (after an upgrade).
  Signal<> changed;
  // (tool id, the level it reached)
  Signal<const std::string&, std::int64_t> upgraded;
  // What can be bought may have changed.
  Signal<> availability_changed;

  void set_simulation_active(bool active);
  bool is_active() const { return _active; }
  bool is_busy() const { return _busy; }

  // 0 for a tool not owned or not in the content.
  std::int64_t level(std::string_view tool_id) const;
  bool owns(std::string_view tool_id) const { return level(tool_id) > 0; }
  // The record of the current level; none when not owned or unknown.
  Ref<ToolLevel> current(std::string_view tool_id) const;
  // The level to buy next (the first one for a tool not owned); none at the top or for an unknown tool.
  Ref<ToolLevel> next(std::string_view tool_id) const;

  // "" when the next level can be bought, else the Portuguese reason.
  std::string upgrade_reason(std::string_view tool_id) const;
  bool can_upgrade(std::string_view tool_id) const { return upgrade_reason(tool_id).empty(); }
  bool upgrade(std::string_view tool_id);

  Json snapshot() const;
  // Refused while an upgrade is under way or when the record does not validate at the current player
  // level; tools missing from the record are no longer owned. Emits nothing.
  bool restore(const Json& data);
  static std::string validate_snapshot(const Json& data, const ContentRegistry& registry,
                                       std::int64_t player_level);

 private:
  std::shared_ptr<const ContentRegistry> _registry;
  InventorySystem& _inventory;
  EconomySystem& _economy;
  ProgressionSystem& _progression;
  std::unordered_map<std::string, std::int64_t> _levels;
  bool _active = true;
  bool _busy = false;
  ScopedConnection _level_up;
};

}  // namespace brotelia
