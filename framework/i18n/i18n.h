#pragma once
// Localisation: the languages and their codes, the current language and the string table in
// it, the text displays that show string-table entries, and the timer label.

#include "framework/i18n/e_language.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/i18n_rich_text.h"
#include "framework/i18n/i18n_rich_text_ui.h"
#include "framework/i18n/i18n_text.h"
#include "framework/i18n/i_i18n_component.h"
#include "framework/i18n/language_helper.h"
#include "framework/i18n/string_table.h"
#include "framework/i18n/timer_label.h"
