#pragma once
// Internal to framework/boot. The Bind function of each class of the boot module that the script
// sees, one per file in this folder; BindBootModule calls them all, and the framework's list of
// bindings calls it (FrameworkBindings::AddModule).

#include "engine/script/bindings.h"

namespace Framework::BootBindings {

using Engine::Script::Bindings;

void BindBootModule(Bindings& bindings);

void BindDeviceInfo(Bindings& bindings);

}  // namespace Framework::BootBindings
