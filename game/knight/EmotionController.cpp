#include "game/knight/EmotionController.h"

#include "engine/core/GameObject.h"

EmotionController* EmotionController::Instance = nullptr;

EmotionController::~EmotionController() {
    if (Instance == this) Instance = nullptr;
}

void EmotionController::Awake() { Instance = this; }

void EmotionController::ShowEmotion(std::string_view name) {
    eng::GameObject* icon = gameObject().FindChild(name);
    if (!icon) return;
    icon->SetActive(true);
    StartCoroutine(HideEmotion(std::string(name), kEmotionSeconds));
}

eng::Routine EmotionController::HideEmotion(std::string name, float duration) {
    co_await eng::WaitForSeconds{duration};
    if (eng::GameObject* icon = gameObject().FindChild(name)) icon->SetActive(false);
}

void EmotionController::ShowDeadEmotion(float posX) {
    if (!deadEmotion) return;
    // It rises from the spot where he fell: left under him, it would follow a revived knight
    // about the field.
    if (deadEmotion->parent()) deadEmotion->SetParent(nullptr, true);
    deadEmotion->SetActive(true);
    deadEmotion->transform().SetPosition({posX, kDeadEmotionY, 0});
}
