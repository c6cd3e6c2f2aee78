#pragma once
// The game's one registration root, called once by the executable, the tools and the
// test fixtures (after ProcessState::Reset in a fixture): the engine's types, then each
// folder's list in layer order, then the calls that go back up the layers. Registering
// again replaces each description with the same one.
namespace game {

void RegisterGameTypes();

// The callbacks through which a lower layer reaches a later one: the profile's
// catalogues and analytics properties, gameplay's rewarded advert, the ads-loading
// cover's screen. Part of RegisterGameTypes.
void ConnectGameLayers();

}  // namespace game
