/*
 * Keeps each fitter listed with LayoutDrivers from construction to destruction, even while
 * disabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/internal/LayoutDrivers.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() { LayoutDrivers::Add(*this); }
ContentSizeFitter::~ContentSizeFitter() { LayoutDrivers::Remove(*this); }

}  // namespace engine
