/*
 * Registers the core types, then makes one lookup in each registry and drops the result, since the
 * call itself matters.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/assets/FieldConverters.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/CoreTypes.h"

namespace engine {
void RegisterAssetTypes() {
    RegisterCoreTypes();
    FieldConverters::Find(typeid(float));  // built-in converters
    Resources::HasLoader<TextAsset>();     // built-in loaders
}
}  // namespace engine
