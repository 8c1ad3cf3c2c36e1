// The cue rules, the watering envelope, the music cycle and dip, checked through the recording backend
// with time stepped by hand.
#include "features/audio/farm_audio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "engine/audio/recording_audio_backend.h"
#include "engine/fake_frame_driver.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// The folder macro has to be a string literal, since it is joined to "/audio/" at compile time.
QString fixture(const char* name) {
  return QStringLiteral(BROTELIA_FIXTURES_DIR "/audio/") + QLatin1String(name);
}

// Turns a linear gain into decibels, so 1.0 gives 0 and 0.5 about -6.02. A gain of zero would give
// minus infinity.
double db(double gain) {
  return 20.0 * std::log10(gain);
}

// A folder with every file the farm's audio names, each sample a short mono tone.
class FarmAudioTest : public ::testing::Test {
 protected:
  // The output refers to the backend and the buses, which are declared before it and so already
  // exist here.
  FarmAudioTest() : output(backend, buses) {
    const QString tone = fixture("short_tone.ogg");
    // Ogg content under a .wav name is read by its signature: good enough for the rules under test.
    for (const char* name : {"till", "expand", "plant", "buy", "harvest", "denied", "mature", "water"}) {
      QFile::copy(tone, dir.filePath(QLatin1String(name) + QStringLiteral(".wav")));
    }
    // Track names already carry their extension, unlike the sample names above, so nothing is
    // appended.
    for (const char* track : FarmAudio::MUSIC_TRACKS) QFile::copy(tone, dir.filePath(QLatin1String(track)));
  }

  // The old instance is destroyed before the next is built. Otherwise its destructor, which
  // silences its sounds and sets the duck bus back to 0 dB, would run after the new one had
  // started on the same buses.
  void make(bool audible = true) {
    audio.reset();
    audio = std::make_unique<FarmAudio>(FarmAudio::Options{&output, audible, dir.path(), 7});
  }
  // Gives the id for a path, to be compared with the id of a recorded voice. This works because
  // asking the output for the same path again yields the same id.
  AudioBackend::SampleId sample(const char* name) {
    return output.sample(dir.filePath(QLatin1String(name) + QStringLiteral(".wav")));
  }
  // Plays recorded since the mark.
  std::vector<RecordingAudioBackend::Voice> since(std::size_t mark) const {
    // Returns copies, so later plays that grow the backend's list do not disturb the result. The
    // mark must not exceed the present number of voices.
    return {backend.voices().begin() + static_cast<std::ptrdiff_t>(mark), backend.voices().end()};
  }
  // Stopped voices stay in the recorder's list, so its size counts the plays made so far and not
  // the sounds still heard.
  std::size_t mark() const { return backend.voices().size(); }
  // Needs a live audio object, so it cannot be used before make() or after audio is reset.
  double duck_db() const { return buses.volume_db(audio->duck_bus()); }

  // Members are destroyed in reverse order: the farm audio goes first, while its output, buses and
  // backend still exist, and the folder goes last.
  QTemporaryDir dir;
  RecordingAudioBackend backend;
  AudioBuses buses;
  AudioOutput output;
  std::unique_ptr<FarmAudio> audio;
};

TEST_F(FarmAudioTest, SetsUpTheDuckBusAndStartsTheMusicCycle) {
  make();
  EXPECT_EQ(audio->objectName(), QStringLiteral("FarmAudio"));
  const int music = buses.find(QStringLiteral("FarmMusic"));
  ASSERT_GE(music, 0);
  EXPECT_EQ(buses.output(audio->duck_bus()), music);
  ASSERT_EQ(backend.music().size(), 1u);
  EXPECT_TRUE(backend.music()[0].path.endsWith(QStringLiteral("music_1.ogg")));
  // Music plays at -12 dB with the slider at 0. Bus volumes add in decibels, so the slider at -20
  // gives -32 below.
  EXPECT_NEAR(db(backend.music()[0].gain), -12.0, 1e-9);
  buses.set_volume_db(music, -20.0);  // the player's music slider reaches the duck bus's music
  EXPECT_NEAR(db(backend.music()[0].gain), -32.0, 1e-9);

  std::vector<QString> order;
  for (int i = 0; i < 4; ++i) {
    // Ending a track starts nothing by itself; the next one is chosen on the following advance,
    // and after the third the cycle wraps to the first.
    backend.finish_music();
    audio->advance(0.016);
    order.push_back(QFileInfo(backend.music().back().path).fileName());
  }
  EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("music_2.ogg"), QStringLiteral("music_3.ogg"),
                                         QStringLiteral("music_1.ogg"), QStringLiteral("music_2.ogg")}));
}

TEST_F(FarmAudioTest, WithoutADisplayNothingEverPlays) {
  // All sample files exist in the folder, so the silence comes from the false flag alone. The
  // advance further down gives the waiting big cue its frame to play in.
  make(false);
  audio->cue("till");
  audio->cue("level_up");
  audio->harvest(3);
  audio->water_cell();
  audio->advance(0.1);
  EXPECT_TRUE(backend.voices().empty());
  EXPECT_TRUE(backend.music().empty());
  EXPECT_FALSE(audio->water_playing());
}

TEST_F(FarmAudioTest, BigCuesOfOneFramePlayOnlyTheMostImportantNextFrameAndDipTheMusic) {
  make();
  audio->cue("order");
  audio->cue("level_up");
  audio->cue("objective");
  // A big cue only waits when requested. The choice among all those waiting is made in the next
  // advance, which also starts the dip.
  EXPECT_TRUE(backend.voices().empty());
  audio->advance(0.1);
  ASSERT_EQ(backend.voices().size(), 1u);
  EXPECT_EQ(backend.voices()[0].sample, sample("expand"));
  EXPECT_DOUBLE_EQ(backend.voices()[0].pitch, 1.0);  // level_up, not order's 1.15 nor objective's 1.3
  EXPECT_DOUBLE_EQ(duck_db(), -6.0);
  audio->advance(1.39);
  EXPECT_DOUBLE_EQ(duck_db(), -6.0);
  // The dip holds -6 dB for 1.5 s and returns in a straight line over 0.4 s. At 1.39 + 0.21 = 1.6
  // s a quarter of the return is done, which leaves -4.5; from 1.9 s on it is back at 0.
  audio->advance(0.21);  // 1.6 s into the dip: a quarter of the way back
  EXPECT_NEAR(duck_db(), -4.5, 1e-9);
  audio->advance(0.31);
  EXPECT_DOUBLE_EQ(duck_db(), 0.0);

  // A big cue failing its gap when its frame comes is dropped and does not restart the dip.
  audio->cue("level_up");
  audio->advance(0.05);
  audio->cue("level_up");
  audio->advance(0.05);
  EXPECT_EQ(backend.voices().size(), 2u);
  // That is 1.55 s after the first dip began: an eighth of the return is done, so -6 becomes
  // -5.25. Had the dropped cue restarted the dip, it would still be at -6.
  audio->advance(1.5);
  EXPECT_NEAR(duck_db(), -5.25, 1e-9);
}

TEST_F(FarmAudioTest, GapsRepeatsAndQuietWindows) {
  struct Case {
    const char* key;
    std::vector<double> at;  // request times
    std::vector<bool> plays;
  };
  // The "sale" row shows a long quiet window: requests up to 15 s after the first are refused, the
  // one at 26 s plays, and the one right after it is refused again.
  const Case cases[] = {
      {"till", {0.0, 0.03}, {true, false}},
      {"till", {0.0, 0.1}, {true, true}},
      {"denied", {0.0, 0.2, 0.4, 0.6, 0.8}, {true, false, false, false, false}},
      {"denied", {0.0, 1.3}, {true, true}},
      {"sale", {0.0, 5.0, 10.0, 15.0, 26.0, 27.0}, {true, false, false, false, true, false}},
      {"pickup", {0.0, 0.0}, {true, true}},  // no gap
  };
  for (const Case& c : cases) {
    // A new instance for each row keeps one row's gaps from reaching the next. The backend is
    // shared, so plays are counted from a mark.
    make();
    double now = 0.0;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      audio->advance(c.at[i] - now);
      now = c.at[i];
      const std::size_t before = mark();
      audio->cue(c.key);
      EXPECT_EQ(mark() > before, c.plays[i]) << c.key << " request " << i;
    }
  }
  // The second "till" 0.1 s after the first plays softer, within its random variation.
  make();
  const std::size_t before = mark();
  audio->cue("till");
  audio->advance(0.1);
  audio->cue("till");
  const auto played = since(before);
  ASSERT_EQ(played.size(), 2u);
  // The random variation is up to 2 dB either way around -4 dB. The quick repeat is centred 3 dB
  // lower, at -7.
  EXPECT_NEAR(db(played[0].gain), -4.0, 2.0 + 1e-9);
  EXPECT_NEAR(db(played[1].gain), -7.0, 2.0 + 1e-9);
}

TEST_F(FarmAudioTest, FixedSettingsReplaceTheDefaults) {
  struct Case {
    const char* key;
    const char* sample;
    double pitch;
    double volume_db;
  };
  // None of these keys varies at random, so pitch and volume can be compared exactly.
  const Case cases[] = {
      {"restore", "till", 0.8, -4.0},  {"gather", "harvest", 0.9, -4.0},
      {"remove", "till", 1.35, -4.0},  {"pickup", "plant", 1.2, -4.0},
      {"place", "till", 0.9, -4.0},    {"fertilize", "till", 1.0, -4.0},
      {"sale", "buy", 1.0, -12.0},     {"buy", "buy", 1.0, -4.0},
      {"mature", "mature", 1.0, -4.0}, {"harvest_shimmer", "mature", 1.0, -10.0},
      {"order", "expand", 1.15, -4.0}, {"objective", "expand", 1.3, -4.0},
      {"expand", "expand", 1.0, -4.0},
  };
  make();
  for (const Case& c : cases) {
    // Two seconds clear the gap of the previous cue, since several keys share a sample or are big
    // cues.
    audio->advance(2.0);
    const std::size_t before = mark();
    audio->cue(c.key);
    audio->advance(0.016);  // big cues play on the next frame
    ASSERT_EQ(mark(), before + 1) << c.key;
    const auto& voice = backend.voices().back();
    EXPECT_EQ(voice.sample, sample(c.sample)) << c.key;
    EXPECT_DOUBLE_EQ(voice.pitch, c.pitch) << c.key;
    EXPECT_NEAR(db(voice.gain), c.volume_db, 1e-9) << c.key;
  }
  // The effects slider reaches every cue.
  buses.set_volume_db(buses.find(QStringLiteral("FarmEffects")), -10.0);
  audio->advance(2.0);
  audio->cue("buy");
  // The cue's own -4 dB and the slider's -10 dB add up to -14.
  EXPECT_NEAR(db(backend.voices().back().gain), -14.0, 1e-9);
}

TEST_F(FarmAudioTest, VariationIsSymmetricWithinASemitoneAndTwoDecibels) {
  make();
  // One semitone is a frequency ratio of 2^(1/12), about 1.0595.
  const double semitone = std::exp2(1.0 / 12.0);
  for (const char* key : {"till", "plant", "strike"}) {
    const double base = std::string_view(key) == "strike" ? 0.65 : 1.0;
    double log_sum = 0.0;
    double db_sum = 0.0;
    double low = 10.0;
    double high = 0.0;
    const int plays = 400;
    for (int i = 0; i < plays; ++i) {
      // A full second between requests keeps the softer volume of quick repeats out of the
      // measured levels.
      audio->advance(1.0);
      audio->cue(key);
      const auto& voice = backend.voices().back();
      const double ratio = voice.pitch / base;
      low = std::min(low, ratio);
      high = std::max(high, ratio);
      // Summed in semitones, so a step up and an equal step down cancel out; plain ratios would
      // not average to the base pitch.
      log_sum += std::log2(ratio) * 12.0;
      const double level = db(voice.gain);
      EXPECT_GE(level, -6.0 - 1e-9);
      EXPECT_LE(level, -2.0 + 1e-9);
      db_sum += level;
    }
    EXPECT_GE(low, 1.0 / semitone - 1e-9) << key;
    EXPECT_LE(high, semitone + 1e-9) << key;
    EXPECT_LT(low, 1.0 / std::exp2(0.8 / 12.0)) << key;  // both sides are reached
    EXPECT_GT(high, std::exp2(0.8 / 12.0)) << key;
    EXPECT_NEAR(log_sum / plays, 0.0, 0.15) << key;  // centred on the played pitch
    EXPECT_NEAR(db_sum / plays, -4.0, 0.3) << key;
  }
}

TEST_F(FarmAudioTest, HarvestPitchRisesWithQualityAndGoldShimmers) {
  const double semitone = std::exp2(1.0 / 12.0);
  const struct {
    int quality;
    double pitch;
    bool shimmer;
  } cases[] = {{0, 1.0, false}, {1, 1.12, false}, {2, 1.26, true}, {3, 1.26, true}};
  // Quality 3 gives the same pitch as quality 2, so the rise stops at 1.26.
  make();
  for (const auto& c : cases) {
    audio->advance(1.0);
    const std::size_t before = mark();
    audio->harvest(c.quality);
    // The harvest sound comes first and the shimmer second, both in the same call with no frame
    // between them.
    const auto played = since(before);
    ASSERT_EQ(played.size(), c.shimmer ? 2u : 1u) << c.quality;
    EXPECT_EQ(played[0].sample, sample("harvest"));
    // The random variation multiplies the quality pitch.
    EXPECT_GE(played[0].pitch, c.pitch / semitone - 1e-9) << c.quality;
    EXPECT_LE(played[0].pitch, c.pitch * semitone + 1e-9) << c.quality;
    if (c.shimmer) {
      EXPECT_EQ(played[1].sample, sample("mature"));
      EXPECT_DOUBLE_EQ(played[1].pitch, 1.0);
      EXPECT_NEAR(db(played[1].gain), -10.0, 1e-9);
    }
  }
  // Only 0.03 s after the last harvest, so both calls below fall into its gap.
  audio->advance(0.03);
  const std::size_t before = mark();
  audio->harvest(0);
  audio->harvest(3);
  EXPECT_EQ(mark(), before);  // within the gap: neither the harvest nor its shimmer
}

TEST_F(FarmAudioTest, QuietPresentationDropsCuesAndWaitingBigCues) {
  make();
  // Requested while sound is still allowed, so it is already waiting when the quiet begins and
  // must be dropped from there, without a dip.
  audio->cue("expand");
  audio->quiet_presentation = true;
  audio->cue("till");
  audio->harvest(2);
  audio->cue("giant");
  audio->advance(0.1);
  audio->advance(0.1);
  EXPECT_TRUE(backend.voices().empty());
  EXPECT_DOUBLE_EQ(duck_db(), 0.0);
  audio->water_cell();  // the watering loop is not affected
  EXPECT_TRUE(audio->water_playing());
  audio->quiet_presentation = false;
  audio->advance(0.1);
  // The watering loop has added a voice of its own, so the new cue is counted from here.
  const std::size_t before = mark();
  audio->cue("till");
  EXPECT_EQ(mark(), before + 1);  // lost cues were not deferred, new ones play
}

TEST_F(FarmAudioTest, EveryKeyKeepsAtMostFourPlays) {
  make();
  // This key has no gap, so all six requests start a voice. The fifth and sixth each stop the
  // oldest one still playing.
  for (int i = 0; i < 6; ++i) audio->cue("pickup");
  EXPECT_EQ(backend.voices().size(), 6u);
  EXPECT_EQ(backend.playing_voices().size(), 4u);
  EXPECT_FALSE(backend.voices()[0].playing);
  EXPECT_FALSE(backend.voices()[1].playing);
}

TEST_F(FarmAudioTest, OneWateredCellSoundsForAboutHalfASecond) {
  make();
  audio->water_cell();
  ASSERT_TRUE(audio->water_playing());
  const auto& loop = backend.voices().back();
  EXPECT_TRUE(loop.looping);
  EXPECT_EQ(loop.sample, sample("water"));
  EXPECT_NEAR(db(loop.gain), -42.0, 1e-9);
  // The id is copied because the reference points into the backend's list, which may move when
  // another voice is recorded.
  const auto id = loop.id;
  // The rise goes from -42 to -4 dB in 0.055 s, so half of that time gives -23.
  audio->advance(0.0275);
  EXPECT_NEAR(audio->water_volume_db(), -23.0, 1e-9);  // half way up
  audio->advance(0.0275);
  EXPECT_NEAR(db(backend.voice(id)->gain), -4.0, 1e-9);
  audio->advance(0.30);
  EXPECT_NEAR(audio->water_volume_db(), -4.0, 1e-9);
  // By now 0.055 + 0.30 + 0.085 = 0.44 s have passed since the cell was watered, so the fade began
  // at 0.365 s.
  audio->advance(0.085);  // 0.075 s into the fade
  EXPECT_NEAR(audio->water_volume_db(), -28.0, 1e-9);
  EXPECT_TRUE(audio->water_playing());
  audio->advance(0.08);
  EXPECT_FALSE(audio->water_playing());
  EXPECT_FALSE(backend.voice(id)->playing);

  // Cells watered every 0.3 s keep the same loop going.
  audio->water_cell();
  const auto stroke = backend.voices().back().id;
  // Each new cell comes after 0.3 s, before the fade would begin at 0.365 s, so it prolongs the
  // running loop instead of starting another.
  for (int i = 0; i < 10; ++i) {
    audio->advance(0.3);
    audio->water_cell();
  }
  EXPECT_TRUE(backend.voice(stroke)->playing);
  EXPECT_EQ(backend.voices().back().id, stroke);
}

TEST_F(FarmAudioTest, EndingAStrokeRightAfterItStartsFinishesTheRiseFirst) {
  make();
  audio->end_water();  // nothing playing: nothing happens
  EXPECT_TRUE(backend.voices().empty());
  audio->water_cell();
  audio->advance(0.02);
  audio->end_water();
  // 0.02 + 0.035 = 0.055 s completes the rise. The fade then starts at once, without the usual
  // hold, and is 24 dB down after 0.075 s.
  audio->advance(0.035);  // the rest of the rise
  EXPECT_NEAR(audio->water_volume_db(), -4.0, 1e-9);
  audio->advance(0.075);
  EXPECT_NEAR(audio->water_volume_db(), -28.0, 1e-9);
  audio->advance(0.08);
  EXPECT_FALSE(audio->water_playing());
}

TEST_F(FarmAudioTest, LeavingStopsEverythingAndRestoresTheDuckBus) {
  FakeFrameDriver driver;
  make();
  audio->attach(driver);
  audio->cue("expand");
  // Once attached, the driver's step takes the place of a manual advance: it plays the waiting cue
  // and starts the dip.
  driver.step();
  EXPECT_DOUBLE_EQ(duck_db(), -6.0);
  audio->water_cell();
  audio->cue("pickup");
  // Read beforehand, because duck_db() needs the audio object that is about to go.
  const int duck = audio->duck_bus();
  audio.reset();
  EXPECT_DOUBLE_EQ(buses.volume_db(duck), 0.0);
  EXPECT_TRUE(backend.playing_voices().empty());
  EXPECT_FALSE(backend.music_playing());
  // If the listener were still registered, this step would call into a destroyed object.
  driver.step();  // the frame listener went with it
}

// Every file the farm's audio names is packaged and decodes.
TEST(FarmAudioAssetsTest, EveryNamedFileLoads) {
  const QString folder = QStringLiteral(BROTELIA_ASSETS_DIR "/audio/");
  std::vector<QString> files;
  for (const auto& [key, sample] : FarmAudio::CUES)
    files.push_back(QString::fromStdString(sample) + QStringLiteral(".wav"));
  // This name includes its extension, while the samples in the cue table need ".wav" added.
  files.push_back(QLatin1String(FarmAudio::WATER_SAMPLE));
  for (const char* track : FarmAudio::MUSIC_TRACKS) files.push_back(QLatin1String(track));
  for (const QString& file : files) {
    QString error;
    const AudioSample decoded = AudioSample::load(folder + file, &error);
    EXPECT_TRUE(decoded.valid()) << file.toStdString() << ": " << error.toStdString();
  }
}

}  // namespace
}  // namespace brotelia
