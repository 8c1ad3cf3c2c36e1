/*
 * Plays decoded samples and one streamed Ogg Vorbis track through OpenAL. Each sample becomes a
 * buffer that is kept until shutdown, and each play creates its own source, which stop() or
 * update() deletes. Music goes through a small ring of buffers: start_music fills and queues them,
 * then update() refills those already played, so it must be called often enough to stay ahead of
 * playback. Without a context, the calls that would reach the device return early.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <QFile>
#include <algorithm>

#include "core/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace brotelia {

namespace {

ALCdevice* device_of(void* p) {
  return static_cast<ALCdevice*>(p);
}
ALCcontext* context_of(void* p) {
  return static_cast<ALCcontext*>(p);
}

ALenum format_for(int channels) {
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

// Owns all that one track needs. It can be destroyed half built, which start_music relies on when
// it returns early.
struct OpenAlBackend::Stream {
  QByteArray bytes;  // the whole compressed file: stb_vorbis reads it in place
  stb_vorbis* vorbis = nullptr;
  int channels = 0;
  int rate = 0;
  bool loop = false;
  bool exhausted = false;  // no more data to queue
  bool finished = false;   // played to its end
  ALuint source = 0;
  ALuint buffers[STREAM_BUFFERS] = {};
  std::vector<short> scratch;

  ~Stream() {
    if (source) {
      // The order matters: OpenAL refuses to delete buffers still attached to a source, so the
      // source is stopped, emptied and deleted first. Buffer names that are still 0 are ignored.
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(1, &source);
    }
    alDeleteBuffers(STREAM_BUFFERS, buffers);
    if (vorbis) stb_vorbis_close(vorbis);
  }

  // Decodes the next block into `buffer`; at the end of a looping track it goes on from the start in the
  // same block, so the seam has no gap. False when nothing is left.
  bool fill(ALuint buffer) {
    if (exhausted) return false;
    scratch.assign(static_cast<std::size_t>(STREAM_FRAMES * channels), 0);
    int filled = 0;
    bool restarted = false;
    while (filled < STREAM_FRAMES) {
      // The size passed in counts single shorts but the result counts frames per channel, so the
      // write position is filled * channels.
      const int got = stb_vorbis_get_samples_short_interleaved(
          vorbis, channels, scratch.data() + filled * channels, (STREAM_FRAMES - filled) * channels);
      if (got > 0) {
        filled += got;
        // Cleared after every successful read, so a track shorter than one block can restart
        // several times within it.
        restarted = false;
        continue;
      }
      if (!loop || restarted) break;  // a track that yields nothing after a restart is empty
      stb_vorbis_seek_start(vorbis);
      restarted = true;
    }
    if (filled == 0) {
      exhausted = true;
      return false;
    }
    // Only the frames really decoded are sent, so a short last block adds no trailing silence.
    // OpenAL copies the data, which lets scratch be reused for the next block.
    alBufferData(buffer, format_for(channels), scratch.data(),
                 filled * channels * static_cast<int>(sizeof(short)), rate);
    // The loop above leaves a block short only when the decoder has nothing more to give.
    if (filled < STREAM_FRAMES) exhausted = true;
    return true;
  }
};

OpenAlBackend::OpenAlBackend() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log_warning("no sound device could be opened: the game plays without sound");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    log_warning("the sound device could not be started: the game plays without sound");
    return;
  }
  // Stored only after every step has succeeded; the other methods take a null _context to mean
  // there is no sound.
  _device = device;
  _context = context;
}

OpenAlBackend::~OpenAlBackend() {
  if (!_context) return;
  // Sources go before the sample buffers they use, and both while the context is still current.
  // The context is then released before it is destroyed, and the device is closed last.
  _stream.reset();
  for (auto& [voice, source] : _voices) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  _voices.clear();
  if (!_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_of(_context));
  alcCloseDevice(device_of(_device));
}

AudioBackend::SampleId OpenAlBackend::add_sample(const AudioSample& sample) {
  if (!_context || !sample.valid()) return -1;
  ALuint buffer = 0;
  // Clears any earlier error, so the check below reports only on the calls in between.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, format_for(sample.channels), sample.data.data(),
               static_cast<ALsizei>(sample.data.size() * sizeof(std::int16_t)), sample.sample_rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return -1;
  }
  _buffers.push_back(buffer);
  // The id is the buffer's index. Buffers are only ever appended until the destructor, so ids
  // already given out stay valid.
  return static_cast<SampleId>(_buffers.size()) - 1;
}

AudioBackend::VoiceId OpenAlBackend::play(SampleId sample, double pitch, double gain, bool looping) {
  if (!_context || sample < 0 || sample >= static_cast<SampleId>(_buffers.size())) return 0;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this play is skipped
  alSourcei(source, AL_BUFFER, static_cast<ALint>(_buffers[static_cast<std::size_t>(sample)]));
  // OpenAL rejects a pitch of zero or less and a negative gain, so both are limited before they
  // are set.
  alSourcef(source, AL_PITCH, static_cast<ALfloat>(std::clamp(pitch, 0.01, 4.0)));
  alSourcef(source, AL_GAIN, static_cast<ALfloat>(std::max(0.0, gain)));
  alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  // The source stays at the listener's own position, so distance does not affect it.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcePlay(source);
  // Ids count upwards instead of reusing the OpenAL source name, which may be given out again
  // after deletion. An old id therefore finds nothing in _voices.
  const VoiceId voice = ++_next_voice;
  _voices[voice] = source;
  return voice;
}

void OpenAlBackend::set_gain(VoiceId voice, double gain) {
  auto it = _voices.find(voice);
  if (it != _voices.end()) alSourcef(it->second, AL_GAIN, static_cast<ALfloat>(std::max(0.0, gain)));
}

void OpenAlBackend::stop(VoiceId voice) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  _voices.erase(it);
}

bool OpenAlBackend::playing(VoiceId voice) const {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_INITIAL;
}

bool OpenAlBackend::start_music(const QString& path, double gain, bool loop) {
  // Comes before any check, so a failed start leaves silence and not the previous track.
  stop_music();
  if (!_context) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Held locally until playback has started: each early return below destroys it and frees
  // whatever was created so far.
  auto stream = std::make_unique<Stream>();
  stream->bytes = file.readAll();
  int error = 0;
  stream->vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(stream->bytes.constData()),
                                          static_cast<int>(stream->bytes.size()), &error, nullptr);
  if (!stream->vorbis) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis);
  if (info.channels < 1 || info.channels > 2) return false;
  stream->channels = info.channels;
  stream->rate = static_cast<int>(info.sample_rate);
  stream->loop = loop;
  alGetError();
  alGenSources(1, &stream->source);
  alGenBuffers(STREAM_BUFFERS, stream->buffers);
  if (alGetError() != AL_NO_ERROR) return false;
  alSourcef(stream->source, AL_GAIN, static_cast<ALfloat>(std::max(0.0, gain)));
  alSourcei(stream->source, AL_SOURCE_RELATIVE, AL_TRUE);
  int queued = 0;
  for (ALuint buffer : stream->buffers) {
    // A very short track may fill only some of the buffers; the rest stay unused.
    if (!stream->fill(buffer)) break;
    alSourceQueueBuffers(stream->source, 1, &buffer);
    ++queued;
  }
  if (queued == 0) return false;
  alSourcePlay(stream->source);
  _stream = std::move(stream);
  return true;
}

void OpenAlBackend::set_music_gain(double gain) {
  if (_stream) alSourcef(_stream->source, AL_GAIN, static_cast<ALfloat>(std::max(0.0, gain)));
}

void OpenAlBackend::stop_music() {
  _stream.reset();
}

bool OpenAlBackend::music_playing() const {
  // A finished stream stays in _stream until it is stopped or replaced, so the pointer alone does
  // not tell.
  return _stream && !_stream->finished;
}

void OpenAlBackend::update() {
  if (!_context) return;
  for (auto it = _voices.begin(); it != _voices.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // Only stopped sources are deleted, which also frees them for later plays.
    if (state == AL_STOPPED) {
      alDeleteSources(1, &it->second);
      it = _voices.erase(it);
    } else {
      ++it;
    }
  }
  if (!_stream || _stream->finished) return;
  Stream& s = *_stream;
  ALint processed = 0;
  alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
  // Each played buffer is taken off the queue and goes back only if fill() had data for it. At the
  // end of a track the queue therefore shrinks to nothing.
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(s.source, 1, &buffer);
    if (s.fill(buffer)) alSourceQueueBuffers(s.source, 1, &buffer);
  }
  ALint state = AL_STOPPED;
  ALint queued = 0;
  // Read after the refill, so a stopped source can be judged: with blocks queued it ran dry and is
  // started again from the head of its queue; with none queued and the decoder exhausted, the
  // track is over.
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING) {
    if (queued > 0) {
      ++_underruns;  // the frame came too late: pick the stream up where it ran dry
      alSourcePlay(s.source);
    } else if (s.exhausted) {
      s.finished = true;
    }
  }
}

}  // namespace brotelia
