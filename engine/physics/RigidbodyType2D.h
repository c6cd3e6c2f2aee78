#pragma once
// How a body moves: under forces (Dynamic), only where code moves it (Kinematic), or not
// at all (Static). A body can switch type at run time; an anvil made Dynamic falls.
namespace engine {
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
}
