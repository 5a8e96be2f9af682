#pragma once
// Every call that the game made into a simulated outside service and every event the service
// sent back, in order, from any thread. It can stream itself to a file as JSON lines:
//
//   {"frame":31,"service":"IronSource","type":"call","name":"showRewardedVideo","args":{...}}

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Sdk {

struct SdkCall {
  enum class Type : std::uint8_t { Call, Event };

  std::int64_t frame = 0;  // the simulator's frame when it happened
  std::string service;
  Type type = Type::Call;
  std::string name;
  nlohmann::json args = nlohmann::json::object();

  std::string ToJsonLine() const;
};

class SdkCallRecord {
 public:
  void Add(SdkCall call);
  std::vector<SdkCall> Calls() const;
  std::vector<SdkCall> Of(std::string_view service, std::string_view name) const;
  // Names of the entries of one service and type, in order.
  std::vector<std::string> Names(std::string_view service, SdkCall::Type type) const;
  void Clear();

  // Writes what is recorded so far to `file` (replacing it) and every later entry as it comes,
  // each line flushed. False, with nothing written, when the file cannot be opened.
  bool StreamTo(const std::filesystem::path& file);

 private:
  mutable std::mutex mMutex;  // guards everything below
  std::vector<SdkCall> mCalls;
  std::ofstream mStream;
};

}  // namespace Framework::Sdk
