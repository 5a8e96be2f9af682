/*
 * Converts between PNG bytes and RGBA pixels through libspng. Decode sets limits, attaches the
 * input, reads the header, and only then allocates pixels and decodes into them. Encode checks the
 * pixel count, describes the image in a header and lets the library write to a memory buffer,
 * which is copied out. Both work on a context of their own and report the first failing step.
 */
#include "engine/assets/png_image.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace Engine {

namespace {

// Chunks above this size are refused; the image data is split into many small IDAT chunks, so
// only an ancillary chunk made to exhaust memory comes near it.
constexpr std::size_t kChunkLimit = 64u << 20;

struct ContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Code 0 is success. The caller may pass a null error to go without the reason.
bool Failed(int code, const char* what, std::string* error) {
  if (code == 0) return false;
  if (error) *error = std::string(what) + ": " + spng_strerror(code);
  return true;
}

}  // namespace

std::optional<PngImage> PngImage::Decode(std::span<const std::uint8_t> png, std::string* error) {
  Context context(spng_ctx_new(0));
  if (!context) {
    if (error) *error = "out of memory";
    return std::nullopt;
  }
  spng_ihdr header{};
  std::size_t size = 0;
  // The chain stops at the first failure, so its order matters: the limits are in force before any
  // input is parsed, and a header with a side above 8192 is refused before pixel memory is
  // allocated.
  if (Failed(spng_set_image_limits(context.get(), kMaxSide, kMaxSide), "PNG limits", error) ||
      Failed(spng_set_chunk_limits(context.get(), kChunkLimit, kChunkLimit), "PNG limits",
             error) ||
      Failed(spng_set_png_buffer(context.get(), png.data(), png.size()), "PNG image", error) ||
      Failed(spng_get_ihdr(context.get(), &header), "PNG header", error) ||
      Failed(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size), "PNG image", error)) {
    return std::nullopt;
  }
  PngImage image;
  image.width = header.width;
  image.height = header.height;
  // Four bytes a pixel: 2 x 3 pixels take 24 bytes, and the largest allowed image 268435456.
  image.rgba.resize(size);
  // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha; without it those pixels would come out
  // opaque.
  if (Failed(spng_decode_image(context.get(), image.rgba.data(), size, SPNG_FMT_RGBA8,
                               SPNG_DECODE_TRNS),
             "PNG image data", error)) {
    return std::nullopt;
  }
  return image;
}

std::optional<std::vector<std::uint8_t>> PngImage::Encode(std::string* error) const {
  // Widening to size_t first keeps the product from wrapping at 32 bits.
  if (width == 0 || height == 0 || rgba.size() != std::size_t{width} * height * 4) {
    if (error) *error = "an image of " + std::to_string(rgba.size()) + " bytes is not " +
                        std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels";
    return std::nullopt;
  }
  Context context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) {
    if (error) *error = "out of memory";
    return std::nullopt;
  }
  spng_ihdr header{};
  header.width = width;
  header.height = height;
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  // The buffer option has to come before encoding, and SPNG_ENCODE_FINALIZE writes the closing
  // chunk.
  if (Failed(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1), "PNG encoder", error) ||
      Failed(spng_set_ihdr(context.get(), &header), "PNG header", error) ||
      Failed(spng_encode_image(context.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG,
                               SPNG_ENCODE_FINALIZE),
             "PNG encoding", error)) {
    return std::nullopt;
  }
  int code = 0;
  std::size_t length = 0;
  // The library hands this malloc'd buffer over to the caller, hence std::free.
  std::unique_ptr<void, decltype(&std::free)> buffer(
      spng_get_png_buffer(context.get(), &length, &code), &std::free);
  if (Failed(code, "PNG encoding", error)) return std::nullopt;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
  return std::vector<std::uint8_t>(bytes, bytes + length);
}

}  // namespace Engine
