/*
 * Records requested voices and music tracks instead of making sound. Samples, voices and tracks
 * are appended and never removed, so an id stays a fixed position in its list and a stopped entry
 * remains readable. A voice needs a sample id from add_sample first; later calls that take a voice
 * id go through find, which ignores unknown ids by giving null.
 */
#include "engine/audio/recording_audio_backend.h"

#include <QFile>

namespace brotelia {

AudioBackend::SampleId RecordingAudioBackend::add_sample(const AudioSample& sample) {
  if (!_available || !sample.valid()) return -1;
  _samples.push_back(sample);
  return static_cast<SampleId>(_samples.size()) - 1;
}

AudioBackend::VoiceId RecordingAudioBackend::play(SampleId sample, double pitch, double gain, bool looping) {
  if (!_available || sample < 0 || sample >= static_cast<SampleId>(_samples.size())) return 0;
  // Ids are the list position plus one, leaving 0 to mean no voice: the third play returns 3 and
  // sits at index 2.
  const VoiceId id = static_cast<VoiceId>(_voices.size()) + 1;
  _voices.push_back(Voice{id, sample, pitch, gain, looping, true});
  return id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::find(VoiceId id) {
  if (id == 0 || id > _voices.size()) return nullptr;
  return &_voices[static_cast<std::size_t>(id - 1)];
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(VoiceId id) const {
  return const_cast<RecordingAudioBackend*>(this)->find(id);
}

void RecordingAudioBackend::set_gain(VoiceId id, double gain) {
  // A stopped voice keeps the gain it ended with.
  if (Voice* v = find(id); v && v->playing) v->gain = gain;
}

void RecordingAudioBackend::stop(VoiceId id) {
  if (Voice* v = find(id)) v->playing = false;
}

bool RecordingAudioBackend::playing(VoiceId id) const {
  const Voice* v = voice(id);
  return v && v->playing;
}

std::vector<RecordingAudioBackend::Voice> RecordingAudioBackend::playing_voices() const {
  std::vector<Voice> out;
  for (const Voice& v : _voices) {
    if (v.playing) out.push_back(v);
  }
  return out;
}

bool RecordingAudioBackend::start_music(const QString& path, double gain, bool loop) {
  // The current track ends before the checks, so a failed start still leaves the music stopped.
  stop_music();
  if (!_available || !QFile::exists(path)) return false;
  _music.push_back(Music{path, gain, loop, true});
  return true;
}

void RecordingAudioBackend::set_music_gain(double gain) {
  if (!_music.empty() && _music.back().playing) _music.back().gain = gain;
}

void RecordingAudioBackend::stop_music() {
  if (!_music.empty()) _music.back().playing = false;
}

bool RecordingAudioBackend::music_playing() const {
  return !_music.empty() && _music.back().playing;
}

void RecordingAudioBackend::finish(VoiceId id) {
  stop(id);
}

void RecordingAudioBackend::finish_music() {
  stop_music();
}

}  // namespace brotelia
