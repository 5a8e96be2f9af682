/*
 * Registers the character controller interface as a type without a base.
 */
#include "framework/action/i_character_controller_agent.h"

ENGINE_REGISTER(Framework::ICharacterControllerAgent, "Framework.ICharacterControllerAgent",
                Framework, .AsInterface())
