/*
 * Registers the wait action and its args by name; the class body holds the behaviour.
 */
#include "framework/action/action_wait.h"

ENGINE_REGISTER(Framework::ActionWait, "Framework.ActionWait", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionWait::Args, "Framework.ActionWait.Args", Framework,
                .Base<Framework::ActionArgsBase>())
