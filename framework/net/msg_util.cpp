/*
 * Derives a protocol id from a name with zlib's CRC-32.
 */
#include "framework/net/msg_util.h"

#include <zlib.h>

#include <bit>

ENGINE_REGISTER(Framework::MsgUtil, "Framework.MsgUtil", Framework, .AsStatic())

namespace Framework {

std::int32_t MsgUtil::MsgId(std::string_view msgFullName) {
  const auto crc =
      crc32_z(0, reinterpret_cast<const Bytef*>(msgFullName.data()), msgFullName.size());
  // zlib returns an unsigned long, which is 64 bits wide on some platforms; bit_cast needs equal
  // sizes, so the value is narrowed first.
  return std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

std::int32_t MsgUtil::MsgId(const IMessage& message) {
  return MsgId(message.TypeName());
}

}  // namespace Framework
