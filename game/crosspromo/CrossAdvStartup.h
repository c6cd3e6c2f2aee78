#pragma once
// Starts the cross-promotion client before the first scene: an object "PlexaAdv"
// with a CrossAdv, kept across scenes. Once a run; later calls do nothing.
namespace game {

class CrossAdvStartup {
public:
    static void Startup();
};

}  // namespace game
