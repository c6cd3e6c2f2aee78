// The menu manager and the fade are registered once, by the screens, and the game core's
// registration brings them along: a program that registers only the core (tools, the
// core's tests) still builds a game scene's managers with every authored field.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/core/GameCoreTypes.h"
#include "game/ui/GameUITypes.h"

TEST(ManagerTypes, CoreRegistrationCarriesTheFullMenuManagerAndFade) {
    game::RegisterGameCoreTypes();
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
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const engine::TypeInfo* info = engine::TypeRegistry::Find(c.type);
            ASSERT_NE(info, nullptr) << c.type;
            for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.type << "." << f;
            for (const char* m : c.methods) EXPECT_NE(info->FindMethod(m), nullptr) << c.type << "." << m;
        }
        // Registering the screens afterwards (as the game does) keeps the same description.
        game::RegisterGameUITypes();
    }
}
