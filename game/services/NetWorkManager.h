#pragma once
#include "engine/core/Component.h"

// Whether the internet could be reached when the scene started; the lose panel offers the
// revive video only then. Not refreshed during the scene.
class NetWorkManager : public eng::Component {
public:
    // The live network manager; set in Awake.
    static NetWorkManager* Instance;

    NetWorkManager() = default;
    ~NetWorkManager() override;
    void Awake() override;
    // Takes the platform's reachability once.
    void Start() override;

    bool IsNetworkAvailable() const { return isNetworkAvailable; }

private:
    bool isNetworkAvailable = false;
};
