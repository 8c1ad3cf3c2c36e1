/*
 * Plays farm sounds through a borrowed output that must outlive this object, since the destructor
 * still calls it. Ordinary cues go straight through `play_key`, which applies the timing, pitch
 * and level rules, to `play_sample`, which manages the voices. Big cues wait in `_major` until
 * `advance` reaches the next frame, and then also dip the music. Gaps, quiet windows and envelopes
 * all run on the time `advance` adds, so without it they stand still.
 */
#include "features/audio/farm_audio.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "engine/frame_driver.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {

// Several keys share one sample and are told apart by FIXED_PITCH: "strike" is "till" at 0.65,
// "pickup" is "plant" at 1.2. A big cue needs an entry here too, because `cue` checks this table
// first.
const std::map<std::string, std::string, std::less<>> FarmAudio::CUES = {
    {"till", "till"},      {"plant", "plant"},    {"harvest", "harvest"}, {"harvest_shimmer", "mature"},
    {"strike", "till"},    {"gather", "harvest"}, {"restore", "till"},    {"remove", "till"},
    {"fertilize", "till"}, {"pickup", "plant"},   {"place", "till"},      {"denied", "denied"},
    {"buy", "buy"},        {"sale", "buy"},       {"mature", "mature"},   {"objective", "expand"},
    {"order", "expand"},   {"giant", "expand"},   {"expand", "expand"},   {"level_up", "expand"},
};

const std::map<std::string, double, std::less<>> FarmAudio::INTERVAL = {
    {"till", 0.06},     {"plant", 0.06},  {"harvest", 0.06},   {"strike", 0.06}, {"gather", 0.06},
    {"restore", 0.06},  {"remove", 0.06}, {"fertilize", 0.06}, {"denied", 1.2},  {"buy", 0.09},
    {"objective", 0.3}, {"order", 0.09},  {"level_up", 0.2},
};

const std::map<std::string, int, std::less<>> FarmAudio::MAJOR_PRIORITY = {
    {"objective", 1}, {"order", 2}, {"giant", 3}, {"expand", 4}, {"level_up", 5},
};

const std::array<const char*, 4> FarmAudio::VARIED_CUES = {"plant", "till", "harvest", "strike"};

const std::map<std::string, double, std::less<>> FarmAudio::QUIET_WINDOW = {{"sale", 10.0}, {"mature", 10.0}};

namespace {

// The settings a key always plays with, in place of the defaults.
const std::map<std::string, double, std::less<>> FIXED_PITCH = {
    {"restore", 0.8}, {"strike", 0.65}, {"gather", 0.9},    {"remove", 1.35},
    {"pickup", 1.2},  {"place", 0.9},   {"objective", 1.3}, {"order", 1.15},
};
const std::map<std::string, double, std::less<>> FIXED_DB = {
    {"sale", -12.0}, {"harvest_shimmer", -10.0}, {"order", -4.0}};

bool is_varied(std::string_view key) {
  return std::any_of(FarmAudio::VARIED_CUES.begin(), FarmAudio::VARIED_CUES.end(),
                     [&](const char* k) { return key == k; });
}

}  // namespace

FarmAudio::FarmAudio(Options options, QObject* parent)
    : QObject(parent),
      _output(options.output),
      _audible(options.audible && options.output != nullptr),
      _audio_dir(options.audio_dir),
      _random(options.seed) {
  setObjectName(QStringLiteral("FarmAudio"));
  if (!_output) return;
  AudioBuses& buses = _output->buses();
  _effects_bus = buses.add_bus(QLatin1String(FarmPreferences::EFFECTS));
  const int music_bus = buses.add_bus(QLatin1String(FarmPreferences::MUSIC));
  _duck_bus = buses.add_bus(QLatin1String(MUSIC_DUCK));
  // Feeding the duck bus into the music bus lets a dip lower the music without changing the music
  // bus's own level.
  buses.set_output(_duck_bus, music_bus);
  if (!_audible) return;  // a run without a display decodes nothing
  for (const auto& [key, sample] : CUES) {
    _samples[key] = _output->sample(_audio_dir + QLatin1Char('/') + QString::fromStdString(sample) +
                                    QStringLiteral(".wav"));
  }
  // The loop plays the whole sample over and over: the device loops a voice's whole buffer.
  _water_sample = _output->sample(_audio_dir + QLatin1Char('/') + QLatin1String(WATER_SAMPLE));
  start_track(0);
}

FarmAudio::~FarmAudio() {
  if (!_output) return;
  _dip_time.reset();
  set_duck_db(0.0);
  if (_music_on) _output->stop_music();
  stop_water();
  for (auto& [key, voices] : _players) {
    for (AudioOutput::Voice voice : voices) _output->stop(voice);
  }
}

void FarmAudio::attach(FrameDriver& driver) {
  driver.on_frame(this, [this](double dt) { advance(dt); });
}

double FarmAudio::harvest_pitch(int quality) {
  if (quality >= 2) return 1.26;  // gold and diamond
  return quality == 1 ? 1.12 : 1.0;
}

void FarmAudio::cue(std::string_view key) {
  if (quiet_presentation || !_audible) return;
  auto known = CUES.find(key);
  if (known == CUES.end()) {
    log_warning("unknown sound cue \"" + std::string(key) + "\"");
    return;
  }
  auto major = MAJOR_PRIORITY.find(key);
  if (major == MAJOR_PRIORITY.end()) {
    play_key(known->first, 1.0);
    return;
  }
  // One big cue per frame: "order" (2) followed by "level_up" (5) leaves "level_up", and a later
  // "giant" (3) changes nothing. `_major` holds only keys of MAJOR_PRIORITY, so the inner lookup
  // always finds one.
  auto chosen = _major.find(_frame);
  const int current = chosen == _major.end() ? 0 : MAJOR_PRIORITY.find(chosen->second)->second;
  if (major->second > current) _major[_frame] = major->first;
}

void FarmAudio::harvest(int quality) {
  if (quiet_presentation || !_audible) return;
  // The shimmer depends on the harvest sound: a gold harvest 0.03 s after another fails the 0.06 s
  // gap and brings no shimmer either.
  if (play_key("harvest", harvest_pitch(quality)) && quality >= 2) play_key("harvest_shimmer", 1.0);
}

bool FarmAudio::play_key(const std::string& key, double pitch) {
  // A refused request still renews the time, so the stream itself must pause: "sale" at 0, 8 and
  // 16 s is heard only at 0 s, and one at 26 s passes again.
  if (auto window = QUIET_WINDOW.find(key); window != QUIET_WINDOW.end()) {
    auto previous = _last_request.find(key);
    const bool passes = previous == _last_request.end() || _elapsed - previous->second >= window->second;
    _last_request[key] = _elapsed;
    if (!passes) return false;
  }
  // Without an earlier play `since` is 0 and must not count as a repeat, hence the `before` tests.
  // For "till", a request 0.05 s after the last play is refused, one after 0.2 s plays at -7 dB
  // and one after 0.5 s at -4 dB.
  auto previous = _last_play.find(key);
  const bool before = previous != _last_play.end();
  const double since = before ? _elapsed - previous->second : 0.0;
  if (auto gap = INTERVAL.find(key); gap != INTERVAL.end() && before && since < gap->second) return false;
  // Set only for accepted plays, so steady requests are thinned out, not silenced. The true below
  // means the rules passed, even if `play_sample` then finds no usable sample.
  _last_play[key] = _elapsed;
  double volume_db = before && since < REPEAT_SECONDS ? REPEAT_DB : CUE_DB;
  if (auto fixed = FIXED_PITCH.find(key); fixed != FIXED_PITCH.end()) pitch = fixed->second;
  if (auto fixed = FIXED_DB.find(key); fixed != FIXED_DB.end()) volume_db = fixed->second;
  play_sample(key, pitch, volume_db);
  return true;
}

void FarmAudio::play_sample(const std::string& key, double pitch, double volume_db) {
  auto sample = _samples.find(key);
  if (sample == _samples.end() || sample->second < 0) return;
  if (is_varied(key)) {
    // Symmetric about the played pitch and level, so the varied cues keep their tuning on average; a
    // harvest's quality pitch is multiplied, not replaced.
    pitch *= std::exp2(_random.randf_range(-VARIED_SEMITONES, VARIED_SEMITONES) / 12.0);
    volume_db += _random.randf_range(-VARIED_DB, VARIED_DB);
  }
  std::vector<AudioOutput::Voice>& voices = _players[key];
  // Finished voices must not count toward the limit. Handles are appended in start order and
  // erasing keeps that order, so the front is the oldest.
  voices.erase(std::remove_if(voices.begin(), voices.end(), [&](auto v) { return !_output->playing(v); }),
               voices.end());
  if (static_cast<int>(voices.size()) >= POLYPHONY) {
    _output->stop(voices.front());  // the oldest play gives way
    voices.erase(voices.begin());
  }
  const AudioOutput::Voice voice = _output->play(sample->second, _effects_bus, pitch, volume_db);
  if (voice != 0) voices.push_back(voice);
}

void FarmAudio::advance(double dt) {
  // The negated test catches NaN as well as negative steps; a NaN added to `_elapsed` would stay
  // there for good.
  if (!(dt >= 0.0)) dt = 0.0;
  _elapsed += dt;
  ++_frame;
  // Envelopes move before waiting cues start, so a dip begun below gets its full hold instead of
  // losing this frame's `dt`.
  if (_output) {
    step_water(dt);
    step_dip(dt);
  }
  // The big cues of earlier frames: each one that passes its rules dips the music.
  while (!_major.empty() && _major.begin()->first < _frame) {
    const std::string key = _major.begin()->second;
    _major.erase(_major.begin());
    if (quiet_presentation || !_audible) continue;
    if (play_key(key, 1.0)) dip();
  }
  if (!_output) return;
  _output->update();
  // A track that had started and is no longer playing has ended; after track 2 comes (2 + 1) % 3 =
  // 0. With the music off, nothing is retried here.
  if (_music_on && !_output->music_playing())
    start_track((_track + 1) % static_cast<int>(MUSIC_TRACKS.size()));
}

void FarmAudio::start_track(int index) {
  // A track that cannot be read is skipped; with none readable the music stays off.
  for (std::size_t tried = 0; tried < MUSIC_TRACKS.size(); ++tried) {
    _track = index;
    const QString path =
        _audio_dir + QLatin1Char('/') + QLatin1String(MUSIC_TRACKS[static_cast<std::size_t>(index)]);
    _music_on = _output->play_music(path, _duck_bus, MUSIC_DB, false);
    if (_music_on) return;
    index = (index + 1) % static_cast<int>(MUSIC_TRACKS.size());
  }
}

void FarmAudio::dip() {
  _dip_time = 0.0;
  set_duck_db(DIP_DB);
}

void FarmAudio::set_duck_db(double db) {
  if (_output && _duck_bus >= 0) _output->buses().set_volume_db(_duck_bus, db);
}

void FarmAudio::step_dip(double dt) {
  if (!_dip_time) return;
  const double t = *_dip_time += dt;
  if (t < DIP_HOLD) return;
  if (t >= DIP_HOLD + DIP_RELEASE) {
    _dip_time.reset();
    set_duck_db(0.0);
    return;
  }
  // The release is linear in dB: at t = 1.7 s half of its 0.4 s is over and the bus stands at -3
  // dB.
  set_duck_db(DIP_DB * (1.0 - (t - DIP_HOLD) / DIP_RELEASE));
}

void FarmAudio::water_cell() {
  if (!_audible) return;
  _envelope.clear();
  // A running loop is kept and gets a new envelope from its current level, so the volume does not
  // jump. Without another cell the envelope lasts 0.055 + 0.31 + 0.15 = 0.515 s.
  if (_water_voice == 0) {
    _water_db = WATER_START_DB;
    _water_voice = _output->play(_water_sample, _effects_bus, 1.0, _water_db, true);
    if (_water_voice == 0) return;
    _water_started = _elapsed;
  }
  _ramp_from = _water_db;
  _ramp_time = 0.0;
  _envelope = {{WATER_DB, WATER_RISE}, {WATER_DB, WATER_HOLD}, {WATER_END_DB, WATER_FADE}};
}

void FarmAudio::end_water() {
  if (_water_voice == 0) return;
  _envelope.clear();
  _ramp_from = _water_db;
  _ramp_time = 0.0;
  const double since = _elapsed - _water_started;
  // Ending during the first rise lets it finish: 0.02 s after the start, 0.035 s of rise remain
  // before the fade.
  if (since < WATER_RISE) _envelope.push_back({WATER_DB, WATER_RISE - since});
  _envelope.push_back({WATER_END_DB, WATER_FADE});
}

void FarmAudio::step_water(double dt) {
  if (_water_voice == 0 || _envelope.empty()) return;
  // Time left over from one ramp runs into the next. A first step of 0.1 s completes the rise and
  // goes 0.045 s into the hold; one of 0.0275 s stops halfway up, at -23 dB.
  while (!_envelope.empty()) {
    const Ramp ramp = _envelope.front();
    const double left = ramp.seconds - _ramp_time;
    if (dt < left) {
      _ramp_time += dt;
      _water_db = _ramp_from + (ramp.to_db - _ramp_from) * (_ramp_time / ramp.seconds);
      break;
    }
    dt -= left;
    _water_db = ramp.to_db;
    _ramp_from = ramp.to_db;
    _ramp_time = 0.0;
    _envelope.erase(_envelope.begin());
  }
  if (_envelope.empty()) {
    stop_water();
    return;
  }
  _output->set_volume_db(_water_voice, _water_db);
}

void FarmAudio::stop_water() {
  _envelope.clear();
  if (_water_voice != 0) _output->stop(_water_voice);
  _water_voice = 0;
}

}  // namespace brotelia
