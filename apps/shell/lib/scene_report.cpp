/*
 * Turns the live scene tree into a flat list of entries and prints that list as text or JSON.
 * SceneReport::Of walks the scenes and copies an object's names, state and position into an Entry,
 * then Describe runs its components through the table in Describers, whose readers add named
 * facts. Both writers work from the stored entries alone, so the report stays usable after the
 * scenes are gone. Numbers pass through Rounded for both, so the two outputs agree.
 */
#include "apps/shell/lib/scene_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "apps/shell/lib/scene_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/text_mesh_ui.h"
#include "engine/ui/toggle.h"
#include "framework/update/ui_progress_position.h"

namespace Shell {

namespace {

using Json = nlohmann::json;

// Three decimals: enough to tell states apart, and float noise does not reach the report.
// Whole numbers are written as such.
Json Rounded(double value) {
  // 1.23456 becomes 1234.56, then 1235, then 1.235.
  const double rounded = std::round(value * 1000.0) / 1000.0;
  // 2.0004 rounds to 2.0 and is stored as the integer 2; a tiny negative such as -0.0002 becomes 0
  // instead of -0.0. The bound keeps the cast inside the range of int64. Infinities fail it and
  // NaN fails the comparison, so both stay doubles, which nlohmann writes as null.
  if (rounded == std::trunc(rounded) && std::abs(rounded) < 1e15) {
    return static_cast<std::int64_t>(rounded);
  }
  return rounded;
}

// The reader gives nothing when the component has another type or has nothing to show. The name is
// a plain pointer, so it must outlive the table, as a string literal does.
struct Describer {
  const char* fact;
  std::function<std::optional<Json>(const Engine::Component&)> read;
};

template <class T, class Read>
Describer Shows(const char* fact, Read read) {
  return {fact, [read](const Engine::Component& component) -> std::optional<Json> {
            // The cast also matches classes derived from T, so one component can answer to more
            // than one describer.
            const auto* typed = dynamic_cast<const T*>(&component);
            if (typed == nullptr) return std::nullopt;
            return read(*typed);
          }};
}

const std::vector<Describer>& Describers() {
  static const std::vector<Describer> kDescribers = {
      Shows<Engine::Text>("text", [](const Engine::Text& text) { return Json(text.GetText()); }),
      Shows<Engine::TextMeshUI>(
          "text", [](const Engine::TextMeshUI& text) { return Json(text.GetText()); }),
      Shows<Engine::TextMesh>("text",
                              [](const Engine::TextMesh& text) { return Json(text.GetText()); }),
      Shows<Engine::Slider>(
          "value", [](const Engine::Slider& slider) { return Rounded(slider.GetValue()); }),
      Shows<Framework::UIProgressPosition>(
          "value",
          [](const Framework::UIProgressPosition& marker) { return Rounded(marker.Value()); }),
      Shows<Engine::Image>("fill",
                           [](const Engine::Image& image) -> std::optional<Json> {
                             // Other image types yield no fact, which leaves "fill" free for a
                             // later filled image on the same object.
                             if (image.GetImageType() != Engine::ImageType::Filled)
                               return std::nullopt;
                             return Rounded(image.GetFillAmount());
                           }),
      Shows<Engine::Toggle>("on", [](const Engine::Toggle& toggle) { return Json(toggle.IsOn()); }),
      // Where a UI object sits on the screen: [x, y, width, height] in pixels from the bottom
      // left, as input positions are.
      Shows<Engine::RectTransform>("rect",
                                   [](const Engine::RectTransform& rect) {
                                     const Engine::Rect screen = rect.ScreenRect();
                                     return Json::array({Rounded(screen.x), Rounded(screen.y),
                                                         Rounded(screen.width),
                                                         Rounded(screen.height)});
                                   }),
  };
  return kDescribers;
}

bool Has(const SceneReport::Entry& entry, const char* fact) {
  return std::any_of(entry.facts.begin(), entry.facts.end(),
                     [fact](const auto& known) { return known.first == fact; });
}

void Describe(const Engine::SceneObject& object, SceneReport::Entry& entry) {
  for (const std::shared_ptr<Engine::Component>& component : object.Components()) {
    for (const Describer& describer : Describers()) {
      // The first component to supply a fact keeps it: with two texts on one object, the second is
      // dropped. Facts gather in component order, and in table order within one component.
      if (Has(entry, describer.fact)) continue;
      if (std::optional<Json> value = describer.read(*component)) {
        entry.facts.emplace_back(describer.fact, std::move(*value));
      }
    }
  }
}

std::string Number(double value) {
  return Rounded(value).dump();
}

}  // namespace

SceneReport SceneReport::Of(const Engine::SceneManager& scenes) {
  SceneReport report;
  WalkScenes(scenes, [&report](const Engine::Scene& scene, const Engine::SceneObject& object,
                               const std::string& path) {
    Entry entry;
    entry.scene = scene.GetName();
    entry.path = path;
    entry.active = object.IsActiveInHierarchy();
    entry.position = object.GetTransform().Position();
    Describe(object, entry);
    report.mEntries.push_back(std::move(entry));
  });
  return report;
}

void SceneReport::WriteText(std::ostream& out) const {
  for (const Entry& entry : mEntries) {
    out << "report: " << (entry.active ? "active   " : "inactive ") << entry.path << " at ("
        << Number(entry.position.x) << ", " << Number(entry.position.y) << ", "
        << Number(entry.position.z) << ")";
    // dump quotes strings and escapes line breaks, so a text of several lines still takes one line
    // of the report.
    for (const auto& [fact, value] : entry.facts) out << ' ' << fact << ' ' << value.dump();
    out << '\n';
  }
}

Json SceneReport::ToJson() const {
  Json objects = Json::array();
  for (const Entry& entry : mEntries) {
    Json object = {
        {"scene", entry.scene},
        {"path", entry.path},
        {"active", entry.active},
        {"position",
         {Rounded(entry.position.x), Rounded(entry.position.y), Rounded(entry.position.z)}}};
    // Facts share the object with the four fixed keys, so a fact named "path" would overwrite the
    // path.
    for (const auto& [fact, value] : entry.facts) object[fact] = value;
    objects.push_back(std::move(object));
  }
  return {{"objects", std::move(objects)}};
}

}  // namespace Shell
