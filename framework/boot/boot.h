#pragma once
// The boot flow: the boot scene's component, the device facts it asks, and the store's
// expansion-file downloader.

#include "framework/boot/device_info.h"
#include "framework/boot/entry_stagehand.h"
#include "framework/boot/google_play_obb_download_manager.h"
#include "framework/boot/i_google_play_obb_download_callback.h"
#include "framework/boot/i_google_play_obb_downloader.h"
