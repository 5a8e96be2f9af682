/*
 * Registers the physics body interface under its full type name.
 */
#include "framework/action/i_rigidbody_agent.h"

ENGINE_REGISTER(Framework::IRigidbodyAgent, "Framework.IRigidbodyAgent", Framework, .AsInterface())
