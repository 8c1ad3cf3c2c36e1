// Decoding, the buses' gain on live voices, and the OpenAL path on its null device.
#include "engine/audio/audio_output.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/recording_audio_backend.h"

namespace brotelia {
namespace {

QString fixture(const char* name) {
  return QStringLiteral(BROTELIA_FIXTURES_DIR "/audio/") + QLatin1String(name);
}

// Written byte by byte, lowest first, as WAV requires, whatever the byte order of the machine.
void put_u32(QByteArray& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(QByteArray& b, std::uint16_t v) {
  b.append(static_cast<char>(v & 0xff));
  b.append(static_cast<char>(v >> 8));
}

// A WAV file with an extra chunk before the data, as editors write them.
QByteArray wav(int channels, int bits, const std::vector<std::int16_t>& samples, std::uint32_t declared = 0) {
  QByteArray b("RIFF");
  // The overall size is left at zero, so decoding succeeds only if it does not depend on this
  // field.
  put_u32(b, 0);
  b.append("WAVE");
  b.append("fmt ");
  put_u32(b, 16);
  put_u16(b, 1);
  put_u16(b, static_cast<std::uint16_t>(channels));
  put_u32(b, 22050);
  put_u32(b, 22050u * channels * 2);
  put_u16(b, static_cast<std::uint16_t>(channels * 2));
  put_u16(b, static_cast<std::uint16_t>(bits));
  b.append("LIST");
  // The size counts the three bytes of text and not the padding byte, so a reader must skip one
  // more to find the data chunk.
  put_u32(b, 3);
  b.append("abc");
  b.append('\0');  // odd chunks are padded
  b.append("data");
  // A declared size other than zero replaces the true one, which lets a test claim more data than
  // there is.
  put_u32(b, declared ? declared : static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) put_u16(b, static_cast<std::uint16_t>(s));
  return b;
}

TEST(AudioSampleTest, ReadsWavAndVorbisAndRefusesTheRest) {
  AudioSample stereo = AudioSample::decode_wav(wav(2, 16, {1, -2, 300, -32768}));
  ASSERT_TRUE(stereo.valid());
  EXPECT_EQ(stereo.channels, 2);
  // Four samples over two channels make two frames.
  EXPECT_EQ(stereo.frame_count(), 2);
  EXPECT_EQ(stereo.data, (std::vector<std::int16_t>{1, -2, 300, -32768}));

  // A data chunk longer than the file is read up to the file's end, never beyond it.
  AudioSample truncated = AudioSample::decode_wav(wav(1, 16, {5, 6, 7}, 4000));
  ASSERT_TRUE(truncated.valid());
  // The header claims 4000 bytes but only 6 follow, which is three mono frames.
  EXPECT_EQ(truncated.frame_count(), 3);

  QString error;
  EXPECT_FALSE(AudioSample::decode_wav(wav(1, 8, {1, 2}), &error).valid());
  EXPECT_TRUE(error.contains(QStringLiteral("16-bit")));
  // The length is given because the text contains zero bytes, where QByteArray would otherwise
  // stop.
  EXPECT_FALSE(AudioSample::decode_wav(QByteArray("RIFF\x10\0\0\0WAVE", 12)).valid());
  // The format chunk's body runs from byte 20 to 36, so a cut at 30 leaves it incomplete.
  EXPECT_FALSE(AudioSample::decode_wav(wav(1, 16, {1}).left(30)).valid());
  EXPECT_FALSE(AudioSample::load(fixture("absent.wav")).valid());

  AudioSample tone = AudioSample::load(fixture("short_tone.ogg"));
  ASSERT_TRUE(tone.valid());
  EXPECT_EQ(tone.sample_rate, 22050);
  EXPECT_NEAR(tone.length_seconds(), 0.6, 0.01);
}

// Sets up an output over a recording backend, so that the gain of each voice can be read back as a
// number. The backend and the buses are declared before the output that uses them: they are built
// first and destroyed last.
class AudioOutputTest : public ::testing::Test {
 protected:
  AudioOutputTest() : output(backend, buses) {
    music = buses.add_bus(QStringLiteral("FarmMusic"));
    duck = buses.add_bus(QStringLiteral("FarmMusicDuck"));
  }
  // Turns a linear gain back into decibels, where the volumes along a bus chain simply add up. It
  // is of no use for a muted voice, whose gain is zero.
  static double db(double gain) { return 20.0 * std::log10(gain); }
  RecordingAudioBackend backend;
  AudioBuses buses;
  AudioOutput output;
  int music = 0;
  int duck = 0;
};

TEST_F(AudioOutputTest, VoicesFollowTheirBusChainAndItsLaterChanges) {
  ASSERT_TRUE(buses.set_output(duck, music));
  EXPECT_FALSE(buses.set_output(music, duck));  // would loop
  EXPECT_FALSE(buses.set_output(0, music));     // the master sends nowhere
  buses.set_volume_db(music, -10.0);
  buses.set_volume_db(0, -2.0);
  const auto sample = output.sample(fixture("short_tone.ogg"));
  // Sample numbers start at 0 and -1 means failure, whereas for voices 0 is the failure.
  ASSERT_GE(sample, 0);
  EXPECT_EQ(output.sample(fixture("short_tone.ogg")), sample);  // decoded once
  EXPECT_EQ(backend.samples().size(), 1u);

  const auto voice = output.play(sample, duck, 1.25, -4.0, true);
  ASSERT_NE(voice, 0u);
  // The voice's -4, the duck bus at 0, music at -10 and the master at -2 add up to -16.
  EXPECT_NEAR(db(backend.voice(voice)->gain), -16.0, 1e-9);
  EXPECT_DOUBLE_EQ(backend.voice(voice)->pitch, 1.25);
  EXPECT_TRUE(backend.voice(voice)->looping);

  buses.set_volume_db(duck, -6.0);
  // Lowering a bus reaches voices that are already playing: -16 and a further -6 give -22.
  EXPECT_NEAR(db(backend.voice(voice)->gain), -22.0, 1e-9);
  output.set_volume_db(voice, 0.0);
  // Only the voice's own share changes, from -4 to 0, which leaves -6 - 10 - 2 = -18.
  EXPECT_NEAR(db(backend.voice(voice)->gain), -18.0, 1e-9);
  buses.set_muted(music, true);
  // The mute is on the parent bus, yet it silences a voice that was started on the duck bus.
  EXPECT_EQ(backend.voice(voice)->gain, 0.0);

  ASSERT_TRUE(output.play_music(fixture("short_tone.ogg"), duck, -12.0, false));
  // Music started while its chain is muted does start, but at zero gain.
  EXPECT_EQ(backend.music().back().gain, 0.0);
  buses.set_muted(music, false);
  // The volume was kept during the mute: -12 - 6 - 10 - 2 = -30.
  EXPECT_NEAR(db(backend.music().back().gain), -30.0, 1e-9);
}

TEST_F(AudioOutputTest, ABrokenFileIsReportedOnceAndPlaysNothing) {
  ScopedLogCapture log;
  EXPECT_EQ(output.sample(fixture("absent.wav")), -1);
  // Asked for a second time on purpose: the failure is remembered, so the log still holds one
  // warning.
  EXPECT_EQ(output.sample(fixture("absent.wav")), -1);
  EXPECT_EQ(log.warnings().size(), 1u);
  // A failed sample number can be passed straight on to play, which answers with 0.
  EXPECT_EQ(output.play(-1, music, 1.0, 0.0), 0u);
  EXPECT_FALSE(output.play_music(fixture("absent.ogg"), music, 0.0, true));
}

// OpenAL's null device mixes into nothing: enough to prove the device path takes samples, voices and a
// queued stream. (OpenAL reads its driver list once per process, so this runs before any other use.)
TEST(OpenAlBackendTest, PlaysOnTheNullDevice) {
  // Has to be set before the backend is constructed, as that is when the device gets opened.
  setenv("ALSOFT_DRIVERS", "null", 1);
  OpenAlBackend backend;
  ASSERT_TRUE(backend.available());
  AudioSample tone = AudioSample::load(fixture("short_tone.ogg"));
  const auto sample = backend.add_sample(tone);
  ASSERT_GE(sample, 0);
  const auto voice = backend.play(sample, 1.1, 0.5, true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend.playing(voice));
  // An update must not end a looping voice; only the stop below does.
  backend.update();
  EXPECT_TRUE(backend.playing(voice));
  backend.stop(voice);
  EXPECT_FALSE(backend.playing(voice));

  ASSERT_TRUE(backend.start_music(fixture("short_tone.ogg"), 0.3, true));
  // Several updates in a row, so that the stream is served repeatedly and not just started.
  for (int i = 0; i < 5; ++i) backend.update();
  EXPECT_TRUE(backend.music_playing());
  EXPECT_FALSE(backend.start_music(fixture("absent.ogg"), 0.3, true));
  // A failed start also ends the music that was playing before it.
  EXPECT_FALSE(backend.music_playing());
}

}  // namespace
}  // namespace brotelia
