/*
 * Paints frames into cairo image surfaces and hands out the result as raw pixels, an RGBA picture
 * or a PNG. Draw first lets cameras with a target texture paint into their textures, then paints
 * the main camera's scene and the canvases on top of it on the screen surface. One scene painter
 * serves all these views in turn, while each surface has its own Painter. The reading methods show
 * whatever the last Draw left on the screen surface.
 */
#include "engine/render/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <map>

#include "engine/io/atomic_file_writer.h"
#include "engine/physics/camera.h"
#include "engine/platform/platform.h"
#include "engine/render/detail/canvas_painter.h"
#include "engine/render/detail/painter.h"
#include "engine/render/detail/scene_painter.h"

namespace Engine {

namespace {

PngImage PictureOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  PngImage picture;
  picture.width = static_cast<std::uint32_t>(cairo_image_surface_get_width(surface));
  picture.height = static_cast<std::uint32_t>(cairo_image_surface_get_height(surface));
  const std::uint8_t* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  picture.rgba.resize(std::size_t{picture.width} * picture.height * 4);
  std::uint8_t* out = picture.rgba.data();
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    // Rows are found by stride, which may exceed the width times 4. Reading whole 32-bit values
    // keeps the shifts below right on either byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t{y} * stride);
    for (std::uint32_t x = 0; x < picture.width; ++x, out += 4) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      const auto straight = [alpha](std::uint32_t channel) {
        // Cairo stores colours multiplied by alpha, so this divides it out, rounding to the
        // nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 would divide by
        // zero and has no colour to recover.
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

// A picture surface with its painter: the screen's, or a render texture's.
struct Canvas {
  Canvas(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        cairo(cairo_create(surface)),
        painter(cairo, width, height) {}
  // This body runs before the members are destroyed, so the painter outlives its context briefly
  // and must not draw while being destroyed.
  ~Canvas() {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The order of these members matters: they are initialized as declared, and the context needs
  // the surface, the painter the context.
  cairo_surface_t* surface;
  cairo_t* cairo;
  Painter painter;
};

}  // namespace

class Renderer::State {
 public:
  State(int width, int height) : screen(width, height) {}

  // Each camera with a target texture paints its view into it, before the screen is drawn so
  // that the screen shows this frame's views.
  void PaintTargets() {
    // Drops the canvases of textures that no longer exist. erase returns the next entry, so the
    // loop advances by hand only when it keeps one.
    for (auto at = targets.begin(); at != targets.end();) {
      at = at->second.texture.expired() ? targets.erase(at) : std::next(at);
    }
    for (const Camera* camera : Camera::AllCameras()) {
      const std::shared_ptr<RenderTexture>& texture = camera->GetTargetTexture();
      if (!texture || texture->GetWidth() == 0) continue;
      Target& target = TargetOf(texture);
      Painter& painter = target.canvas->painter;
      painter.BeginFrame(camera->GetBackgroundColor());
      scene.Paint(painter, *camera);
      painter.EndFrame();
      // The pixels are copied out, so the canvas can be painted again next frame without changing
      // the texture's image.
      texture->ReplaceImage(PictureOf(target.canvas->surface));
    }
  }

  Canvas screen;
  ScenePainter scene;

 private:
  struct Target {
    std::weak_ptr<RenderTexture> texture;
    std::unique_ptr<Canvas> canvas;
  };

  // Finds the canvas for a texture, making a new one when there is none, when the size changed, or
  // when the entry belonged to another texture.
  Target& TargetOf(const std::shared_ptr<RenderTexture>& texture) {
    Target& target = targets[texture.get()];
    const int width = static_cast<int>(texture->GetWidth());
    const int height = static_cast<int>(texture->GetHeight());
    // A new texture can get the address of a dead one and so find its entry. Comparing ownership
    // both ways tells them apart: it is the same texture when neither comes before the other.
    if (target.texture.owner_before(texture) || texture.owner_before(target.texture) ||
        !target.canvas || cairo_image_surface_get_width(target.canvas->surface) != width ||
        cairo_image_surface_get_height(target.canvas->surface) != height) {
      target.texture = texture;
      target.canvas = std::make_unique<Canvas>(width, height);
    }
    return target;
  }

  // Keyed by address, with a weak pointer inside, so that an entry does not keep its texture
  // alive.
  std::map<const RenderTexture*, Target> targets;
};

Renderer::Renderer(int width, int height)
    : mState(std::make_unique<State>(std::max(width, 1), std::max(height, 1))) {}

std::unique_ptr<Renderer> Renderer::ForScreen() {
  const ScreenFacts& screen = Platform::Current().Facts().screen;
  return std::make_unique<Renderer>(screen.width, screen.height);
}

// Defined here, where State is complete, as the unique_ptr needs to delete it.
Renderer::~Renderer() = default;

void Renderer::Draw() {
  mState->PaintTargets();
  const Camera* camera = Camera::Main();
  Painter& painter = mState->screen.painter;
  // Without a main camera the picture becomes opaque black and the canvases are still painted.
  painter.BeginFrame(camera ? camera->GetBackgroundColor() : glm::vec4(0, 0, 0, 1));
  if (camera) mState->scene.Paint(painter, *camera);
  CanvasPainter::Paint(painter);
  painter.EndFrame();
}

int Renderer::Width() const {
  return cairo_image_surface_get_width(mState->screen.surface);
}

int Renderer::Height() const {
  return cairo_image_surface_get_height(mState->screen.surface);
}

std::size_t Renderer::DrawCalls() const {
  // Counts the screen's painter alone; what went into target textures is counted by their own
  // painters.
  return mState->screen.painter.DrawCalls();
}

const std::uint8_t* Renderer::Pixels() const {
  // Points into the live surface: the next Draw changes the pixels, and the pointer must not
  // outlive the renderer.
  return cairo_image_surface_get_data(mState->screen.surface);
}

int Renderer::Stride() const {
  return cairo_image_surface_get_stride(mState->screen.surface);
}

PngImage Renderer::Picture() const {
  return PictureOf(mState->screen.surface);
}

IoResult<void> Renderer::WritePng(const std::filesystem::path& path) const {
  std::string error;
  std::optional<std::vector<std::uint8_t>> png = Picture().Encode(&error);
  if (!png) return IoError(IoErrc::Failed, path.string() + ": " + error);
  return AtomicFileWriter::WriteFile(path, *png);
}

}  // namespace Engine
