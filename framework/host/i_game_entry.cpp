/*
 * Registers IGameEntry as an interface type that implementers can name.
 */
#include "framework/host/i_game_entry.h"

ENGINE_REGISTER(Framework::IGameEntry, "Framework.IGameEntry", Framework, .AsInterface())
