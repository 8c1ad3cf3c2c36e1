/*
 * Plays sounds and music through a backend while remembering the bus and decibel level of each
 * voice. The backend only receives finished linear gains, so this class recomputes and resends
 * them when a level or a bus changes. Files are decoded on first request and found by path
 * afterwards. update() must run regularly, or ended voices stay in the table.
 */
#include "engine/audio/audio_output.h"

#include "core/log.h"
#include "engine/audio/openal_backend.h"

namespace brotelia {

AudioOutput::AudioOutput(AudioBackend& backend, AudioBuses& buses) : _backend(backend), _buses(buses) {
  // Whichever bus changed, all gains are recomputed, because a bus may feed others.
  _bus_watch = _buses.bus_changed.connect([this](int) { apply_buses(); });
}

AudioOutput& AudioOutput::shared() {
  // Declared before the output that refers to it: statics are destroyed in reverse order, so the
  // backend outlives the output.
  static OpenAlBackend backend;
  static AudioOutput output(backend, AudioBuses::shared());
  return output;
}

AudioBackend::SampleId AudioOutput::sample(const QString& path) {
  auto found = _by_path.find(path);
  if (found != _by_path.end()) return found->second;
  QString error;
  AudioSample decoded = AudioSample::load(path, &error);
  AudioBackend::SampleId id = -1;
  if (!decoded.valid()) {
    log_warning("sound file " + path.toStdString() + " was not read: " + error.toStdString());
  } else {
    id = _backend.add_sample(decoded);
    // Only samples the backend accepted get an entry; others report length and rate 0.
    if (id >= 0) _lengths[id] = {decoded.length_seconds(), decoded.sample_rate};
  }
  _by_path[path] = id;  // a broken file is tried (and reported) once
  return id;
}

double AudioOutput::sample_length(AudioBackend::SampleId sample) const {
  auto it = _lengths.find(sample);
  return it == _lengths.end() ? 0.0 : it->second.first;
}

int AudioOutput::sample_rate(AudioBackend::SampleId sample) const {
  auto it = _lengths.find(sample);
  return it == _lengths.end() ? 0 : it->second.second;
}

double AudioOutput::gain(const Level& level) const {
  return _buses.effective_gain(level.bus) * AudioBuses::db_to_gain(level.db);
}

AudioOutput::Voice AudioOutput::play(AudioBackend::SampleId sample, int bus, double pitch, double volume_db,
                                     bool looping) {
  const Level level{bus, volume_db};
  const Voice voice = _backend.play(sample, pitch, gain(level), looping);
  // The level is kept in decibels, apart from the bus gain, so apply_buses can work out the
  // product again later.
  if (voice != 0) _voices[voice] = level;
  return voice;
}

void AudioOutput::set_volume_db(Voice voice, double volume_db) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  it->second.db = volume_db;
  _backend.set_gain(voice, gain(it->second));
}

void AudioOutput::stop(Voice voice) {
  _voices.erase(voice);
  _backend.stop(voice);
}

bool AudioOutput::playing(Voice voice) const {
  return voice != 0 && _backend.playing(voice);
}

bool AudioOutput::play_music(const QString& path, int bus, double volume_db, bool loop) {
  // Stored even when the start fails; _music_on decides whether later changes reach the backend.
  _music = Level{bus, volume_db};
  _music_on = _backend.start_music(path, gain(_music), loop);
  return _music_on;
}

void AudioOutput::set_music_volume_db(double volume_db) {
  _music.db = volume_db;
  if (_music_on) _backend.set_music_gain(gain(_music));
}

void AudioOutput::stop_music() {
  _music_on = false;
  _backend.stop_music();
}

void AudioOutput::update() {
  _backend.update();
  for (auto it = _voices.begin(); it != _voices.end();) {
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    it = _backend.playing(it->first) ? std::next(it) : _voices.erase(it);
  }
}

void AudioOutput::apply_buses() {
  for (const auto& [voice, level] : _voices) _backend.set_gain(voice, gain(level));
  if (_music_on) _backend.set_music_gain(gain(_music));
}

}  // namespace brotelia
