#pragma once
// The asset side of the engine: bundles, the kinds of asset they hold, scenes opened from them,
// and the writer that makes them. FORMATS.md describes what each entry holds.

#include "engine/assets/animator_controller.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_kinds.h"
#include "engine/assets/bundle_limits.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/field_registry.h"
#include "engine/assets/material.h"
#include "engine/assets/object_template.h"
#include "engine/assets/record_asset.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/texture.h"
