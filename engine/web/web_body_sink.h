#pragma once
// Where a request streams a successful response body instead of keeping it in memory, e.g. a
// temporary file that the caller renames once the request has succeeded.

#include <cstdint>
#include <span>

namespace Engine {

class WebBodySink {
 public:
  virtual ~WebBodySink() = default;

  // Receives the body piece by piece, in order, on the network thread. Returning false stops
  // the transfer, which then ends as a network error of kind BodyWrite. The body of an HTTP
  // error response (status 400 and above) is not written here; it stays readable in memory.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace Engine
