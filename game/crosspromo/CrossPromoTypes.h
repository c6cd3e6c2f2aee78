#pragma once
// Registers the cross-promotion components and the campaign records.
namespace game {
void RegisterCrossPromoTypes();
}
