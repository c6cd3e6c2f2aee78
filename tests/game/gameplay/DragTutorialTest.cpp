// Level 1's drag lesson on the shipped level 1: shown only the first time it is played,
// a hand from the nose toward the candy, over until the player presses on the game.
#include "GameplayFixture.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/DragTutorial.h"

namespace gameplay_test {

using game::DragTutorial;

class DragTutorialTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The shipped level map, level 1 and the hand's art.
        engine::Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
        game::RemoteConfig::Instance()->LoadLevelData();
    }
    GameObject* Start(int level, int best) {
        game::UserConfig& user = game::UserConfig::Instance();
        user.SetBestLevel(best);
        user.SetCurLevel(level);
        GameObject* spawned = gm->LoadLevel();
        Frame();
        return spawned;
    }
    static DragTutorial* Lesson() { return GameObject::FindObjectOfType<DragTutorial>(false); }
};

TEST_F(DragTutorialTest, OnlyLevelOnePlayedBeforeItWasEverWon) {
    struct Case {
        int level, best;
        bool shown;
    };
    for (Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{1, 9, false}, Case{2, 2, false}}) {
        ASSERT_TRUE(Start(c.level, c.best)) << "level " << c.level;
        EXPECT_EQ(Lesson() != nullptr, c.shown) << "level " << c.level << ", best " << c.best;
    }
}

TEST_F(DragTutorialTest, TheHandDragsFromTheNoseToTheCandyAndComesBack) {
    GameObject* level = Start(1, 1);
    ASSERT_TRUE(level);
    DragTutorial* lesson = Lesson();
    ASSERT_TRUE(lesson);
    ASSERT_TRUE(lesson->hand.Get());
    EXPECT_TRUE(lesson->hand->GetSprite()) << DragTutorial::kHandSprite << " did not load";
    ASSERT_EQ(lesson->dots.size(), static_cast<size_t>(DragTutorial::kDots));
    EXPECT_TRUE(lesson->dots[0]->GetSprite()) << DragTutorial::kDotSprite << " did not load";
    const Vec3 nose = Dog()->transform().Position();
    const Vec3 candy = level->GetComponentInChildren<game::Candy>(false)->transform().Position();
    EXPECT_EQ(lesson->from, nose);
    EXPECT_EQ(lesson->to, candy);

    // Over one cycle the fingertip starts on the nose, fades in, travels most of the way
    // to the candy along the line, and fades out; beads show where it has been.
    const float length = (candy - nose).Length();
    float farthest = 0, maxAlpha = 0, alphaAtStart = lesson->hand->GetColor().a;
    size_t mostBeads = 0;
    const int frames = static_cast<int>(lesson->period / kDt);
    for (int i = 0; i < frames; ++i) {
        const Vec3 tip = lesson->Tip();
        // A bead is shown only where the finger has already passed.
        size_t shown = 0;
        for (auto& d : lesson->dots) {
            shown += d->GetColor().a > 0 ? 1 : 0;
            if (d->GetColor().a > 0) {
                EXPECT_LE((d->transform().Position() - nose).Length(), (tip - nose).Length() + 1e-3f);
            }
        }
        mostBeads = std::max(mostBeads, shown);
        const float along = (tip - nose).Length();
        farthest = std::max(farthest, along);
        maxAlpha = std::max(maxAlpha, lesson->hand->GetColor().a);
        EXPECT_NEAR(tip.y, nose.y + (candy.y - nose.y) * along / length, 1e-3f);
        Frame();
    }
    EXPECT_LT(alphaAtStart, 0.2f);
    EXPECT_FLOAT_EQ(maxAlpha, 1.0f);
    EXPECT_GT(farthest, 0.75f * length);
    EXPECT_LT(farthest, length);  // it never covers the candy
    EXPECT_EQ(mostBeads, lesson->dots.size());
    // A new cycle begins on the nose again.
    EXPECT_LT((lesson->Tip() - nose).Length(), 0.05f);
    EXPECT_LT(lesson->hand->GetColor().a, 0.5f);
}

TEST_F(DragTutorialTest, APressOnTheGameEndsItAPressOnAPopupDoesNot) {
    engine::Screen::SetSize(540, 960);
    ASSERT_TRUE(Start(1, 1));
    ASSERT_TRUE(Lesson());
    // A popup button over the middle of the screen, like the daily bonus's Claim.
    GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = GameObject::CreateWith<engine::RectTransform>("ClaimBtn", &canvas->transform());
    static_cast<engine::RectTransform&>(button->transform()).SetSizeDelta({200, 80});
    button->AddComponent<engine::Image>();
    Frame();
    engine::Input::PointerDown({270, 480});
    Frame();
    engine::Input::PointerUp({270, 480});
    Frame(5);
    ASSERT_TRUE(Lesson()) << "a tap on the popup ended the lesson";

    engine::Object::Destroy(canvas);
    Frame();
    Press({-1.0f, 0.0f});
    Frame();
    EXPECT_FALSE(Lesson());
    EXPECT_TRUE(Dog()->reaching);  // the same press is the player's first stroke
    engine::Screen::Reset();
}

}  // namespace gameplay_test
