/*
 * Binds the language manager for the script, along with the ELanguage enum. The script reads the
 * current language, its code and the supported languages as static properties, and changes the
 * language through SetLanguage.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/i18n/e_language.h"
#include "framework/i18n/i18n_manager.h"

namespace Framework::HostBindings {

namespace {

// Pairs each script name with its enumerator by hand, so an enumerator added to ELanguage stays
// unknown to the script until it gets a line here. The numbers come from the enumerators, not from
// the order of these lines: Hindi stands after Vietnamese without any effect on its value. Unknown
// and Num are bound like the languages, so a script that goes through all the names meets them
// too.
void BindELanguage(Bindings& bindings) {
  bindings.Enum<ELanguage>("Framework.ELanguage")
      .Value("Unknown", ELanguage::Unknown)
      .Value("Afrikaans", ELanguage::Afrikaans)
      .Value("Albanian", ELanguage::Albanian)
      .Value("Arabic", ELanguage::Arabic)
      .Value("Basque", ELanguage::Basque)
      .Value("Belarusian", ELanguage::Belarusian)
      .Value("Bulgarian", ELanguage::Bulgarian)
      .Value("Catalan", ELanguage::Catalan)
      .Value("ChineseSimplified", ELanguage::ChineseSimplified)
      .Value("ChineseTraditional", ELanguage::ChineseTraditional)
      .Value("Croatian", ELanguage::Croatian)
      .Value("Czech", ELanguage::Czech)
      .Value("Danish", ELanguage::Danish)
      .Value("Dutch", ELanguage::Dutch)
      .Value("English", ELanguage::English)
      .Value("Estonian", ELanguage::Estonian)
      .Value("Faroese", ELanguage::Faroese)
      .Value("Finnish", ELanguage::Finnish)
      .Value("French", ELanguage::French)
      .Value("Georgian", ELanguage::Georgian)
      .Value("German", ELanguage::German)
      .Value("Greek", ELanguage::Greek)
      .Value("Hebrew", ELanguage::Hebrew)
      .Value("Hungarian", ELanguage::Hungarian)
      .Value("Icelandic", ELanguage::Icelandic)
      .Value("Indonesian", ELanguage::Indonesian)
      .Value("Italian", ELanguage::Italian)
      .Value("Japanese", ELanguage::Japanese)
      .Value("Korean", ELanguage::Korean)
      .Value("Latvian", ELanguage::Latvian)
      .Value("Lithuanian", ELanguage::Lithuanian)
      .Value("Macedonian", ELanguage::Macedonian)
      .Value("Malayalam", ELanguage::Malayalam)
      .Value("Norwegian", ELanguage::Norwegian)
      .Value("Persian", ELanguage::Persian)
      .Value("Polish", ELanguage::Polish)
      .Value("PortugueseBrazil", ELanguage::PortugueseBrazil)
      .Value("PortuguesePortugal", ELanguage::PortuguesePortugal)
      .Value("Romanian", ELanguage::Romanian)
      .Value("Russian", ELanguage::Russian)
      .Value("SerboCroatian", ELanguage::SerboCroatian)
      .Value("SerbianCyrillic", ELanguage::SerbianCyrillic)
      .Value("SerbianLatin", ELanguage::SerbianLatin)
      .Value("Slovak", ELanguage::Slovak)
      .Value("Slovenian", ELanguage::Slovenian)
      .Value("Spanish", ELanguage::Spanish)
      .Value("Swedish", ELanguage::Swedish)
      .Value("Thai", ELanguage::Thai)
      .Value("Turkish", ELanguage::Turkish)
      .Value("Ukrainian", ELanguage::Ukrainian)
      .Value("Vietnamese", ELanguage::Vietnamese)
      .Value("Hindi", ELanguage::Hindi)
      .Value("Num", ELanguage::Num);
}

}  // namespace

// The enum has no entry of its own in the binding list, so it is bound from here, ahead of the
// class. The three properties have no setter, which leaves SetLanguage as the one way this binding
// offers to change the language.
void BindI18nManager(Bindings& bindings) {
  BindELanguage(bindings);
  bindings.Class<I18nManager>()
      .StaticProperty("CurLanguage", &I18nManager::CurLanguage)
      .StaticProperty("CurLanguageCode", &I18nManager::CurLanguageCode)
      .StaticProperty("SupportLanguages", &I18nManager::SupportLanguages)
      .StaticMethod("SetLanguage", &I18nManager::SetLanguage, {"lan"});
}

}  // namespace Framework::HostBindings
