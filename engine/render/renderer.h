#pragma once
// Draws a frame as the player sees it, into a picture of the device's screen size: the scene
// through its main camera (sprite renderers, far ones first; the camera's background elsewhere,
// black without a main camera), then every root canvas in its drawing order with images, texts
// and masks. Each Draw repaints the whole picture from the state of the objects at that moment.
// Text uses the fonts DejaVu Sans and, for what it lacks (Chinese, Japanese, Korean), WenQuanYi
// Micro Hei, loaded from their files and nothing else, so pictures are the same on every
// machine that has those two fonts.
//
//   Engine::Renderer renderer(1080, 2400);
//   renderer.Draw();
//   renderer.WritePng("frame.png");

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/assets/png_image.h"
#include "engine/io/io_result.h"

namespace Engine {

class Renderer {
 public:
  // A picture of `width` x `height` pixels (each at least 1).
  Renderer(int width, int height);
  // A picture of the installed platform's screen.
  static std::unique_ptr<Renderer> ForScreen();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw();

  int Width() const;
  int Height() const;
  // What the last Draw painted: fills, images and texts, after what masks and the screen hid.
  std::size_t DrawCalls() const;

  // The picture as 32-bit pixels, premultiplied alpha, blue in the lowest byte (rows of
  // Stride() bytes from the top), as a window's surface takes it.
  const std::uint8_t* Pixels() const;
  int Stride() const;
  // The picture as RGBA pixels.
  PngImage Picture() const;
  // Writes the picture as a PNG file, whole or not at all.
  IoResult<void> WritePng(const std::filesystem::path& path) const;

 private:
  class State;
  std::unique_ptr<State> mState;
};

}  // namespace Engine
