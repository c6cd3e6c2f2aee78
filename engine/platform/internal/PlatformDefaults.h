#pragma once
// What the platform module installs when nothing else was: each build (desktop or
// browser) defines these in the back-end files it compiles.
#include <memory>

#include "engine/platform/DeviceUrlOpener.h"
#include "engine/platform/HttpBackend.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

// HTTP: libcurl on the desktop, the browser's fetch in the page.
std::shared_ptr<HttpBackend> MakeDefaultHttpBackend();
// Links: xdg-open on the desktop, a new browser tab in the page.
std::unique_ptr<DeviceUrlOpener> MakeDefaultUrlOpener();
// Reachability: an interface other than loopback is up (desktop); the browser says it
// is online (page).
bool PlatformNetworkCheck();
// The opened preferences database as the game uses it: as it is on the desktop; in
// the page, synced to the browser's storage after every write.
std::unique_ptr<PreferencesStore> PlatformPreferences(std::unique_ptr<PreferencesStore> opened);

}  // namespace engine
