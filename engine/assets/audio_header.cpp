// WAV: "RIFF", a 4-byte size, "WAVE", then chunks of a 4-byte id, a 4-byte little-endian size and
// the data, padded to an even length. "fmt " gives format, channels, sample rate and block size;
// "data" holds the samples, so its size over the block size is the sample count.
//
// Ogg: pages of "OggS", version, flags, a 64-bit granule position, serial, sequence, CRC and a
// segment table whose lengths add up to the page's body. The first page's body starts with the
// Vorbis identification header ("\x01vorbis", version, channels, sample rate); the granule
// position of the stream's last page is its length in samples. Pages are walked from the start,
// so that a forged page inside a body is never taken for a header.

#include "engine/assets/audio_header.h"

#include <algorithm>
#include <string_view>

namespace Engine {
namespace {

std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

std::uint16_t Little16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint64_t Little64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint64_t{Little32(bytes, offset)} | std::uint64_t{Little32(bytes, offset + 4)} << 32;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view tag) {
  return bytes.size() >= offset + tag.size() &&
         std::equal(tag.begin(), tag.end(), bytes.subspan(offset).begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavExtensible = 0xfffe;

constexpr std::size_t kOggHeader = 27;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
constexpr std::size_t kVorbisIdLength = 30;

struct WavFormat {
  std::uint32_t channels = 0;
  std::uint32_t frequency = 0;
  std::uint32_t blockSize = 0;
};

WavFormat ReadWavFormat(std::span<const std::uint8_t> chunk, const FieldReadContext& context) {
  if (chunk.size() < 16) context.Fail("WAV \"fmt \" chunk too short");
  const std::uint16_t format = Little16(chunk, 0);
  if (format != kWavPcm && format != kWavFloat && format != kWavExtensible) {
    context.Fail("WAV sound in format " + std::to_string(format) + ", not PCM or float");
  }
  WavFormat wav{Little16(chunk, 2), Little32(chunk, 4), Little16(chunk, 12)};
  if (wav.channels == 0 || wav.channels > 255 || wav.frequency == 0 || wav.blockSize == 0) {
    context.Fail("WAV \"fmt \" chunk with no channels, sample rate or block size");
  }
  return wav;
}

}  // namespace

AudioHeader AudioHeader::Read(std::span<const std::uint8_t> bytes,
                              const FieldReadContext& context) {
  if (StartsWith(bytes, 0, "RIFF")) return ReadWav(bytes, context);
  if (StartsWith(bytes, 0, "OggS")) return ReadOgg(bytes, context);
  context.Fail("neither a WAV nor an Ogg file");
}

AudioHeader AudioHeader::ReadWav(std::span<const std::uint8_t> bytes,
                                 const FieldReadContext& context) {
  if (bytes.size() < 12 || !StartsWith(bytes, 0, "RIFF") || !StartsWith(bytes, 8, "WAVE")) {
    context.Fail("not a RIFF WAVE file");
  }
  WavFormat format;
  for (std::size_t offset = 12; offset + 8 <= bytes.size();) {
    const std::uint64_t size = Little32(bytes, offset + 4);
    const std::size_t body = offset + 8;
    if (StartsWith(bytes, offset, "fmt ")) {
      if (size > bytes.size() - body) context.Fail("WAV \"fmt \" chunk runs past the end");
      format = ReadWavFormat(bytes.subspan(body, size), context);
    } else if (StartsWith(bytes, offset, "data")) {
      if (format.channels == 0) context.Fail("WAV \"data\" chunk before its \"fmt \" chunk");
      // A writer that streamed the file may leave the size too large; the bytes present count.
      const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
      return {AudioClip::Encoding::Wav, format.channels, format.frequency,
              present / format.blockSize};
    }
    offset = body + size + (size & 1);
  }
  context.Fail("WAV file without a \"data\" chunk");
}

AudioHeader AudioHeader::ReadOgg(std::span<const std::uint8_t> bytes,
                                 const FieldReadContext& context) {
  AudioHeader header{AudioClip::Encoding::OggVorbis, 0, 0, 0};
  std::uint32_t serial = 0;
  bool first = true;
  for (std::size_t offset = 0; offset < bytes.size();) {
    if (bytes.size() - offset < kOggHeader || !StartsWith(bytes, offset, "OggS") ||
        bytes[offset + 4] != 0) {
      context.Fail("Ogg page " + std::to_string(offset) + " is damaged");
    }
    const std::size_t segments = bytes[offset + 26];
    if (bytes.size() - offset - kOggHeader < segments)
      context.Fail("Ogg page table runs past the end");
    std::size_t length = 0;
    for (std::size_t i = 0; i < segments; ++i) length += bytes[offset + kOggHeader + i];
    const std::size_t body = offset + kOggHeader + segments;
    if (bytes.size() - body < length) context.Fail("Ogg page runs past the end");
    const std::uint32_t pageSerial = Little32(bytes, offset + 14);
    if (first) {
      std::span<const std::uint8_t> id = bytes.subspan(body, length);
      if (length < kVorbisIdLength || !StartsWith(id, 0, "\x01vorbis") || Little32(id, 7) != 0) {
        context.Fail("Ogg stream without a Vorbis identification header");
      }
      header.channels = id[11];
      header.frequency = Little32(id, 12);
      if (header.channels == 0 || header.frequency == 0) {
        context.Fail("Vorbis header with no channels or sample rate");
      }
      serial = pageSerial;
      first = false;
    } else if (pageSerial == serial) {
      const std::uint64_t granule = Little64(bytes, offset + 6);
      if (granule != kNoGranule) header.samples = granule;
    }
    offset = body + length;
  }
  if (first) context.Fail("empty Ogg file");
  return header;
}

}  // namespace Engine
