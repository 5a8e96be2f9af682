// libsndfile reads the bytes through its virtual I/O, so nothing touches the disk, and decodes
// the whole stream in large reads into a buffer sized from the frame count it reports. A stream
// that stops short of that count, or reports an error, is broken.
#include "engine/audio/detail/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

#include "engine/assets/asset_format_error.h"

namespace Engine {
namespace {

// Frames asked for in one read: 65536, which for stereo is 262144 bytes of 16-bit samples.
constexpr sf_count_t kReadFrames = 1 << 16;

// The state behind the callbacks below, handed to them as their `void*`. It only views the bytes,
// so the caller's memory has to last until the file is closed.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* data) {
  return static_cast<sf_count_t>(static_cast<MemoryReader*>(data)->bytes.size());
}

// Any whence but SEEK_CUR and SEEK_END counts from the start. The clamp keeps the position within
// the bytes: in a 100-byte file, an offset of 10 from the end gives 100, not 110.
sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  auto* reader = static_cast<MemoryReader*>(data);
  const auto size = static_cast<sf_count_t>(reader->bytes.size());
  sf_count_t base = whence == SEEK_CUR ? reader->position : whence == SEEK_END ? size : 0;
  reader->position = std::clamp<sf_count_t>(base + offset, 0, size);
  return reader->position;
}

// Gives fewer bytes than asked for at the end: at position 90 of 100, a request for 64 takes 10,
// and the next takes 0.
sf_count_t Read(void* out, sf_count_t count, void* data) {
  auto* reader = static_cast<MemoryReader*>(data);
  const auto size = static_cast<sf_count_t>(reader->bytes.size());
  const sf_count_t taken = std::clamp<sf_count_t>(size - reader->position, 0, count);
  std::copy_n(reader->bytes.data() + reader->position, taken, static_cast<std::uint8_t*>(out));
  reader->position += taken;
  return taken;
}

// Fills its slot in the callback table; the file is opened with SFM_READ, so there is nothing to
// write.
sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t Tell(void* data) {
  return static_cast<MemoryReader*>(data)->position;
}

struct CloseFile {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

// Being noreturn lets EncodingOf end in this call without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& reason) {
  throw AssetFormatError(where + ": " + reason);
}

// `format` packs the container and the codec into separate bits. Ogg needs both tested, since the
// container also carries codecs other than Vorbis.
AudioClip::Encoding EncodingOf(const SF_INFO& info, const std::string& where) {
  const int container = info.format & SF_FORMAT_TYPEMASK;
  const int codec = info.format & SF_FORMAT_SUBMASK;
  if (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX) return AudioClip::Encoding::Wav;
  if (container == SF_FORMAT_FLAC) return AudioClip::Encoding::Flac;
  if (container == SF_FORMAT_OGG && codec == SF_FORMAT_VORBIS) {
    return AudioClip::Encoding::OggVorbis;
  }
  Fail(where, "not a WAV, Ogg Vorbis or FLAC file");
}

}  // namespace

SoundFile SoundFile::Decode(std::span<const std::uint8_t> bytes, const std::string& where) {
  // `reader` and `io` are declared before `file` so that they outlive it: the handle works through
  // them until sf_close, also when Fail throws.
  MemoryReader reader{bytes};
  SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, CloseFile> file(sf_open_virtual(&io, SFM_READ, &info, &reader));
  // There is no handle to ask after a failed open; with null, libsndfile describes that failure.
  if (!file) Fail(where, std::string("does not decode: ") + sf_strerror(nullptr));

  SoundFile sound;
  sound.encoding = EncodingOf(info, where);
  if (info.channels < 1 || info.channels > static_cast<int>(AudioClip::kMaxChannels)) {
    Fail(where, std::to_string(info.channels) + " channels; a clip is mono or stereo");
  }
  if (info.samplerate <= 0) Fail(where, "no sample rate");
  const auto channels = static_cast<std::uint64_t>(info.channels);
  // Tested before the cast to unsigned below, where a negative count would turn into a huge one.
  if (info.frames < 0 || info.frames == SF_COUNT_MAX) {
    Fail(where, "does not decode: the stream has no readable end (cut or damaged)");
  }
  // The limit applies before `resize`, so the count a file claims is checked before memory is
  // taken for it. A stereo frame counts 4 bytes.
  if (static_cast<std::uint64_t>(info.frames) * channels * sizeof(std::int16_t) >
      AudioClip::kMaxDecodedBytes) {
    Fail(where, "longer than " + std::to_string(AudioClip::kMaxDecodedBytes >> 20) +
                    " MiB of decoded samples");
  }
  sound.channels = static_cast<std::uint32_t>(info.channels);
  sound.frequency = static_cast<std::uint32_t>(info.samplerate);
  sound.samples.resize(static_cast<std::size_t>(info.frames) * channels);

  sf_count_t done = 0;
  while (done < info.frames) {
    // The last read asks only for what is left: 70000 frames are read as 65536 and then 4464.
    const sf_count_t wanted = std::min(kReadFrames, info.frames - done);
    const sf_count_t got = sf_readf_short(
        file.get(), sound.samples.data() + static_cast<std::size_t>(done) * channels, wanted);
    if (got <= 0) break;
    done += got;
  }
  // Asked before the count is compared, so that the decoder's own reason is reported rather than
  // just a short stream.
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    Fail(where, std::string("does not decode: ") + sf_strerror(file.get()));
  }
  if (done != info.frames) {
    Fail(where, "the stream ends after " + std::to_string(done) + " of " +
                    std::to_string(info.frames) + " frames");
  }
  return sound;
}

}  // namespace Engine
