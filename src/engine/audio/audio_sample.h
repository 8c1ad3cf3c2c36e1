#pragma once
// A sound decoded once into 16-bit frames: a cue, or a loop such as the watering can. Reads 16-bit PCM
// WAV and Ogg Vorbis files.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace brotelia {

class AudioSample {
 public:
  int channels = 0;                // 1 or 2
  int sample_rate = 0;             // frames per second
  std::vector<std::int16_t> data;  // interleaved

  bool valid() const { return channels > 0 && sample_rate > 0 && !data.empty(); }
  std::int64_t frame_count() const {
    return channels > 0 ? static_cast<std::int64_t>(data.size()) / channels : 0;
  }
  double length_seconds() const {
    return sample_rate > 0 ? static_cast<double>(frame_count()) / sample_rate : 0.0;
  }

  // Decodes a whole file (".ogg" by its signature, else WAV). On failure the sample is invalid and
  // `error` (when given) says why in English.
  static AudioSample load(const QString& path, QString* error = nullptr);
  static AudioSample decode_wav(const QByteArray& bytes, QString* error = nullptr);
  static AudioSample decode_vorbis(const QByteArray& bytes, QString* error = nullptr);
};

}  // namespace brotelia
