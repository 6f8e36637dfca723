// The cape's reset: each time its object is enabled the cloth is switched off and back on after the set
// number of frames.
#include "src/character/looks/CloakResetter.h"

#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/physics/Cloth.h"

using namespace engine;
using Game::Character::CloakResetter;

namespace {

class CloakResetterTest : public EngineTest {
protected:
    // A cape whose resetter finds the cloth on its own object.
    CloakResetter* Cape(int frames, bool debugLog)
    {
        object = GameObject::Create("Cape");
        object->SetActive(false);
        cloth = object->AddComponent<Cloth>();
        resetter = object->AddComponent<CloakResetter>();
        resetter->Frames = frames;
        resetter->DebugLog = debugLog;
        object->SetActive(true);
        return resetter;
    }

    GameObject* object = nullptr;
    Cloth* cloth = nullptr;
    CloakResetter* resetter = nullptr;
};

TEST_F(CloakResetterTest, ACapeStaysStillForItsFramesAfterEachEnablingThenSimulates)
{
    Cape(3, true);
    Frames(1); // the first frame finds the cloth
    EXPECT_TRUE(resetter->Reseted());
    EXPECT_TRUE(cloth->Enabled());
    for (int enabling = 0; enabling < 2; ++enabling) {
        SCOPED_TRACE(enabling);
        object->SetActive(false);
        object->SetActive(true);
        LogCapture log;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_FALSE(cloth->Enabled()) << frame;
            Frames(1);
        }
        EXPECT_FALSE(cloth->Enabled());
        EXPECT_FALSE(resetter->Reseted());
        Frames(1);
        EXPECT_TRUE(cloth->Enabled());
        EXPECT_TRUE(resetter->Reseted());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Cloak reseted"));
        log.Clear();
        Frames(3); // once back on it is left alone
        EXPECT_TRUE(cloth->Enabled());
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(CloakResetterTest, WithoutDebugLogNothingIsPrintedAndWithoutClothNothingHappens)
{
    LogCapture log;
    Cape(0, false);
    Frames(1);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(cloth->Enabled());
    Frames(1);
    EXPECT_TRUE(cloth->Enabled());
    EXPECT_TRUE(log.Entries().empty());

    GameObject* bare = GameObject::Create("Bare");
    auto* alone = bare->AddComponent<CloakResetter>();
    bare->SetActive(false);
    bare->SetActive(true);
    Frames(2);
    EXPECT_FALSE(alone->Reseted());
}

} // namespace
