// A primary save file and its backup through the store's read, with recovery: the input is the primary's
// text, then MARKER and the backup's text (no marker: no backup; nothing before it: no primary). A read
// that loads gives a save the codec accepts, a recovery leaves the primary a copy of the backup, and a
// blocked read changes no file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "features/save/farm_save_store.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

using namespace brotelia;

namespace {
constexpr std::string_view MARKER = "\n=== backup ===\n";
constexpr const char* PRIMARY = "/saves/farm_v1.json";
}  // namespace

// One of the two files changed as JSON, the other kept.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  std::mt19937 rng(seed);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find(MARKER);
  if (rng() % 4 == 0 || cut == std::string::npos) return LLVMFuzzerMutate(data, size, max_size);
  std::string primary = input.substr(0, cut);
  std::string backup = input.substr(cut + MARKER.size());
  if (!fuzz::mutate_json_text(rng() % 2 ? primary : backup, rng))
    return LLVMFuzzerMutate(data, size, max_size);
  const std::string output = primary + std::string(MARKER) + backup;
  if (output.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, output.data(), output.size());
  return output.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<FarmSaveCodec> codec = fuzz::config().codec();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string backup_path = std::string(PRIMARY) + ".bak";
  auto files = std::make_shared<fuzz::MemoryFiles>();
  const std::size_t cut = input.find(MARKER);
  const std::string_view primary = input.substr(0, cut);
  if (!primary.empty()) files->files[PRIMARY] = std::string(primary);
  if (cut != std::string_view::npos)
    files->files[backup_path] = std::string(input.substr(cut + MARKER.size()));
  const auto before = files->files;

  FarmSaveStore::Environment environment;
  environment.files = files;
  environment.unix_seconds = [] { return std::int64_t{1700000000}; };
  FarmSaveStore store(*codec, PRIMARY, environment);
  FarmSaveStore::LoadResult result = store.read_save();
  if (result.status == "ok" || result.status == "recovered") {
    fuzz::expect(codec->validate(result.data).empty(), "a loaded save is one the codec accepts");
    fuzz::expect(!store.is_protected, "a loaded save is not protected");
  }
  if (result.status == "recovered") {
    fuzz::expect(files->files[PRIMARY] == files->files[backup_path], "recovery copies the backup into place");
  }
  if (result.status == "error") {
    fuzz::expect(store.is_protected, "a blocked read protects the file");
    fuzz::expect(files->files == before, "a blocked read changes no file");
    return 0;
  }
  // Saving what was read goes through the whole write protocol.
  if (result.status == "ok" || result.status == "recovered") (void)store.write_save(result.data);
  return 0;
}
