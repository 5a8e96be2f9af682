/*
 * Registers, as an interface, the type through which localised displays are refreshed.
 */
#include "framework/i18n/i_i18n_component.h"

ENGINE_REGISTER(Framework::II18nComponent, "Framework.II18nComponent", Framework, .AsInterface())
