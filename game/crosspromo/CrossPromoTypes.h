#pragma once
// The cross-promotion folder's types, one line each (called by RegisterGameTypes).
namespace game {
void RegisterCrossPromoTypes();
}
