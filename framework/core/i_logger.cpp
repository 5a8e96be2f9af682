/*
 * Registers ILogger as an interface type, which lets DefaultLogger's registration list it under
 * Implements.
 */
#include "framework/core/i_logger.h"

ENGINE_REGISTER(Framework::ILogger, "Framework.ILogger", Framework, .AsInterface())
