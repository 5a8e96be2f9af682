/*
 * Draws selected frames of a run and writes them as files, shows them in a window, or both. Start
 * checks the request, opens the window and hooks into the runtime: one hook feeds window events to
 * the input, the other calls EndFrame. EndFrame draws once when Wanted says so, and Write and
 * ShowInWindow share that drawing. A failed write sets a flag that ShellRun reads through Failed
 * after the frame, so the hook itself raises no error.
 */
#include "apps/shell/lib/shell_pictures.h"

#include <cstdio>
#include <system_error>

#include "apps/shell/lib/shell_window.h"
#include "engine/io/atomic_file_writer.h"
#include "engine/loop/runtime.h"
#include "engine/render/renderer.h"

namespace Shell {

std::unique_ptr<ShellPictures> ShellPictures::Start(Engine::Runtime& runtime,
                                                    const ShellOptions& options, std::ostream& out,
                                                    std::ostream& err, std::string* error) {
  if (options.snapshots.empty() && !options.snapshotEvery && !options.window) return nullptr;
  if (options.snapshotEvery) {
    std::error_code failure;
    std::filesystem::create_directories(options.snapshotFolder, failure);
    if (failure) {
      *error = "--snapshot-every: cannot make " + options.snapshotFolder.string() + ": " +
               failure.message();
      return nullptr;
    }
  }
  // The constructor is private, so make_unique could not reach it. From here on a failure drops
  // the object, and its destructor skips the hooks that are still 0.
  std::unique_ptr<ShellPictures> pictures(new ShellPictures(runtime, options, err));
  if (options.window) {
    Engine::Renderer& renderer = *pictures->mRenderer;
    pictures->mWindow = ShellWindow::Open(renderer.Width(), renderer.Height(), error);
    if (!pictures->mWindow) return nullptr;
    out << "shell: window " << pictures->mWindow->Width() << " x " << pictures->mWindow->Height()
        << ", the device's " << renderer.Width() << " x " << renderer.Height()
        << " screen at scale " << pictures->mWindow->Scale() << std::endl;
    // The hook holds a bare pointer, so it has to be removed before the object dies; the
    // destructor does that.
    pictures->mInputHook =
        runtime.AddHook(Engine::FramePhase::AfterDrain, "window input", [self = pictures.get()] {
          if (self->mWindow->PumpEvents(self->mRuntime.GetInput())) self->mRuntime.Quit();
        });
  }
  pictures->mEndHook = runtime.AddHook(Engine::FramePhase::EndOfFrame, "frame pictures",
                                       [self = pictures.get()] { self->EndFrame(); });
  return pictures;
}

// Keeps references to the runtime, the options and the stream; all three must outlive the object.
ShellPictures::ShellPictures(Engine::Runtime& runtime, const ShellOptions& options,
                             std::ostream& err)
    : mRuntime(runtime), mOptions(options), mErr(err), mRenderer(Engine::Renderer::ForScreen()) {}

ShellPictures::~ShellPictures() {
  if (mInputHook) mRuntime.RemoveHook(mInputHook);
  if (mEndHook) mRuntime.RemoveHook(mEndHook);
}

bool ShellPictures::Wanted(std::uint64_t frame) const {
  // With --snapshot-every 3, frames 3, 6 and 9 match. The parser has refused 0, which would divide
  // by zero here.
  if (mWindow || (mOptions.snapshotEvery && frame % *mOptions.snapshotEvery == 0)) return true;
  for (const ShellOptions::FramePicture& picture : mOptions.snapshots) {
    if (picture.frame == frame) return true;
  }
  return false;
}

void ShellPictures::EndFrame() {
  const std::uint64_t frame = mRuntime.GetTime().FrameCount();
  if (!Wanted(frame)) return;
  mRenderer->Draw();
  for (const ShellOptions::FramePicture& picture : mOptions.snapshots) {
    if (picture.frame == frame) Write(picture.file);
  }
  if (mOptions.snapshotEvery && frame % *mOptions.snapshotEvery == 0) {
    char name[32];
    // Frame 12 becomes frame_000012.png. Even a 20-digit frame number needs 31 bytes with the
    // closing null, so the buffer holds it.
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    Write(mOptions.snapshotFolder / name);
  }
  if (mWindow) ShowInWindow(frame);
}

// The window is read back only at the frames a shot is asked for: reading costs a whole frame.
void ShellPictures::ShowInWindow(std::uint64_t frame) {
  std::vector<std::filesystem::path> files;
  for (const ShellOptions::FramePicture& picture : mOptions.windowShots) {
    if (picture.frame == frame) files.push_back(picture.file);
  }
  if (files.empty()) {
    mWindow->Show(*mRenderer);
    return;
  }
  Engine::PngImage shot;
  std::string error;
  mWindow->Show(*mRenderer, &shot, &error);
  std::optional<std::vector<std::uint8_t>> png;
  // Without pixels there is nothing to encode: png stays empty, and the loop below reports the
  // failure for each file.
  if (!shot.rgba.empty()) png = shot.Encode(&error);
  for (const std::filesystem::path& file : files) {
    if (png) {
      const Engine::IoResult<void> written = Engine::AtomicFileWriter::WriteFile(file, *png);
      if (written) continue;
      error = written.Error().Message();
    }
    mErr << "shell: cannot write the window shot " << file.string() << ": " << error << std::endl;
    mFailed = true;
  }
}

void ShellPictures::Write(const std::filesystem::path& file) {
  const Engine::IoResult<void> written = mRenderer->WritePng(file);
  if (written) return;
  mErr << "shell: cannot write the picture " << file.string() << ": "
       << written.Error().Message() << std::endl;
  mFailed = true;
}

}  // namespace Shell
