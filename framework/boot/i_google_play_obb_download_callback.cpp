/*
 * Registers the download callback with the engine's types as an interface.
 */
#include "framework/boot/i_google_play_obb_download_callback.h"

ENGINE_REGISTER(Framework::IGooglePlayObbDownloadCallback,
                "Framework.IGooglePlayObbDownloadCallback", Framework, .AsInterface())
