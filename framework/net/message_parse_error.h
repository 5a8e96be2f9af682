#pragma once
// Raised when encoded message bytes are malformed: a truncated field, a length beyond the end,
// an invalid tag or wire type, too deep a nesting or too large an input. The text names the
// message class and the fault, never field contents.

#include <string>
#include <string_view>

#include "framework/core/framework_exception.h"

namespace Framework {

class MessageParseError : public FrameworkException {
  ENGINE_TYPE(MessageParseError)

 public:
  // "Msg.NsMessage: length beyond the end of the input"
  MessageParseError(std::string_view messageType, std::string_view fault);
};

}  // namespace Framework
