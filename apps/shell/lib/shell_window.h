#pragma once
// The game in a window (SDL2): each frame's picture scaled to fit the display (never enlarged),
// the mouse as the first finger (press, drag, release), Escape as the back key, and closing the
// window as quitting the app. Events are read once a frame, before the frame reads input.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/assets/png_image.h"

namespace Engine {
class Input;
class Renderer;
}  // namespace Engine

namespace Shell {

class ShellWindow {
 public:
  // Null, with the reason in *error, when there is no display or no window can be made.
  static std::unique_ptr<ShellWindow> Open(int deviceWidth, int deviceHeight, std::string* error);
  ~ShellWindow();
  ShellWindow(const ShellWindow&) = delete;
  ShellWindow& operator=(const ShellWindow&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  double Scale() const { return mScale; }

  // Hands the window's events to `input`; true once the window has been closed.
  bool PumpEvents(Engine::Input& input);
  // Shows the renderer's picture; with `shot`, also reads what the window shows into it (left
  // empty, with the reason in *error, when the window cannot be read).
  void Show(const Engine::Renderer& renderer, Engine::PngImage* shot = nullptr,
            std::string* error = nullptr);

 private:
  ShellWindow(int deviceWidth, int deviceHeight, double scale);
  bool Create(std::string* error);
  void HandleMouse(const SDL_Event& event, Engine::Input& input);
  bool ReadBack(Engine::PngImage& shot, std::string* error) const;

  int mDeviceWidth;
  int mDeviceHeight;
  double mScale;
  int mWidth;
  int mHeight;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTexture = nullptr;
  bool mPressed = false;
};

}  // namespace Shell
