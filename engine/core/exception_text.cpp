/*
 * Rethrows the stored exception to learn its type, as an exception_ptr cannot be inspected
 * directly; `error` must not be null.
 */
#include "engine/core/exception_text.h"

namespace Engine {

std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace Engine
