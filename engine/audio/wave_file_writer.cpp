// The canonical 44-byte header (RIFF, WAVE, a 16-byte "fmt " chunk of PCM, then "data") goes
// first with zero sizes and is written again with the real ones at Commit. All numbers are
// little-endian.
#include "engine/audio/wave_file_writer.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine {
namespace {

constexpr std::size_t kHeaderBytes = 44;
// Leaves room for the header in the 32-bit size fields: at most 4294967251 bytes of samples, so
// that the RIFF size, 36 more, still fits.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;

// Fills the header from front to back. Nothing checks the position, so the fields chained in
// WriteHeader must add up to no more than 44 bytes.
class LittleEndian {
 public:
  explicit LittleEndian(std::array<std::uint8_t, kHeaderBytes>& out) : mOut(out) {}
  // A four-letter literal has five characters with its terminating zero, which is not copied.
  LittleEndian& Tag(const char (&tag)[5]) {
    std::memcpy(mOut.data() + mAt, tag, 4);
    mAt += 4;
    return *this;
  }
  template <class U>
  LittleEndian& Number(U value) {
    // The argument's type sets the width of the field, so callers must pass the exact type: 44100
    // as 32 bits becomes 44 AC 00 00.
    for (std::size_t i = 0; i < sizeof(U); ++i) {
      mOut[mAt++] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return *this;
  }

 private:
  std::array<std::uint8_t, kHeaderBytes>& mOut;
  std::size_t mAt = 0;
};

}  // namespace

IoResult<WaveFileWriter> WaveFileWriter::Create(const std::filesystem::path& target,
                                                std::uint16_t channels, std::uint32_t sampleRate) {
  IoResult<AtomicFileWriter> file = AtomicFileWriter::Create(target);
  if (!file) return file.Error();
  WaveFileWriter writer(std::move(*file), channels, sampleRate);
  // The provisional header takes up the first 44 bytes, so that samples can simply be appended
  // after it.
  if (IoResult<void> header = writer.WriteHeader(true); !header) return header.Error();
  return writer;
}

WaveFileWriter::WaveFileWriter(AtomicFileWriter file, std::uint16_t channels,
                               std::uint32_t sampleRate)
    : mFile(std::move(file)), mChannels(channels), mSampleRate(sampleRate) {}

IoResult<void> WaveFileWriter::Write(std::span<const std::int16_t> interleaved) {
  // Checked before anything is written, so a block that is too large is refused whole.
  if (mDataBytes + interleaved.size_bytes() > kMaxDataBytes) {
    return IoError(IoErrc::Failed, "the wave file would pass the 4 GiB a WAV file can hold");
  }
  IoResult<void> written = [&]() -> IoResult<void> {
    // On a little-endian host the samples already lie in memory as the file wants them and go out
    // without a copy; otherwise each is split low byte first, so -2 becomes FE FF.
    if constexpr (std::endian::native == std::endian::little) {
      return mFile.Write(std::span(reinterpret_cast<const std::uint8_t*>(interleaved.data()),
                                   interleaved.size_bytes()));
    } else {
      std::vector<std::uint8_t> bytes;
      bytes.reserve(interleaved.size_bytes());
      for (std::int16_t sample : interleaved) {
        const auto value = static_cast<std::uint16_t>(sample);
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
      }
      return mFile.Write(bytes);
    }
  }();
  // Only written samples are counted, because the final header takes its sizes from this number.
  if (written) mDataBytes += interleaved.size_bytes();
  return written;
}

IoResult<void> WaveFileWriter::Commit() {
  // The sizes must be in place before the file takes its name; if this write fails, the file is
  // not committed.
  if (IoResult<void> header = WriteHeader(false); !header) return header;
  return mFile.Commit();
}

IoResult<void> WaveFileWriter::WriteHeader(bool first) {
  std::array<std::uint8_t, kHeaderBytes> header{};
  // Bytes per frame: 4 for stereo, which at 44100 Hz gives a byte rate of 176400. The RIFF size
  // leaves out the first 8 bytes of the file, so 400 bytes of samples are recorded there as 436.
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(mChannels * sizeof(std::int16_t));
  LittleEndian(header)
      .Tag("RIFF")
      .Number(static_cast<std::uint32_t>(kHeaderBytes - 8 + mDataBytes))
      .Tag("WAVE")
      .Tag("fmt ")
      .Number(std::uint32_t{16})
      .Number(std::uint16_t{1})
      .Number(mChannels)
      .Number(mSampleRate)
      .Number(static_cast<std::uint32_t>(mSampleRate * blockAlign))
      .Number(blockAlign)
      .Number(std::uint16_t{16})
      .Tag("data")
      .Number(static_cast<std::uint32_t>(mDataBytes));
  // The first header is appended to the empty file; the second overwrites it at offset 0 and
  // leaves the samples behind it untouched.
  return first ? mFile.Write(header) : mFile.WriteAt(0, header);
}

}  // namespace Engine
