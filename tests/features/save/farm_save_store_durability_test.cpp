// A save must survive a power cut at any moment: the primary file on disk is always either the previous
// good save or the new one, whole. The file layer here models what a crash keeps: file data only once
// synced, folder entries (creations, renames, removals) only once the folder is synced.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "features/save/fake_save_validator.h"
#include "features/save/farm_save_store.h"
#include "features/save/save_file_form.h"

namespace brotelia {
namespace {

class CrashModelFileSystem : public SaveFileSystem {
 public:
  struct File {
    std::string data;     // what reads see
    std::string durable;  // what a crash leaves
  };
  struct State {
    std::map<int, File> files;  // by inode
    std::map<std::string, int> folder;
    std::map<std::string, int> durable_folder;
    int next_inode = 1;
  };

  // The disk as it would be found after a power cut now.
  State crashed() const {
    State after = state;
    after.folder = after.durable_folder;
    for (auto& [inode, file] : after.files) file.data = file.durable;
    return after;
  }
  // Stops recording states after this many changing operations, so a test can cut power anywhere.
  int changes = 0;
  std::optional<State> cut_at(int change) const {
    auto it = history.find(change);
    if (it == history.end()) return std::nullopt;
    return it->second;
  }
  // Puts a file on disk as if it had been there, synced, for a long time.
  void settle(const std::string& path, const std::string& text) {
    int inode = state.next_inode++;
    state.files[inode] = File{text, text};
    state.folder[path] = inode;
    state.durable_folder[path] = inode;
  }

  bool exists(const std::string& path) override { return state.folder.count(path) != 0; }
  std::optional<std::uint64_t> file_size(const std::string& path) override {
    auto text = read_text(path);
    if (!text) return std::nullopt;
    return text->size();
  }
  std::optional<std::string> read_text(const std::string& path) override {
    auto it = state.folder.find(path);
    if (it == state.folder.end()) return std::nullopt;
    return state.files.at(it->second).data;
  }
  FileWriteStatus write_text(const std::string& path, std::string_view text) override {
    put(path, std::string(text));
    return FileWriteStatus::OK;
  }
  bool sync_file(const std::string& path) override {
    auto it = state.folder.find(path);
    if (it == state.folder.end()) return false;
    File& file = state.files.at(it->second);
    file.durable = file.data;
    return changed();
  }
  bool copy_file(const std::string& from, const std::string& to) override {
    auto text = read_text(from);
    if (!text) return false;
    put(to, *text);
    return true;
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    auto it = state.folder.find(from);
    if (it == state.folder.end()) return false;
    state.folder[to] = it->second;
    state.folder.erase(from);
    return changed();
  }
  // A second name for the same inode, lasting only once the folder is synced.
  bool link_file(const std::string& from, const std::string& to) override {
    auto it = state.folder.find(from);
    if (it == state.folder.end() || state.folder.count(to) != 0) return false;
    state.folder[to] = it->second;
    return changed();
  }
  bool remove_file(const std::string& path) override {
    bool had = state.folder.erase(path) != 0;
    changed();
    return had;
  }
  bool make_folders(const std::string&) override { return true; }
  bool sync_folder(const std::string&) override {
    state.durable_folder = state.folder;
    return changed();
  }

  State state;

 private:
  // Opening with truncation keeps the inode, and the truncation may reach the disk before the data.
  void put(const std::string& path, std::string text) {
    auto it = state.folder.find(path);
    if (it == state.folder.end()) {
      int inode = state.next_inode++;
      state.files[inode] = File{std::move(text), ""};
      state.folder[path] = inode;
    } else {
      state.files.at(it->second) = File{std::move(text), ""};
    }
    changed();
  }
  bool changed() {
    history[++changes] = crashed();
    return true;
  }
  std::map<int, State> history;
};

std::optional<std::string> primary_after(const CrashModelFileSystem::State& disk, const std::string& path) {
  auto it = disk.folder.find(path);
  if (it == disk.folder.end()) return std::nullopt;
  return disk.files.at(it->second).data;
}

class FarmSaveStoreDurabilityTest : public ::testing::Test {
 protected:
  FarmSaveStoreDurabilityTest() {
    FarmSaveStore::Environment environment;
    environment.files = disk;
    environment.unix_seconds = [] { return std::int64_t{1700000000}; };
    store = std::make_unique<FarmSaveStore>(validator, PATH, environment);
  }

  // After a power cut at every changing step of the save, P reads back whole: old or new, nothing else.
  void expect_primary_whole_after_every_cut(const std::string& before, const std::string& after) {
    ASSERT_GT(disk->changes, 0);
    for (int change = 1; change <= disk->changes; ++change) {
      SCOPED_TRACE(change);
      auto cut = disk->cut_at(change);
      ASSERT_TRUE(cut);
      auto text = primary_after(*cut, PATH);
      ASSERT_TRUE(text);
      EXPECT_TRUE(*text == before || *text == after) << "primary after the cut: '" << *text << "'";
    }
    // Once the save has answered true, it must survive a cut too.
    EXPECT_EQ(primary_after(disk->crashed(), PATH), after);
  }

  static inline const std::string PATH = "/saves/farm_v1.json";
  FakeSaveValidator validator;
  std::shared_ptr<CrashModelFileSystem> disk = std::make_shared<CrashModelFileSystem>();
  std::unique_ptr<FarmSaveStore> store;
};

TEST_F(FarmSaveStoreDurabilityTest, NormalSaveNeverLeavesAnEmptyOrPartialPrimary) {
  const std::string before = SaveFileForm::encode(farm_snapshot(1));
  disk->settle(PATH, before);
  ASSERT_TRUE(store->write_save(farm_snapshot(2)));
  expect_primary_whole_after_every_cut(before, SaveFileForm::encode(farm_snapshot(2)));
  // The backup it made survives as well.
  auto crashed = disk->crashed();
  EXPECT_EQ(primary_after(crashed, PATH + ".bak"), before);
}

TEST_F(FarmSaveStoreDurabilityTest, NewGameNeverLeavesAnEmptyOrPartialPrimary) {
  const std::string before = SaveFileForm::encode(farm_snapshot(1));
  disk->settle(PATH, before);
  disk->settle(PATH + ".bak", SaveFileForm::encode(farm_snapshot(0)));
  ASSERT_TRUE(store->write_save(farm_snapshot(100), true));
  expect_primary_whole_after_every_cut(before, SaveFileForm::encode(farm_snapshot(100)));
}

TEST_F(FarmSaveStoreDurabilityTest, RecoveredPrimaryIsWholeAfterACut) {
  const std::string backup = SaveFileForm::encode(farm_snapshot(7));
  disk->settle(PATH, "{ quebrado");
  disk->settle(PATH + ".bak", backup);
  ASSERT_EQ(store->read_save().status, "recovered");
  expect_primary_whole_after_every_cut("{ quebrado", backup);
}

}  // namespace
}  // namespace brotelia
