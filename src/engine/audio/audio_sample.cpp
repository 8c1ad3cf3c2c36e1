/*
 * Decodes a whole sound file from memory into interleaved 16-bit samples. load() reads the bytes
 * and picks the decoder by the leading "OggS" signature; everything else is tried as WAV. The WAV
 * reader walks the chunks until it meets the sound data, while Vorbis is left to stb_vorbis.
 * Failures return a default sample, whose zero channels make valid() false.
 */
#include "engine/audio/audio_sample.h"

#include <QFile>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace brotelia {

namespace {

std::uint32_t read_u32(const char* p) {
  // Unsigned bytes prevent sign extension, and the top byte is widened before its shift so that it
  // cannot overflow an int. The bytes 44 AC 00 00 read as 44100.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t read_u16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

AudioSample fail(QString* error, const QString& why) {
  if (error) *error = why;
  return {};
}

}  // namespace

AudioSample AudioSample::load(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(error, QStringLiteral("cannot open ") + path);
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("OggS")) return decode_vorbis(bytes, error);
  return decode_wav(bytes, error);
}

AudioSample AudioSample::decode_wav(const QByteArray& bytes, QString* error) {
  const char* base = bytes.constData();
  const qsizetype size = bytes.size();
  if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0) {
    return fail(error, QStringLiteral("not a WAV file"));
  }
  int channels = 0;
  int rate = 0;
  int bits = 0;
  qsizetype pos = 12;
  // Chunks are walked with every length checked against the file, so a truncated or hostile header
  // cannot send the reader outside the buffer.
  while (pos + 8 <= size) {
    const char* chunk = base + pos;
    const std::uint32_t length = read_u32(chunk + 4);
    const qsizetype body = pos + 8;
    const qsizetype available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at byte 16 of the chunk, so both the stated length and the bytes
      // really present must cover them.
      if (length < 16 || available < 16) return fail(error, QStringLiteral("short WAV format chunk"));
      const std::uint16_t format = read_u16(base + body);
      channels = read_u16(base + body + 2);
      rate = static_cast<int>(read_u32(base + body + 4));
      bits = read_u16(base + body + 14);
      // The rate <= 0 test also catches 32-bit rates that turned negative in the cast to int.
      if ((format != 1 && format != 0xFFFE) || bits != 16 || channels < 1 || channels > 2 || rate <= 0 ||
          rate > 384000) {
        return fail(error, QStringLiteral("only 16-bit PCM WAV in mono or stereo is read"));
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // channels becomes non-zero only once a format chunk has been read, and the frame size
      // depends on it.
      if (channels == 0) return fail(error, QStringLiteral("WAV data before its format"));
      // A file cut short still plays what it holds. Partial frames are dropped: 10 bytes of stereo
      // make 2 frames of 4 bytes, and 2 bytes are left over.
      const qsizetype taken = std::min<qsizetype>(static_cast<qsizetype>(length), available);
      const qsizetype frames = taken / (2 * channels);
      if (frames <= 0) return fail(error, QStringLiteral("WAV file without sound"));
      AudioSample sample;
      sample.channels = channels;
      sample.sample_rate = rate;
      sample.data.resize(static_cast<std::size_t>(frames * channels));
      for (std::size_t i = 0; i < sample.data.size(); ++i) {
        sample.data[i] = static_cast<std::int16_t>(read_u16(base + body + static_cast<qsizetype>(2 * i)));
      }
      return sample;
    }
    // Chunks are padded to an even length, so one of 5 bytes advances by 6. The allowance of size
    // + 1 below accepts a last odd chunk whose padding byte is absent; the loop condition then
    // ends the walk.
    const qsizetype next = body + static_cast<qsizetype>(length) + (length & 1u);
    if (next <= pos || next > size + 1) break;
    pos = next;
  }
  return fail(error, QStringLiteral("WAV file without sound"));
}

AudioSample AudioSample::decode_vorbis(const QByteArray& bytes, QString* error) {
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  // Returns frames, not single samples, hence the multiplication by channels below. The output is
  // allocated by the decoder and must be freed here on both paths.
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                              static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames <= 0 || !output || channels < 1 || channels > 2) {
    std::free(output);
    return fail(error, QStringLiteral("not a readable Ogg Vorbis file"));
  }
  AudioSample sample;
  sample.channels = channels;
  sample.sample_rate = rate;
  sample.data.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(output);
  return sample;
}

}  // namespace brotelia
