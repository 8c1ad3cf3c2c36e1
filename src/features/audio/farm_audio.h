#pragma once
// Every sound of the farm: cues by key on the effects bus, the watering loop shaped by a volume
// envelope, and three music tracks in a cycle on a duck bus that dips under the big moments. Bursts stay
// calm: each key has a minimum gap, "sale" and "mature" stay silent while their events keep coming, the
// big cues of one frame are reduced to the most important one (played on the next frame), quick repeats
// play softer, and the frequent cues vary their pitch and volume a little.
// Time moves only through `advance` (each frame, or by hand in tests).
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pcg32.h"
#include "engine/audio/audio_output.h"

namespace brotelia {

class FrameDriver;

class FarmAudio : public QObject {
 public:
  static constexpr const char* MUSIC_DUCK = "FarmMusicDuck";
  // Cue key -> the sample it plays ("assets/audio/<sample>.wav").
  static const std::map<std::string, std::string, std::less<>> CUES;
  // Cue key -> minimum seconds between two plays.
  static const std::map<std::string, double, std::less<>> INTERVAL;
  // The big cues and their priority: of several in one frame only the highest plays.
  static const std::map<std::string, int, std::less<>> MAJOR_PRIORITY;
  // The cues whose every play gets a little random pitch and volume.
  static const std::array<const char*, 4> VARIED_CUES;
  // Cue key -> seconds of silence a stream of its requests needs before it is heard again.
  static const std::map<std::string, double, std::less<>> QUIET_WINDOW;
  static constexpr const char* WATER_SAMPLE = "water.wav";
  static constexpr std::array<const char*, 3> MUSIC_TRACKS = {"music_1.ogg", "music_2.ogg", "music_3.ogg"};

  static constexpr int POLYPHONY = 4;
  static constexpr double CUE_DB = -4.0;
  static constexpr double REPEAT_DB = -7.0;  // a play within REPEAT_SECONDS of the previous one
  static constexpr double REPEAT_SECONDS = 0.4;
  static constexpr double VARIED_SEMITONES = 1.0;
  static constexpr double VARIED_DB = 2.0;
  static constexpr double MUSIC_DB = -12.0;
  static constexpr double DIP_DB = -6.0;
  static constexpr double DIP_HOLD = 1.5;
  static constexpr double DIP_RELEASE = 0.4;
  static constexpr double WATER_START_DB = -42.0;
  static constexpr double WATER_DB = -4.0;
  static constexpr double WATER_END_DB = -52.0;
  static constexpr double WATER_RISE = 0.055;
  static constexpr double WATER_HOLD = 0.31;
  static constexpr double WATER_FADE = 0.15;

  struct Options {
    AudioOutput* output = nullptr;  // none: silent
    bool audible = true;            // false in a run without a display
    QString audio_dir;              // the packaged "assets/audio" folder
    std::uint64_t seed = Pcg32::DEFAULT_SEED;
  };

  // Sets up the players and starts the first track when audible; named "FarmAudio" for the scene.
  explicit FarmAudio(Options options, QObject* parent = nullptr);
  // Stops the dip (the duck bus back to 0 dB), the music, the water loop and every cue.
  ~FarmAudio() override;
  FarmAudio(const FarmAudio&) = delete;
  FarmAudio& operator=(const FarmAudio&) = delete;

  // Advances with every frame of the driver while this object lives.
  void attach(FrameDriver& driver);

  // While true, cues and harvests play nothing and big cues waiting for their frame are dropped; the
  // watering loop and the music go on.
  bool quiet_presentation = false;

  void cue(std::string_view key);
  // Quality 0 (normal) to 3 (diamond).
  void harvest(int quality);
  void water_cell();
  void end_water();
  // One frame of `dt` real seconds.
  void advance(double dt);

  bool audible() const { return _audible; }
  double elapsed() const { return _elapsed; }
  std::uint64_t frame_number() const { return _frame; }
  bool water_playing() const { return _water_voice != 0; }
  double water_volume_db() const { return _water_db; }
  int music_track() const { return _track; }
  int duck_bus() const { return _duck_bus; }

  // The pitch a harvest of that quality plays at before its variation.
  static double harvest_pitch(int quality);

 private:
  struct Ramp {
    double to_db;
    double seconds;
  };
  bool play_key(const std::string& key, double pitch);
  void play_sample(const std::string& key, double pitch, double volume_db);
  void start_track(int index);
  void dip();
  void set_duck_db(double db);
  void step_water(double dt);
  void step_dip(double dt);
  void stop_water();

  AudioOutput* _output;
  bool _audible;
  QString _audio_dir;
  Pcg32 _random;
  int _effects_bus = -1;
  int _duck_bus = -1;
  double _elapsed = 0.0;
  std::uint64_t _frame = 0;
  std::map<std::string, double, std::less<>> _last_play;
  std::map<std::string, double, std::less<>> _last_request;
  std::map<std::uint64_t, std::string> _major;  // frame number -> the big cue chosen for it
  std::map<std::string, AudioBackend::SampleId, std::less<>> _samples;
  std::map<std::string, std::vector<AudioOutput::Voice>, std::less<>> _players;
  int _track = 0;
  bool _music_on = false;
  AudioBackend::SampleId _water_sample = -1;
  AudioOutput::Voice _water_voice = 0;
  double _water_db = WATER_START_DB;
  double _water_started = 0.0;
  std::vector<Ramp> _envelope;  // what is left of the water envelope; the loop stops at its end
  double _ramp_from = 0.0;
  double _ramp_time = 0.0;
  std::optional<double> _dip_time;  // seconds into the running dip
};

}  // namespace brotelia
