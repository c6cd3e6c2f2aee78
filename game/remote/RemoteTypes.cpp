/*
 * Passes the remote folder's type registration on to RemoteConfig, which also registers the
 * level-map records.
 */
#include "game/remote/RemoteTypes.h"

#include "game/remote/RemoteConfig.h"

namespace game {

void RegisterRemoteTypes() { RemoteConfig::RegisterType(); }

}  // namespace game
