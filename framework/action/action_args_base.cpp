/*
 * Registers the abstract argument record as an Object type implementing IReference.
 */
#include "framework/action/action_args_base.h"

ENGINE_REGISTER(Framework::ActionArgsBase, "Framework.ActionArgsBase", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())
