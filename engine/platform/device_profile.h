#pragma once
// A simulated device, read from JSON. Every key is optional; unknown keys are refused so that a
// misspelt key is an error rather than a silent default.
//
//   {
//     "platform": "Android",
//     "device": { "model": "Pixel 7", "name": "pixel", "type": "Handheld",
//                 "uniqueIdentifier": "5f2c", "operatingSystem": "Android OS 13 / API-33",
//                 "systemMemorySize": 7680, "language": "English", "touchSupported": true,
//                 "reachability": "ReachableViaCarrierDataNetwork" },
//     "screen": { "width": 1080, "height": 2400, "dpi": 420 },
//     "graphics": { "deviceName": "Mali-G710", "deviceVendor": "ARM",
//                   "deviceVersion": "OpenGL ES 3.2", "deviceId": 0, "vendorId": 0,
//                   "memorySize": 2048 },
//     "app": { "packageName": "com.example.idle", "version": "1.0.3", "versionCode": 12,
//              "dataPath": "data", "packagePath": "package",
//              "activityClass": "com.example.MainActivity" },
//     "storage": { "state": "mounted", "directory": "/storage/emulated/0" },
//     "files": [ "/storage/emulated/0/Android/obb/com.example.idle/main.12.com.example.idle.obb" ],
//     "classes": [ "com.example.ads.Sdk" ],
//     "statics": { "com.example.ads.Sdk": { "VERSION": "7.2" } },
//     "methods": [
//       { "class": "activity", "method": "CheckStoragePermission", "answers": [false, true] },
//       { "class": "activity", "method": "joinQQGroup", "answer": { "throw": "no such group" } },
//       { "class": "activity", "method": "StartFetchOBB", "callbacks": [
//           { "proxy": { "argument": 0 }, "method": "OnDownloadStateChanged", "args": [2] },
//           { "after": 2, "proxy": { "argument": 0 }, "method": "OnDownloadStateChanged",
//             "args": [5], "addFile": "/storage/emulated/0/Android/obb/..." } ] },
//       { "class": "activity", "method": "RequestStoragePermission", "callbacks": [
//           { "message": { "object": "EntryStagehand",
//                          "method": "OnAndroidNativeRequestPermissionCallback" } } ] },
//       { "class": "com.example.ads.Sdk", "method": "loadAd", "callbacks": [
//           { "thread": "other", "proxy": { "interface": "com.example.ads.Listener" },
//             "method": "onAdLoaded", "args": ["home"] } ] }
//     ],
//     "input": [
//       { "tap": "Boot/Canvas/PolicyAlert/Confirm", "within": 300 },
//       { "tapAt": [540, 1200], "frame": 90 },
//       { "key": "Escape" }
//     ]
//   }
//
// "class": "activity" names the activity class. An answer is a JSON scalar, {"bytes": [0..255]},
// {"object": "java.class", "fields": {...}} or {"throw": "message"}; "answers" are given one per
// call and the last repeats. Callbacks run on each call that answers without throwing: "after" is
// the number of frames after the call (at least one) or after the previous step (default 1);
// "thread": "other" delivers a proxy call from a thread of the simulated Java side (messages
// always arrive on the main thread). A proxy target is a proxy argument of the call, or the
// latest proxy of that interface passed in any call. "addFile" makes a file exist when its step
// is delivered, as a finished download does.
// Relative paths in "app" are taken from the profile's folder.
//
// "services" describes the device's outside services; the framework's service simulator reads it
// (framework/sdk/service_simulator.h).
//
// "input" is the player, played by Engine::ScriptedInput one step after another, each from the
// frame after the previous one ended: "tap" touches the centre of a UI object, named by its scene
// path, once it exists, is active, interactable and uppermost at that point; "tapAt" touches a
// screen point (pixels, origin at the bottom left); "key" presses a key named as Engine::KeyCode
// names it ("Escape" is the back key). A touch or key goes down in one frame and up in the next.
// "frame" holds a step until that frame (1 is the first); a tap whose object is not ready
// "within" that many frames (default 600) fails.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/platform/device_facts.h"

namespace Engine {

struct JavaAnswer {
  enum class Kind : std::uint8_t { Value, Object, Throw };
  Kind kind = Kind::Value;
  Value value;                          // Value
  std::string className;                // Object
  std::map<std::string, Value> fields;  // Object
  std::string error;                    // Throw
};

struct CallbackStep {
  int afterFrames = 1;
  bool otherThread = false;
  // A proxy call: the proxy argument at this index, or else the latest proxy of the interface.
  std::optional<int> proxyArgument;
  std::string proxyInterface;
  // Or a message to a named native object, when messageObject is set.
  std::string messageObject;
  std::string method;
  std::vector<Value> args;  // proxy call
  std::string argument;     // message
  std::string addFile;      // a device file that exists from this step on, when set
};

struct InputStep {
  static constexpr int kDefaultWithinFrames = 600;
  static constexpr int kDefaultGestureFrames = 10;

  // Drag and Flick move the finger from (x, y) to (toX, toY) evenly over `frames` frames; a
  // drag then holds still before it lets go, a flick lets go at once. With a target they wait
  // until that object takes the touch at (x, y).
  enum class Kind : std::uint8_t { Tap, TapAt, Key, Drag, Flick };
  Kind kind = Kind::Tap;
  std::string target;  // Tap, and optionally Drag and Flick: a scene path
  float x = 0;         // TapAt, Drag, Flick
  float y = 0;
  float toX = 0;  // Drag, Flick
  float toY = 0;
  int frames = kDefaultGestureFrames;
  std::string key;  // Key: its name
  int frame = 0;    // not before this frame
  int withinFrames = kDefaultWithinFrames;
};

struct MethodScript {
  std::string className;
  std::string method;
  std::vector<JavaAnswer> answers;
  std::vector<CallbackStep> callbacks;
};

struct DeviceProfile {
  std::string source;  // where it was read from, for messages
  DeviceFacts facts;
  std::string activityClass = "com.tessarine.framework.MainActivity";
  std::string storageState = "mounted";
  std::string storageDirectory = "/storage/emulated/0";
  std::vector<std::string> files;
  std::vector<std::string> classes;
  std::map<std::string, std::map<std::string, Value>> statics;  // class, field, value
  std::vector<MethodScript> methods;
  std::vector<InputStep> input;
  // The outside services (ads, analytics, ...) of the device, as JSON text for the framework's
  // service simulator, which reads it; empty when the profile has none.
  std::string services;

  // Null on a malformed profile; the error, naming the source and the problem, is logged and
  // stored in *error when given.
  static std::optional<DeviceProfile> Load(const std::filesystem::path& file,
                                           std::string* error = nullptr);
  static std::optional<DeviceProfile> Parse(std::string_view json, std::string_view source,
                                            const std::filesystem::path& baseFolder,
                                            std::string* error = nullptr);

  // The machine the shell runs on, as a desktop device without an Android side.
  static DeviceProfile ForHost(AppFacts app);
};

}  // namespace Engine
