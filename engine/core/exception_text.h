#pragma once
// The message of a caught exception, for the log lines of loops that catch and go on.

#include <exception>
#include <string>

namespace Engine {

// The what() of a standard exception, or "unknown exception" for anything else.
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace Engine
