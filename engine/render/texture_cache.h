#pragma once
// Internal: the Cairo surfaces of textures, made once per texture and per tint. A tint is
// multiplied into the pixels of a copy, since Cairo has no operator that multiplies a source by a
// colour; UI uses a handful of tints, so copies are few. Surfaces of textures that are gone are
// dropped by Sweep.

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
  // Drops the surfaces of textures that no longer exist.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    std::map<std::uint32_t, cairo_surface_t*> tints;  // by the tint's 8-bit RGB
  };

  static cairo_surface_t* Make(const PngImage& image, std::uint32_t tint);
  static void Release(Entry& entry);

  std::map<const Texture*, Entry> mEntries;
};

}  // namespace Engine
