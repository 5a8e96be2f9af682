#pragma once

namespace Engine {

// How Rigidbody::AddForce applies a vector: Force (mass times acceleration, over the step),
// Acceleration (over the step, whatever the mass), Impulse (a change of momentum at once),
// VelocityChange (a change of velocity at once, whatever the mass).
enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace Engine
