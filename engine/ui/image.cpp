#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"

ENGINE_REGISTER(Engine::Image, "Engine.Image", Engine, .Base<Engine::Graphic>())

namespace Engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Console::LogWarning("Image.SetFillAmount: the amount is not a number; kept " +
                        std::to_string(mFillAmount));
    return;
  }
  mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace Engine
