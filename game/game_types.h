#pragma once
// Registers the types, field sets and other registrations of every module of the game layer,
// each module after those it depends on; once, however often it is called. The build writes
// it (cmake/ShellModule.cmake, shell_layer); programs call it before reading any scene,
// template or record.

namespace Game {

void RegisterTypes();

}  // namespace Game
