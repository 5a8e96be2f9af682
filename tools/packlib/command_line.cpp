/*
 * Declares the subcommands build, keygen, sign and waypoints, parses the arguments into one
 * Arguments object and runs the chosen command. Each command ends in Report, which prints its
 * problems and derives the exit code from them. Errors in the command line itself end earlier,
 * with kUsage.
 */
#include "tools/packlib/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "tools/packlib/package_builder.h"
#include "tools/packlib/signing_keys.h"
#include "tools/packlib/way_point_check.h"

namespace Pack {
namespace {

// The parser's options hold references to these fields, so the object must live until parsing is
// over. Fields of commands that were not chosen stay empty.
struct Arguments {
  std::string source, out, previous, host, signKey;
  std::string publicKey, secretKey;
  std::string key, file;
  std::string wayPoints, svg;
};

int Report(const std::vector<std::string>& problems, std::ostream& err) {
  for (const std::string& line : problems) err << line << '\n';
  return problems.empty() ? 0 : CommandLine::kProblems;
}

void AddBuild(CLI::App& app, Arguments& args) {
  CLI::App* build = app.add_subcommand("build", "Turn a source folder into a package");
  build
      ->add_option("SOURCE", args.source,
                   "Source folder (version.txt, config/, bundles.json, assets/, scripts/)")
      ->required()
      ->type_name("DIR");
  build->add_option("OUT", args.out, "Package folder to write; replaced as a whole")
      ->required()
      ->type_name("DIR");
  CLI::Option* previous = build->add_option(
      "--previous", args.previous, "Earlier package: unchanged files keep its version codes");
  previous->type_name("DIR");
  // Giving --host without --previous is refused by the parser, so it ends with kUsage before any
  // build starts.
  build->add_option("--host", args.host, "Write the resource-host folder of a hot update here")
      ->needs(previous)
      ->type_name("DIR");
  build
      ->add_option("--sign-key", args.signKey,
                   "Secret key from 'pack keygen': signs res_list.txt and the script packages")
      ->type_name("FILE");
}

int RunBuild(const CLI::App& build, const Arguments& args, std::ostream& out, std::ostream& err) {
  BuildOptions options;
  options.source = args.source;
  options.out = args.out;
  // Options that were not given are left at their defaults in BuildOptions, rather than being set
  // to an empty path.
  if (build.count("--previous")) options.previous = args.previous;
  if (build.count("--host")) options.host = args.host;
  if (build.count("--sign-key")) options.signKey = args.signKey;
  // Each line is flushed so that progress shows at once even when the output is buffered. The
  // callback refers to `out`, which must outlive the build.
  options.progress = [&out](const std::string& line) { out << line << '\n' << std::flush; };
  BuildResult result = PackageBuilder::Build(options);
  // Warnings go to the error stream but do not count as problems, so a build that gives nothing
  // but warnings still returns 0.
  for (const std::string& line : result.warnings) err << "warning: " << line << '\n';
  return Report(result.problems, err);
}

int RunKeygen(const Arguments& args, std::ostream& err) {
  ProblemList problems;
  SigningKeys::Generate(args.publicKey, args.secretKey, problems);
  return Report(problems.Lines(), err);
}

int RunSign(const Arguments& args, std::ostream& err) {
  ProblemList problems;
  // Without a readable key nothing is signed, and the problem list alone decides the exit code.
  if (std::optional<SecretKey> key = SigningKeys::ReadSecret(args.key, problems)) {
    SigningKeys::SignFile(*key, args.file, problems);
  }
  return Report(problems.Lines(), err);
}

}  // namespace

int CommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Builds the resource packages of the client shell and signs what a host serves.",
               "pack");
  app.set_version_flag("--version", std::string("pack ") + SHELL_VERSION);
  // Exactly one subcommand must be given, which is what lets the end of this method treat build as
  // the remaining case.
  app.require_subcommand(1);
  Arguments parsed;
  AddBuild(app, parsed);
  CLI::App* keygen = app.add_subcommand("keygen", "Make an Ed25519 key pair for signing");
  keygen->add_option("PUBLIC_OUT", parsed.publicKey, "Public key file to write")
      ->required()
      ->type_name("FILE");
  keygen->add_option("SECRET_OUT", parsed.secretKey, "Secret key file to write (mode 0600)")
      ->required()
      ->type_name("FILE");
  CLI::App* sign = app.add_subcommand("sign", "Write FILE.sig, a detached signature of FILE");
  sign->add_option("KEY", parsed.key, "Secret key file from 'pack keygen'")
      ->required()
      ->type_name("FILE");
  sign->add_option("FILE", parsed.file, "File to sign")->required()->type_name("FILE");
  CLI::App* wayPoints = app.add_subcommand(
      "waypoints", "Check a waypoint graph (.sco) and optionally draw it as an SVG picture");
  wayPoints->add_option("FILE", parsed.wayPoints, "Waypoint graph source file")
      ->required()
      ->type_name("FILE");
  wayPoints->add_option("--svg", parsed.svg, "Picture to write")->type_name("OUT");
  try {
    // CLI11 takes a vector of arguments in reverse order, last one first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // Requests for help or the version also arrive as a ParseError; exit prints them to `out` and
    // gives 0. The library's various error codes are all reduced to kUsage.
    return app.exit(error, out, err) == 0 ? 0 : kUsage;
  }
  if (keygen->parsed()) return RunKeygen(parsed, err);
  if (wayPoints->parsed()) {
    // Without --svg the picture path is passed on as an empty string.
    return Report(WayPointCheck::Run(parsed.wayPoints, parsed.svg, err).Lines(), err);
  }
  if (sign->parsed()) return RunSign(parsed, err);
  return RunBuild(*app.get_subcommand("build"), parsed, out, err);
}

}  // namespace Pack
