// Level rules: win and loss counting, enemies and characters around the end of the
// game, the hint, the clouds.
#include "GameplayFixture.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/CharacterController.h"
#include "game/gameplay/CloudContainer.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/LevelController.h"

namespace gameplay_test {

// Levels are built inside each test because the win rules depend on how many candies and enemies
// there are. Contacts and deaths are then triggered by hand, and the recorded event log shows what
// the rules made of them.
class RulesTest : public GameplayTest {
protected:
    // A level root with rules, a dog, and the given actors placed far from the nose.
    GameObject* MakeLevel(int candies, int enemies, int idBG = 1) {
        GameObject* root = GameObject::Create("Level");
        root->AddComponent<game::LevelController>()->idBG = idBG;
        Prop("Dog", {0, 0}, root);
        // Candies run to the right from x = 3 and enemies to the left from x = -3, one unit apart.
        // Three candies stand at 3, 4 and 5, and two enemies at -3 and -4.
        for (int i = 0; i < candies; ++i) Prop("Candy", {3.0f + float(i), 5}, root);
        for (int i = 0; i < enemies; ++i) Prop("Enemy", {-3.0f - float(i), 5}, root);
        gm->currentLevel = root;
        return root;
    }
    engine::Collider2D* Nose() { return Dog()->headPoint->gameObject().GetComponent<engine::Collider2D>(); }
    // The nose tip's contact, as the physics world delivers it.
    void Touch(engine::Component* c) { c->OnTriggerEnter2D(Nose()); }
    // The argument true includes inactive objects, which the hidden candy test needs. Enemies()
    // leaves it out.
    std::vector<game::Candy*> Candies() { return GameObject::FindObjectsOfType<game::Candy>(true); }
    std::vector<game::EnemyControler*> Enemies() { return GameObject::FindObjectsOfType<game::EnemyControler>(); }
};

TEST_F(RulesTest, WinCountingCases) {
    struct Step {
        char what;  // 'c' eat a candy, 'e' kill an enemy
        // Whether this very step must add one win event, not whether the level has been won by
        // then.
        bool winsHere;
    };
    struct Case {
        const char* name;
        int candies, enemies;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"3 candies 2 enemies: the third candy wins", 3, 2, {{'c', false}, {'c', false}, {'c', true}}},
        {"no candy 2 enemies: the second kill wins", 0, 2, {{'e', false}, {'e', true}}},
        {"1 candy 1 enemy, enemy first: the candy wins", 1, 1, {{'e', false}, {'c', true}}},
        {"the last kill after the last candy emits the win again", 1, 1, {{'c', true}, {'e', true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // each case in a fresh engine
        lines.clear();
        SetUp();
        MakeLevel(c.candies, c.enemies);
        // The level rules count the candies on their first frame, so no step may come before it.
        Frame();
        for (const Step& s : c.steps) {
            // Taken before each step, so the check below compares the increase. In the last case
            // the total goes from 0 to 1 with the candy and to 2 with the kill.
            const size_t wins = Count("event:EndGame=true");
            if (s.what == 'c') {
                // The first candy found is a fresh one only because the frame at the end of the
                // previous step removed the eaten one. Without that frame the same spent candy
                // could be touched again and nothing would be counted.
                Touch(Candies().front());
            } else {
                Enemies().front()->OnDie();
            }
            Frame();  // the eaten and the dead go at the end of the frame
            EXPECT_EQ(Count("event:EndGame=true"), wins + (s.winsHere ? 1 : 0));
        }
    }
}

TEST_F(RulesTest, InactiveCandyIsNotCountedButStillAdvancesTheCount) {
    GameObject* level = MakeLevel(2, 0);
    // Hidden before the first frame, since that is when the rules take their count: two candies
    // placed, one counted.
    Candies()[1]->gameObject().SetActive(false);
    Frame();
    auto* rules = level->GetComponent<game::LevelController>();
    EXPECT_EQ(rules->GetAmountCandy(), 1);
    // The candy is found again by its inactive state, so the test does not depend on the order in
    // which the search lists objects.
    game::Candy* hidden = nullptr;
    for (game::Candy* c : Candies())
        if (!c->gameObject().ActiveInHierarchy()) hidden = c;
    ASSERT_TRUE(hidden);
    hidden->gameObject().SetActive(true);
    Frame();
    Touch(hidden);
    EXPECT_EQ(Count("event:EatCandy"), 1u);
    // One eaten equals one counted, so the level is won although the candy that was counted has
    // not been eaten.
    EXPECT_EQ(Count("event:EndGame=true"), 1u);  // the count reached the one counted candy
}

TEST_F(RulesTest, EnemyTouchedByTheNoseDependsOnTheHelmet) {
    MakeLevel(0, 2);
    Frame();
    // The list is taken once and no frame runs afterwards, so both pointers stay valid even after
    // the second enemy is marked for destruction.
    auto enemies = Enemies();
    Touch(enemies[0]);
    EXPECT_EQ(Count("event:EndGame=false"), 1u);
    EXPECT_EQ(Count("event:KillEnemy"), 0u);
    EXPECT_FALSE(enemies[0]->gameObject().IsDestroying());  // the enemy lives

    Dog()->EquipHelmet();
    EXPECT_TRUE(Dog()->helmetObj->ActiveSelf());
    // The loss above has already been emitted, yet with the helmet on the touch still kills and is
    // reported.
    Touch(enemies[1]);
    EXPECT_EQ(Count("event:KillEnemy"), 1u);
    EXPECT_EQ(Count("sound:EnemyDie"), 1u);
    EXPECT_TRUE(enemies[1]->gameObject().IsDestroying());
    EXPECT_FALSE(enemies[0]->gameObject().IsDestroying());
}

TEST_F(RulesTest, EnemyDiesOnceWhateverHitsIt) {
    MakeLevel(0, 2);
    Frame();
    game::EnemyControler* e = Enemies()[0];
    e->OnDie();
    e->OnDie();  // a second blast in the same frame
    EXPECT_EQ(Count("event:KillEnemy"), 1u);
    // With two enemies, a death counted twice would reach the total and emit a false win. That is
    // why the level holds one more enemy than the test kills.
    EXPECT_EQ(Count("event:EndGame=true"), 0u);
}

TEST_F(RulesTest, EndOfGameAnimationsAndThreats) {
    MakeLevel(1, 1);
    GameObject* ch = Prop("Character", {0, -4}, gm->currentLevel.Get());
    Frame();
    auto* enemy = Enemies()[0];
    // Together with the frame above this makes 27 frames, or 0.54 s, just past the first roar.
    Frame(26);  // first threat at 0.5 s
    EXPECT_EQ(Count("sound:MonsterRoar"), 1u);
    // The event is emitted directly, so only the reactions of the actors are tested. A win leaves
    // the enemy's threats running, while the loss further down cancels them.
    engine_->Events().Emit(game::EventVariables::EndGame, true);
    EXPECT_TRUE(enemy->IsInvoking("Threat"));
    EXPECT_EQ(ch->GetComponent<game::CharacterController>()->anim->AnimationState().GetCurrent(0)->AnimationName(),
              "Dance");
    EXPECT_FALSE(ch->transform().Find("Help")->gameObject().ActiveSelf());
    // 250 frames of 0.02 s are 5 s, which brings the clock to about 5.54 s and allows exactly one
    // more roar.
    Frame(250);  // 5 s later it roars again
    EXPECT_EQ(Count("sound:MonsterRoar"), 2u);

    engine_->Events().Emit(game::EventVariables::EndGame, false);
    EXPECT_FALSE(enemy->IsInvoking("Threat"));
    EXPECT_EQ(enemy->anim->AnimationState().GetCurrent(0)->AnimationName(), "Win");
}

TEST_F(RulesTest, CharacterDyingLosesTheLevel) {
    MakeLevel(1, 0);
    GameObject* ch = Prop("Character", {0, -4}, gm->currentLevel.Get());
    Frame();
    ch->GetComponent<game::CharacterController>()->OnDie();
    EXPECT_EQ(Only({"sound:CharacterDie", "event:EndGame=false"}),
              (std::vector<std::string>{"sound:CharacterDie", "event:EndGame=false"}));
    Frame();
    EXPECT_FALSE(GameObject::FindObjectOfType<game::CharacterController>());
}

TEST_F(RulesTest, HintIsHiddenAtTheEndAndAMissingHintIsAbsent) {
    GameObject* level = LoadLevel("Levels/Level1");
    Frame();
    auto* rules = level->GetComponent<game::LevelController>();
    ASSERT_TRUE(rules->hintObj);
    rules->ActiveHint();
    EXPECT_TRUE(rules->hintObj->ActiveSelf());
    engine_->Events().Emit(game::EventVariables::EndGame, false);
    EXPECT_FALSE(rules->hintObj->ActiveSelf());

    GameObject* bare = MakeLevel(0, 0);
    Frame();
    auto* none = bare->GetComponent<game::LevelController>();
    EXPECT_FALSE(none->hintObj);
    // These two calls have no check after them: the test passes if a level without a hint gets
    // through both without using the empty reference.
    none->ActiveHint();
    none->EndGame();
}

TEST_F(RulesTest, BackgroundPicksTheClouds) {
    std::vector<int> shown;
    game::GameplayHooks::SetBackground() = [&](int id) { shown.push_back(id); };
    // Backgrounds 0 and 3 show the clouds and the others hide them, including 7, which lies apart
    // from the consecutive ids.
    for (auto [id, clouds] : {std::pair{0, true}, {1, false}, {2, false}, {3, true}, {7, false}}) {
        SCOPED_TRACE(id);
        GameObject* root = GameObject::Create("Level");
        root->AddComponent<game::LevelController>()->idBG = id;
        Frame();
        EXPECT_EQ(game::CloudContainer::Instance()->isShow, clouds);
        engine::Object::Destroy(root);
        Frame();
    }
    // Each level reports its background exactly once, in the order the levels were created.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 7}));
}

TEST_F(RulesTest, CloudPastTheRightEdgeReappearsAtTheLeft) {
    // A half width of 3 gives limits of -5 and 5, so a cloud travels 2 units beyond the edge of
    // the view before it is moved across.
    game::GameplayHooks::CameraHalfWidth() = [] { return 3.0f; };
    auto* cc = game::CloudContainer::Instance();
    GameObject* go = &cc->gameObject();
    GameObject* a = GameObject::Create("A", &go->transform());
    GameObject* b = GameObject::Create("B", &go->transform());
    // At speed 1 a frame of 0.02 s takes A from 4.99 to 5.01, past the limit. B does the same in
    // mirror image, from -4.99 to -5.01.
    a->transform().SetPosition({4.99f, 1, 0.5f});
    b->transform().SetPosition({-4.99f, 2, 0.5f});
    // Clouds and speeds are paired by index, so the two lists must have the same order and length.
    cc->clouds = {&a->transform(), &b->transform()};
    cc->speeds = {1.0f, -1.0f};
    Frame();
    EXPECT_EQ(cc->maxX, 5.0f);
    EXPECT_EQ(cc->minX, -5.0f);
    // A cloud is put exactly on the opposite limit and the overshoot of 0.01 is dropped. Its
    // height is kept, while its depth goes from 0.5 to 0.
    EXPECT_EQ(a->transform().Position(), Vec3(-5, 1, 0));
    EXPECT_EQ(b->transform().Position(), Vec3(5, 2, 0));
}

}  // namespace gameplay_test
