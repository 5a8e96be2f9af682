/*
 * Presents a script object as a native message by forwarding each message operation to the script
 * method of the same name. For reading and writing, the native protobuf stream is wrapped in a
 * script-visible stream that lives for one call and is closed at its end. Looked-up methods and
 * the class name are cached in the adaptor, so later calls skip the search.
 */
#include "framework/host/i_message_adapter.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/script/script_domain.h"
#include "engine/script/script_error.h"
#include "framework/host/coded_input_stream.h"
#include "framework/host/coded_output_stream.h"
#include "framework/net/message_parse_error.h"

ENGINE_REGISTER(Framework::IMessageAdapter::Adaptor, "Framework.IMessageAdapter.Adaptor", Framework,
                .Base<Engine::Script::AdaptorInstance>().Implements<Framework::IMessage>())

namespace Framework {

namespace {

// Closes a stream wrapper when the script's call returns, however it returns.
template <class Stream>
class StreamScope {
 public:
  explicit StreamScope(std::shared_ptr<Stream> stream) : mStream(std::move(stream)) {}
  // The script can keep its shared wrapper after the call, but the native stream beneath is
  // borrowed from the caller, so the wrapper is closed here even when an exception unwinds.
  ~StreamScope() { mStream->Close(); }
  StreamScope(const StreamScope&) = delete;
  StreamScope& operator=(const StreamScope&) = delete;

  const std::shared_ptr<Stream>& Get() const { return mStream; }

 private:
  std::shared_ptr<Stream> mStream;
};

}  // namespace

const Engine::TypeInfo& IMessageAdapter::BaseType() const {
  return IMessage::StaticType();
}

const Engine::TypeInfo& IMessageAdapter::AdaptorType() const {
  return Adaptor::StaticType();
}

std::shared_ptr<Engine::Script::AdaptorInstance> IMessageAdapter::CreateInstance(
    Engine::Script::ScriptDomain&, Engine::Script::ScriptObjectPtr instance) const {
  return std::make_shared<Adaptor>(std::move(instance));
}

void IMessageAdapter::Adaptor::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  StreamScope stream(std::make_shared<CodedInputStream>(input, *this));
  try {
    CallCached(mMergeFromMethod, "MergeFrom", 1, stream.Get());
  } catch (const Engine::Script::ScriptError& error) {
    // Callers that parse messages see one error type, whether a message is native or script; the
    // class name tells which message failed.
    throw MessageParseError(FullTypeName(), error.Message());
  }
}

// The const operations fill the look-up caches, which are not part of the message's state.
void IMessageAdapter::Adaptor::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  StreamScope stream(std::make_shared<CodedOutputStream>(output));
  // Unlike in MergeFrom, a script error passes through to the caller unchanged; the stream is
  // closed on the way out.
  const_cast<Adaptor*>(this)->CallCached(mWriteToMethod, "WriteTo", 1, stream.Get());
}

std::size_t IMessageAdapter::Adaptor::CalculateSize() const {
  const std::int32_t size = const_cast<Adaptor*>(this)
                                ->CallCached<std::int32_t>(mCalculateSizeMethod, "CalculateSize", 0)
                                .value_or(0);
  // Clamped before the cast: -5 gives 0, where a direct conversion to the unsigned type would give
  // a huge size.
  return static_cast<std::size_t>(std::max(size, 0));
}

void IMessageAdapter::Adaptor::Clear() {
  CallCached(mClearMethod, "Clear", 0);
}

// Text is for logs, which must not fail: a Lua error gives the empty text and an error line.
std::string IMessageAdapter::Adaptor::ToString() const {
  try {
    const auto text =
        const_cast<Adaptor*>(this)->CallCached<Engine::Value>(mToStringMethod, "ToString", 0);
    return text && !text->IsNull() ? text->ToString() : std::string();
  } catch (const Engine::Script::ScriptError& error) {
    Engine::Console::LogError(std::string("ToString of a script message failed: ") + error.what());
    return {};
  }
}

std::string_view IMessageAdapter::Adaptor::TypeName() const {
  if (!mClassName) {
    const Engine::Script::ScriptDomain* domain = AppDomain();
    mClassName = domain ? domain->ClassNameOf(Instance()) : std::nullopt;
    // The fallback is cached too, so the name is settled by the first call and the returned view
    // stays valid as long as the adaptor lives.
    if (!mClassName) mClassName = std::string(GetType().Name());
  }
  return *mClassName;
}

std::string_view IMessageAdapter::Adaptor::FullTypeName() const {
  return TypeName();
}

}  // namespace Framework
