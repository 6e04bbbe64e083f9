/*
 * Samples the platform's reachability once, in Start; until then the answer is the default, false.
 */
#include "game/services/NetWorkManager.h"

#include "engine/platform/Network.h"

NetWorkManager* NetWorkManager::Instance = nullptr;

NetWorkManager::~NetWorkManager() {
    if (Instance == this) Instance = nullptr;
}

void NetWorkManager::Awake() { Instance = this; }

void NetWorkManager::Start() { isNetworkAvailable = eng::Network::IsReachable(); }
