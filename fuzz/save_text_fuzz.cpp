// A save file's text through everything a load does: decode, validate, migrate, build the session, and
// capture it again. A session built from a save must capture into a save the same codec accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "features/save/save_file_form.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

using namespace brotelia;

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  return fuzz::mutate_json_input(data, size, max_size, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<FarmSaveCodec> codec = fuzz::config().codec();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!SaveFileForm::fits(text)) return 0;
  std::optional<Json> value = SaveFileForm::decode(text);
  if (!value) return 0;
  SaveCheck answer = codec->check(*value);
  fuzz::expect(answer.is_valid() == answer.message.empty(), "a refusal always has a message");
  if (!answer.is_valid() || (value->is_object() && value->empty())) return 0;
  std::unique_ptr<FarmSession> session = codec->create_session(*value);
  if (!session) return 0;
  const FarmSession::SavedClock& clock = session->saved_clock;
  Json captured = codec->capture(*session, clock.elapsed_seconds, clock.manually_paused, clock.speed);
  fuzz::expect(codec->validate(captured).empty(), "a loaded farm captures into a valid save");
  const std::string written = SaveFileForm::encode(captured);
  std::optional<Json> reread = SaveFileForm::decode(written);
  fuzz::expect(reread.has_value() && codec->validate(*reread).empty(), "a captured save reads back");
  return 0;
}
