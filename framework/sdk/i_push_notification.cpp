/*
 * Registers the scheduling contract with the type registry as an interface.
 */
#include "framework/sdk/i_push_notification.h"

ENGINE_REGISTER(Framework::Sdk::IPushNotification, "Framework.Sdk.IPushNotification", Sdk,
                .AsInterface())
