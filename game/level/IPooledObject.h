#pragma once

// Implemented by components of pooled objects that must reset themselves each time the pool
// hands their object out. Called after the object is active and placed (position, rotation
// and facing already set), once per hand-out, on the first such component of the object.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};
