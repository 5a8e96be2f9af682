// Reads a profile in one pass over the parsed JSON. Each node is visited with its JSON pointer so
// that any problem is reported as "<pointer>: <what is wrong>"; the first problem ends the read.

#include "engine/platform/device_profile.h"

#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/console.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kActivityAlias = "activity";

class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Node {
  const Json& json;
  std::string pointer;
};

[[noreturn]] void Fail(const Node& node, std::string_view problem) {
  throw ProfileError((node.pointer.empty() ? std::string("/") : node.pointer) + ": " +
                     std::string(problem));
}

Node Child(const Node& node, std::string_view key) {
  return {node.json.at(std::string(key)), node.pointer + "/" + std::string(key)};
}

Node Element(const Node& node, std::size_t index) {
  return {node.json.at(index), node.pointer + "/" + std::to_string(index)};
}

void ExpectObject(const Node& node, std::initializer_list<std::string_view> keys) {
  if (!node.json.is_object()) Fail(node, "expected an object");
  for (const auto& [key, value] : node.json.items()) {
    bool known = false;
    for (std::string_view allowed : keys) known = known || key == allowed;
    if (!known) Fail(Child(node, key), "unknown key");
  }
}

const Json& ExpectArray(const Node& node) {
  if (!node.json.is_array()) Fail(node, "expected an array");
  return node.json;
}

std::string String(const Node& node) {
  if (!node.json.is_string()) Fail(node, "expected a string");
  return node.json.get<std::string>();
}

std::string NonEmptyString(const Node& node) {
  std::string text = String(node);
  if (text.empty()) Fail(node, "must not be empty");
  return text;
}

bool Bool(const Node& node) {
  if (!node.json.is_boolean()) Fail(node, "expected true or false");
  return node.json.get<bool>();
}

int Int(const Node& node, int min = std::numeric_limits<int>::min()) {
  if (!node.json.is_number_integer()) Fail(node, "expected an integer");
  if (node.json.is_number_unsigned() &&
      node.json.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    Fail(node, "out of range");
  }
  std::int64_t value = node.json.get<std::int64_t>();
  if (value < min || value > std::numeric_limits<int>::max()) Fail(node, "out of range");
  return static_cast<int>(value);
}

float Float(const Node& node) {
  if (!node.json.is_number()) Fail(node, "expected a number");
  return node.json.get<float>();
}

template <class Read>
void Optional(const Node& node, std::string_view key, Read&& read) {
  if (node.json.contains(std::string(key))) read(Child(node, key));
}

template <class Enum, class Parse>
Enum EnumValue(const Node& node, Parse parse, std::string_view what) {
  std::string name = String(node);
  std::optional<Enum> value = parse(name);
  if (!value) Fail(node, "unknown " + std::string(what) + " '" + name + "'");
  return *value;
}

Value Bytes(const Node& node) {
  Engine::Bytes bytes;
  const Json& array = ExpectArray(node);
  for (std::size_t i = 0; i < array.size(); ++i) {
    int byte = Int(Element(node, i), 0);
    if (byte > 255) Fail(Element(node, i), "a byte is 0 to 255");
    bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  return Value(std::move(bytes));
}

Value ScalarValue(const Node& node) {
  const Json& json = node.json;
  switch (json.type()) {
    case Json::value_t::null: return Value();
    case Json::value_t::boolean: return Value(json.get<bool>());
    case Json::value_t::number_integer: return Value(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
      auto value = json.get<std::uint64_t>();
      if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return Value(static_cast<std::int64_t>(value));
      }
      return Value(value);
    }
    case Json::value_t::number_float: return Value(json.get<double>());
    case Json::value_t::string: return Value(json.get<std::string>());
    case Json::value_t::object:
      if (json.size() == 1 && json.contains("bytes")) return Bytes(Child(node, "bytes"));
      break;
    default: break;
  }
  Fail(node, "expected a value: null, true, false, a number, a string or {\"bytes\": [...]}");
}

std::vector<Value> Values(const Node& node) {
  std::vector<Value> values;
  for (std::size_t i = 0; i < ExpectArray(node).size(); ++i) {
    values.push_back(ScalarValue(Element(node, i)));
  }
  return values;
}

std::map<std::string, Value> ValueMap(const Node& node) {
  if (!node.json.is_object()) Fail(node, "expected an object");
  std::map<std::string, Value> values;
  for (const auto& [key, value] : node.json.items()) values[key] = ScalarValue(Child(node, key));
  return values;
}

std::vector<std::string> Strings(const Node& node) {
  std::vector<std::string> strings;
  for (std::size_t i = 0; i < ExpectArray(node).size(); ++i) {
    strings.push_back(NonEmptyString(Element(node, i)));
  }
  return strings;
}

JavaAnswer Answer(const Node& node) {
  JavaAnswer answer;
  if (node.json.is_object() && node.json.contains("throw")) {
    ExpectObject(node, {"throw"});
    answer.kind = JavaAnswer::Kind::Throw;
    answer.error = NonEmptyString(Child(node, "throw"));
  } else if (node.json.is_object() && node.json.contains("object")) {
    ExpectObject(node, {"object", "fields"});
    answer.kind = JavaAnswer::Kind::Object;
    answer.className = NonEmptyString(Child(node, "object"));
    Optional(node, "fields", [&](const Node& n) { answer.fields = ValueMap(n); });
  } else {
    answer.value = ScalarValue(node);
  }
  return answer;
}

class Reader {
 public:
  Reader(DeviceProfile& profile, std::filesystem::path baseFolder)
      : mProfile(profile), mBaseFolder(std::move(baseFolder)) {}

  void Read(const Node& root) {
    ExpectObject(root, {"platform", "device", "screen", "graphics", "app", "storage", "files",
                        "classes", "statics", "methods", "input", "services"});
    DeviceFacts& facts = mProfile.facts;
    Optional(root, "platform", [&](const Node& n) {
      facts.platform = EnumValue<RuntimePlatform>(n, ParseRuntimePlatform, "platform");
    });
    Optional(root, "device", [&](const Node& n) { ReadDevice(n); });
    Optional(root, "screen", [&](const Node& n) { ReadScreen(n); });
    Optional(root, "graphics", [&](const Node& n) { ReadGraphics(n); });
    Optional(root, "app", [&](const Node& n) { ReadApp(n); });
    Optional(root, "storage", [&](const Node& n) { ReadStorage(n); });
    Optional(root, "files", [&](const Node& n) { mProfile.files = Strings(n); });
    Optional(root, "classes", [&](const Node& n) { mProfile.classes = Strings(n); });
    Optional(root, "statics", [&](const Node& n) { ReadStatics(n); });
    Optional(root, "methods", [&](const Node& n) { ReadMethods(n); });
    Optional(root, "input", [&](const Node& n) { ReadInput(n); });
    Optional(root, "services", [&](const Node& n) {
      if (!n.json.is_object()) Fail(n, "expected an object");
      mProfile.services = n.json.dump();
    });
  }

 private:
  void ReadDevice(const Node& node) {
    ExpectObject(node, {"model", "name", "type", "uniqueIdentifier", "operatingSystem",
                        "systemMemorySize", "language", "touchSupported", "reachability"});
    DeviceFacts& facts = mProfile.facts;
    Optional(node, "model", [&](const Node& n) { facts.deviceModel = String(n); });
    Optional(node, "name", [&](const Node& n) { facts.deviceName = String(n); });
    Optional(node, "type", [&](const Node& n) {
      facts.deviceType = EnumValue<DeviceType>(n, ParseDeviceType, "device type");
    });
    Optional(node, "uniqueIdentifier",
             [&](const Node& n) { facts.deviceUniqueIdentifier = String(n); });
    Optional(node, "operatingSystem", [&](const Node& n) { facts.operatingSystem = String(n); });
    Optional(node, "systemMemorySize", [&](const Node& n) { facts.systemMemorySize = Int(n, 0); });
    Optional(node, "language", [&](const Node& n) {
      facts.systemLanguage = EnumValue<SystemLanguage>(n, ParseSystemLanguage, "language");
    });
    Optional(node, "touchSupported", [&](const Node& n) { facts.touchSupported = Bool(n); });
    Optional(node, "reachability", [&](const Node& n) {
      facts.internetReachability =
          EnumValue<NetworkReachability>(n, ParseNetworkReachability, "reachability");
    });
  }

  void ReadScreen(const Node& node) {
    ExpectObject(node, {"width", "height", "dpi"});
    ScreenFacts& screen = mProfile.facts.screen;
    Optional(node, "width", [&](const Node& n) { screen.width = Int(n, 1); });
    Optional(node, "height", [&](const Node& n) { screen.height = Int(n, 1); });
    Optional(node, "dpi", [&](const Node& n) {
      screen.dpi = Float(n);
      if (screen.dpi <= 0) Fail(n, "must be above 0");
    });
  }

  void ReadGraphics(const Node& node) {
    ExpectObject(node, {"deviceName", "deviceVendor", "deviceVersion", "deviceId", "vendorId",
                        "memorySize"});
    GraphicsFacts& graphics = mProfile.facts.graphics;
    Optional(node, "deviceName", [&](const Node& n) { graphics.deviceName = String(n); });
    Optional(node, "deviceVendor", [&](const Node& n) { graphics.deviceVendor = String(n); });
    Optional(node, "deviceVersion", [&](const Node& n) { graphics.deviceVersion = String(n); });
    Optional(node, "deviceId", [&](const Node& n) { graphics.deviceId = Int(n); });
    Optional(node, "vendorId", [&](const Node& n) { graphics.vendorId = Int(n); });
    Optional(node, "memorySize", [&](const Node& n) { graphics.memorySize = Int(n, 0); });
  }

  void ReadApp(const Node& node) {
    ExpectObject(node, {"packageName", "version", "versionCode", "dataPath", "packagePath",
                        "activityClass", "isEditor"});
    AppFacts& app = mProfile.facts.app;
    Optional(node, "packageName", [&](const Node& n) { app.identifier = NonEmptyString(n); });
    Optional(node, "version", [&](const Node& n) { app.version = String(n); });
    Optional(node, "versionCode", [&](const Node& n) { app.versionCode = Int(n, 0); });
    Optional(node, "dataPath", [&](const Node& n) { app.persistentDataPath = Path(n); });
    Optional(node, "packagePath", [&](const Node& n) { app.streamingAssetsPath = Path(n); });
    Optional(node, "activityClass",
             [&](const Node& n) { mProfile.activityClass = NonEmptyString(n); });
    Optional(node, "isEditor", [&](const Node& n) { app.isEditor = Bool(n); });
  }

  std::string Path(const Node& node) {
    std::filesystem::path path(NonEmptyString(node));
    if (path.is_relative()) path = mBaseFolder / path;
    return path.lexically_normal().generic_string();
  }

  void ReadStorage(const Node& node) {
    ExpectObject(node, {"state", "directory"});
    Optional(node, "state", [&](const Node& n) { mProfile.storageState = NonEmptyString(n); });
    Optional(node, "directory",
             [&](const Node& n) { mProfile.storageDirectory = NonEmptyString(n); });
  }

  void ReadStatics(const Node& node) {
    if (!node.json.is_object()) Fail(node, "expected an object of classes");
    for (const auto& [className, fields] : node.json.items()) {
      mProfile.statics[className] = ValueMap(Child(node, className));
    }
  }

  void ReadMethods(const Node& node) {
    for (std::size_t i = 0; i < ExpectArray(node).size(); ++i) {
      Node entry = Element(node, i);
      MethodScript script = Method(entry);
      for (const MethodScript& earlier : mProfile.methods) {
        if (earlier.className == script.className && earlier.method == script.method) {
          Fail(entry, "a second entry for " + script.className + "." + script.method);
        }
      }
      mProfile.methods.push_back(std::move(script));
    }
  }

  MethodScript Method(const Node& node) {
    ExpectObject(node, {"class", "method", "answer", "answers", "callbacks"});
    if (!node.json.contains("class")) Fail(node, "missing \"class\"");
    if (!node.json.contains("method")) Fail(node, "missing \"method\"");
    if (node.json.contains("answer") && node.json.contains("answers")) {
      Fail(node, "\"answer\" and \"answers\" together");
    }
    MethodScript script;
    script.className = NonEmptyString(Child(node, "class"));
    if (script.className == kActivityAlias) script.className = mProfile.activityClass;
    script.method = NonEmptyString(Child(node, "method"));
    Optional(node, "answer", [&](const Node& n) { script.answers.push_back(Answer(n)); });
    Optional(node, "answers", [&](const Node& n) {
      for (std::size_t i = 0; i < ExpectArray(n).size(); ++i) {
        script.answers.push_back(Answer(Element(n, i)));
      }
      if (script.answers.empty()) Fail(n, "needs at least one answer");
    });
    Optional(node, "callbacks", [&](const Node& n) {
      for (std::size_t i = 0; i < ExpectArray(n).size(); ++i) {
        script.callbacks.push_back(Step(Element(n, i)));
      }
    });
    return script;
  }

  CallbackStep Step(const Node& node) {
    ExpectObject(node, {"after", "thread", "proxy", "message", "method", "args", "addFile"});
    bool toProxy = node.json.contains("proxy");
    if (toProxy == node.json.contains("message"))
      Fail(node, "needs one of \"proxy\" or \"message\"");
    CallbackStep step;
    Optional(node, "after", [&](const Node& n) { step.afterFrames = Int(n, 0); });
    Optional(node, "thread", [&](const Node& n) {
      std::string thread = String(n);
      if (thread != "main" && thread != "other") Fail(n, "expected \"main\" or \"other\"");
      step.otherThread = thread == "other";
    });
    if (toProxy) {
      ProxyTarget(Child(node, "proxy"), step);
      if (!node.json.contains("method")) Fail(node, "missing \"method\"");
      step.method = NonEmptyString(Child(node, "method"));
      Optional(node, "args", [&](const Node& n) { step.args = Values(n); });
    } else {
      if (node.json.contains("method") || node.json.contains("args")) {
        Fail(node, "a message takes its method and argument inside \"message\"");
      }
      if (step.otherThread) Fail(node, "a message always arrives on the main thread");
      Message(Child(node, "message"), step);
    }
    Optional(node, "addFile", [&](const Node& n) { step.addFile = NonEmptyString(n); });
    return step;
  }

  void ReadInput(const Node& node) {
    for (std::size_t i = 0; i < ExpectArray(node).size(); ++i) {
      mProfile.input.push_back(InputStepOf(Element(node, i)));
    }
  }

  static InputStep InputStepOf(const Node& node) {
    ExpectObject(node,
                 {"tap", "tapAt", "key", "drag", "flick", "to", "frames", "on", "frame", "within"});
    int actions = 0;
    for (const char* action : {"tap", "tapAt", "key", "drag", "flick"}) {
      actions += static_cast<int>(node.json.contains(action));
    }
    if (actions != 1) Fail(node, "needs one of \"tap\", \"tapAt\", \"key\", \"drag\" or \"flick\"");
    InputStep step;
    Optional(node, "tap", [&](const Node& n) { step.target = NonEmptyString(n); });
    Optional(node, "tapAt", [&](const Node& n) {
      step.kind = InputStep::Kind::TapAt;
      ScreenPoint(n, step.x, step.y);
    });
    Optional(node, "key", [&](const Node& n) {
      step.kind = InputStep::Kind::Key;
      step.key = NonEmptyString(n);
    });
    Optional(node, "drag", [&](const Node& n) {
      step.kind = InputStep::Kind::Drag;
      ScreenPoint(n, step.x, step.y);
    });
    Optional(node, "flick", [&](const Node& n) {
      step.kind = InputStep::Kind::Flick;
      ScreenPoint(n, step.x, step.y);
    });
    const bool gesture = step.kind == InputStep::Kind::Drag || step.kind == InputStep::Kind::Flick;
    if (gesture != node.json.contains("to")) {
      Fail(node, gesture ? "a drag or flick needs \"to\"" : "only a drag or flick takes \"to\"");
    }
    Optional(node, "to", [&](const Node& n) { ScreenPoint(n, step.toX, step.toY); });
    Optional(node, "on", [&](const Node& n) {
      if (!gesture) Fail(n, "only a drag or flick waits \"on\" an object");
      step.target = NonEmptyString(n);
    });
    Optional(node, "frames", [&](const Node& n) {
      if (!gesture) Fail(n, "only a drag or flick takes \"frames\"");
      step.frames = Int(n, 1);
    });
    Optional(node, "frame", [&](const Node& n) { step.frame = Int(n, 0); });
    Optional(node, "within", [&](const Node& n) {
      if (step.kind != InputStep::Kind::Tap && step.target.empty()) {
        Fail(n, "only a \"tap\" or a gesture \"on\" an object waits for it");
      }
      step.withinFrames = Int(n, 1);
    });
    return step;
  }

  static void ScreenPoint(const Node& node, float& x, float& y) {
    if (ExpectArray(node).size() != 2) Fail(node, "expected [x, y]");
    x = Float(Element(node, 0));
    y = Float(Element(node, 1));
  }

  static void ProxyTarget(const Node& node, CallbackStep& step) {
    ExpectObject(node, {"argument", "interface"});
    bool byArgument = node.json.contains("argument");
    if (byArgument == node.json.contains("interface")) {
      Fail(node, "needs one of \"argument\" or \"interface\"");
    }
    if (byArgument) {
      step.proxyArgument = Int(Child(node, "argument"), 0);
    } else {
      step.proxyInterface = NonEmptyString(Child(node, "interface"));
    }
  }

  static void Message(const Node& node, CallbackStep& step) {
    ExpectObject(node, {"object", "method", "argument"});
    if (!node.json.contains("object")) Fail(node, "missing \"object\"");
    if (!node.json.contains("method")) Fail(node, "missing \"method\"");
    step.messageObject = NonEmptyString(Child(node, "object"));
    step.method = NonEmptyString(Child(node, "method"));
    Optional(node, "argument", [&](const Node& n) { step.argument = String(n); });
  }

  DeviceProfile& mProfile;
  std::filesystem::path mBaseFolder;
};

std::optional<DeviceProfile> Refuse(std::string_view source, std::string_view problem,
                                    std::string* error) {
  std::string message = "device profile '" + std::string(source) + "': " + std::string(problem);
  Console::LogError(message);
  if (error) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<DeviceProfile> DeviceProfile::Parse(std::string_view json, std::string_view source,
                                                  const std::filesystem::path& baseFolder,
                                                  std::string* error) {
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    return Refuse(source, std::string("not valid JSON: ") + e.what(), error);
  }
  DeviceProfile profile;
  profile.source = std::string(source);
  try {
    Reader(profile, baseFolder).Read(Node{root, ""});
  } catch (const ProfileError& e) {
    return Refuse(source, e.what(), error);
  }
  return profile;
}

std::optional<DeviceProfile> DeviceProfile::Load(const std::filesystem::path& file,
                                                 std::string* error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    return Refuse(file.string(), "no such file", error);
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || in.bad()) return Refuse(file.string(), "cannot be read", error);
  return Parse(text.str(), file.string(), file.parent_path(), error);
}

}  // namespace Engine
