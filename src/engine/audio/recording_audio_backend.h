#pragma once
// A backend that plays nothing and remembers everything: tests read the voices' pitch, gain and looping
// and end voices or music tracks by hand.
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace brotelia {

class RecordingAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    SampleId sample = -1;
    double pitch = 1.0;
    double gain = 1.0;
    bool looping = false;
    bool playing = true;
  };
  struct Music {
    QString path;
    double gain = 1.0;
    bool loop = false;
    bool playing = true;
  };

  explicit RecordingAudioBackend(bool available = true) : _available(available) {}

  bool available() const override { return _available; }
  SampleId add_sample(const AudioSample& sample) override;
  VoiceId play(SampleId sample, double pitch, double gain, bool looping) override;
  void set_gain(VoiceId voice, double gain) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) const override;
  bool start_music(const QString& path, double gain, bool loop) override;
  void set_music_gain(double gain) override;
  void stop_music() override;
  bool music_playing() const override;
  void update() override { ++updates; }

  // Every play in order, with its current state.
  const std::vector<Voice>& voices() const { return _voices; }
  const Voice* voice(VoiceId id) const;
  std::vector<Voice> playing_voices() const;
  const std::vector<AudioSample>& samples() const { return _samples; }
  // Every music start in order; the last one is the current track.
  const std::vector<Music>& music() const { return _music; }
  // A voice (or the music) reaching its end by itself.
  void finish(VoiceId voice);
  void finish_music();

  int updates = 0;

 private:
  Voice* find(VoiceId id);
  bool _available;
  std::vector<AudioSample> _samples;
  std::vector<Voice> _voices;
  std::vector<Music> _music;
};

}  // namespace brotelia
