#include "framework/action/action_dummy.h"

ENGINE_REGISTER(Framework::ActionDummy, "Framework.ActionDummy", Framework,
                .Base<Framework::ActionBase>())
