// Server envelopes from any bytes: decoding either fails with MessageParseError or gives a
// message whose encoding is stable under a second decode, read fresh or into a used object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "framework/net/net.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Framework::MsgHelper;
  // Reused across inputs, as a reply envelope is, so replace-on-read meets every earlier state.
  static const std::shared_ptr<Msg::NsMessage> sReused = MsgHelper::Acquire<Msg::NsMessage>();
  const std::span<const std::uint8_t> input(data, size);
  std::shared_ptr<Msg::NsMessage> fresh;
  try {
    fresh = Msg::NsMessage::Parser.ParseFrom(input);
  } catch (const Framework::MessageParseError&) {
    try {
      sReused->MergeFromBytes(input);
    } catch (const Framework::MessageParseError&) {
      return 0;
    }
    std::abort();  // the same bytes parsed once and failed once
  }
  sReused->MergeFromBytes(input);
  const Engine::Bytes encoded = MsgHelper::Serialize(*fresh);
  if (encoded.size() != fresh->CalculateSize()) std::abort();
  if (MsgHelper::Serialize(*sReused) != encoded) std::abort();
  const std::shared_ptr<Msg::NsMessage> again = Msg::NsMessage::Parser.ParseFrom(encoded);
  if (MsgHelper::Serialize(*again) != encoded || again->ToString() != fresh->ToString()) {
    std::abort();
  }
  MsgHelper::Release(fresh);
  MsgHelper::Release(again);
  return 0;
}
