/*
 * Registers the exception under FrameworkException and builds its text by joining message class
 * and fault with a colon.
 */
#include "framework/net/message_parse_error.h"

ENGINE_REGISTER(Framework::MessageParseError, "Framework.MessageParseError", Framework,
                .Base<Framework::FrameworkException>())

namespace Framework {

MessageParseError::MessageParseError(std::string_view messageType, std::string_view fault)
    : FrameworkException(std::string(messageType) + ": " + std::string(fault)) {}

}  // namespace Framework
