#pragma once
// What a run that does not move on is waiting for, one line each: the dialogs on screen with
// their path and the texts they show, the scripted player's next step and why it cannot be
// taken, the work in flight on the worker threads and the network (marked when it has outlasted
// a frame's guard), and the script when it has not started, with the reason.
//
//   for (const std::string& line : WaitReport::Of(app, input)) err << "shell:   " << line;

#include <string>
#include <vector>

namespace Engine {
class Application;
class ScriptedInput;
}  // namespace Engine

namespace Shell {

class WaitReport {
 public:
  // `input` may be null (no scripted player). Never empty: with nothing to name, one line says
  // so.
  static std::vector<std::string> Of(Engine::Application& app, const Engine::ScriptedInput* input);
};

}  // namespace Shell
