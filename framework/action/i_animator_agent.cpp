/*
 * Registers the animator interface, so that classes can list it in Implements.
 */
#include "framework/action/i_animator_agent.h"

ENGINE_REGISTER(Framework::IAnimatorAgent, "Framework.IAnimatorAgent", Framework, .AsInterface())
