/*
 * Works out where the store puts expansion files and starts the plugin's fetch, all through the
 * Android bridge. A lookup goes from storage state to app identity, folder and file name, and ends
 * with none at the first missing piece. Folder and identity are cached, while the storage state
 * and the file's existence are checked on each lookup. A fetch does not depend on a lookup: it
 * fills the service's static fields and then hands the activity a proxy around the callback.
 */
#include "framework/boot/google_play_obb_downloader.h"

#include "engine/core/console.h"
#include "engine/platform/android_java_exception.h"
#include "engine/platform/java_value.h"
#include "engine/platform/platform.h"
#include "framework/app/build_settings.h"
#include "framework/boot/obb_download_callback_proxy.h"
#include "framework/core/framework_exception.h"

ENGINE_REGISTER(Framework::GooglePlayObbDownloader, "Framework.GooglePlayObbDownloader", Framework,
                .Base<Engine::Object>().Implements<Framework::IGooglePlayObbDownloader>())

namespace Framework {

namespace {

constexpr std::string_view kEnvironment = "android.os.Environment";

Engine::AndroidBridge& Android() {
  return Engine::Platform::Current().Android();
}

// A Java object answer that the next call goes through; null is what JNI reports as a
// NullPointerException.
std::shared_ptr<Engine::AndroidJavaObject> RequireObject(const Engine::Value& answer,
                                                         std::string_view what) {
  auto object = Engine::JavaValueAs<std::shared_ptr<Engine::AndroidJavaObject>>(answer, what);
  if (!object) {
    throw Engine::AndroidJavaException("java.lang.NullPointerException: " + std::string(what) +
                                       " answered null");
  }
  return object;
}

bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierPart(char c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// Java package names ("com.example.idle"): the name becomes a folder and part of a file name, so
// nothing else may pass.
bool IsPackageName(std::string_view name) {
  // True while the next character has to open a segment. It starts true and each dot sets it
  // again, so "", ".a", "a..b", "a." and "a.1b" are refused while "a.b1" passes. A slash is
  // refused anywhere, which keeps the name to a single folder.
  bool segmentStart = true;
  for (char c : name) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if (segmentStart ? !IsIdentifierStart(c) : !IsIdentifierPart(c)) {
      return false;
    } else {
      segmentStart = false;
    }
  }
  return !segmentStart;
}

}  // namespace

std::optional<std::string> GooglePlayObbDownloader::GetExpansionFilePath() {
  const auto state = Engine::JavaValueAs<std::string>(
      Android().CallStatic(kEnvironment, "getExternalStorageState"), "getExternalStorageState");
  // Comes before the cached folder is looked at, so a path found earlier is not handed out while
  // the storage is unmounted.
  if (state != kMounted) return std::nullopt;
  if (mExpansionFilePath) return mExpansionFilePath;
  const std::optional<AppIdentity>& identity = Identity();
  if (!identity) return std::nullopt;
  const auto root = RequireObject(Android().CallStatic(kEnvironment, "getExternalStorageDirectory"),
                                  "getExternalStorageDirectory");
  const auto rootPath = Engine::JavaValueAs<std::string>(root->Call("getPath"), "getPath");
  mExpansionFilePath = rootPath + "/Android/obb/" + identity->packageName;
  return mExpansionFilePath;
}

std::optional<std::string> GooglePlayObbDownloader::GetMainOBBPath() {
  return ExpansionFile("main");
}

std::optional<std::string> GooglePlayObbDownloader::GetPatchOBBPath() {
  return ExpansionFile("patch");
}

void GooglePlayObbDownloader::FetchOBB(std::shared_ptr<IGooglePlayObbDownloadCallback> callback) {
  // Thrown before the service's static fields are touched, so a refused call changes nothing.
  if (!callback) throw FrameworkException("GooglePlayObbDownloader.FetchOBB needs a callback.");
  if (mPublicKey.empty()) {
    Engine::Console::LogError(
        "GooglePlayObbDownloader: The public key is not set - did you forget to set it in the "
        "script?\n");
  }
  Engine::Bytes salt = BuildSettings::Current().ObbSaltBytes();
  if (salt.size() != kSaltSize) {
    Engine::Console::LogError("GooglePlayObbDownloader: the build's ObbSalt is not " +
                              std::to_string(kSaltSize) + " bytes of hex");
  }
  Android().SetStatic(kServiceClass, "BASE64_PUBLIC_KEY", mPublicKey);
  Android().SetStatic(kServiceClass, "SALT", std::move(salt));
  // The proxy holds the callback weakly, so a running fetch does not keep it alive; the caller has
  // to own it for as long as it wants reports.
  auto proxy = std::make_shared<ObbDownloadCallbackProxy>(callback);
  Android().CallActivity("StartFetchOBB", {Engine::Value(std::move(proxy))});
}

void GooglePlayObbDownloader::ClearHistoryOBB() {
  Android().CallActivity("ClearHistoryOBB");
}

const std::optional<GooglePlayObbDownloader::AppIdentity>& GooglePlayObbDownloader::Identity() {
  // The flag, not the optional, marks a finished read: a refused package name leaves mIdentity
  // empty and is not read and logged again. If a bridge call below throws, the flag stays unset
  // and the next call starts over.
  if (mIdentityRead) return mIdentity;
  const auto activity = Android().CurrentActivity();
  auto packageName =
      Engine::JavaValueAs<std::string>(activity->Call("getPackageName"), "getPackageName");
  if (!IsPackageName(packageName)) {
    Engine::Console::LogError("GooglePlayObbDownloader: the package name \"" + packageName +
                              "\" is not a Java package name; no expansion folder");
    mIdentityRead = true;
    return mIdentity;
  }
  const auto manager = RequireObject(activity->Call("getPackageManager"), "getPackageManager");
  const auto info =
      RequireObject(manager->Call("getPackageInfo", {packageName, 0}), "getPackageInfo");
  const auto versionCode =
      Engine::JavaValueAs<std::int32_t>(info->Get("versionCode"), "versionCode");
  mIdentity = AppIdentity{std::move(packageName), versionCode};
  mIdentityRead = true;
  return mIdentity;
}

std::optional<std::string> GooglePlayObbDownloader::ExpansionFile(std::string_view kind) {
  const std::optional<std::string> folder = GetExpansionFilePath();
  if (!folder) return std::nullopt;
  // Set whenever a folder is returned, because GetExpansionFilePath builds and caches the folder
  // only after Identity() gave a value.
  const AppIdentity& identity = *mIdentity;
  // With kind "main", version code 12 and package com.tessarine.idle the file name is
  // "main.12.com.tessarine.idle.obb".
  std::string path = *folder + "/" + std::string(kind) + "." +
                     std::to_string(identity.versionCode) + "." + identity.packageName + ".obb";
  if (!Engine::Platform::Current().FileExists(path)) return std::nullopt;
  return path;
}

}  // namespace Framework
