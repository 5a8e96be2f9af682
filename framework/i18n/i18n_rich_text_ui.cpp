/*
 * Registers the UI text display as a TextMeshUI and an II18nComponent, together with its fields.
 */
#include "framework/i18n/i18n_rich_text_ui.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::I18nRichTextUI, "Framework.I18nRichTextUI", Framework,
                .Base<Engine::TextMeshUI>().Implements<Framework::II18nComponent>())
ENGINE_FIELDS(Framework::I18nRichTextUI)
