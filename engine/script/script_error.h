#pragma once
// A Lua error that reached C++: the message as the script raised it and the traceback of the
// script's stack at the point of the error (empty when none could be taken).

#include <stdexcept>
#include <string>

namespace Engine::Script {

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(std::string message, std::string traceback = {});

  // what() is the message followed by the traceback, so that one log line carries both.
  const std::string& Message() const { return mMessage; }
  const std::string& Traceback() const { return mTraceback; }

 private:
  std::string mMessage;
  std::string mTraceback;
};

}  // namespace Engine::Script
