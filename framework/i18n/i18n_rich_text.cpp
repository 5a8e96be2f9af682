/*
 * Registers the scene text display as a TextMesh and an II18nComponent, together with its fields.
 */
#include "framework/i18n/i18n_rich_text.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::I18nRichText, "Framework.I18nRichText", Framework,
                .Base<Engine::TextMesh>().Implements<Framework::II18nComponent>())
ENGINE_FIELDS(Framework::I18nRichText)
