/*
 * Registers the transform interface, which SceneObjectAgent lists among its own.
 */
#include "framework/action/i_transform_agent.h"

ENGINE_REGISTER(Framework::ITransformAgent, "Framework.ITransformAgent", Framework, .AsInterface())
