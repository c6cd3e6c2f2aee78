// The one registration root brings every manager of a game scene with each authored
// field and operation, and registering again (as each fixture does) keeps the same
// description.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/flow/GameTypes.h"

// Each manager is looked up by its registered name, and its listed fields and methods are checked
// as strings, so renaming one without updating this table fails the test. Extra members pass,
// since only missing ones are reported.
TEST(ManagerTypes, RegistrationRootCarriesTheManagersFullDescriptions) {
    struct Case {
        const char* type;
        std::vector<const char*> fields, methods;
    };
    const std::vector<Case> cases = {
        {"UIManager",
         {"canDestroyOnLoad", "mainMenu", "ingameMenu", "parentUI1", "parentUI2", "bg", "idBG"},
         {"ShowWinMenu", "ShowLoseMenu", "ShowTrySkinMenu", "SetBG"}},
        {"FadeMenu", {"canDestroyOnLoad", "blockObj", "transitionUI", "fadeMenu"}, {}},
        {"TransitionUI", {"anim", "evt"}, {"EndFadeIn", "FadeOut"}},
        {"GameManager",
         {"canDestroyOnLoad", "canControl", "layerBlockRope", "layerCharacter", "layerBomb", "data", "dataDecor",
          "ropeMaterials"},
         {"RecycleLevel", "HideLevel", "EndGame", "OnWin", "OnLose"}},
        {"RemoteConfig", {"canDestroyOnLoad", "levelDatas"}, {"LoadLevelData"}},
    };
    // The second round registers over a filled registry, and the type is looked up afresh, so a
    // repeat that dropped a member would show.
    for (int round = 0; round < 2; ++round) {
        game::RegisterGameTypes();
        for (const Case& c : cases) {
            const engine::TypeInfo* info = engine::TypeRegistry::Find(c.type);
            // Fatal, because the loops below dereference the result; the member checks carry on,
            // so one run lists every missing name.
            ASSERT_NE(info, nullptr) << c.type;
            for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.type << "." << f;
            for (const char* m : c.methods) EXPECT_NE(info->FindMethod(m), nullptr) << c.type << "." << m;
        }
    }
}
