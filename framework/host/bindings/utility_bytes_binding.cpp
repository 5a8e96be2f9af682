/*
 * Exposes the byte-to-text helpers to scripts. The lambdas pin one signature for each name: ToStr
 * with bytes and a format, ToHexStr with the bytes alone.
 */
#include <string>
#include <string_view>

#include "framework/host/bindings/binding_list.h"
#include "framework/services/utility_bytes.h"

namespace Framework::HostBindings {

void BindUtilityBytes(Bindings& bindings) {
  bindings.Class<Utility::Bytes>()
      .StaticMethod("ToStr",
                    [](const Engine::Bytes& bytes, std::string_view format) {
                      return Utility::Bytes::ToStr(bytes, format);
                    },
                    {"bytes", "format"})
      .StaticMethod("ToHexStr",
                    [](const Engine::Bytes& bytes) { return Utility::Bytes::ToHexStr(bytes); },
                    {"bytes"});
}

}  // namespace Framework::HostBindings
