// The save codec on the fullest farm the rules allow: capture, validation and the file form one way,
// reading, validation and restore the other.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "features/save/save_file_form.h"
#include "fullest_farm.h"

namespace brotelia {
namespace {

using Farm = fullest::SavedFullestFarm;

const Farm& farm() {
  return Farm::get();
}

void file_counter(benchmark::State& state, const Farm& f) {
  state.counters["file_bytes"] = static_cast<double>(f.text.size());
  state.counters["limit_bytes"] = static_cast<double>(SaveFileForm::MAX_BYTES);
}

// The whole way to the disk: capture (soil walked afresh), validation and the text of the file.
void BM_CaptureValidateEncode(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    Json snapshot = f.codec->capture(*f.session, 86400.123456789, false, 5, false);
    std::string message = f.codec->validate(snapshot);
    std::string text = SaveFileForm::encode(snapshot);
    benchmark::DoNotOptimize(message);
    benchmark::DoNotOptimize(text);
  }
  file_counter(state, f);
}
BENCHMARK(BM_CaptureValidateEncode)->Unit(benchmark::kMillisecond);

void BM_Capture(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    Json snapshot = f.codec->capture(*f.session, 86400.123456789, false, 5, false);
    benchmark::DoNotOptimize(snapshot);
  }
  file_counter(state, f);
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

// An autosave of an unchanged soil reuses the soil capture.
void BM_CaptureReusingSoil(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    Json snapshot = f.codec->capture(*f.session, 86400.123456789, false, 5, true);
    benchmark::DoNotOptimize(snapshot);
  }
  file_counter(state, f);
}
BENCHMARK(BM_CaptureReusingSoil)->Unit(benchmark::kMillisecond);

void BM_Validate(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    std::string message = f.codec->validate(f.snapshot);
    benchmark::DoNotOptimize(message);
  }
  file_counter(state, f);
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    std::string text = SaveFileForm::encode(f.snapshot);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
  file_counter(state, f);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    std::optional<Json> data = SaveFileForm::decode(f.text);
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
  file_counter(state, f);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

// A load: the file's text read back, validated, and a session built and restored from it (which
// validates again, as every load does).
void BM_DecodeValidateRestore(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    std::optional<Json> data = SaveFileForm::decode(f.text);
    std::string message = f.codec->validate(*data);
    std::unique_ptr<FarmSession> session = f.codec->create_session(*data);
    if (!message.empty() || !session) state.SkipWithError("the fullest farm did not load");
    benchmark::DoNotOptimize(session);
  }
  file_counter(state, f);
}
BENCHMARK(BM_DecodeValidateRestore)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
  const Farm& f = farm();
  for (auto _ : state) {
    std::unique_ptr<FarmSession> session = f.codec->create_session(f.snapshot);
    benchmark::DoNotOptimize(session);
  }
  file_counter(state, f);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

void BM_BuildFullestFarm(benchmark::State& state) {
  const fullest::PackagedConfig& config = fullest::PackagedConfig::get();
  for (auto _ : state) {
    std::unique_ptr<FarmSession> session = fullest::build_fullest_farm(config);
    benchmark::DoNotOptimize(session);
  }
}
BENCHMARK(BM_BuildFullestFarm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
