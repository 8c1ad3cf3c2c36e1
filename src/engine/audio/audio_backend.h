#pragma once
// The seam between the game's sound and the device: voices of decoded samples with pitch, gain and
// looping, and one streamed music source. OpenAlBackend plays them; RecordingAudioBackend keeps what
// was asked so tests can check pitch and gain without a sound card. Gains here are final linear gains:
// AudioOutput folds the buses in before they arrive.
#include <QString>
#include <cstdint>

#include "engine/audio/audio_sample.h"

namespace brotelia {

class AudioBackend {
 public:
  using SampleId = int;           // -1 is never valid
  using VoiceId = std::uint64_t;  // 0 is never valid

  virtual ~AudioBackend() = default;

  // False when no device opened: every call below is then a harmless no-op.
  virtual bool available() const = 0;
  virtual SampleId add_sample(const AudioSample& sample) = 0;
  virtual VoiceId play(SampleId sample, double pitch, double gain, bool looping) = 0;
  virtual void set_gain(VoiceId voice, double gain) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual bool playing(VoiceId voice) const = 0;

  // Streams an Ogg Vorbis file; with `loop` it starts again at its end without a gap. Replaces the
  // music playing. False when the file cannot be read.
  virtual bool start_music(const QString& path, double gain, bool loop) = 0;
  virtual void set_music_gain(double gain) = 0;
  virtual void stop_music() = 0;
  // True from a successful start until the track played to its end (never, when looping) or stopped.
  virtual bool music_playing() const = 0;

  // Once a frame: refills the music stream and forgets voices that ended.
  virtual void update() = 0;
};

}  // namespace brotelia
