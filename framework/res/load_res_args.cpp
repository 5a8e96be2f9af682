/*
 * Registers LoadResArgs with the engine, with an empty builder chain.
 */
#include "framework/res/load_res_args.h"

ENGINE_REGISTER(Framework::LoadResArgs, "Framework.LoadResArgs", Framework, )
