/*
 * Formats the exception text once, at construction, while keeping message and traceback apart for
 * callers.
 */
#include "engine/script/script_error.h"

namespace Engine::Script {

namespace {

std::string Joined(const std::string& message, const std::string& traceback) {
  return traceback.empty() ? message : message + "\n" + traceback;
}

}  // namespace

// The base is built before the members, so Joined copies both strings before they are moved from.
ScriptError::ScriptError(std::string message, std::string traceback)
    : std::runtime_error(Joined(message, traceback)),
      mMessage(std::move(message)),
      mTraceback(std::move(traceback)) {}

}  // namespace Engine::Script
