// Feeds the input to the file-list reader as a res_list.txt and caches and looks up its items as
// the copy rule does. Bad input is refused with a logged error; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/console.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_file_list.h"
#include "framework/res/res_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::SetEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto list = Framework::ResJson::Read<Framework::ResFileList>(text, "res_list.txt");
  if (!list) return 0;
  Framework::ResFileInfoCache::FileMap map;
  Framework::ResFileInfoCache::CacheFileList(map, *list);
  for (const auto& item : list->Items) Framework::ResFileInfoCache::GetFileInfo(&map, item.Name);
  return 0;
}
