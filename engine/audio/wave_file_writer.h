#pragma once
// Writes 16-bit PCM samples as a WAV file while they come, through the engine's atomic writer:
// the file appears under its name, whole, only when Commit succeeds.
//
//   auto wave = WaveFileWriter::Create("out.wav", 2, 44100);
//   wave->Write(samples);  // interleaved, as often as needed
//   wave->Commit();

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/io/atomic_file_writer.h"
#include "engine/io/io_result.h"

namespace Engine {

class WaveFileWriter {
 public:
  static IoResult<WaveFileWriter> Create(const std::filesystem::path& target,
                                         std::uint16_t channels, std::uint32_t sampleRate);

  // Fails, and ends the writer, when the file would pass the format's 4 GiB.
  IoResult<void> Write(std::span<const std::int16_t> interleaved);
  // Puts the sizes into the header, then flushes and renames over the target.
  IoResult<void> Commit();

  std::uint64_t DataBytes() const { return mDataBytes; }

 private:
  WaveFileWriter(AtomicFileWriter file, std::uint16_t channels, std::uint32_t sampleRate);
  // At the start, then again over the first one with the sizes.
  IoResult<void> WriteHeader(bool first);

  AtomicFileWriter mFile;
  std::uint16_t mChannels;
  std::uint32_t mSampleRate;
  std::uint64_t mDataBytes = 0;
};

}  // namespace Engine
