/*
 * Turns a waypoint graph into SVG text. Projection first measures the graph and fixes a flat view
 * and a scale; Draw then writes the connections and, after them, the dots and labels with
 * coordinates from it. The order matters because SVG paints later elements over earlier ones, so
 * the dots cover the line ends.
 */
#include "tools/packlib/way_point_svg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <glm/common.hpp>
#include <limits>
#include <set>

namespace Pack {
namespace {

constexpr float kPicture = 800.0f;  // the longer side, in SVG units
// Left free on each side so that dots and labels at the edge stay inside the picture; 720 units
// remain for the longer side.
constexpr float kMargin = 40.0f;

std::string Number(float value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", static_cast<double>(value));
  return text.data();
}

// Works in a single pass over the input, so the & of an entity it has just written is not escaped
// again.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Picks the two axes with the largest spread and maps them onto the picture, y downwards.
class Projection {
 public:
  explicit Projection(const Game::WayPointData& graph) {
    // Starting from the opposite extremes lets the first waypoint replace both bounds.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const auto& wayPoint : graph.WayPoints) {
      low = glm::min(low, wayPoint.Pos);
      high = glm::max(high, wayPoint.Pos);
    }
    // Without waypoints the bounds are still at their starting extremes and their difference would
    // overflow, so a unit extent stands in.
    glm::vec3 extent = graph.WayPoints.empty() ? glm::vec3(1.0f) : high - low;
    int flattest = 0;
    for (int axis = 1; axis < 3; ++axis) {
      // The strict comparison leaves a tie with the lower axis.
      if (extent[axis] < extent[flattest]) flattest = axis;
    }
    // The two remaining axes in order: flattest x gives y and z, flattest y gives x and z,
    // flattest z gives x and y.
    mAcross = flattest == 0 ? 1 : 0;
    mDown = flattest == 2 ? 1 : 2;
    mLow = low;
    // The small floor prevents a division by zero when the waypoints share one position, as a
    // single waypoint does.
    float longest = std::max({extent[mAcross], extent[mDown], 1e-6f});
    // One scale for both axes keeps the proportions. Extents of 9 across and 5 down give 720 / 9 =
    // 80, so the picture is 800 wide and 5 * 80 + 80 = 480 high.
    mScale = (kPicture - 2 * kMargin) / longest;
    mWidth = extent[mAcross] * mScale + 2 * kMargin;
    mHeight = extent[mDown] * mScale + 2 * kMargin;
    mHigh = high;
  }

  float X(const glm::vec3& pos) const { return kMargin + (pos[mAcross] - mLow[mAcross]) * mScale; }
  // SVG counts y downwards, so the distance is taken from the highest value: that waypoint lands
  // on the top margin.
  float Y(const glm::vec3& pos) const { return kMargin + (mHigh[mDown] - pos[mDown]) * mScale; }
  float Width() const { return mWidth; }
  float Height() const { return mHeight; }

 private:
  int mAcross = 0, mDown = 2;
  glm::vec3 mLow{0.0f}, mHigh{0.0f};
  float mScale = 1.0f, mWidth = kPicture, mHeight = kPicture;
};

// A set, because one waypoint can have several findings and is still coloured once.
std::set<std::size_t> FlaggedWayPoints(const Game::WayPointData& graph) {
  std::set<std::size_t> flagged;
  for (const Game::WayPointData::Finding& finding : graph.Check()) flagged.insert(finding.wayPoint);
  return flagged;
}

}  // namespace

std::string WayPointSvg::Draw(const Game::WayPointData& graph) {
  Projection at(graph);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(at.Width()) +
                    "\" height=\"" + Number(at.Height()) + "\" font-family=\"sans-serif\">\n";
  svg += "<title>" + Escape(graph.MapName) + "</title>\n";
  svg +=
      "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"16\" refY=\"5\" markerWidth=\"6\" "
      "markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"#555\"/></marker>"
      "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  const auto& points = graph.WayPoints;
  for (const auto& from : points) {
    for (const auto& connection : from.Connections) {
      // A target outside the graph has no position to draw to, so the connection is left out of
      // the picture.
      if (connection.TargetIndex < 0 ||
          static_cast<std::size_t>(connection.TargetIndex) >= points.size()) {
        continue;
      }
      const auto& to = points[static_cast<std::size_t>(connection.TargetIndex)];
      // The nested title is what a browser shows as a tooltip over the line.
      svg += "<line x1=\"" + Number(at.X(from.Pos)) + "\" y1=\"" + Number(at.Y(from.Pos)) +
             "\" x2=\"" + Number(at.X(to.Pos)) + "\" y2=\"" + Number(at.Y(to.Pos)) +
             "\" stroke=\"#555\" marker-end=\"url(#arrow)\"><title>cost " +
             Number(connection.Cost) + ", speed " + Number(connection.Speed) + ", " +
             Escape(connection.ActionName) + "</title></line>\n";
    }
  }
  std::set<std::size_t> flagged = FlaggedWayPoints(graph);
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::string x = Number(at.X(points[i].Pos)), y = Number(at.Y(points[i].Pos));
    svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"6\" fill=\"" +
           (flagged.contains(i) ? "#d22" : "#27c") + "\"/>\n";
    // The label's baseline sits 10 units above the centre, clear of the dot's radius of 6. It
    // shows the Id, which can differ from the index that connections use.
    svg += "<text x=\"" + x + "\" y=\"" + Number(at.Y(points[i].Pos) - 10) +
           "\" font-size=\"12\" text-anchor=\"middle\">" + std::to_string(points[i].Id) +
           "</text>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace Pack
