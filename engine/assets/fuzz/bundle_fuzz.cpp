// Opens the input as a bundle and loads every asset in it, as a game would with a bundle from
// the disk. Nothing may crash, whatever the bytes.

#include <cstddef>
#include <cstdint>

#include "engine/assets/assets.h"
#include "engine/core/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::SetEnabled(false);
  std::shared_ptr<Engine::AssetBundle> bundle =
      Engine::AssetBundle::LoadFromMemory(Engine::Bytes(data, data + size), "fuzz.bundle");
  if (!bundle) return 0;
  for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
  bundle->Unload(true);
  return 0;
}
