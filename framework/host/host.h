#pragma once
// The script host: loading and starting the script package, the registrations that let script
// code talk to the shell, and the game-side registration object.
//   InterpreterEntry     the static host: Startup, Destroy, Domain, the root's hooks, the
//                        signing key, the listing of every binding (LuaApi)
//   IGameEntry           what the root calls with the domain once the package is loaded
//   IMessageAdapter      script classes as game-server messages
//   CodedInputStream,    the protocol-buffer streams of a script message's MergeFrom and
//   CodedOutputStream    WriteTo
//   ScriptList           sorting and filtering script objects with script functions
//   Vector2, Vector3     vectors as script values

#include "framework/host/coded_input_stream.h"
#include "framework/host/coded_output_stream.h"
#include "framework/host/i_game_entry.h"
#include "framework/host/i_message_adapter.h"
#include "framework/host/interpreter_entry.h"
#include "framework/host/script_list.h"
#include "framework/host/vector2.h"
#include "framework/host/vector3.h"
#include "framework/host/wire_type.h"
