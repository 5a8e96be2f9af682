/*
 * Converts texture pixels to Cairo surfaces with a tint multiplied in, and caches them by texture
 * and tint. Surface finds or makes one and resets its idle count; Sweep ages every surface and
 * destroys those idle for too long or whose texture has expired. The cache keeps ownership of what
 * it returns, so callers must not destroy a surface.
 */
#include "engine/render/detail/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Engine {

namespace {

// Tints that round to the same 8-bit channels share a surface: (1, 0.5, 0) becomes 0xff8000, and
// values outside 0 to 1 are clamped first.
std::uint32_t TintKey(glm::vec3 tint) {
  const auto channel = [](float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  return channel(tint.r) << 16 | channel(tint.g) << 8 | channel(tint.b);
}

// 8-bit a * b / 255, rounded.
std::uint32_t Scale(std::uint32_t a, std::uint32_t b) {
  // Avoids a division: 128 * 255 + 128 = 32768, plus 32768 >> 8 = 128, shifted down by 8 gives
  // 128, so a factor of 255 changes nothing.
  const std::uint32_t product = a * b + 128;
  return (product + (product >> 8)) >> 8;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, entry] : mEntries) Release(entry);
}

cairo_surface_t* TextureCache::Surface(const std::shared_ptr<Texture>& texture, glm::vec3 tint) {
  if (!texture || texture->GetImage().rgba.empty()) return nullptr;
  Entry& entry = mEntries[texture.get()];
  // Two pointers share an owner when neither orders before the other. A new entry's empty weak_ptr
  // also differs, but then Release has nothing to free.
  if (entry.texture.owner_before(texture) || texture.owner_before(entry.texture) ||
      entry.revision != texture->GetRevision()) {
    Release(entry);  // another texture now lives at the same address, or new pixels
  }
  entry.texture = texture;
  entry.revision = texture->GetRevision();
  const std::uint32_t key = TintKey(tint);
  auto [at, added] = entry.tints.try_emplace(key);
  if (added) at->second.surface = Make(texture->GetImage(), key);
  at->second.idleSweeps = 0;
  return at->second.surface;
}

void TextureCache::Sweep() {
  for (auto at = mEntries.begin(); at != mEntries.end();) {
    Entry& entry = at->second;
    for (auto tint = entry.tints.begin(); tint != entry.tints.end();) {
      // The count is compared before it is raised, so a surface survives kIdleSweeps sweeps after
      // its last use and goes in the next.
      if (tint->second.idleSweeps++ < kIdleSweeps && !entry.texture.expired()) {
        ++tint;
      } else {
        cairo_surface_destroy(tint->second.surface);
        tint = entry.tints.erase(tint);
      }
    }
    at = entry.tints.empty() ? mEntries.erase(at) : std::next(at);
  }
}

cairo_surface_t* TextureCache::Make(const PngImage& image, std::uint32_t tint) {
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::uint32_t tintR = tint >> 16 & 0xff;
  const std::uint32_t tintG = tint >> 8 & 0xff;
  const std::uint32_t tintB = tint & 0xff;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = image.rgba.data() + std::size_t(y) * width * 4;
    // Rows are stepped by Cairo's stride, which may be larger than width * 4.
    auto* out = reinterpret_cast<std::uint32_t*>(rows + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < width; ++x, in += 4) {
      const std::uint32_t a = in[3];
      // ARGB32 holds premultiplied colour, hence the second Scale by alpha after the tint.
      const std::uint32_t r = Scale(Scale(in[0], tintR), a);
      const std::uint32_t g = Scale(Scale(in[1], tintG), a);
      const std::uint32_t b = Scale(Scale(in[2], tintB), a);
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

void TextureCache::Release(Entry& entry) {
  for (auto& [key, tinted] : entry.tints) cairo_surface_destroy(tinted.surface);
  entry.tints.clear();
}

}  // namespace Engine
