#include "game/scenes/SceneKnight.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/knight/BackCannonController.h"
#include "game/knight/DeadEmotionController.h"
#include "game/knight/EmotionController.h"
#include "game/knight/FighterPetController.h"
#include "game/knight/FinalSkillController.h"
#include "game/knight/FollowerPetController.h"
#include "game/knight/KnightController.h"
#include "game/knight/KnightSwordController.h"
#include "game/knight/PetSwordController.h"
#include "game/knight/PetsController.h"
#include "game/knight/SkinLoader.h"
#include "game/scenes/SceneAnimators.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"

namespace SceneCommon {
namespace {
namespace V = SceneValues;
using ScenePieces::SpriteObject;
}  // namespace

KnightController& Knight(eng::Scene& scene, float x, float limitPosX) {
    eng::GameObject& k = ScenePieces::Rig(scene, "knight", nullptr);
    k.SetName("Knight");
    k.SetTag("Player");
    k.transform().SetPosition({x, V::kGroundY + V::kKnightRootLift, 0});
    k.transform().SetLocalScale(KnightController::kFacingLeftScale);
    ScenePieces::ShiftSorting(k, V::kKnightOrder);

    auto& body = k.AddComponent<eng::Rigidbody2D>();
    body.SetFreezeRotation(true);
    body.SetMass(1.3f);
    // Soles to helmet top, in the rig's own units (0.98 below the root, 1.72 above). No friction:
    // his body never drags on the ground or on what it lands against. Nothing knocks him about
    // either: the solid parts of coins and the barrel are on the pickups' layer.
    auto& bodyBox = k.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.0f, 2.7f}, eng::Vec2{0, 0.37f});
    bodyBox.SetFriction(0);
    bodyBox.SetLayer(V::kCharactersLayer);
    SceneAnimators::Attach(k, "knight");

    auto& kc = k.AddComponent<KnightController>();
    kc.limitPosX = limitPosX;
    kc.wings = ScenePieces::Part(k, "wings");
    if (kc.wings) SceneAnimators::Attach(*kc.wings, "knight-wings");
    kc.backArm = ScenePieces::Part(k, "backArm");
    if (kc.backArm) {
        SceneAnimators::Attach(*kc.backArm, "knight-cannon");
        auto& cannon = kc.backArm->AddComponent<BackCannonController>();
        // The muzzle, 94 px ahead of and 22 px above the arm's pivot.
        eng::GameObject& muzzle = scene.CreateObject("shootPos", kc.backArm);
        muzzle.transform().SetLocalPosition({-0.94f, 0.22f, 0});
        cannon.shootPos = &muzzle.transform();
    }
    auto& skin = k.AddComponent<SkinLoader>();
    eng::GameObject* SkinLoader::*const kSkinParts[] = {
        &SkinLoader::head,          &SkinLoader::body,         &SkinLoader::upperLeftArm,
        &SkinLoader::upperRightArm, &SkinLoader::lowerLeftArm, &SkinLoader::lowerRightArm,
        &SkinLoader::leftHand,      &SkinLoader::rightHand,    &SkinLoader::upperLeftLeg,
        &SkinLoader::upperRightLeg, &SkinLoader::lowerLeftLeg, &SkinLoader::lowerRightLeg};
    const char* const kSkinNames[] = {"head",         "body",          "upperLeftArm", "upperRightArm",
                                      "lowerLeftArm", "lowerRightArm", "leftHand",     "rightHand",
                                      "upperLeftLeg", "upperRightLeg", "lowerLeftLeg", "lowerRightLeg"};
    for (std::size_t i = 0; i < std::size(kSkinNames); ++i)
        skin.*kSkinParts[i] = ScenePieces::Part(k, kSkinNames[i]);
    kc.swords = ScenePieces::Part(k, "swords");
    if (kc.swords) {
        // Laid out hidden: his Start shows the equipped one alone, without hiding the others.
        for (eng::GameObject* sword : kc.swords->children()) sword->SetActive(false);
        // The blade's reach above the grip (1.86 units of the 2.2 the sword art is tall); the
        // swings switch it on.
        auto& blade = kc.swords->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 1.9f}, eng::Vec2{0, 0.95f});
        blade.SetTrigger(true);
        blade.SetEnabled(false);
        kc.swords->AddComponent<KnightSwordController>();
    }
    kc.shadow = ScenePieces::Part(k, "shadow");
    eng::GameObject* chest = ScenePieces::Part(k, "body");
    eng::GameObject& holder = chest ? *chest : k;

    const std::string fx = "Graphic/Characters/Knight/Effects/";
    auto effect = [&](const char* name, eng::GameObject& parent, const char* sprite, eng::Vec3 at,
                      int order) {
        eng::GameObject& g = SpriteObject(scene, name, &parent, fx + sprite, at, V::kKnightOrder + order);
        g.SetActive(false);
        return &g;
    };
    // The knight shows the trail object for good at the start; its swoosh is keyed on only
    // during the swings.
    eng::GameObject& trail = scene.CreateObject("swordTrail", &holder);
    trail.SetActive(false);
    SpriteObject(scene, "swoosh", &trail, fx + "sword-trail", {-0.3f, 0.7f, 0}, V::kKnightOrder + 19)
        .SetActive(false);
    kc.swordTrail = &trail;
    kc.vortex = effect("vortex", k, "vortex", {0, 0.2f, 0}, 20);
    kc.fireShield = effect("fireShield", k, "fire-shield", {0, 0.3f, 0}, 21);
    // The flame's art reaches 4.4 units ahead of its emitter in front of the chest.
    kc.FireFlame = &scene.CreateObject("FireFlame", &holder);
    kc.FireFlame->transform().SetLocalPosition({-0.4f, 0.4f, 0});
    SpriteObject(scene, "art", kc.FireFlame, fx + "fire-flame", {}, V::kKnightOrder + 22, 1.0f, {444, 104});
    kc.FireFlame->AddComponent<eng::BoxCollider2D>(eng::Vec2{4.2f, 1.4f}, eng::Vec2{-2.2f, 0})
        .SetTrigger(true);
    kc.FireFlame->AddComponent<FinalSkillController>();
    kc.FireFlame->SetActive(false);

    // Spawn points in front of him (his art faces left, so in front is -x).
    struct Spot {
        const char* name;
        eng::Vec3 at;
        eng::Transform** field;
    };
    const Spot kSpots[] = {{"skillPos1", {-1.6f, 0.6f, 0}, &kc.skillPos1},
                           {"skillPos2", {-3.2f, -0.98f, 0}, &kc.skillPos2},
                           {"skillPos3", {-2.6f, -0.98f, 0}, &kc.skillPos3},
                           {"skillPos5", {-2.0f, 0.3f, 0}, &kc.skillPos5}};
    for (const Spot& s : kSpots) {
        eng::GameObject& p = scene.CreateObject(s.name, &k);
        p.transform().SetLocalPosition(s.at);
        *s.field = &p.transform();
    }
    return kc;
}

eng::GameObject& Emotions(eng::Scene& scene, KnightController& knight) {
    // Under the knight but at a scale of its own, so the icons are 0.8 units across whatever
    // his size; their animation breathes about a local scale of 1.
    const float iconSize = 0.8f;
    eng::GameObject& moods = scene.CreateObject("Emotions", &knight.gameObject());
    const float s = KnightController::kFacingLeftScale.x;
    moods.transform().SetLocalPosition({0, 2.3f / s, 0});
    moods.transform().SetLocalScale({iconSize / s, iconSize / s, 1});
    const std::string dir = "Graphic/Characters/Knight/Emotions/";
    for (const char* mood : {"Laugh", "Smile", "Anxious", "Worry"}) {
        eng::GameObject& icon = SpriteObject(scene, mood, &moods, dir + mood, {}, V::kEffectOrder + 30);
        SceneAnimators::Attach(icon, "emotion");
        icon.SetActive(false);
    }
    eng::GameObject& dead =
        SpriteObject(scene, "deadEmotion", &moods, dir + "Dead", {}, V::kEffectOrder + 30);
    dead.AddComponent<DeadEmotionController>().speed = 0.5f;
    dead.SetActive(false);
    moods.AddComponent<EmotionController>().deadEmotion = &dead;
    return moods;
}

eng::GameObject& Pets(eng::Scene& scene, KnightController& knightController, float x) {
    eng::Transform* knight = &knightController.transform();
    struct PetRig {
        const char* rig;
        float feetPx;  // from the root down to the feet, in the rig's pixels
        bool fighter;
    };
    const PetRig kPets[] = {{"pet-hecky", 26, false}, {"pet-mouse", 18, false}, {"pet-gecko", 14, false},
                            {"pet-turty", 20, false}, {"pet-gori", 22, true},   {"pet-gorig", 22, true}};
    eng::GameObject& pets = scene.CreateObject("Pets");
    pets.AddComponent<PetsController>();
    for (const PetRig& p : kPets) {
        eng::GameObject& pet = ScenePieces::Rig(scene, p.rig, &pets);
        pet.transform().SetPosition({x, V::kGroundY + p.feetPx / 100 * V::kPetScale, 0});
        pet.transform().SetLocalScale({V::kPetScale, V::kPetScale, 1});
        ScenePieces::ShiftSorting(pet, V::kPetOrder);
        SceneAnimators::Attach(pet, p.rig);
        if (p.fighter) {
            // It notices enemies that come within its trigger and strikes with its fist.
            pet.AddComponent<eng::BoxCollider2D>(eng::Vec2{6.0f, 3.0f}, eng::Vec2{0, 1.0f}).SetTrigger(true);
            auto& fighter = pet.AddComponent<FighterPetController>();
            fighter.knight = knight;
            fighter.distance = 1.5f;
            // Faster than a booted, boosted knight, and close enough that the fist reaches the
            // enemy's hit box.
            fighter.speed = 5;
            fighter.chaseSpeed = 5.5f;
            fighter.attackDistance = 0.5f;
            if (eng::GameObject* fist = ScenePieces::Part(pet, "armFront")) {
                // The blow's reach; its attack switches it on.
                auto& blow =
                    fist->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.9f}, eng::Vec2{0, -0.3f});
                blow.SetTrigger(true);
                blow.SetEnabled(false);
                fist->AddComponent<PetSwordController>().damage = 6;
            }
        } else {
            auto& follower = pet.AddComponent<FollowerPetController>();
            follower.target = knight;
            follower.distance = 1.5f;
            follower.speed = 5;
        }
        pet.SetActive(false);
    }
    return pets;
}

}  // namespace SceneCommon
