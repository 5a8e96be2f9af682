/*
 * Registers IReference as an interface that poolable classes name in their registrations.
 */
#include "framework/services/i_reference.h"

ENGINE_REGISTER(Framework::IReference, "Framework.IReference", Framework, .AsInterface())
