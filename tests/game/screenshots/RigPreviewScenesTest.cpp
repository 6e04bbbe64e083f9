#include "game/screenshots/RigPreviewScenes.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NamedScenes.h"

namespace {

// Every preview builds and plays its whole script without a warning (a wrong parameter or
// track name would log one).
TEST(RigPreviewScenes, EveryPreviewPlaysCleanly) {
    RegisterRigPreviewScenes();
    int previews = 0;
    for (const auto& [name, description] : eng::NamedScenes::List()) {
        if (name.rfind("rig/", 0) != 0) continue;
        ++previews;
        SCOPED_TRACE(name);
        eng::LogCapture log;
        ASSERT_TRUE(eng::NamedScenes::Load(name));
        eng::Engine::RunSeconds(17);
        for (const auto& line : log.lines()) ADD_FAILURE() << line;
        eng::SceneManager::Get().Reset();
    }
    EXPECT_GE(previews, 21);
    ASSERT_TRUE(eng::NamedScenes::Load("rig/knight/Sword-Attack3"));
    eng::Engine::RunSeconds(1);
    eng::SceneManager::Get().Reset();
}

}  // namespace
