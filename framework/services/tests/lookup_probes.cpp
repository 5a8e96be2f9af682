/*
 * Registers the two look-up classes with their names, modules and base types.
 */
#include "lookup_probes.h"

ENGINE_REGISTER(LookupFixture::GameEntry, "Game.LookupEntry", Game,
                .Base<Engine::Object>().Implements<Framework::IReference>())
ENGINE_REGISTER(LookupFixture::SdkProbe, "Sdk.LookupProbe", Sdk, .Base<Engine::Object>())
