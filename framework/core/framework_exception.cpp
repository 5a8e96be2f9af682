#include "framework/core/framework_exception.h"

// Registered so that scripts can name it and the console reports it by its full name.
ENGINE_REGISTER(Framework::FrameworkException, "Framework.FrameworkException", Framework, )
