#pragma once
// Force: applied over the next physics step only. Impulse: an instant change of momentum.
namespace engine {
enum class ForceMode2D { Force = 0, Impulse = 1 };
}
