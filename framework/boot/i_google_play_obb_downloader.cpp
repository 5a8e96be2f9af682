/*
 * Registers the downloader with the engine's types as an interface.
 */
#include "framework/boot/i_google_play_obb_downloader.h"

ENGINE_REGISTER(Framework::IGooglePlayObbDownloader, "Framework.IGooglePlayObbDownloader",
                Framework, .AsInterface())
