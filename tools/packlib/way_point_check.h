#pragma once
// Internal: `pack waypoints FILE [--svg OUT]`: reads a waypoint graph source file as the engine
// would, prints its authoring warnings and draws it for the level designer.

#include <ostream>
#include <string>

#include "tools/packlib/problem_list.h"

namespace Pack {

class WayPointCheck {
 public:
  // Problems when the file is no readable waypoint graph or the picture cannot be written;
  // warnings go to `warnings`, one "warning: " line each.
  static ProblemList Run(const std::string& file, const std::string& svgOut, std::ostream& warnings);
};

}  // namespace Pack
