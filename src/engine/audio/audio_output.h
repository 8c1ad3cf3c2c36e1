#pragma once
// The game's sound output: voices and music on named buses. A voice's gain on the device is its own level
// times its bus's effective gain (the bus, every bus it sends to, and the master), and follows every
// later change of those buses. Samples are decoded once per path and kept.
#include <QString>
#include <map>

#include "core/signal.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio_buses.h"

namespace brotelia {

class AudioOutput {
 public:
  using Voice = AudioBackend::VoiceId;

  AudioOutput(AudioBackend& backend, AudioBuses& buses);
  // The game's one output: the OpenAL device (opened on first use, silent when there is none) on the
  // shared buses.
  static AudioOutput& shared();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  AudioBackend& backend() { return _backend; }
  AudioBuses& buses() { return _buses; }

  // The sample of a file, decoded on first use; -1 when it cannot be read (said once in the log).
  AudioBackend::SampleId sample(const QString& path);
  // Length in seconds and rate of a loaded sample (0 when unknown).
  double sample_length(AudioBackend::SampleId sample) const;
  int sample_rate(AudioBackend::SampleId sample) const;

  // 0 when nothing plays (no device, no sample).
  Voice play(AudioBackend::SampleId sample, int bus, double pitch, double volume_db, bool looping = false);
  void set_volume_db(Voice voice, double volume_db);
  void stop(Voice voice);
  bool playing(Voice voice) const;

  bool play_music(const QString& path, int bus, double volume_db, bool loop);
  void set_music_volume_db(double volume_db);
  void stop_music();
  bool music_playing() const { return _backend.music_playing(); }

  // Once a frame.
  void update();

 private:
  struct Level {
    int bus = 0;
    double db = 0.0;
  };
  double gain(const Level& level) const;
  void apply_buses();

  AudioBackend& _backend;
  AudioBuses& _buses;
  ScopedConnection _bus_watch;
  std::map<QString, AudioBackend::SampleId> _by_path;
  std::map<AudioBackend::SampleId, std::pair<double, int>> _lengths;  // seconds, rate
  std::map<Voice, Level> _voices;
  Level _music;
  bool _music_on = false;
};

}  // namespace brotelia
