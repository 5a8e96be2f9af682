#include "engine/render/renderer.h"

#include <cairo.h>

#include <algorithm>

#include "engine/io/atomic_file_writer.h"
#include "engine/physics/camera.h"
#include "engine/platform/platform.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/painter.h"
#include "engine/render/scene_painter.h"

namespace Engine {

class Renderer::State {
 public:
  State(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        cairo(cairo_create(surface)),
        painter(cairo, width, height) {}
  ~State() {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  cairo_surface_t* surface;
  cairo_t* cairo;
  Painter painter;
  ScenePainter scene;
};

Renderer::Renderer(int width, int height)
    : mState(std::make_unique<State>(std::max(width, 1), std::max(height, 1))) {}

std::unique_ptr<Renderer> Renderer::ForScreen() {
  const ScreenFacts& screen = Platform::Current().Facts().screen;
  return std::make_unique<Renderer>(screen.width, screen.height);
}

Renderer::~Renderer() = default;

void Renderer::Draw() {
  const Camera* camera = Camera::Main();
  mState->painter.BeginFrame(camera ? camera->GetBackgroundColor() : glm::vec4(0, 0, 0, 1));
  if (camera) mState->scene.Paint(mState->painter, *camera);
  CanvasPainter::Paint(mState->painter);
  mState->painter.EndFrame();
}

int Renderer::Width() const {
  return cairo_image_surface_get_width(mState->surface);
}

int Renderer::Height() const {
  return cairo_image_surface_get_height(mState->surface);
}

std::size_t Renderer::DrawCalls() const {
  return mState->painter.DrawCalls();
}

const std::uint8_t* Renderer::Pixels() const {
  return cairo_image_surface_get_data(mState->surface);
}

int Renderer::Stride() const {
  return cairo_image_surface_get_stride(mState->surface);
}

PngImage Renderer::Picture() const {
  PngImage picture;
  picture.width = static_cast<std::uint32_t>(Width());
  picture.height = static_cast<std::uint32_t>(Height());
  picture.rgba.resize(std::size_t{picture.width} * picture.height * 4);
  std::uint8_t* out = picture.rgba.data();
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(Pixels() + std::size_t{y} * Stride());
    for (std::uint32_t x = 0; x < picture.width; ++x, out += 4) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      const auto straight = [alpha](std::uint32_t channel) {
        return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
      };
      out[0] = straight(pixel >> 16 & 0xff);
      out[1] = straight(pixel >> 8 & 0xff);
      out[2] = straight(pixel & 0xff);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return picture;
}

IoResult<void> Renderer::WritePng(const std::filesystem::path& path) const {
  std::string error;
  std::optional<std::vector<std::uint8_t>> png = Picture().Encode(&error);
  if (!png) return IoError(IoErrc::Failed, path.string() + ": " + error);
  return AtomicFileWriter::WriteFile(path, *png);
}

}  // namespace Engine
