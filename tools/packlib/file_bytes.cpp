/*
 * Reads a regular file into memory in 64 KiB pieces.
 */
#include "tools/packlib/file_bytes.h"

#include <fstream>

namespace Pack {

std::optional<Engine::Bytes> FileBytes::Read(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  Engine::Bytes bytes;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.eof()) break;
  }
  // Only a read that reached the end counts; a file that did not open never sets eof and ends here
  // too.
  if (in.bad() || !in.eof()) return std::nullopt;
  return bytes;
}

}  // namespace Pack
