/*
 * Checks how RecordLoader turns JSON files into typed records, using two small record types of its
 * own. A load reads the file, passes its fields through the type's from_record and follows record
 * paths into further files. The tests cover the sharing of loaded objects, the error text for
 * malformed files, and the way a broken reference fails the record that holds it.
 */
#include "features/content/record_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "core/log.h"

namespace brotelia {
namespace {

struct Leaf {
  static constexpr std::string_view RECORD_TYPE = "Leaf";
  std::string id;
  std::int64_t count = 0;
  static Leaf from_record(RecordReader& r) {
    Leaf l;
    l.id = r.text("id");
    // The fallback of 1 differs from the member's 0, so a test can tell that an absent field took
    // the reader's value.
    l.count = r.integer("count", 1);
    return l;
  }
};

struct Tree {
  static constexpr std::string_view RECORD_TYPE = "Tree";
  Ref<Leaf> main;
  std::vector<Ref<Leaf>> leaves;
  static Tree from_record(RecordReader& r) {
    Tree t;
    t.main = r.record<Leaf>("main");
    t.leaves = r.records<Leaf>("leaves");
    return t;
  }
};

class RecordLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("brotelia_records_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // write() creates no folders here, so "things" must exist before the first record is written.
    std::filesystem::create_directories(root / "things");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void write(const std::string& path, const std::string& text) {
    std::ofstream(root / (path + ".json")) << text;
  }
  std::filesystem::path root;
};

TEST_F(RecordLoaderTest, SharedReferencesGiveTheSameObject) {
  // 2.0 is written as a real number but has no fraction, so it is accepted as the integer 2.
  write("things/leaf", R"({"type": "Leaf", "id": "a", "count": 2.0})");
  write("things/tree", R"({"main": "things/leaf", "leaves": ["things/leaf", {"id": "inline"}]})");
  RecordLoader loader(root);
  auto tree = loader.load<Tree>("things/tree");
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->leaves.size(), 2u);
  // Addresses are compared, not contents: one loader gives one object per path, whether it is
  // reached through a field, a list or a direct load.
  EXPECT_EQ(tree->main.get(), tree->leaves[0].get());
  EXPECT_EQ(tree->main.get(), loader.load<Leaf>("things/leaf").get());
  EXPECT_EQ(tree->main->count, 2);
  EXPECT_EQ(tree->leaves[1]->id, "inline");
  EXPECT_EQ(tree->leaves[1]->count, 1);
  EXPECT_TRUE(loader.first_error().empty());
}

TEST_F(RecordLoaderTest, MalformedFilesNameFileAndField) {
  struct Case {
    std::string leaf_text;
    std::string fragment;
  };
  // Messages name the file as "data/" plus the record path, even though the root here is a
  // temporary folder.
  const Case cases[] = {
      {R"({"id": "a", "count": "two"})", "data/things/bad.json: field 'count': expected an integer"},
      {R"({"id": "a", "count": true})", "field 'count': expected an integer"},
      {R"({"id": "a", "cuont": 1})", "unknown field 'cuont'"},
      {R"({"type": "Tree", "id": "a"})", "field 'type': expected a Leaf record"},
      {R"({"id": )", "data/things/bad.json: not valid JSON"},
      {R"([1, 2])", "expected a JSON object"},
      // Nested far deeper than any record: refused before it is built, instead of overflowing the stack.
      {R"({"id": "a", "count": )" + std::string(60000, '[') + std::string(60000, ']') + "}",
       "data/things/bad.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    write("things/bad", c.leaf_text);
    // Every case rewrites the same path, so each needs a loader that has not yet met it.
    RecordLoader loader(root);
    ScopedLogCapture logs;
    EXPECT_EQ(loader.load<Leaf>("things/bad"), nullptr) << c.leaf_text;
    EXPECT_TRUE(logs.contains(c.fragment)) << c.leaf_text << " -> " << loader.first_error();
  }
}

TEST_F(RecordLoaderTest, BrokenReferencesAndUnsafePathsFail) {
  write("things/tree", R"({"main": "things/missing"})");
  write("things/escape", R"({"main": "../outside"})");
  write("things/self", R"({"leaves": []})");
  RecordLoader loader(root);
  ScopedLogCapture logs;
  EXPECT_EQ(loader.load<Tree>("things/tree"), nullptr);
  EXPECT_TRUE(logs.contains("data/things/missing.json: file not found"));
  // The failure is logged twice, first for the missing file and then for the field that refers to
  // it, which leads a reader back to the referring record.
  EXPECT_TRUE(logs.contains("field 'main': record 'things/missing' could not be loaded"));
  EXPECT_EQ(loader.load<Tree>("things/escape"), nullptr);
  EXPECT_TRUE(logs.contains("Invalid record path '../outside'"));
  // This tree has no "main" and still loads: an absent record field is allowed, while one that
  // names a broken path is not.
  EXPECT_NE(loader.load<Tree>("things/self"), nullptr);
  EXPECT_EQ(loader.load<Leaf>("things/self"), nullptr);  // one path, one kind of record
}

}  // namespace
}  // namespace brotelia
