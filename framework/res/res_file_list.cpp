/*
 * Binds the file list and its items to their JSON keys and registers the list as a record asset.
 */
#include "framework/res/res_file_list.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::ResFileList, "Framework.ResFileList", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::ResFileList)

namespace Framework {

// These strings are the keys in the written lists. After renaming one, ResJson would ignore the
// old key and leave the field at its default without an error.
void ResFileList::Item::Fields(Engine::RecordFields<Item>& fields) {
  fields.Field("Name", &Item::Name)
      .Field("FilePath", &Item::FilePath)
      .Field("Hash", &Item::Hash)
      .Field("FileLength", &Item::FileLength)
      .Field("VersionCode", &Item::VersionCode);
}

void ResFileList::Fields(Engine::RecordFields<ResFileList>& fields) {
  fields.Field("VersionName", &ResFileList::VersionName)
      .Field("VersionCode", &ResFileList::VersionCode)
      .Field("Items", &ResFileList::Items);
}

}  // namespace Framework
