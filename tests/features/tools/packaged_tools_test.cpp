#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "features/content/record_loader.h"
#include "features/tools/tool_definition.h"
#include "features/tools/tool_selection.h"

namespace brotelia {
namespace {

// The shipped tools must pass their own rules and the catalog's stricter shortcut rule (slots 1 to 6,
// each used once), or the game refuses to start.
TEST(PackagedToolsTest, TheTenToolsLoadAndAreValid) {
  RecordLoader loader(RecordLoader::default_root());
  const std::string_view paths[] = {ToolSelection::TILL,     ToolSelection::WATER,   ToolSelection::BASKET,
                                    ToolSelection::HARVEST,  ToolSelection::MOVE,    ToolSelection::RESTORE,
                                    ToolSelection::AXE,      ToolSelection::PICKAXE, ToolSelection::PLANT,
                                    ToolSelection::FERTILIZE};
  std::set<std::string> ids;
  std::set<std::int64_t> slots;
  for (std::string_view path : paths) {
    Ref<ToolDefinition> tool = loader.load<ToolDefinition>(path);
    ASSERT_TRUE(tool) << path << ": " << loader.first_error();
    EXPECT_TRUE(tool->is_valid()) << path;
    EXPECT_TRUE(ids.insert(tool->id).second) << path;
    EXPECT_LE(tool->hotkey_slot, 6) << path;
    if (tool->hotkey_slot > 0) {
      EXPECT_TRUE(slots.insert(tool->hotkey_slot).second) << path;
    }
  }
  // The selection tools are recognised by identity with these records.
  EXPECT_EQ(loader.load<ToolDefinition>(ToolSelection::PLANT)->action, "apply_item");
  EXPECT_EQ(loader.load<ToolDefinition>(ToolSelection::FERTILIZE)->action, "apply_item");
  EXPECT_EQ(loader.load<ToolDefinition>(ToolSelection::MOVE)->action, "move");
  EXPECT_EQ(loader.load<ToolDefinition>(ToolSelection::AXE)->action, "chop");
  EXPECT_EQ(loader.load<ToolDefinition>(ToolSelection::PICKAXE)->action, "mine");
}

}  // namespace
}  // namespace brotelia
