// The files are kept here as text, with NAME standing for the game's name and PACKAGE for the
// Java package name made from it. JSON has no
// comments, so each file's explanation sits beside it, and the README walks through them.
#include "tools/packlib/new_source.h"

#include <optional>
#include <string_view>

#include "tools/packlib/output_folder.h"

namespace Pack {
namespace {

struct TemplateFile {
  std::string_view path;
  std::string_view text;
};

// version.txt: the version the package ships as; a hot update needs a higher VersionCode.
constexpr std::string_view kVersion = R"({"VersionName": "0.1.0", "VersionCode": 1}
)";

// The application configuration. No version server and no game server: the game starts on what
// it ships with. SigningPublicKey takes the public key of `pack keygen` once packages are signed.
constexpr std::string_view kAppConfig = R"({
  "AppId": "NAME",
  "ChannelId": "dev",
  "VersionServerUrl": [],
  "DataCenterServerUrl": "",
  "ShowPolicy": false,
  "SigningPublicKey": ""
}
)";

// The build settings: hot update stays off until there is a version server.
constexpr std::string_view kBuildSettings = R"({"EnableHotUpdate": false}
)";

// One language, one bundle for the settings and the scripts, one per language for the strings.
constexpr std::string_view kBundles = R"({
  "SupportLanguages": ["en"],
  "LocalizedAssets": ["data_table/strings.txt"],
  "Bundles": [
    {"Name": "base.bundle", "Assets": ["app_settings.sco", "ils_*.txt"]},
    {"Name": "i18n/{lang}.bundle", "Assets": ["i18n/{lang}/"]}
  ]
}
)";

// The settings asset the shell loads at boot, with no outside services.
constexpr std::string_view kAppSettings = R"({
  "$type": "Framework.AppSettings",
  "IsDebug": true,
  "AppId": "NAME"
}
)";

// The string table: the texts the boot's message box may show, by id.
constexpr std::string_view kStrings = R"([
  {"Id": "NAME_title", "String": "NAME"}
]
)";

// The boot scene: the component that walks the boot, the update driver, a loading screen that
// goes once the script reports its set-up complete, and the message box for what goes wrong.
constexpr std::string_view kBootScene = R"([
  {
    "name": "Boot",
    "components": [
      {"$type": "Framework.EntryStagehand", "SleepTimeout": -2, "mAlert": "Canvas/Alert",
       "mLoading": "Canvas/Loading"},
      {"$type": "Framework.UpdateChecker"}
    ],
    "children": [
      {"name": "EventSystem", "components": [{"$type": "Engine.EventSystem"}]},
      {
        "name": "Canvas",
        "components": [{"$type": "Engine.Canvas"}],
        "children": [
          {"name": "Loading", "components": [
            {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"$type": "Engine.Image", "color": [0.13, 0.17, 0.24, 1]}]},
          {
            "name": "Alert",
            "components": [
              {"$type": "Engine.RectTransform", "sizeDelta": [900, 600]},
              {"$type": "Engine.Image", "color": [0.97, 0.95, 0.9, 1]},
              {"$type": "Framework.CommonAlert", "mTitle": "Canvas/Alert/Title",
               "mDesc": "Canvas/Alert/Content", "mConfirm": "Canvas/Alert/Confirm",
               "mConfirmText": "Canvas/Alert/Confirm/Label", "mCancel": "Canvas/Alert/Cancel",
               "mCancelText": "Canvas/Alert/Cancel/Label"}
            ],
            "children": [
              {"name": "Title", "components": [
                {"$type": "Engine.RectTransform", "anchoredPosition": [0, 220], "sizeDelta": [800, 100]},
                {"$type": "Framework.I18nText", "fontSize": 54, "alignment": 4, "color": [0.15, 0.15, 0.15, 1]}]},
              {"name": "Content", "components": [
                {"$type": "Engine.RectTransform", "sizeDelta": [800, 300]},
                {"$type": "Framework.I18nText", "fontSize": 38, "alignment": 4, "color": [0.25, 0.25, 0.25, 1]}]},
              {"name": "Cancel", "components": [
                {"$type": "Engine.RectTransform", "anchoredPosition": [-200, -220], "sizeDelta": [320, 120]},
                {"$type": "Engine.Image", "color": [0.62, 0.62, 0.62, 1]}, {"$type": "Engine.Button"}],
               "children": [
                {"name": "Label", "components": [
                  {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"$type": "Framework.I18nText", "fontSize": 40, "alignment": 4}]}]},
              {"name": "Confirm", "components": [
                {"$type": "Engine.RectTransform", "anchoredPosition": [200, -220], "sizeDelta": [320, 120]},
                {"$type": "Engine.Image", "color": [0.3, 0.69, 0.31, 1]}, {"$type": "Engine.Button"}],
               "children": [
                {"name": "Label", "components": [
                  {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"$type": "Framework.I18nText", "fontSize": 40, "alignment": 4}]}]}
            ]
          }
        ]
      }
    ]
  }
]
)";

// The simulated phone `shell --device` plays on; every key is optional. The store has installed
// the expansion file, and storage access is granted, so the boot goes straight on.
constexpr std::string_view kDevice = R"({
  "platform": "Android",
  "device": {"model": "Pixel 7", "name": "NAME-phone", "language": "English"},
  "screen": {"width": 1080, "height": 2400, "dpi": 420},
  "app": {"packageName": "PACKAGE", "version": "0.1.0", "versionCode": 1},
  "files": ["/storage/emulated/0/Android/obb/PACKAGE/main.1.PACKAGE.obb"],
  "methods": [{"class": "activity", "method": "CheckStoragePermission", "answer": true}]
}
)";

// The entry script: the shell calls AppEntry.Startup once it has booted.
constexpr std::string_view kAppEntry = R"(-- The entry of NAME. The shell calls Startup once it has booted and Destroy when it quits.
local AppEntry = {}

function AppEntry.Startup()
  Framework.Log.Info("hello from NAME")
  -- Hides the loading screen of the boot scene.
  Framework.AppEntry.AppSetupCompleted()
  Framework.AppEntry.Quit()
end

function AppEntry.Destroy()
end

return AppEntry
)";

constexpr TemplateFile kFiles[] = {
    {"version.txt", kVersion},
    {"config/app_config.txt", kAppConfig},
    {"config/build_settings.txt", kBuildSettings},
    {"bundles.json", kBundles},
    {"assets/app_settings.sco", kAppSettings},
    {"assets/i18n/en/data_table/strings.txt", kStrings},
    {"boot/boot.scene", kBootScene},
    {"device.json", kDevice},
    {"scripts/FrameworkHotfix/AppEntry.lua", kAppEntry},
};

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

// A Java package name takes letters, digits and '_' in each dotted segment, not a digit first.
std::string PackageName(const std::string& name) {
  std::string segment = name;
  for (char& c : segment) {
    if (c == '-' || c == '.') c = '_';
  }
  if (segment.front() >= '0' && segment.front() <= '9') segment = "game_" + segment;
  return "com.example." + segment;
}

std::string WithName(std::string_view text, const std::string& name) {
  std::string result(text);
  ReplaceAll(result, "PACKAGE", PackageName(name));
  ReplaceAll(result, "NAME", name);
  return result;
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

std::string NewSource::NameProblem(const std::string& name) {
  if (name.empty()) return "the game needs a name (--name)";
  if (name.size() > kMaxNameLength) {
    return "the name is longer than " + std::to_string(kMaxNameLength) + " characters";
  }
  if (!IsNameCharacter(name.front()) || name.front() == '.') {
    return "the name \"" + name + "\" must start with a letter, a digit, '-' or '_'";
  }
  for (char c : name) {
    if (!IsNameCharacter(c)) {
      return "the name \"" + name + "\" may hold letters, digits, '-', '_' and '.' only";
    }
  }
  return {};
}

bool NewSource::Write(const std::filesystem::path& target, std::string name,
                      ProblemList& problems) {
  // "game/" names the folder "game", whose staging folder goes beside it rather than into it.
  std::filesystem::path folderPath = std::filesystem::absolute(target).lexically_normal();
  if (!folderPath.has_filename()) folderPath = folderPath.parent_path();
  if (name.empty()) name = folderPath.filename().string();
  if (std::string problem = NameProblem(name); !problem.empty()) {
    problems.Add(target.string(), problem);
    return false;
  }
  std::optional<OutputFolder> folder =
      OutputFolder::Begin(folderPath, problems, OutputFolder::Replaces::NothingWritten);
  if (!folder) return false;
  for (const TemplateFile& file : kFiles) {
    if (!folder->Write(file.path, WithName(file.text, name), problems)) return false;
  }
  return folder->Commit(problems);
}

}  // namespace Pack
