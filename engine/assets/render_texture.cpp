/*
 * Turns a JSON record holding a width and a height into a texture whose pixel bytes all start at
 * zero. Decoding parses the entry, insists on an object, reads both sides as unsigned numbers and
 * hands them to the constructor, which checks their range before any pixels are allocated.
 */
#include "engine/assets/render_texture.h"

#include "engine/assets/asset_format_error.h"
#include "engine/assets/detail/asset_json.h"

ENGINE_REGISTER(Engine::RenderTexture, "Engine.RenderTexture", Engine, .Base<Engine::Texture>())

namespace Engine {
namespace {

// The sides stay 64-bit until they are checked: 4294967552 narrowed first would pass as 256.
PngImage Blank(std::uint64_t width, std::uint64_t height, const std::string& source) {
  if (width < 1 || height < 1 || width > PngImage::kMaxSide || height > PngImage::kMaxSide) {
    throw AssetFormatError(source, "render texture sides must be 1 to " +
                                       std::to_string(PngImage::kMaxSide) + " pixels, not " +
                                       std::to_string(width) + " x " + std::to_string(height));
  }
  PngImage image;
  image.width = static_cast<std::uint32_t>(width);
  image.height = static_cast<std::uint32_t>(height);
  // Four bytes per pixel, so 256 x 256 takes 262144 bytes.
  image.rgba.assign(std::size_t{width} * height * 4, 0);
  return image;
}

std::uint64_t Side(const nlohmann::json& json, const char* key, const std::string& source) {
  const auto found = json.find(key);
  // nlohmann marks only non-negative integer literals as unsigned, so -1, 2.5 and "256" stop here;
  // 0 passes and is refused by Blank.
  if (found == json.end() || !found->is_number_unsigned()) {
    throw AssetFormatError(source, std::string("\"") + key + "\" must be a whole number above 0");
  }
  return found->get<std::uint64_t>();
}

}  // namespace

RenderTexture::RenderTexture(std::uint64_t width, std::uint64_t height, const std::string& source)
    : Texture(Blank(width, height, source), {}) {}

DecodedAsset RenderTexture::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  const std::string source = entry.Describe();
  if (!json.is_object()) throw AssetFormatError(source, "a render texture must be a JSON object");
  return {std::make_shared<RenderTexture>(Side(json, "width", source), Side(json, "height", source),
                                          source),
          {},
          {}};
}

}  // namespace Engine
