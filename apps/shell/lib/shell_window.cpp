/*
 * Shows the game's rendered picture in an SDL window that fits the usable part of the display, and
 * turns mouse and Escape events into queued game input. Open brings up SDL video and works out the
 * scale, then Create makes the window, the renderer and a texture of device size; the destructor
 * undoes whatever part of that succeeded. Show sends the picture through the texture, which SDL
 * stretches to the window. The same scale is divided out of mouse positions, so both directions
 * agree on where a device pixel lies.
 */
#include "apps/shell/lib/shell_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace Shell {

namespace {

constexpr int kFinger = 0;
constexpr const char* kTitle = "Client shell";

}  // namespace

std::unique_ptr<ShellWindow> ShellWindow::Open(int deviceWidth, int deviceHeight,
                                               std::string* error) {
  // Only real displays: SDL would otherwise fall back to drawing off screen. SDL_VIDEODRIVER in
  // the environment still chooses another driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  // A failure returns before a ShellWindow exists, so nothing is left to quit; from the
  // constructor call on, the destructor pairs this with SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("--window needs a display, and none can be used: ") + SDL_GetError();
    return nullptr;
  }
  // Starting from the device size gives a scale of 1 if the query leaves the rectangle untouched;
  // its result is not checked.
  SDL_Rect usable{0, 0, deviceWidth, deviceHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  // A 1080x1920 device on a 1920x1040 area gives min(1, 1.78, 0.5417), so the window is 585x1040.
  const double scale = std::min({1.0, static_cast<double>(usable.w) / deviceWidth,
                                 static_cast<double>(usable.h) / deviceHeight});
  std::unique_ptr<ShellWindow> window(new ShellWindow(deviceWidth, deviceHeight, scale));
  if (!window->Create(error)) return nullptr;
  return window;
}

ShellWindow::ShellWindow(int deviceWidth, int deviceHeight, double scale)
    : mDeviceWidth(deviceWidth),
      mDeviceHeight(deviceHeight),
      mScale(scale),
      mWidth(std::max(1, static_cast<int>(std::lround(deviceWidth * scale)))),
      mHeight(std::max(1, static_cast<int>(std::lround(deviceHeight * scale)))) {}

// A texture belongs to its renderer and a renderer to its window, so they go in that order. The
// null checks cover a Create that stopped part way.
ShellWindow::~ShellWindow() {
  if (mTexture) SDL_DestroyTexture(mTexture);
  if (mRenderer) SDL_DestroyRenderer(mRenderer);
  if (mWindow) SDL_DestroyWindow(mWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool ShellWindow::Create(std::string* error) {
  // SDL reads this hint when a texture is created, so it has to be set before the texture below is
  // made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  mWindow = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mWidth,
                             mHeight, SDL_WINDOW_SHOWN);
  // Each step runs only if the one before it worked, so the single test of mTexture covers all
  // three.
  if (mWindow) mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
  if (mRenderer) {
    mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 mDeviceWidth, mDeviceHeight);
  }
  if (!mTexture) {
    *error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool ShellWindow::PumpEvents(Engine::Input& input) {
  bool closed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: closed = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: HandleMouse(event, input); break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
          input.QueueKeyDown(Engine::KeyCode::Escape);
        }
        break;
      case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE) input.QueueKeyUp(Engine::KeyCode::Escape);
        break;
      default: break;
    }
  }
  return closed;
}

// Window pixels from the top left become device pixels from the bottom left.
void ShellWindow::HandleMouse(const SDL_Event& event, Engine::Input& input) {
  const bool motion = event.type == SDL_MOUSEMOTION;
  if (!motion && event.button.button != SDL_BUTTON_LEFT) return;
  const int x = motion ? event.motion.x : event.button.x;
  const int y = motion ? event.motion.y : event.button.y;
  // The half takes the middle of the window pixel. With scale 0.5 and a device height of 1920,
  // window pixel (0, 0) becomes device point (1, 1919).
  const glm::vec2 point(static_cast<float>((x + 0.5) / mScale),
                        static_cast<float>(mDeviceHeight - (y + 0.5) / mScale));
  // mPressed keeps touches paired: a release or drag without a press that was seen here is
  // dropped.
  if (event.type == SDL_MOUSEBUTTONDOWN && !mPressed) {
    mPressed = true;
    input.QueueTouchDown(kFinger, point);
  } else if (event.type == SDL_MOUSEBUTTONUP && mPressed) {
    mPressed = false;
    input.QueueTouchUp(kFinger, point);
  } else if (motion && mPressed) {
    input.QueueTouchMove(kFinger, point);
  }
}

void ShellWindow::Show(const Engine::Renderer& renderer, Engine::PngImage* shot,
                       std::string* error) {
  SDL_UpdateTexture(mTexture, nullptr, renderer.Pixels(), renderer.Stride());
  SDL_RenderClear(mRenderer);
  SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
  // Read before presenting: after it, what the back buffer holds is up to the driver.
  if (shot && !ReadBack(*shot, error)) *shot = {};
  SDL_RenderPresent(mRenderer);
}

bool ShellWindow::ReadBack(Engine::PngImage& shot, std::string* error) const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(mRenderer, &width, &height);
  shot = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
          std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  // ABGR8888 is R, G, B, A in memory order on the little-endian machines the shell runs on.
  if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.rgba.data(),
                           width * 4) != 0) {
    if (error) *error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  // Bytes 3, 7, 11 and so on are alpha; setting them makes the shot opaque whatever the back
  // buffer held.
  for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
  return true;
}

}  // namespace Shell
