// The update journal from any text, read as a file and, with a checksum that matches, as a
// body: what reads back names only moves inside the version folder, outside staging, each
// once, and writes back to the same moves.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/io/relative_path.h"
#include "framework/res/res_update_journal.h"

namespace {

using Framework::ResUpdateJournal;

// The file's layout: "res-update-journal 1 <CRC-32 of the body, 8 hex digits>\n<body>".
std::string WithHeader(std::string_view body) {
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08lx", crc & 0xffffffffUL);
  return "res-update-journal 1 " + std::string(digits) + "\n" + std::string(body);
}

void Check(std::string_view text) {
  const auto moves = ResUpdateJournal::Decode(text);
  if (!moves) return;
  const auto staging = Engine::RelativePath::Parse(ResUpdateJournal::StagingFolderName);
  std::set<std::string> seen;
  for (const Engine::RelativePath& move : *moves) {
    if (move.IsWithin(*staging) || move.Str() == ResUpdateJournal::FileName) std::abort();
    if (!seen.insert(move.Str()).second) std::abort();
  }
  if (ResUpdateJournal::Decode(ResUpdateJournal::Encode(*moves)) != moves) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(input);
  Check(WithHeader(input));
  return 0;
}
