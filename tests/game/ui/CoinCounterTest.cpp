// The coin counter of the game scene: ten coins fly, the balance is paid when the first
// lands (0.6 s) and the last lands at 1.05 s; the shown number counts towards the
// stored one. Spends count at once, without coins.
#include <algorithm>

#include "ScreensFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/profile/UserConfig.h"
#include "game/ui/EconomyMenu.h"

namespace screens_test {

namespace {

class CoinCounterTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        OpenGame();
        counter = game::EconomyMenu::Instance();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(counter->coinText.Live() && counter->coinImg.Live() && counter->content.Live());
        ASSERT_TRUE(counter->coinUITemplate);
        counter->Show();
    }
    void SetBalance(int coins) {
        game::UserConfig::Instance().SetCoin(coins);
        counter->SetCoinTxt(coins);
    }
    int Balance() const { return game::UserConfig::Instance().Coin(); }
    std::string Shown() const { return counter->coinText.Live()->GetText(); }
    // The flying coins: active children of the counter named "1" ... "10".
    std::vector<engine::GameObject*> Coins() const {
        std::vector<engine::GameObject*> out;
        engine::Transform& t = counter->transform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            engine::GameObject& c = t.GetChild(i)->gameObject();
            const std::string& n = c.Name();
            if (c.ActiveSelf() && !n.empty() && n.find_first_not_of("0123456789") == std::string::npos)
                out.push_back(&c);
        }
        return out;
    }
    // Frames until `seconds` have passed, noting each change of the shown number.
    std::vector<std::pair<double, std::string>> WatchText(double seconds) {
        std::vector<std::pair<double, std::string>> changes;
        std::string last = Shown();
        const double end = Now() + seconds;
        while (Now() < end) {
            Step();
            if (Shown() != last) changes.emplace_back(Now(), last = Shown());
        }
        return changes;
    }

    game::EconomyMenu* counter = nullptr;
};

std::vector<std::string> Texts(const std::vector<std::pair<double, std::string>>& changes) {
    std::vector<std::string> out;
    for (auto& c : changes) out.push_back(c.second);
    return out;
}

}  // namespace

TEST_F(CoinCounterTest, GainsArePaidWhenTheFirstCoinLandsAndEndWithTheLast) {
    struct Case {
        const char* source;
        bool fromUI;
    };
    for (const Case c : {Case{"interface element", true}, Case{"world point", false}}) {
        SCOPED_TRACE(c.source);
        SetBalance(95);
        double callbackAt = -1;
        const double t0 = Now();
        if (c.fromUI) {
            counter->AddGold(10, &counter->coinText.Live()->transform(),
                             engine::CallbackList([&] { callbackAt = Now(); }));
        } else {
            counter->AddGold(10, engine::Vec3{1, 2, 0});
        }
        const std::vector<engine::GameObject*> coins = Coins();
        ASSERT_EQ(coins.size(), 10u);
        std::vector<std::string> names;
        for (auto* coin : coins) {
            names.push_back(coin->Name());
            EXPECT_FLOAT_EQ(coin->transform().LocalScale().x, 0.0f);
        }
        std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); });
        EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

        ASSERT_TRUE(RunUntil([&] { return Balance() == 105; }, 1.0));
        EXPECT_NEAR(Now() - t0, 0.6, 2 * kDt);
        EXPECT_EQ(Shown(), "95");  // the text catches up after the store

        const auto changes = WatchText(0.8);
        EXPECT_EQ(Texts(changes),
                  (std::vector<std::string>{"96", "97", "98", "99", "100", "101", "102", "103", "104", "105"}));
        for (size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i].first - changes[i - 1].first, 0.02 - 1e-6);
        EXPECT_TRUE(Coins().empty());  // every coin went back to the pool
        if (c.fromUI) {
            EXPECT_NEAR(callbackAt - t0, 1.05, 2 * kDt);
        }
        EXPECT_EQ(Balance(), 105);
    }
}

TEST_F(CoinCounterTest, SpendsCountDownAtOnceWithoutCoinsOrBurst) {
    // The scene authors no burst yet; one is put in so the rule is seen.
    if (!counter->coin_vfx.Live()) {
        auto* burst = engine::GameObject::Create("CoinBurst");
        burst->transform().SetParent(&counter->transform(), false);
        counter->coin_vfx = burst->AddComponent<engine::ParticleSystem>();
    }
    counter->coin_vfx.Live()->main.playOnAwake = false;
    counter->coin_vfx.Live()->Stop(true);
    SetBalance(200);
    counter->AddGold(-150, nullptr, engine::CallbackList{});
    EXPECT_EQ(Balance(), 50);  // stored at once
    EXPECT_TRUE(Coins().empty());
    ASSERT_TRUE(counter->coin_vfx.Live());
    EXPECT_FALSE(counter->coin_vfx.Live()->IsPlaying());
    const auto changes = WatchText(0.5);
    EXPECT_EQ(Texts(changes),
              (std::vector<std::string>{"185", "170", "155", "140", "125", "110", "95", "80", "65", "50"}));

    // A gain counted without coins does burst.
    counter->AddGold(5, nullptr, engine::CallbackList{});
    EXPECT_TRUE(counter->coin_vfx.Live()->IsPlaying());
    EXPECT_EQ(Texts(WatchText(0.3)), (std::vector<std::string>{"51", "52", "53", "54", "55"}));

    // With the counter's object inactive the balance still changes, silently.
    counter->gameObject().SetActive(false);
    counter->AddGold(-7, nullptr, engine::CallbackList{});
    EXPECT_EQ(Balance(), 48);
    EXPECT_EQ(Shown(), "55");
}

}  // namespace screens_test
