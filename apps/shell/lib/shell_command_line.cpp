/*
 * Turns the arguments into ShellOptions, or into an exit code and a message, and starts the run.
 * CLI11 writes switches and numbers with defaults straight into the options; values that need a
 * further check or end in an optional field go through Flags first. After a successful parse,
 * Complete moves them over and applies the rules that span several options, leaving the pictures
 * to CompletePictures. Both helpers report a problem as a string, where empty means success, and
 * Parse turns such a problem into the usage exit code.
 */
#include "apps/shell/lib/shell_command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <optional>

#include "apps/shell/lib/exit_code.h"
#include "apps/shell/lib/shell_run.h"
#include "framework/host/interpreter_entry.h"

namespace Shell {

namespace {

// The text repeats values that live elsewhere, such as the 5 s of
// ShellOptions::kDefaultFrameGuardMs and the numbers of ExitCode, so a change there needs one
// here.
constexpr const char* kFooter = R"(
Frames: with --frames each frame lasts 1/F s of game time and the next one starts at once, so
a run is as fast as the machine. Before a frame begins, the work started before it (bundle
reads on the worker threads, web requests) must have finished, and its results arrive in the
order the work was started: the same package, data and device profile give the same frames and
the same console story on any machine, as long as servers answer within the frame guard (5 s,
--frame-guard). Work that takes longer is logged once as slow and the frames go on without it.
--until-quit ends the run when the app quits (the sample game's script calls
Framework.AppEntry.Quit once its showcase is done); --frames or --seconds is then the limit,
and reaching it fails the run. With neither --frames nor --seconds the run goes on the real
clock until the app quits or the shell gets SIGINT or SIGTERM.

A run that stops moving says what it waits for (the dialog on screen and its texts, the
scripted player's next step, loads and requests in flight, the script if it has not started):
when --until-quit reaches its limit, and whenever 30 s of run time pass without a console line.
A script whose Startup fails, or that cannot start at all, ends the run at once.

Pictures: --snapshot and --snapshot-every draw the frame as the device's screen shows it at the
end of that frame (the scene through its main camera, then the canvases) and write it as PNG.
--window shows every frame in a window scaled to fit the display, on the real clock; without a
display it ends the run at once with one line saying so.

Exit codes: 0 the run ended as asked or the app quit; 1 the package, data folder, device
profile, SDK log or boot scene cannot be used, a scripted input step failed, the script did
not start, --until-quit reached its limit, or the JSON report could not be written; 2 the
command line is wrong.)";

// What CLI11 fills in before it becomes ShellOptions.
struct Flags {
  std::string package;
  std::string data;
  std::string device;
  // Zero stands for not given: PositiveNumber refuses a 0 on the command line, so Complete can
  // test for more than zero.
  int frames = 0;
  double seconds = 0;
  std::string reportJson;
  std::string sdkLog;
  std::vector<std::string> snapshots;
  std::vector<std::string> snapshotEvery;
  std::vector<std::string> windowShots;
  std::string audioOut;
};

// Pictures of frames and the window.
void AddPictureOptions(CLI::App& app, ShellOptions& options, Flags& flags, CLI::Option* frames) {
  app.add_option("--snapshot", flags.snapshots,
                 "Write a picture of frame FRAME (counted from 1) to FILE; repeatable")
      ->type_name("FRAME:FILE.png");
  app.add_option("--snapshot-every", flags.snapshotEvery,
                 "Write a picture of every Nth frame to DIR/frame_NNNNNN.png")
      ->expected(2)
      ->type_name("N DIR");
  app.add_flag("--window", options.window,
               "Show the game in a window on the real clock: the mouse is the first finger, "
               "Escape the back key")
      ->excludes(frames);
  // The tie to --window is not declared here; CompletePictures refuses a shot without the window.
  app.add_option("--window-shot", flags.windowShots,
                 "With --window, write what the window shows at frame FRAME to FILE; repeatable")
      ->type_name("FRAME:FILE.png");
}

// "FRAME:FILE" with FRAME a whole number from 1 and FILE not empty.
std::optional<ShellOptions::FramePicture> ParseFramePicture(const std::string& text) {
  // The first colon splits, so the file name may hold more of them: "12:a:b.png" is frame 12 and
  // file "a:b.png".
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
  std::uint64_t frame = 0;
  const char* first = text.data();
  const char* last = text.data() + colon;
  const auto [end, error] = std::from_chars(first, last, frame);
  // from_chars reports a number too large for 64 bits as an error and stops at the first character
  // that is no digit: "12x:a.png" gives 12 but leaves end before the colon, so it is refused, as
  // are a sign and frame 0.
  if (error != std::errc() || end != last || frame == 0) return std::nullopt;
  return ShellOptions::FramePicture{frame, text.substr(colon + 1)};
}

std::string CompletePictures(const Flags& flags, ShellOptions& options) {
  const auto parseAll = [](const std::vector<std::string>& texts, const char* option,
                           std::vector<ShellOptions::FramePicture>& out) -> std::string {
    for (const std::string& text : texts) {
      std::optional<ShellOptions::FramePicture> picture = ParseFramePicture(text);
      // The first bad text ends the work with its message; pictures parsed before it stay in the
      // options, which Parse then discards.
      if (!picture) return std::string(option) + " " + text + ": expected FRAME:FILE.png";
      out.push_back(std::move(*picture));
    }
    return {};
  };
  if (std::string problem = parseAll(flags.snapshots, "--snapshot", options.snapshots);
      !problem.empty()) {
    return problem;
  }
  if (std::string problem = parseAll(flags.windowShots, "--window-shot", options.windowShots);
      !problem.empty()) {
    return problem;
  }
  if (!options.windowShots.empty() && !options.window) return "--window-shot needs --window";
  if (flags.snapshotEvery.empty()) return {};
  std::uint64_t every = 0;
  // expected(2) makes CLI11 supply both the count and the folder, so the indexes 0 and 1 exist
  // once the option is given.
  const std::string& count = flags.snapshotEvery[0];
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), every);
  // Zero must be refused here because ShellPictures takes the frame number modulo this value.
  if (error != std::errc() || end != count.data() + count.size() || every == 0) {
    return "--snapshot-every " + count + ": expected a whole number of frames from 1";
  }
  options.snapshotEvery = every;
  options.snapshotFolder = flags.snapshotEvery[1];
  return {};
}

// One statement per option; what an option needs beyond CLI11's checks goes into Complete.
void AddOptions(CLI::App& app, ShellOptions& options, Flags& flags) {
  app.add_option("--package", flags.package, "The app's read-only package: a folder or a zip")
      ->required()
      ->type_name("DIR|ZIP");
  app.add_option("--data", flags.data, "The app's writable data folder; made when missing")
      ->required()
      ->type_name("DIR");
  app.add_option("--device", flags.device, "A device profile to simulate (JSON)")
      ->type_name("PROFILE.json");
  // Kept so that --seconds and --window can be declared as excluding it; both follow the real
  // clock.
  CLI::Option* frames =
      app.add_option("--frames", flags.frames, "Run N frames of 1/F s without waiting")
          ->check(CLI::PositiveNumber)
          ->type_name("N");
  app.add_option("--seconds", flags.seconds, "Run S seconds on the real clock")
      ->check(CLI::PositiveNumber)
      ->type_name("S")
      ->excludes(frames);
  // ShellRun::PlayFrames divides by the rate, so zero and below are refused. The default shown in
  // the help is the value the field starts with.
  app.add_option("--fps", options.frameRate, "Frames per second")
      ->check(CLI::PositiveNumber)
      ->type_name("F")
      ->capture_default_str();
  app.add_option("--frame-guard", options.frameGuardMs,
                 "With --frames: how long a frame waits for bundle reads and web replies")
      ->check(CLI::NonNegativeNumber)
      ->type_name("MS")
      ->capture_default_str();
  app.add_flag("--until-quit", options.untilQuit,
               "End when the app quits; reaching --frames or --seconds first fails the run");
  app.add_flag("--dev", options.development,
               "Development build: scripts with debug information, unsigned packages allowed");
  app.add_flag("--hot-update", options.hotUpdate, "Turn the update driver on for this run");
  app.add_flag("--report", options.report,
               "At the end, print each scene object: active or not, position, text, value");
  app.add_option("--report-json", flags.reportJson, "At the end, write the same report as JSON")
      ->type_name("FILE");
  app.add_option("--sdk-log", flags.sdkLog,
                 "Write every call and event of the simulated device's outside services (ads, "
                 "analytics, crash reports, notifications) to FILE as JSON lines; needs --device")
      ->type_name("FILE");
  AddPictureOptions(app, options, flags, frames);

  app.add_option("--audio-out", flags.audioOut,
                 "Write the sound of the run to a WAV file (16-bit stereo, 44.1 kHz) instead "
                 "of the sound device; with --frames it follows the frame clock sample by sample")
      ->type_name("FILE.wav");
}

// Prints and ends the parse before the required options are checked, as --help does.
void AddLuaApi(CLI::App& app, std::ostream& out) {
  app.add_flag_callback(
      "--lua-api",
      [&out] {
        out << Framework::InterpreterEntry::LuaApi();
        // CLI::Success is a ParseError with exit code 0: it leaves app.parse at once and lands in
        // the catch of Parse, which then reports success without options.
        throw CLI::Success();
      },
      "Print every binding the shell offers to scripts as Lua language-server annotations");
}

// What the parsed flags say beyond what CLI11 checks; empty when they are sound.
std::string Complete(const Flags& flags, ShellOptions& options) {
  // required() asks for the option to be given, not for its value to hold text, so an empty path
  // is caught here.
  if (flags.package.empty() || flags.data.empty()) return "--package and --data must not be empty";
  options.package = flags.package;
  options.data = flags.data;
  if (!flags.device.empty()) options.device = flags.device;
  // A value not given leaves the optional empty, which ShellRun reads as no such limit; without
  // frames it plays on the real clock.
  if (flags.frames > 0) options.frames = flags.frames;
  if (flags.seconds > 0) options.seconds = flags.seconds;
  if (!flags.reportJson.empty()) options.reportJson = flags.reportJson;
  if (!flags.sdkLog.empty()) {
    // Relies on options.device having been copied a few statements above.
    if (!options.device) return "--sdk-log needs --device: only a simulated device has the log";
    options.sdkLog = flags.sdkLog;
  }
  if (!flags.audioOut.empty()) options.audioOut = flags.audioOut;
  // CLI11 has filled options.window by now, which the rule for window shots looks at.
  return CompletePictures(flags, options);
}

}  // namespace

std::optional<ShellOptions> ShellCommandLine::Parse(const std::vector<std::string>& args,
                                                    std::ostream& out, std::ostream& err,
                                                    int& exitCode) {
  CLI::App app("Client shell: boots the game package and runs it", "shell");
  app.set_version_flag("--version", std::string("shell ") + SHELL_VERSION);
  app.footer(kFooter);
  ShellOptions options;
  Flags flags;
  // AddOptions hands CLI11 references to options and flags, so both must stay alive and in place
  // until app.parse returns.
  AddOptions(app, options, flags);
  AddLuaApi(app, out);
  try {
    // CLI11's vector overload takes the arguments last first and works from the back, so
    // {"--package", "game"} is passed as {"game", "--package"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // exit prints the help, the version or the error and gives CLI11's own code; its various
    // nonzero codes are folded into the one usage code.
    exitCode = app.exit(error, out, err) == 0 ? 0 : kExitUsage;
    return std::nullopt;
  }
  if (std::string problem = Complete(flags, options); !problem.empty()) {
    err << "shell: " << problem << "\nRun with --help for more information.\n";
    exitCode = kExitUsage;
    return std::nullopt;
  }
  return options;
}

int ShellCommandLine::Run(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  int exitCode = 0;
  const std::optional<ShellOptions> options = Parse(args, out, err, exitCode);
  // Parse sets exitCode whenever it returns nothing, so this gives 0 after --help and 2 after a
  // bad option.
  if (!options) return exitCode;
  return ShellRun(*options, out, err).Run();
}

}  // namespace Shell
