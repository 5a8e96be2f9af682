#pragma once

#include <string>

namespace Engine {

// One child of a listed directory.
struct DirEntry {
  std::string name;  // a single segment
  bool isDirectory = false;

  friend bool operator==(const DirEntry&, const DirEntry&) = default;
};

}  // namespace Engine
