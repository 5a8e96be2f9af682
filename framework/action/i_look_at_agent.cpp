/*
 * Registers the aiming interface by name, marked as an interface.
 */
#include "framework/action/i_look_at_agent.h"

ENGINE_REGISTER(Framework::ILookAtAgent, "Framework.ILookAtAgent", Framework, .AsInterface())
