#pragma once
// Sound on OpenAL Soft. Opens the default device once; when none opens the game plays silently and the
// log says so a single time. Music streams from Ogg Vorbis through a few queued buffers, so a long
// track never sits decoded in memory.
#include <QByteArray>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace brotelia {

class OpenAlBackend : public AudioBackend {
 public:
  static constexpr int STREAM_BUFFERS = 4;
  static constexpr int STREAM_FRAMES = 8192;

  OpenAlBackend();
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  bool available() const override { return _context != nullptr; }
  SampleId add_sample(const AudioSample& sample) override;
  VoiceId play(SampleId sample, double pitch, double gain, bool looping) override;
  void set_gain(VoiceId voice, double gain) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) const override;

  bool start_music(const QString& path, double gain, bool loop) override;
  void set_music_gain(double gain) override;
  void stop_music() override;
  bool music_playing() const override;

  void update() override;

  // How often the stream ran dry and had to be restarted (a stutter the player would hear).
  int music_underruns() const { return _underruns; }

 private:
  struct Stream;
  void* _device = nullptr;              // ALCdevice
  void* _context = nullptr;             // ALCcontext
  std::vector<unsigned> _buffers;       // one per sample
  std::map<VoiceId, unsigned> _voices;  // voice -> source
  VoiceId _next_voice = 0;
  std::unique_ptr<Stream> _stream;
  int _underruns = 0;
};

}  // namespace brotelia
