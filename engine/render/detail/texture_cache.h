#pragma once
// Internal: the Cairo surfaces of textures, made once per texture and per tint. A tint is
// multiplied into the pixels of a copy, since Cairo has no operator that multiplies a source by a
// colour; UI uses a handful of tints, so copies are few. Sweep, once a frame, drops the copies
// not used for kIdleSweeps sweeps (a colour fade makes a new tint each frame) and the surfaces of
// textures that are gone. A texture whose revision moved (a render texture repainted) has its
// copies made again.

#include <cairo.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <utility>

#include "engine/assets/texture.h"

namespace Engine {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture's pixels times `tint`; null for a texture without pixels (destroyed).
  cairo_surface_t* Surface(const std::shared_ptr<Texture>& texture, glm::vec3 tint);
  void Sweep();

 private:
  static constexpr std::uint32_t kIdleSweeps = 60;

  struct Tinted {
    cairo_surface_t* surface = nullptr;
    std::uint32_t idleSweeps = 0;
  };
  struct Entry {
    std::weak_ptr<Texture> texture;
    std::uint64_t revision = 0;
    std::map<std::uint32_t, Tinted> tints;  // by the tint's 8-bit RGB
  };

  static cairo_surface_t* Make(const PngImage& image, std::uint32_t tint);
  static void Release(Entry& entry);

  std::map<const Texture*, Entry> mEntries;
};

}  // namespace Engine
