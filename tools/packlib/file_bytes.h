#pragma once
// Internal: a whole file read into memory, for the files the tool reads outside a source
// folder (keys, earlier packages, files to sign).

#include <filesystem>
#include <optional>

#include "engine/core/value.h"

namespace Pack {

class FileBytes {
 public:
  // Nothing when the file cannot be opened or read to its end.
  static std::optional<Engine::Bytes> Read(const std::filesystem::path& file);
};

}  // namespace Pack
