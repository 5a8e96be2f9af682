/*
 * Registers the text control as a Text and an II18nComponent, together with its fields.
 */
#include "framework/i18n/i18n_text.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::I18nText, "Framework.I18nText", Framework,
                .Base<Engine::Text>().Implements<Framework::II18nComponent>())
ENGINE_FIELDS(Framework::I18nText)
