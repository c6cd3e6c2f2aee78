// Pickup items and interactive objects: only the nose tip touches, each acts once,
// items keep the nose growing and objects send it home, bombs chain depth first.
#include "GameplayFixture.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/Gift.h"
#include "game/gameplay/IronRotate.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Stone.h"
#include "game/gameplay/Switch.h"
#include "game/gameplay/WoodBox.h"
#include "game/services/AdMediation.h"
#include "game/services/MarlowBridge.h"

namespace gameplay_test {

namespace {
// An ad manager whose rewarded adverts the test completes or drops.
struct FakeAds : engine::Component, game::AdMediation {
    // Completion callbacks of the latest rewarded request. They wait here until a test invokes
    // them, which stands for an advert watched to its end; a test that leaves them alone has
    // dropped the advert.
    engine::CallbackList pendingReward;
    int rewardedAsked = 0;
    std::string placement;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMRECsAds() override {}
    void HideMRECsAds() override {}
    bool IsMRECsAdsReady() const override { return false; }
    // Interstitials close within the call, so whatever waits on onClose carries on at once and
    // needs no extra frame.
    void ShowInterAds(const std::string&, engine::CallbackList onClose) override { onClose.Invoke(); }
    // A new request replaces the stored one. The last callback list is unnamed and discarded, so a
    // dropped advert sends the caller no signal at all.
    void ShowRewardAds(const std::string& p, engine::CallbackList onCompleted, engine::CallbackList) override {
        ++rewardedAsked;
        placement = p;
        pendingReward = std::move(onCompleted);
    }
    bool IsRewardReady() const override { return true; }
};
}  // namespace

// Each test starts with a level root that carries the level rules and has a dog at the origin. A
// test then either grows the nose into a prop, which exercises real contacts, or hands Nose()
// straight to OnTriggerEnter2D, which lets it repeat a touch within one frame.
class ItemsObjectsTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        level = GameObject::Create("Level");
        level->AddComponent<game::LevelController>()->idBG = 1;
        Prop("Dog", {0, 0}, level);
        gm->currentLevel = level;
    }
    // Places a prop on the nose's way (to the right of the dog) and lets it wake.
    GameObject* OnTheWay(const std::string& name, float x = 1.5f) {
        // The returned pointer is raw. A test in which the prop is destroyed by a later frame has
        // to hold it in a Ref instead, as the last-candy test does.
        GameObject* go = Prop(name, {x, 0}, level);
        Frame();
        return go;
    }
    // Drags right and lets the nose grow for up to `frames` frames or until `done`.
    template <class Done>
    void GrowUntil(Done done, int frames = 60) {
        // The condition is tested before each frame, so growth stops right after the frame that
        // fulfils it and the caller sees the state of that frame. Running out of frames is silent,
        // so callers have to check the condition again themselves.
        StartStretchRight();
        for (int i = 0; i < frames && !done(); ++i) Frame();
    }
    // Looked up afresh on each call, so it follows the current dog even after a test has torn the
    // engine down and set it up again.
    engine::Collider2D* Nose() { return Dog()->headPoint->gameObject().GetComponent<engine::Collider2D>(); }
    GameObject* level = nullptr;
};

TEST_F(ItemsObjectsTest, LastCandyOrderOfEventsAndTheNoseKeepsGrowing) {
    // A Ref turns false once its object is destroyed, which is how the check after the eating
    // frame can look at the candy at all.
    engine::Ref<GameObject> candy = OnTheWay("Candy");
    Frame();  // the level rules count the candy on their first frame
    GrowUntil([&] { return Count("event:EatCandy") > 0; });
    // Only picks the named lines out of the log in recorded order, so other lines don't disturb
    // the comparison. The win comes last because the level rules react to EatCandy: one candy
    // eaten out of one counted.
    EXPECT_EQ(Only({"sound:Lick", "event:InteractItem", "sound:GetItem", "event:EatCandy", "event:EndGame=true"}),
              (std::vector<std::string>{"sound:Lick", "event:InteractItem", "sound:GetItem", "event:EatCandy",
                                        "event:EndGame=true"}));
    EXPECT_FALSE(candy);  // destroyed at the end of the eating frame
    EXPECT_EQ(Dog()->mouthAnim->AnimationState().GetCurrent(0)->AnimationName(), "Mouth_Attack");
    // A win leaves the dog in state 1, while a loss puts it in state 2, as the spike and poison
    // tests show.
    EXPECT_EQ(Dog()->state, 1);
}

TEST_F(ItemsObjectsTest, OnlyTheNoseTipEatsAndOnlyOnce) {
    GameObject* candy = OnTheWay("Candy", 4);
    GameObject* other = Prop("Wall", {8, 0});
    Frame();
    auto* c = candy->GetComponent<game::Candy>();
    // A collider that is not the nose tip must not use the candy up: isActivation has to stay
    // false, or the real touch later would be ignored.
    c->OnTriggerEnter2D(other->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(c->isActivation);
    EXPECT_EQ(Count("event:EatCandy"), 0u);

    GameObject* sw = Prop("Candy", {4, 4}, level);  // any item: the base rule
    Frame();
    auto* item = sw->GetComponent<game::Candy>();
    item->OnTriggerEnter2D(Nose());
    // No frame runs between the two touches, so the candy still exists for the second one. It is
    // the item's own guard that stops the repeat, not its destruction.
    item->OnTriggerEnter2D(Nose());
    EXPECT_EQ(Count("sound:Lick"), 1u);
    EXPECT_EQ(Count("event:EatCandy"), 1u);
}

TEST_F(ItemsObjectsTest, CandyKindsWithoutAnEffectUseKindZeros) {
    EXPECT_STREQ(game::Candy::EatEffect(0), "VFX/VFX_GetCandy");
    EXPECT_STREQ(game::Candy::EatEffect(1), "VFX/VFX_GetPizza");
    EXPECT_STREQ(game::Candy::EatEffect(2), "VFX/VFX_GetPizza");
    // Kinds 3 and -1 lie on either side of the kinds checked above and both fall back to the candy
    // effect, so an unexpected kind still yields a usable path.
    EXPECT_STREQ(game::Candy::EatEffect(3), "VFX/VFX_GetCandy");
    EXPECT_STREQ(game::Candy::EatEffect(-1), "VFX/VFX_GetCandy");
}

TEST_F(ItemsObjectsTest, HelmetMidStretchEquipsWithoutStoppingTheNose) {
    OnTheWay("Helmet");
    GrowUntil([&] { return Dog()->HasHelmet(); });
    ASSERT_TRUE(Dog()->HasHelmet());
    EXPECT_TRUE(Dog()->helmetObj->ActiveSelf());
    const size_t n = Dog()->positions.size();
    Frame(3);
    // A growing nose adds one position per frame, so three frames must add exactly three. Fewer
    // would mean that picking up the helmet had interrupted the stretch.
    EXPECT_EQ(Dog()->positions.size(), n + 3);
    EXPECT_FALSE(Dog()->returning);
}

TEST_F(ItemsObjectsTest, WoodBoxSendsTheNoseHomeOnlyWhenAuthoredTo) {
    for (bool canReturn : {false, true}) {
        SCOPED_TRACE(canReturn);
        // The framework has already run SetUp once, so each pass first closes the running engine
        // and then opens a new one; the last SetUp is matched by the framework's own TearDown. The
        // log is cleared too, or the first pass's BoxBreak would end GrowUntil before the nose had
        // moved.
        TearDown();
        lines.clear();
        SetUp();
        // Prop is used rather than OnTheWay because OnTheWay runs a frame, and canReturn has to be
        // set before the box wakes.
        GameObject* box = Prop("WoodBox", {1.5f, 0}, level);
        box->GetComponent<game::WoodBox>()->canReturn = canReturn;
        Frame();
        GrowUntil([&] { return Count("sound:BoxBreak") > 0; });
        ASSERT_EQ(Count("sound:BoxBreak"), 1u);
        EXPECT_EQ(Count("event:InteractObject"), canReturn ? 1u : 0u);
        EXPECT_EQ(Dog()->returning, canReturn);
        Frame(3);
        EXPECT_EQ(Dog()->reaching, !canReturn);  // without return the nose grows through its place
    }
}

TEST_F(ItemsObjectsTest, SecondTouchOfASwitchDoesNothing) {
    GameObject* go = GameObject::Create("Switch", &level->transform());
    auto* sw = go->AddComponent<game::Switch>();
    GameObject* lever = GameObject::Create("Lever", &go->transform());
    sw->lever = &lever->transform();
    int runs = 0;
    sw->evt.Add([&] { ++runs; });
    Frame();
    sw->OnTriggerEnter2D(Nose());
    sw->OnTriggerEnter2D(Nose());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Count("sound:Switch"), 1u);
    // The angle is still 160 after two touches, so the second one neither turns the lever further
    // nor flips it back.
    EXPECT_NEAR(lever->transform().LocalEulerAngles().z, 160, 1e-3);
    EXPECT_FALSE(go->IsDestroying());
}

TEST_F(ItemsObjectsTest, SpikeLosesBeforeTheBiteAndTheDogKnowsAlready) {
    OnTheWay("Pyke");
    int stateAtBite = -1;
    // The state is read while the event is being delivered. Reading it after the frame would not
    // prove that the loss reached the dog first. The initial -1 shows up if the subscriber never
    // runs.
    engine_->Events().Subscribe(game::EventVariables::InteractObject, [&] { stateAtBite = Dog()->state; });
    GrowUntil([&] { return Count("event:InteractObject") > 0; });
    EXPECT_EQ(Only({"sound:Lick", "event:EndGame=false", "event:InteractObject"}),
              (std::vector<std::string>{"sound:Lick", "event:EndGame=false", "event:InteractObject"}));
    EXPECT_EQ(stateAtBite, 2);
    EXPECT_TRUE(Dog()->returning);
}

TEST_F(ItemsObjectsTest, GiftPaysAtOnceOrOnlyAfterACompletedAdvert) {
    game::UserConfig::Instance().SetCoin(10);
    GameObject* plain = Prop("Gift", {4, 4}, level);
    Frame();
    plain->GetComponent<game::Gift>()->OnTriggerEnter2D(Nose());
    // A gift is worth 50 coins: 10 + 50 = 60 here, and 60 + 50 = 110 after the completed advert
    // below.
    EXPECT_EQ(game::UserConfig::Instance().Coin(), 60);
    EXPECT_TRUE(plain->transform().Find("Open")->gameObject().ActiveSelf());
    EXPECT_FALSE(plain->transform().Find("Close")->gameObject().ActiveSelf());

    GameObject* services = GameObject::Create("Services");
    auto* ads = services->AddComponent<FakeAds>();
    services->AddComponent<game::MarlowBridge>();
    // The dropped advert goes first because it leaves the coins at 60, so both passes start from
    // the same sum.
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        GameObject* reward = Prop("Gift", {-4, 4}, level);
        auto* gift = reward->GetComponent<game::Gift>();
        // Set before the first frame, so that the gift wakes as a rewarded one and shows its
        // Reward child.
        gift->isReward = true;
        Frame();
        EXPECT_TRUE(reward->transform().Find("Reward")->gameObject().ActiveSelf());
        gift->OnTriggerEnter2D(Nose());
        EXPECT_EQ(ads->placement, "gift");
        EXPECT_EQ(game::UserConfig::Instance().Coin(), 60);
        if (completed) ads->pendingReward.Invoke();
        EXPECT_EQ(game::UserConfig::Instance().Coin(), completed ? 110 : 60);
        EXPECT_EQ(gift->IsOpen(), completed);
        gift->OnTriggerEnter2D(Nose());  // used either way
        // The counter runs on across both passes: one request after the first, two after the
        // second. The repeated touch therefore asks for nothing, even when the advert was dropped
        // and the gift is still closed.
        EXPECT_EQ(ads->rewardedAsked, completed ? 2 : 1);
        engine::Object::Destroy(reward);
        Frame();
    }
}

TEST_F(ItemsObjectsTest, BombChainGoesDepthFirstAndKillsEachEnemyOnce) {
    // A at 3; enemies E1, E2 and bomb B within A's radius (1.2); E3 and bomb C within
    // B's only; E2 lies within both A's and B's.
    GameObject* a = Prop("Bomb", {3, 3}, level);
    // Distances between centres: A to E1 is 1.0, A to E2 0.8 and A to B about 1.12, all under 1.2.
    // From A, E3 is about 2.06 away and C about 2.13, but from B they are 1.0 and about 1.08.
    Prop("Enemy", {3, 4}, level);     // E1
    Prop("Enemy", {3.8f, 3}, level);  // E2
    GameObject* b = Prop("Bomb", {4, 3.5f}, level);
    Prop("Enemy", {5, 3.5f}, level);  // E3
    GameObject* c = Prop("Bomb", {4.6f, 4.4f}, level);
    GameObject* character = Prop("Character", {3, 2.5f}, level);
    Frame();
    lines.clear();
    std::vector<game::Bomb*> bombs = {a->GetComponent<game::Bomb>(), b->GetComponent<game::Bomb>(),
                                      c->GetComponent<game::Bomb>()};
    // The whole chain runs inside this one call. No frame follows, so the destroyed bombs are only
    // marked and the pointers in bombs can still be read below.
    bombs[0]->OnTriggerEnter2D(Nose());
    EXPECT_EQ(Count("event:KillEnemy"), 3u);
    EXPECT_EQ(Count("sound:BombExplosion"), 3u);
    for (game::Bomb* bomb : bombs) {
        EXPECT_TRUE(bomb->isExplosion);
        EXPECT_TRUE(bomb->gameObject().IsDestroying());
    }
    EXPECT_FALSE(character->IsDestroying());  // the blast spares characters
    // A's two enemies die before B goes off; the bite comes after the whole chain.
    EXPECT_EQ(
        Only({"sound:BombExplosion", "event:KillEnemy", "event:InteractObject"}),
        (std::vector<std::string>{"sound:BombExplosion", "event:KillEnemy", "event:KillEnemy", "sound:BombExplosion",
                                  "event:KillEnemy", "sound:BombExplosion", "event:InteractObject"}));
    EXPECT_EQ(Count("event:EndGame=true"), 1u);  // no candy: the third kill wins
}

// An enemy's bump reaches the bomb through the collision callback, while the nose comes through
// the trigger callback. Both must share the same used-once guard.
TEST_F(ItemsObjectsTest, EnemyBumpSetsABombOffOnce) {
    GameObject* bomb = Prop("Bomb", {3, 3}, level);
    GameObject* enemy = Prop("Enemy", {8, 8}, level);
    Frame();
    engine::Collision2D hit;
    hit.collider = enemy->GetComponent<engine::Collider2D>();
    auto* b = bomb->GetComponent<game::Bomb>();
    b->OnCollisionEnter2D(hit);
    b->OnCollisionEnter2D(hit);
    b->OnTriggerEnter2D(Nose());
    EXPECT_EQ(Count("sound:BombExplosion"), 1u);
    // InteractObject sends the nose home, so a blast set off by an enemy must not emit it, and
    // neither may a nose that touches the spent bomb afterwards.
    EXPECT_EQ(Count("event:InteractObject"), 0u);
}

TEST_F(ItemsObjectsTest, IronAndStoneMoveAwayFromTheNose) {
    struct Case {
        float x;  // the object's x; the nose is at 0
        float sign;
    };
    for (Case c : {Case{2, 1}, Case{-2, -1}}) {
        SCOPED_TRACE(c.x);
        GameObject* iron = Prop("Iron", {c.x, 3}, level);
        GameObject* stone = Prop("Stone", {c.x, -3}, level);
        Frame();
        auto* ir = iron->GetComponent<game::IronRotate>();
        ir->OnTriggerEnter2D(Nose());
        EXPECT_EQ(ir->revSpeed, 90 * c.sign);  // from the right: clockwise, negative
        stone->GetComponent<game::Stone>()->OnTriggerEnter2D(Nose());
        Frame(5);
        // Five frames of 0.02 s at 90 degrees per second make 9 degrees: positive for the object
        // at x = 2, negative for the one at x = -2.
        EXPECT_NEAR(ir->rb2D->Rotation(), 90 * c.sign * 5 * kDt, 0.5f);
        // Multiplying by the sign makes one check serve both sides: the product is positive
        // whenever the stone moves away from the nose.
        EXPECT_GT(stone->GetComponent<engine::Rigidbody2D>()->Velocity().x * c.sign, 0);
        EXPECT_GT(stone->GetComponent<engine::Rigidbody2D>()->Velocity().y, 0);
        engine::Object::Destroy(iron);
        engine::Object::Destroy(stone);
        Frame();
    }
}

TEST_F(ItemsObjectsTest, PoisonRemovesTheDogAndEndsTheGameItself) {
    OnTheWay("Poison");
    GrowUntil([&] { return Count("event:EndGame=false") > 0; });
    ASSERT_EQ(Count("event:EndGame=false"), 1u);
    EXPECT_FALSE(Dog()->gameObject().ActiveSelf());
    EXPECT_EQ(Dog()->state, 2);             // the inactive dog still heard the end
    EXPECT_TRUE(gm->IsInvoking("OnLose"));  // at once, not after a return
    // The lose screen is due about one second after the loss: 48 frames are 0.96 s, still pending,
    // and 51 frames are 1.02 s, already fired.
    Frame(48);
    EXPECT_TRUE(gm->IsInvoking("OnLose"));
    Frame(3);
    EXPECT_FALSE(gm->IsInvoking("OnLose"));  // the lose screen was asked for
}

}  // namespace gameplay_test
