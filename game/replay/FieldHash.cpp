/*
 * Folds the running level's state into one 64-bit number by feeding values, in a fixed order, to a
 * running hash. FieldHash reads the live controllers through their Instance pointers, then walks
 * the waves and their enemies as children of the enemies manager. The order and width of what is
 * fed are part of the result, so changing either changes the hash of the same field.
 */
#include "game/replay/FieldHash.h"

#include <cstddef>
#include <cstring>

#include "engine/core/GameObject.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/ThrowerController.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/EnemiesManager.h"
#include "game/profile/KnightInfosController.h"

namespace {

// FNV-1a over the bytes of the values fed to it.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the bit pattern, not the value: 0.0 and -0.0 compare equal but hash differently.
    void F(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        Bytes(&u, sizeof u);
    }
    // Flags and counts are widened to eight bytes, so a bool feeds as many bytes as an int.
    void I(std::int64_t v) { Bytes(&v, sizeof v); }
};

// Feeds nothing when the component is absent, so a chain of these calls with || stops at the first
// type the enemy has.
template <class T>
bool HashEnemy(Hasher& h, const eng::GameObject& g) {
    const T* c = g.GetComponent<T>();
    if (!c) return false;
    h.F(c->health);
    h.I(c->isDead);
    return true;
}

}  // namespace

std::uint64_t FieldHash(int frames) {
    Hasher h;
    h.I(frames);
    // A controller that is absent adds nothing to the hash, not even a placeholder.
    if (const KnightController* k = KnightController::Instance) {
        const eng::Vec3 p = k->transform().position();
        h.F(p.x), h.F(p.y), h.F(k->health), h.F(k->energy), h.F(k->exp), h.I(k->isDead);
    }
    if (const CastleController* c = CastleController::Instance) h.F(c->GetHealth());
    if (const KnightInfosController* p = KnightInfosController::Instance) h.I(p->totalCoins), h.I(p->level);
    if (const EnemiesManager* em = EnemiesManager::Instance) {
        h.I(em->GetCurrentWage());
        for (const eng::GameObject* wave : em->gameObject().children()) {
            h.I(wave->activeSelf());
            for (const eng::GameObject* e : wave->children()) {
                const eng::Vec3 p = e->transform().position();
                h.F(p.x), h.F(p.y), h.I(e->activeSelf());
                // Not the trooper: stored replays and the determinism check hold hashes made
                // without it, and its place is hashed all the same.
                HashEnemy<MeleeController>(h, *e) || HashEnemy<ThrowerController>(h, *e) ||
                    HashEnemy<PatrollerController>(h, *e) || HashEnemy<RammerController>(h, *e) ||
                    HashEnemy<RiderController>(h, *e) || HashEnemy<SiegeTowerController>(h, *e);
            }
        }
    }
    return h.h;
}
