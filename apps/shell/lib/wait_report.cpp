/*
 * Builds the report by passing one vector of lines through helpers that append to it, so the order
 * of calls in WaitReport::Of is the order of the output. Dialogs come from a walk over the scenes,
 * with a second walk from each one found to collect its texts. The other sources are asked
 * directly for their current state. No state is kept here between calls, so a report describes the
 * moment it is made.
 */
#include "apps/shell/lib/wait_report.h"

#include <memory>

#include "apps/shell/lib/scene_walk.h"
#include "engine/app/application.h"
#include "engine/app/scripted_input.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_ui.h"
#include "framework/app/common_alert.h"
#include "framework/app/policy_alert.h"
#include "framework/host/interpreter_entry.h"

namespace Shell {

namespace {

bool IsDialog(const Engine::SceneObject& object) {
  return object.GetComponent<Framework::CommonAlert>() ||
         object.GetComponent<Framework::PolicyAlert>();
}

// The texts a player reads on the dialog, top to bottom as its tree lists them.
std::string TextsOf(const Engine::Scene& scene, const Engine::SceneObject& dialog) {
  std::string texts;
  WalkObjects(
      scene, dialog, "",
      [&texts](const Engine::Scene&, const Engine::SceneObject& object, const std::string&) {
        if (!object.IsActiveInHierarchy()) return;
        std::string text;
        if (auto label = object.GetComponent<Engine::Text>()) text = label->GetText();
        // On an object with both components this text replaces the one read above, even when it is
        // empty.
        if (auto label = object.GetComponent<Engine::TextMeshUI>()) text = label->GetText();
        // The leading space belongs to the entry: texts Retry and Quit give ' "Retry" "Quit"',
        // which AddDialogs can put straight after its colon.
        if (!text.empty()) texts += " \"" + text + "\"";
      });
  return texts.empty() ? " (no text)" : texts;
}

void AddDialogs(Engine::Application& app, std::vector<std::string>& lines) {
  WalkScenes(app.GetRuntime().GetSceneManager(),
             [&lines](const Engine::Scene& scene, const Engine::SceneObject& object,
                      const std::string& path) {
               if (object.IsActiveInHierarchy() && IsDialog(object)) {
                 lines.push_back("the dialog " + path + ":" + TextsOf(scene, object));
               }
             });
}

void AddWorkInFlight(Engine::Application& app, std::vector<std::string>& lines) {
  for (const auto& work : app.GetRuntime().GetMainThreadQueue().Expected()) {
    lines.push_back(work.what + (work.slow ? " (slow: frames no longer wait for it)" : ""));
  }
}

void AddScript(std::vector<std::string>& lines) {
  using Framework::InterpreterEntry;
  // The order of the tests matters: a recorded start failure is reported even if a domain exists,
  // and only without one does the domain tell loading files from a boot that has not got that far.
  if (InterpreterEntry::IsScriptRunning()) return;
  if (!InterpreterEntry::StartFailure().empty()) {
    lines.push_back("the script, which did not start: " + InterpreterEntry::StartFailure());
  } else if (InterpreterEntry::Domain() != nullptr) {
    lines.push_back("the script, whose files are still loading");
  } else {
    lines.push_back("the script, which has not started: the boot flow has not handed over to it");
  }
}

}  // namespace

std::vector<std::string> WaitReport::Of(Engine::Application& app,
                                        const Engine::ScriptedInput* input) {
  std::vector<std::string> lines;
  AddDialogs(app, lines);
  if (input && !input->Waiting().empty()) lines.push_back(input->Waiting());
  AddWorkInFlight(app, lines);
  AddScript(lines);
  // Reaching this with no lines means AddScript returned early, so the claim that the script runs
  // holds.
  if (lines.empty())
    lines.push_back("nothing the shell can see: no dialog, no work in flight, the script runs");
  return lines;
}

}  // namespace Shell
