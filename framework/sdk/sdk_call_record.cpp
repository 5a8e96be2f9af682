/*
 * Keeps the recorded traffic in memory and, once StreamTo has succeeded, in a file as well, with
 * one mutex over both. Queries return copies, so callers can go through them while other threads
 * keep adding.
 */
#include "framework/sdk/sdk_call_record.h"

#include <utility>

namespace Framework::Sdk {

std::string SdkCall::ToJsonLine() const {
  // ordered_json keeps insertion order; plain json would sort the keys, putting args first.
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["service"] = service;
  line["type"] = type == Type::Call ? "call" : "event";
  line["name"] = name;
  line["args"] = args;
  // The -1 keeps the entry on one line. Invalid UTF-8 is replaced, where the default handler would
  // throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SdkCallRecord::Add(SdkCall call) {
  std::lock_guard lock(mMutex);
  // Written before the move below, which takes the contents out of call.
  if (mStream.is_open()) mStream << call.ToJsonLine() << '\n' << std::flush;
  mCalls.push_back(std::move(call));
}

std::vector<SdkCall> SdkCallRecord::Calls() const {
  std::lock_guard lock(mMutex);
  return mCalls;
}

std::vector<SdkCall> SdkCallRecord::Of(std::string_view service, std::string_view name) const {
  std::lock_guard lock(mMutex);
  std::vector<SdkCall> found;
  for (const SdkCall& call : mCalls) {
    if (call.service == service && call.name == name) found.push_back(call);
  }
  return found;
}

std::vector<std::string> SdkCallRecord::Names(std::string_view service, SdkCall::Type type) const {
  std::lock_guard lock(mMutex);
  std::vector<std::string> names;
  for (const SdkCall& call : mCalls) {
    if (call.service == service && call.type == type) names.push_back(call.name);
  }
  return names;
}

void SdkCallRecord::Clear() {
  std::lock_guard lock(mMutex);
  // Only the list is emptied; an open stream keeps its lines and goes on receiving.
  mCalls.clear();
}

bool SdkCallRecord::StreamTo(const std::filesystem::path& file) {
  std::lock_guard lock(mMutex);
  // Opened as a local, so a failure leaves the current mStream in use.
  std::ofstream stream(file, std::ios::trunc);
  if (!stream) return false;
  // The lock is held from this backlog until the stream is switched, so no entry from another
  // thread is missed or written twice.
  for (const SdkCall& call : mCalls) stream << call.ToJsonLine() << '\n';
  stream.flush();
  mStream = std::move(stream);
  return true;
}

}  // namespace Framework::Sdk
