#pragma once
// What one run of the shell is asked to do, as its command line gives it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Shell {

struct ShellOptions {
  static constexpr double kDefaultFrameRate = 30;
  static constexpr int kDefaultFrameGuardMs = 5000;

  std::filesystem::path package;  // a directory or a zip archive
  std::filesystem::path data;     // created when missing
  std::optional<std::filesystem::path> device;
  // At most one of the two: frames of a fixed length without waiting on the clock, or seconds
  // on the real clock. With neither the run lasts until the app quits.
  std::optional<int> frames;
  std::optional<double> seconds;
  double frameRate = kDefaultFrameRate;
  // How long a frame of --frames waits for the work in flight before it goes on without it.
  int frameGuardMs = kDefaultFrameGuardMs;
  bool development = false;
  bool hotUpdate = false;  // turns the update driver on for this run
  bool untilQuit = false;  // a run that reaches its frames or seconds has failed
  bool report = false;     // print every scene object's state at the end
  std::optional<std::filesystem::path> reportJson;  // write the same as JSON
  // Where the simulated device's outside services write every call and event, as JSON lines.
  std::optional<std::filesystem::path> sdkLog;

  // Pictures of frames: a file for each listed frame, and every Nth frame into a folder.
  struct FramePicture {
    std::uint64_t frame = 0;
    std::filesystem::path file;
  };
  std::vector<FramePicture> snapshots;
  std::optional<std::uint64_t> snapshotEvery;
  std::filesystem::path snapshotFolder;

  // A window on the real clock, and what it shows at listed frames (read back from it).
  bool window = false;
  std::vector<FramePicture> windowShots;

  // Mix the sound into this WAV file instead of playing it on the sound device.
  std::optional<std::filesystem::path> audioOut;
};

}  // namespace Shell
