/*
 * Gives each store test its own folder and controls for the clock, the file layer and the writer
 * thread's start. A test calls make_store first and then works through the returned store, whose
 * reports collect in events. The static helpers go to the disk directly, past the store and its
 * faults, so a test can plant files beforehand and check the result independently. Calling
 * make_store again replaces the store but keeps the folder, the clock and the earlier events, much
 * like a restart.
 */
#pragma once
// A store on a fresh temporary folder (one per test), the fake validator, a file layer with faults
// on demand and a hand-set Unix time for archive names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/save/fake_save_validator.h"
#include "features/save/farm_save_store.h"
#include "features/save/faulty_save_file_system.h"
#include "features/save/save_file_form.h"

namespace brotelia {

class SaveStoreTest : public ::testing::Test {
 protected:
  SaveStoreTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterized tests contain slashes, which would otherwise split the folder name
    // into nested folders.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps test processes running at the same time apart.
    folder =
        std::filesystem::temp_directory_path() / ("brotelia_save_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Only the outer folder exists so far; "saves" appears when the store or put creates it.
    primary = (folder / "saves" / "farm_v1.json").string();
  }
  ~SaveStoreTest() override {
    // The store goes first, while the folder and events still exist: events is declared after
    // store, so the implicit member order would destroy it earlier.
    store.reset();
    std::error_code ec;
    // The error code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(folder, ec);
  }

  FarmSaveStore& make_store(WriterThreadStarter start_thread = {}) {
    FarmSaveStore::Environment environment;
    environment.files = files;
    // Reads now at each call, so a test can move the time after the store is made.
    environment.unix_seconds = [this] { return now; };
    environment.start_thread = std::move(start_thread);
    // The new store is fully built before the assignment destroys the previous one, so on a second
    // call both exist for a moment.
    store = std::make_unique<FarmSaveStore>(validator, primary, std::move(environment));
    store->save_completed.connect(
        [this](bool ok, std::int64_t revision) { events.emplace_back(ok, revision); });
    return *store;
  }

  static void put(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static void put_save(const std::string& file, const Json& data) { put(file, SaveFileForm::encode(data)); }
  static std::optional<std::string> contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool exists(const std::string& file) { return std::filesystem::exists(file); }
  // The coins of the save in a file, or -1 when it does not hold one.
  static std::int64_t coins_in(const std::string& file) {
    auto text = contents(file);
    if (!text) return -1;
    auto data = SaveFileForm::decode(*text);
    // An unreadable file, broken JSON, a root that is no object and a missing key all give -1, so
    // a real balance of -1 could not be told apart.
    if (!data || !data->is_object() || !data->contains("coins")) return -1;
    return data->at("coins").get<std::int64_t>();
  }
  // Every file of the save folder, by name.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "saves", ec)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder;
  std::string primary;
  FakeSaveValidator validator;
  std::shared_ptr<FaultySaveFileSystem> files = std::make_shared<FaultySaveFileSystem>();
  std::int64_t now = 1700000000;
  std::unique_ptr<FarmSaveStore> store;
  std::vector<std::pair<bool, std::int64_t>> events;
};

}  // namespace brotelia
