/*
 * Checks one waypoint file and, on request, draws it. Run gets the graph from Read, prints its
 * warnings and then writes the SVG; whatever stops it ends up in the returned ProblemList.
 */
#include "tools/packlib/way_point_check.h"

#include <filesystem>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/record_asset.h"
#include "engine/io/atomic_file_writer.h"
#include "tools/packlib/file_bytes.h"
#include "tools/packlib/way_point_svg.h"

namespace Pack {
namespace {

// Returns null exactly when it has added a problem, so the caller need only test the pointer.
std::shared_ptr<Game::WayPointData> Read(const std::string& file, ProblemList& problems) {
  std::optional<Engine::Bytes> bytes = FileBytes::Read(file);
  if (!bytes) {
    problems.Add(file, "missing or unreadable");
    return nullptr;
  }
  Engine::AssetEntry entry{std::filesystem::path(file).filename().string(), file, *bytes};
  try {
    // The cast gives null for a record of another type, which is reported below.
    auto graph = std::dynamic_pointer_cast<Game::WayPointData>(
        Engine::RecordAsset::Decode(entry).asset);
    if (!graph) problems.Add(file, "the record is not a Game.WayPointData");
    return graph;
  } catch (const Engine::AssetFormatError& error) {
    problems.Add(file, error.what());
    return nullptr;
  }
}

}  // namespace

ProblemList WayPointCheck::Run(const std::string& file, const std::string& svgOut,
                               std::ostream& warnings) {
  ProblemList problems;
  std::shared_ptr<Game::WayPointData> graph = Read(file, problems);
  if (!graph) return problems;
  // Warnings stay out of `problems`, so a graph with faults still gets its picture and counts as a
  // success.
  for (const std::string& line : graph->AuthoringWarnings()) {
    warnings << "warning: " << file << ": " << line << '\n';
  }
  // An empty path means that no picture was asked for.
  if (svgOut.empty()) return problems;
  std::string svg = WayPointSvg::Draw(*graph);
  Engine::IoResult<void> written = Engine::AtomicFileWriter::WriteFile(
      svgOut, {reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
  if (!written) problems.Add(svgOut, written.Error().Message());
  return problems;
}

}  // namespace Pack
