#pragma once
// The steps that bring a save of schema 1 up to schema 17, and the restorer that builds a session
// straight from a save of schema 1 to 16. They run on the configuration of their own time: the frozen
// island of schemas 3 to 21 (or the old non-island land of schemas 1 and 2), never today's island.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/ref.h"

namespace brotelia {

class ContentRegistry;
class CropModifierProvider;
class FarmSaveCodec;
class FarmSession;
struct ExpansionConfig;
struct GridConfig;
struct ProgressionConfig;
struct ShopConfig;

class LegacyMigrations {
 public:
  // `capture` of a save codec: (session, elapsed seconds, paused, speed) -> snapshot.
  using Capture = std::function<Json(const FarmSession&, double, bool, std::int64_t)>;
  using Providers = std::vector<std::shared_ptr<const CropModifierProvider>>;
  // The codec on the old non-island land, kept by its owner; without one each use builds its own.
  using OldLandCodec = std::function<FarmSaveCodec&()>;

  LegacyMigrations(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry,
                   Ref<ShopConfig> shop, Ref<ExpansionConfig> land, Ref<ProgressionConfig> progression,
                   Json layout, Capture capture, OldLandCodec old_land = {});

  Json migrate_v1_to_v2(Json& data) const;
  Json migrate_v2_to_v3(Json& data) const;
  Json migrate_v3_to_v4(Json& data) const;
  Json migrate_v4_to_v5(Json& data) const;
  Json migrate_v5_to_v6(Json& data) const;
  Json migrate_v6_to_v7(Json& data) const;
  Json migrate_v7_to_v8(Json& data) const;
  Json migrate_v8_to_v9(Json& data) const;
  Json migrate_v9_to_v10(Json& data) const;
  Json migrate_v10_to_v11(Json& data) const;
  Json migrate_v11_to_v12(Json& data) const;
  Json migrate_v12_to_v13(Json& data) const;
  Json migrate_v13_to_v14(Json& data) const;
  Json migrate_v14_to_v15(Json& data) const;
  Json migrate_v15_to_v16(Json& data) const;
  Json migrate_v16_to_v17(Json& data) const;
  // Steps 9 to 16 at once: every one of them restores the save and copies out the keys its schema
  // reshaped, so one restore and one capture give all of them.
  Json migrate_v9_to_v16(Json& data) const;
  // Steps 7 to 16 at once, from the one restore that gives step 7 its hotbar, whenever the progression
  // estimate that the hotbar feeds into is the one that restore already had; else step 8 and the span
  // from 9 on.
  Json migrate_v7_to_v16(Json& data) const;

  // The session of a save of schema 1 or 2 on the old non-island land, with its saved clock.
  std::unique_ptr<FarmSession> restore_historical_layout(const Json& data, const Providers& providers) const;

  // {"level", "xp"} that a save from before experience existed would have earned: enough for what it
  // owns and for the most advanced thing it has touched.
  Json progression_estimate(const Json& data) const;

  const Json& layout() const { return _layout; }

 private:
  // The session a save of schema 1 to 16 stands for, built on this configuration: each section restores
  // its own keys from their old shapes.
  // `estimate`, when given, is progression_estimate(data), already worked out by the caller.
  std::unique_ptr<FarmSession> restore_legacy(const Json& data, const Providers& providers,
                                              const Json* estimate = nullptr) const;
  // A section configured as the sections of this configuration's codec are.
  template <typename Section>
  std::unique_ptr<Section> section() const;
  // Restores, recaptures and copies the named keys into the save.
  Json project(Json& data, std::int64_t target, const std::vector<std::string>& keys) const;
  // The named keys as a capture of the session gives them, from only the sections that hold them: a
  // section's capture reads the session alone, so the others need not run.
  Json capture_keys(const FarmSession& session, const std::vector<std::string>& keys) const;
  // Takes the save over: steps 2 and 3 hand their working copy on.
  Json island_upgrade(Json copy) const;
  // A schema-2 save as a codec on the old non-island land captures it again.
  Json recapture_old_land(const Json& data) const;

  Ref<GridConfig> _grid;
  std::shared_ptr<const ContentRegistry> _registry;
  Ref<ShopConfig> _shop;
  Ref<ExpansionConfig> _land;
  Ref<ProgressionConfig> _progression;
  Json _layout;
  Capture _capture;
  OldLandCodec _old_land;
};

}  // namespace brotelia
