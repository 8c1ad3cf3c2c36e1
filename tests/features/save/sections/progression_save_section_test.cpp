// The experience record and the reward history: every broken shape gives its message in rule order,
// older schemas skip what they did not have, and the context carries the record on.
#include "features/save/sections/progression_save_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/save/sections/section_fixture.h"

namespace brotelia {
namespace {

using namespace section_test;

// BAD_PROGRESSION covers wrong types and ranges. MISMATCH is given when level and experience are
// each valid but do not belong together.
constexpr const char* BAD_PROGRESSION = "Progressão inválida.";
constexpr const char* MISMATCH = "Nível incompatível com a experiência.";
constexpr const char* BAD_REWARDS = "Histórico de recompensas inválido.";

// Takes Json values rather than integers, so the tables can pass texts, booleans and reals.
Json progression(Json level, Json xp) {
  return Json::object({{"level", std::move(level)}, {"xp", std::move(xp)}});
}

Json rewards(Json level, Json buildings, Json areas) {
  return Json::object(
      {{"level", std::move(level)}, {"buildings", std::move(buildings)}, {"areas", std::move(areas)}});
}

// Level 3 with "east" bought and one first build rewarded.
Json payload_at_3() {
  // The parts depend on each other: the level in the rewards must equal the one in the
  // progression, and "east" must be among the owned areas of the context used to validate it.
  return Json::object({{"progression", progression(3, xp_of(3))},
                       {"rewards", rewards(3, Json::array({"dairy"}), Json::array({"east"}))}});
}

TEST(ProgressionSaveSection, BrokenExperienceRecordsGiveTheirMessage) {
  const auto section = make<ProgressionSaveSection>();
  // Top level and cap come from the configuration, so the boundary cases move with it. The cap is
  // the experience at which the top level starts, and one point more is refused.
  const std::int64_t top = config().progression->max_level;
  const std::int64_t cap = xp_of(top);
  struct Case {
    const char* name;
    Json record;
    const char* message;
  };
  // The two mismatch cases sit on either side of one threshold: xp_of(3) - 1 is still level 2 and
  // xp_of(3) is already level 3. Whole reals such as 3.0 are accepted, as JSON may write an
  // integer that way, but 2.5 and true are not levels.
  const std::vector<Case> cases = {
      {"not a dictionary", Json::array({3, 10}), BAD_PROGRESSION},
      {"absent", Json(), BAD_PROGRESSION},
      {"level 0", progression(0, 0), BAD_PROGRESSION},
      {"level above the top", progression(top + 1, cap), BAD_PROGRESSION},
      {"real level", progression(2.5, xp_of(2)), BAD_PROGRESSION},
      {"text level", progression("2", xp_of(2)), BAD_PROGRESSION},
      {"boolean level", progression(true, 0), BAD_PROGRESSION},
      {"negative xp", progression(1, -1), BAD_PROGRESSION},
      {"xp above the cap", progression(top, cap + 1), BAD_PROGRESSION},
      {"real xp", progression(1, 0.5), BAD_PROGRESSION},
      {"xp missing", Json::object({{"level", 1}}), BAD_PROGRESSION},
      {"level 3 with level-2 xp", progression(3, xp_of(3) - 1), MISMATCH},
      {"level 2 with level-3 xp", progression(2, xp_of(3)), MISMATCH},
      {"whole reals", progression(3.0, static_cast<double>(xp_of(3))), ""},
      {"the top level at the cap", progression(top, cap), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json payload = Json::object();
    if (!c.record.is_null()) payload["progression"] = c.record;
    // Schema 9 checks experience but does not ask for a reward history, so these payloads can
    // leave "rewards" out.
    EXPECT_EQ(check(*section, payload, context(9)), c.message);
    // Saves from before experience was kept hold whatever they hold.
    EXPECT_EQ(check(*section, payload, context(8)), "");
  }
}

TEST(ProgressionSaveSection, RewardHistoryMustMatchTheLandThePlayerBought) {
  const auto section = make<ProgressionSaveSection>();
  // "home" is owned from the start and "east" was bought. The history must list the bought areas
  // exactly: a missing "east", an added "home" and an unowned "south" are each refused.
  const Json owned = Json::array({"home", "east"});
  struct Case {
    const char* name;
    Json history;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"valid", rewards(3, Json::array({"dairy"}), Json::array({"east"})), ""},
      {"absent", Json(), BAD_REWARDS},
      {"not a dictionary", Json::array(), BAD_REWARDS},
      {"another level than progression", rewards(2, Json::array(), Json::array({"east"})), BAD_REWARDS},
      {"real level", rewards(3.5, Json::array(), Json::array({"east"})), BAD_REWARDS},
      {"buildings not a list", rewards(3, Json::object(), Json::array({"east"})), BAD_REWARDS},
      {"areas not a list", rewards(3, Json::array(), "east"), BAD_REWARDS},
      {"unknown building", rewards(3, Json::array({"castle"}), Json::array({"east"})), BAD_REWARDS},
      {"building twice", rewards(3, Json::array({"dairy", "dairy"}), Json::array({"east"})), BAD_REWARDS},
      {"building not a text", rewards(3, Json::array({7}), Json::array({"east"})), BAD_REWARDS},
      {"area not owned", rewards(3, Json::array(), Json::array({"east", "south"})), BAD_REWARDS},
      {"area twice", rewards(3, Json::array(), Json::array({"east", "east"})), BAD_REWARDS},
      {"bought area missing", rewards(3, Json::array(), Json::array()), BAD_REWARDS},
      {"initially owned area listed", rewards(3, Json::array(), Json::array({"east", "home"})), BAD_REWARDS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The progression part stays valid at level 3 in all cases, so a refusal can only come from
    // the history.
    Json payload = Json::object({{"progression", progression(3, xp_of(3))}});
    if (!c.history.is_null()) payload["rewards"] = c.history;
    EXPECT_EQ(check(*section, payload, context(13, 3, owned)), c.message);
    // One schema earlier the same histories pass, broken or not, which fixes 13 as the first
    // version that checks them.
    EXPECT_EQ(check(*section, payload, context(12, 3, owned)), "");
  }
}

TEST(ProgressionSaveSection, MoreRewardsThanTheLandHasAreRefused) {
  const auto section = make<ProgressionSaveSection>();
  Json buildings = Json::array();
  // The longest valid list names each placeable definition once. It is built from the
  // configuration and so grows when a building is added.
  for (const auto& definition : config().land->placeables->definitions) buildings.push_back(definition->id);
  Json payload = payload_at_3();
  payload["rewards"]["buildings"] = buildings;
  EXPECT_EQ(check(*section, payload, context(13, 3, Json::array({"home", "east"}))), "");
  // The additional entry has to be a known id, here the first one again, so that the refusal is
  // not about an unknown building.
  payload["rewards"]["buildings"].push_back(buildings.front());
  EXPECT_EQ(check(*section, payload, context(13, 3, Json::array({"home", "east"}))), BAD_REWARDS);
}

TEST(ProgressionSaveSection, ContextReceivesTheSavedRecordOrAnEmptyOne) {
  const auto section = make<ProgressionSaveSection>();
  // The context is kept in a variable because validation also writes to it, and that result is
  // what is checked here.
  SaveContext c = context(22, 1, Json::array({"home", "east"}));
  ASSERT_EQ(section->validate(payload_at_3(), c), "");
  EXPECT_EQ(c.progression, progression(3, xp_of(3)));

  SaveContext old = context(5);
  ASSERT_EQ(section->validate(Json::object(), old), "");
  // A schema without experience leaves an empty object and not null, so code reading the context
  // can look up keys either way.
  EXPECT_EQ(old.progression, Json::object());
  // The payload's own type is checked at old schemas too, even where its contents are not.
  EXPECT_EQ(section->validate(Json::array(), old), "Seção de salvamento inválida.");
}

TEST(ProgressionSaveSection, RestoreSetsExperienceAndHistoryWithoutPayingAgain) {
  auto farm = config().new_session();
  // Taken before the restore. Playing up to level 3 could pay rewards, and a load that paid them
  // again would give coins each time the save is opened.
  const std::int64_t coins = farm->economy.get_balance();
  int level_ups = 0;
  // Counts level-ups from the restore on. Going to level 3 must set the state directly, without
  // the event that listeners take for real progress.
  ScopedConnection link = farm->progression.level_up.connect([&](auto, const auto&) { ++level_ups; });
  const Json payload = payload_at_3();
  make<ProgressionSaveSection>()->restore(*farm, payload);
  EXPECT_EQ(farm->progression.level(), 3);
  EXPECT_EQ(farm->progression.xp(), xp_of(3));
  // The history has to come back complete, as it is the record of which rewards have already been
  // given.
  EXPECT_EQ(farm->progression.reward_history(), payload["rewards"]);
  EXPECT_EQ(farm->economy.get_balance(), coins);
  EXPECT_EQ(level_ups, 0);
  // Capturing gives both keys, progression and rewards, exactly as they were loaded.
  EXPECT_EQ(make<ProgressionSaveSection>()->capture(*farm), payload);
}

}  // namespace
}  // namespace brotelia
