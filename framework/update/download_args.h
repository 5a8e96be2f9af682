#pragma once
// One file to fetch. With a Hash the received body must be exactly Length bytes with that
// BLAKE2b-256 hash, else nothing is written; without one Length only sizes the download.

#include <cstdint>
#include <string>

namespace Framework {

struct DownloadArgs {
  std::string Url;        // full address of the file
  std::string LocalPath;  // full path inside the application's data folder
  std::int64_t Length = 0;
  std::string Hash;  // lowercase hex BLAKE2b-256; empty = unchecked
};

}  // namespace Framework
