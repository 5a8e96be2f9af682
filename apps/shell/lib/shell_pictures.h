#pragma once
// The pictures of a run: at the end of each frame that a --snapshot names or that --snapshot-every
// falls on, and of every frame in --window mode, the frame is drawn once and written or shown.
// A picture that cannot be written is reported on the error stream and marks the run failed.
// In --window mode the window's events are read at the start of each frame, and closing it
// quits the app.

#include <memory>
#include <ostream>
#include <string>

#include "apps/shell/lib/shell_options.h"
#include "engine/loop/frame_hooks.h"

namespace Engine {
class Renderer;
class Runtime;
}  // namespace Engine

namespace Shell {

class ShellWindow;

class ShellPictures {
 public:
  // Null when the options ask for no pictures, or (with *error set) when the window cannot open
  // or the snapshot folder cannot be made.
  static std::unique_ptr<ShellPictures> Start(Engine::Runtime& runtime, const ShellOptions& options,
                                              std::ostream& out, std::ostream& err,
                                              std::string* error);
  ~ShellPictures();
  ShellPictures(const ShellPictures&) = delete;
  ShellPictures& operator=(const ShellPictures&) = delete;

  bool Failed() const { return mFailed; }

 private:
  ShellPictures(Engine::Runtime& runtime, const ShellOptions& options, std::ostream& err);

  void EndFrame();
  void Write(const std::filesystem::path& file);
  void ShowInWindow(std::uint64_t frame);
  bool Wanted(std::uint64_t frame) const;

  Engine::Runtime& mRuntime;
  const ShellOptions& mOptions;
  std::ostream& mErr;
  std::unique_ptr<Engine::Renderer> mRenderer;
  std::unique_ptr<ShellWindow> mWindow;
  Engine::FrameHooks::HookId mInputHook = 0;
  Engine::FrameHooks::HookId mEndHook = 0;
  bool mFailed = false;
};

}  // namespace Shell
