#pragma once
// Resources: the folder layout and file lists, the resource manager with its bundle, asset,
// packed-sprite and scene operations, and the data-table load.

#include "framework/res/asset_bundle_asset_op.h"
#include "framework/res/asset_bundle_op.h"
#include "framework/res/atlas_sprite_op.h"
#include "framework/res/data_table_op.h"
#include "framework/res/load_res_args.h"
#include "framework/res/res_async_op.h"
#include "framework/res/res_define.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_file_list.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_manager.h"
#include "framework/res/res_manifest.h"
#include "framework/res/res_type.h"
#include "framework/res/scene_op.h"
