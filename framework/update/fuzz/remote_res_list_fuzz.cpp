// The update host's file list from any bytes: it is refused with a reason, or every item it
// holds passed the checks that keep downloads inside the version folder, and the list compares
// as the update compares it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/console.h"
#include "engine/io/relative_path.h"
#include "framework/update/remote_res_list.h"

namespace {

bool IsLowerHex(const std::string& hash) {
  return hash.size() == 64 && hash.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::SetEnabled(false);
  const Engine::Bytes bytes(data, data + size);
  std::string error;
  const auto list = Framework::RemoteResList::Parse(bytes, error);
  if (!list) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (list->Bytes() != bytes || !list->Version()->IsValid()) std::abort();
  std::set<std::string> names;
  std::set<std::string> paths;
  Framework::ResFileList own;
  for (const Framework::ResFileList::Item& item : list->Items()) {
    const auto path = Engine::RelativePath::Parse(item.FilePath);
    if (!path || path->IsRoot()) std::abort();
    if (!names.insert(item.Name).second || !paths.insert(item.FilePath).second) std::abort();
    if (!IsLowerHex(item.Hash) || item.FileLength < 0) std::abort();
    own.Items.push_back(item);
  }
  if (list->ChangedAgainst(nullptr).size() != list->Items().size()) std::abort();
  if (!list->ChangedAgainst(&own).empty()) std::abort();
  return 0;
}
