#pragma once
// Internal to engine_io: names of the hidden files and folders that stand in for an entry while
// it is written or deleted, "." + name + ".tmp-" + 16 random hex digits. Listings leave them
// out, so one that a killed process left behind is never taken for the real entry.

#include <string>
#include <string_view>

namespace Engine {

std::string TemporaryNameFor(std::string_view fileName);
bool IsTemporaryName(std::string_view fileName);

}  // namespace Engine
