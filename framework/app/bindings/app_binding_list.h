#pragma once
// Internal to framework/app. The Bind function of each class of the application root's module
// that the script sees, one per file in this folder; BindAppModule calls them all, and the
// framework's list of bindings calls it (FrameworkBindings::AddModule).

#include "engine/script/bindings.h"

namespace Framework::AppBindings {

using Engine::Script::Bindings;

void BindAppModule(Bindings& bindings);

void BindAppEntry(Bindings& bindings);
void BindAppConfig(Bindings& bindings);
void BindAppSettings(Bindings& bindings);
void BindVersionConfig(Bindings& bindings);
void BindCommonAlert(Bindings& bindings);
void BindPolicyAlert(Bindings& bindings);

}  // namespace Framework::AppBindings
