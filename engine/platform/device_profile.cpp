// Reads a profile in one pass over the parsed JSON; the first problem ends the read and is
// reported with the JSON pointer of the value it is about.

#include "engine/platform/device_profile.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/console.h"
#include "engine/json/json_read_error.h"
#include "engine/json/json_value.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Short name that a method entry may use as its "class"; Method() replaces it with the profile's
// activity class, so scripts are stored under the real class name.
constexpr std::string_view kActivityAlias = "activity";

template <class Read>
void Optional(const JsonObject& object, std::string_view key, Read&& read) {
  if (std::optional<JsonValue> value = object.Find(key)) read(*value);
}

template <class Enum, class Parse>
Enum EnumValue(const JsonValue& node, Parse parse, std::string_view what) {
  std::string name = node.String();
  std::optional<Enum> value = parse(name);
  if (!value) node.Fail("unknown " + std::string(what) + " '" + name + "'");
  return *value;
}

Value Bytes(const JsonValue& node) {
  Engine::Bytes bytes;
  for (const JsonValue& element : node.Elements()) {
    int byte = element.Integer<int>(0);
    if (byte > 255) element.Fail("a byte is 0 to 255");
    bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  return Value(std::move(bytes));
}

Value ScalarValue(const JsonValue& node) {
  const Json& json = node.Json();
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
      if (json.size() == 1 && json.contains("bytes")) {
        return Bytes(node.Object().Required("bytes"));
      }
      break;
    default: break;
  }
  node.Fail("expected a value: null, true, false, a number, a string or {\"bytes\": [...]}");
}

std::vector<Value> Values(const JsonValue& node) {
  std::vector<Value> values;
  for (const JsonValue& element : node.Elements()) values.push_back(ScalarValue(element));
  return values;
}

std::map<std::string, Value> ValueMap(const JsonValue& node) {
  std::map<std::string, Value> values;
  for (const auto& [key, value] : node.Object().Members()) values[key] = ScalarValue(value);
  return values;
}

std::vector<std::string> Strings(const JsonValue& node) {
  std::vector<std::string> strings;
  for (const JsonValue& element : node.Elements()) strings.push_back(element.NonEmptyString());
  return strings;
}

JavaAnswer Answer(const JsonValue& node) {
  JavaAnswer answer;
  const Json& json = node.Json();
  if (json.is_object() && json.contains("throw")) {
    JsonObject object = node.Object({"throw"});
    answer.kind = JavaAnswer::Kind::Throw;
    answer.error = object.Required("throw").NonEmptyString();
  } else if (json.is_object() && json.contains("object")) {
    JsonObject object = node.Object({"object", "fields"});
    answer.kind = JavaAnswer::Kind::Object;
    answer.className = object.Required("object").NonEmptyString();
    Optional(object, "fields", [&](const JsonValue& n) { answer.fields = ValueMap(n); });
  } else {
    answer.value = ScalarValue(node);
  }
  return answer;
}

class Reader {
 public:
  Reader(DeviceProfile& profile, std::filesystem::path baseFolder)
      : mProfile(profile), mBaseFolder(std::move(baseFolder)) {}

  void Read(const JsonValue& node) {
    JsonObject root =
        node.Object({"platform", "device", "screen", "graphics", "app", "storage", "files",
                     "classes", "statics", "methods", "input", "services"});
    DeviceFacts& facts = mProfile.facts;
    Optional(root, "platform", [&](const JsonValue& n) {
      facts.platform = EnumValue<RuntimePlatform>(n, ParseRuntimePlatform, "platform");
    });
    Optional(root, "device", [&](const JsonValue& n) { ReadDevice(n); });
    Optional(root, "screen", [&](const JsonValue& n) { ReadScreen(n); });
    Optional(root, "graphics", [&](const JsonValue& n) { ReadGraphics(n); });
    Optional(root, "app", [&](const JsonValue& n) { ReadApp(n); });
    Optional(root, "storage", [&](const JsonValue& n) { ReadStorage(n); });
    Optional(root, "files", [&](const JsonValue& n) { mProfile.files = Strings(n); });
    Optional(root, "classes", [&](const JsonValue& n) { mProfile.classes = Strings(n); });
    Optional(root, "statics", [&](const JsonValue& n) { ReadStatics(n); });
    Optional(root, "methods", [&](const JsonValue& n) { ReadMethods(n); });
    Optional(root, "input", [&](const JsonValue& n) { ReadInput(n); });
    Optional(root, "services", [&](const JsonValue& n) {
      mProfile.services = n.Object().Value().Json().dump();
    });
  }

 private:
  void ReadDevice(const JsonValue& value) {
    JsonObject node =
        value.Object({"model", "name", "type", "uniqueIdentifier", "operatingSystem",
                      "systemMemorySize", "language", "touchSupported", "reachability"});
    DeviceFacts& facts = mProfile.facts;
    Optional(node, "model", [&](const JsonValue& n) { facts.deviceModel = n.String(); });
    Optional(node, "name", [&](const JsonValue& n) { facts.deviceName = n.String(); });
    Optional(node, "type", [&](const JsonValue& n) {
      facts.deviceType = EnumValue<DeviceType>(n, ParseDeviceType, "device type");
    });
    Optional(node, "uniqueIdentifier",
             [&](const JsonValue& n) { facts.deviceUniqueIdentifier = n.String(); });
    Optional(node, "operatingSystem",
             [&](const JsonValue& n) { facts.operatingSystem = n.String(); });
    Optional(node, "systemMemorySize",
             [&](const JsonValue& n) { facts.systemMemorySize = n.Integer<int>(0); });
    Optional(node, "language", [&](const JsonValue& n) {
      facts.systemLanguage = EnumValue<SystemLanguage>(n, ParseSystemLanguage, "language");
    });
    Optional(node, "touchSupported", [&](const JsonValue& n) { facts.touchSupported = n.Bool(); });
    Optional(node, "reachability", [&](const JsonValue& n) {
      facts.internetReachability =
          EnumValue<NetworkReachability>(n, ParseNetworkReachability, "reachability");
    });
  }

  void ReadScreen(const JsonValue& value) {
    JsonObject node = value.Object({"width", "height", "dpi"});
    ScreenFacts& screen = mProfile.facts.screen;
    Optional(node, "width", [&](const JsonValue& n) { screen.width = n.Integer<int>(1); });
    Optional(node, "height", [&](const JsonValue& n) { screen.height = n.Integer<int>(1); });
    Optional(node, "dpi", [&](const JsonValue& n) {
      screen.dpi = n.Number<float>();
      if (screen.dpi <= 0) n.Fail("must be above 0");
    });
  }

  void ReadGraphics(const JsonValue& value) {
    JsonObject node = value.Object({"deviceName", "deviceVendor", "deviceVersion", "deviceId",
                                    "vendorId", "memorySize"});
    GraphicsFacts& graphics = mProfile.facts.graphics;
    Optional(node, "deviceName", [&](const JsonValue& n) { graphics.deviceName = n.String(); });
    Optional(node, "deviceVendor",
             [&](const JsonValue& n) { graphics.deviceVendor = n.String(); });
    Optional(node, "deviceVersion",
             [&](const JsonValue& n) { graphics.deviceVersion = n.String(); });
    Optional(node, "deviceId", [&](const JsonValue& n) { graphics.deviceId = n.Integer<int>(); });
    Optional(node, "vendorId", [&](const JsonValue& n) { graphics.vendorId = n.Integer<int>(); });
    Optional(node, "memorySize",
             [&](const JsonValue& n) { graphics.memorySize = n.Integer<int>(0); });
  }

  void ReadApp(const JsonValue& value) {
    JsonObject node = value.Object({"packageName", "version", "versionCode", "dataPath",
                                    "packagePath", "activityClass", "isEditor"});
    AppFacts& app = mProfile.facts.app;
    Optional(node, "packageName", [&](const JsonValue& n) { app.identifier = n.NonEmptyString(); });
    Optional(node, "version", [&](const JsonValue& n) { app.version = n.String(); });
    Optional(node, "versionCode", [&](const JsonValue& n) { app.versionCode = n.Integer<int>(0); });
    Optional(node, "dataPath", [&](const JsonValue& n) { app.persistentDataPath = Path(n); });
    Optional(node, "packagePath", [&](const JsonValue& n) { app.streamingAssetsPath = Path(n); });
    Optional(node, "activityClass",
             [&](const JsonValue& n) { mProfile.activityClass = n.NonEmptyString(); });
    Optional(node, "isEditor", [&](const JsonValue& n) { app.isEditor = n.Bool(); });
  }

  std::string Path(const JsonValue& node) {
    std::filesystem::path path(node.NonEmptyString());
    if (path.is_relative()) path = mBaseFolder / path;
    return path.lexically_normal().generic_string();
  }

  void ReadStorage(const JsonValue& value) {
    JsonObject node = value.Object({"state", "directory"});
    Optional(node, "state",
             [&](const JsonValue& n) { mProfile.storageState = n.NonEmptyString(); });
    Optional(node, "directory",
             [&](const JsonValue& n) { mProfile.storageDirectory = n.NonEmptyString(); });
  }

  void ReadStatics(const JsonValue& node) {
    if (!node.Json().is_object()) node.Fail("expected an object of classes");
    for (const auto& [className, fields] : node.Object().Members()) {
      mProfile.statics[className] = ValueMap(fields);
    }
  }

  void ReadMethods(const JsonValue& node) {
    for (const JsonValue& entry : node.Elements()) {
      MethodScript script = Method(entry);
      for (const MethodScript& earlier : mProfile.methods) {
        if (earlier.className == script.className && earlier.method == script.method) {
          entry.Fail("a second entry for " + script.className + "." + script.method);
        }
      }
      mProfile.methods.push_back(std::move(script));
    }
  }

  MethodScript Method(const JsonValue& value) {
    JsonObject node = value.Object({"class", "method", "answer", "answers", "callbacks"});
    JsonValue className = node.Required("class");
    JsonValue method = node.Required("method");
    if (node.Has("answer") && node.Has("answers")) {
      node.Fail("\"answer\" and \"answers\" together");
    }
    MethodScript script;
    script.className = className.NonEmptyString();
    if (script.className == kActivityAlias) script.className = mProfile.activityClass;
    script.method = method.NonEmptyString();
    Optional(node, "answer", [&](const JsonValue& n) { script.answers.push_back(Answer(n)); });
    Optional(node, "answers", [&](const JsonValue& n) {
      for (const JsonValue& answer : n.Elements()) script.answers.push_back(Answer(answer));
      if (script.answers.empty()) n.Fail("needs at least one answer");
    });
    Optional(node, "callbacks", [&](const JsonValue& n) {
      for (const JsonValue& step : n.Elements()) script.callbacks.push_back(Step(step));
    });
    return script;
  }

  CallbackStep Step(const JsonValue& value) {
    JsonObject node =
        value.Object({"after", "thread", "proxy", "message", "method", "args", "addFile"});
    bool toProxy = node.Has("proxy");
    if (toProxy == node.Has("message")) node.Fail("needs one of \"proxy\" or \"message\"");
    CallbackStep step;
    Optional(node, "after", [&](const JsonValue& n) { step.afterFrames = n.Integer<int>(0); });
    Optional(node, "thread", [&](const JsonValue& n) {
      std::string thread = n.String();
      if (thread != "main" && thread != "other") n.Fail("expected \"main\" or \"other\"");
      step.otherThread = thread == "other";
    });
    if (toProxy) {
      ProxyTarget(node.Required("proxy"), step);
      step.method = node.Required("method").NonEmptyString();
      Optional(node, "args", [&](const JsonValue& n) { step.args = Values(n); });
    } else {
      if (node.Has("method") || node.Has("args")) {
        node.Fail("a message takes its method and argument inside \"message\"");
      }
      if (step.otherThread) node.Fail("a message always arrives on the main thread");
      Message(node.Required("message"), step);
    }
    Optional(node, "addFile", [&](const JsonValue& n) { step.addFile = n.NonEmptyString(); });
    return step;
  }

  void ReadInput(const JsonValue& node) {
    for (const JsonValue& step : node.Elements()) mProfile.input.push_back(InputStepOf(step));
  }

  static InputStep InputStepOf(const JsonValue& value) {
    JsonObject node = value.Object(
        {"tap", "tapAt", "key", "drag", "flick", "to", "frames", "on", "frame", "within"});
    int actions = 0;
    for (const char* action : {"tap", "tapAt", "key", "drag", "flick"}) {
      actions += static_cast<int>(node.Has(action));
    }
    if (actions != 1) {
      node.Fail("needs one of \"tap\", \"tapAt\", \"key\", \"drag\" or \"flick\"");
    }
    InputStep step;
    Optional(node, "tap", [&](const JsonValue& n) { step.target = n.NonEmptyString(); });
    Optional(node, "tapAt", [&](const JsonValue& n) {
      step.kind = InputStep::Kind::TapAt;
      ScreenPoint(n, step.x, step.y);
    });
    Optional(node, "key", [&](const JsonValue& n) {
      step.kind = InputStep::Kind::Key;
      step.key = n.NonEmptyString();
    });
    Optional(node, "drag", [&](const JsonValue& n) {
      step.kind = InputStep::Kind::Drag;
      ScreenPoint(n, step.x, step.y);
    });
    Optional(node, "flick", [&](const JsonValue& n) {
      step.kind = InputStep::Kind::Flick;
      ScreenPoint(n, step.x, step.y);
    });
    const bool gesture = step.kind == InputStep::Kind::Drag || step.kind == InputStep::Kind::Flick;
    if (gesture != node.Has("to")) {
      node.Fail(gesture ? "a drag or flick needs \"to\"" : "only a drag or flick takes \"to\"");
    }
    Optional(node, "to", [&](const JsonValue& n) { ScreenPoint(n, step.toX, step.toY); });
    Optional(node, "on", [&](const JsonValue& n) {
      if (!gesture) n.Fail("only a drag or flick waits \"on\" an object");
      step.target = n.NonEmptyString();
    });
    Optional(node, "frames", [&](const JsonValue& n) {
      if (!gesture) n.Fail("only a drag or flick takes \"frames\"");
      step.frames = n.Integer<int>(1);
    });
    Optional(node, "frame", [&](const JsonValue& n) { step.frame = n.Integer<int>(0); });
    Optional(node, "within", [&](const JsonValue& n) {
      if (step.kind != InputStep::Kind::Tap && step.target.empty()) {
        n.Fail("only a \"tap\" or a gesture \"on\" an object waits for it");
      }
      step.withinFrames = n.Integer<int>(1);
    });
    return step;
  }

  static void ScreenPoint(const JsonValue& node, float& x, float& y) {
    std::vector<JsonValue> point = node.Elements();
    if (point.size() != 2) node.Fail("expected [x, y]");
    x = point[0].Number<float>();
    y = point[1].Number<float>();
  }

  static void ProxyTarget(const JsonValue& value, CallbackStep& step) {
    JsonObject node = value.Object({"argument", "interface"});
    bool byArgument = node.Has("argument");
    if (byArgument == node.Has("interface")) {
      node.Fail("needs one of \"argument\" or \"interface\"");
    }
    if (byArgument) {
      step.proxyArgument = node.Required("argument").Integer<int>(0);
    } else {
      step.proxyInterface = node.Required("interface").NonEmptyString();
    }
  }

  static void Message(const JsonValue& value, CallbackStep& step) {
    JsonObject node = value.Object({"object", "method", "argument"});
    JsonValue object = node.Required("object");
    JsonValue method = node.Required("method");
    step.messageObject = object.NonEmptyString();
    step.method = method.NonEmptyString();
    Optional(node, "argument", [&](const JsonValue& n) { step.argument = n.String(); });
  }

  DeviceProfile& mProfile;
  std::filesystem::path mBaseFolder;
};

std::optional<DeviceProfile> Refuse(std::string message, std::string* error) {
  Console::LogError(message);
  if (error) *error = std::move(message);
  return std::nullopt;
}

std::string SourceName(std::string_view source) {
  return "device profile '" + std::string(source) + "'";
}

}  // namespace

std::optional<DeviceProfile> DeviceProfile::Parse(std::string_view json, std::string_view source,
                                                  const std::filesystem::path& baseFolder,
                                                  std::string* error) {
  DeviceProfile profile;
  profile.source = std::string(source);
  try {
    const Json root = JsonValue::Parse(json, SourceName(source));
    Reader(profile, baseFolder).Read(JsonValue(root, SourceName(source)));
  } catch (const JsonReadError& e) {
    return Refuse(e.what(), error);
  }
  return profile;
}

std::optional<DeviceProfile> DeviceProfile::Load(const std::filesystem::path& file,
                                                 std::string* error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    return Refuse(SourceName(file.string()) + ": no such file", error);
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || in.bad()) return Refuse(SourceName(file.string()) + ": cannot be read", error);
  return Parse(text.str(), file.string(), file.parent_path(), error);
}

}  // namespace Engine
