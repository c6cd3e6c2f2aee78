/*
 * Tests the cross-promotion client against a small local HTTP server and a temporary data folder.
 * CrossAdv fetches a campaign list, downloads each campaign's pictures and videos into the
 * CrossAdvCache folders, and marks the fetch as done. Cards ask it for a campaign, are filled or
 * refused, and send taps to the device's link opener, which is replaced here by a recorder.
 * CrossAdv keeps its state in statics, so the fixture resets them around each test, and tests that
 * loop over servers do so in each round. The last tests check file names, address rules and button
 * placement without a server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/platform/DataDirs.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/FfmpegVideoBackend.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameFixture.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/CrossAdvCache.h"
#include "game/crosspromo/CrossAdvImageMesh.h"
#include "game/crosspromo/CrossAdvImageUI.h"
#include "game/crosspromo/CrossAdvRespondModel.h"
#include "game/crosspromo/CrossAdvVideoUI.h"
#include "game/crosspromo/PromotionManager.h"
#include "sdk/PumpEngine.h"
#include "sdk/TestHttpServer.h"

using game::CrossAdv;
using game::CrossAdvCache;
using testing_support::TestHttpAnswer;
using testing_support::TestHttpServer;

namespace {

// A 4x2 red PNG.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xf0,
                              0xca, 0xea, 0x34, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38,
                              0xa1, 0xa1, 0x01, 0x47, 0x0c, 0xc8, 0x1c, 0x00, 0x76, 0xda, 0x08, 0xc1, 0xf4, 0xba, 0xfd,
                              0x50, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// The length is given because the bytes include zeros, at which a plain C string would end.
const std::string kPngBytes(reinterpret_cast<const char*>(kPng), sizeof kPng);

// Reads the raw bytes. A file that cannot be opened gives an empty string, so a caller that needs
// content must check for it.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Notes each link and reports success, so no browser is started. It does not own the vector, which
// has to outlive it: the fixture holds the vector and removes the opener in TearDown.
class RecordingOpener : public engine::DeviceUrlOpener {
public:
    explicit RecordingOpener(std::vector<std::string>* opened) : opened_(opened) {}
    bool Open(const std::string& url, std::string*) override {
        opened_->push_back(url);
        return true;
    }

private:
    std::vector<std::string>* opened_;
};

struct CrossPromo : testing_support::GameFixture {
    std::filesystem::path dataDir;
    std::unique_ptr<TestHttpServer> server;
    // The key is the request path with its query, compared exactly. A path with no entry is
    // answered with 404, so a test makes a download fail by leaving it out.
    std::map<std::string, TestHttpAnswer> answers;  // by path
    std::vector<std::string> opened;

    // The folder name holds the process id and the test name, so tests running side by side do not
    // share a cache, and leftovers under the same name are removed first. UseHost comes last,
    // since the address is known only once the server exists.
    void SetUp() override {
        GameFixture::SetUp();
        CrossAdv::Reset();
        engine::Video::Use(std::make_shared<engine::NullVideoBackend>());
        dataDir =
            std::filesystem::temp_directory_path() / ("snout-crosspromo-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        engine::DataDirs::SetDataDir(dataDir);
        engine::Device::SetApplicationIdentifier("com.snoutline.test");
        engine::Device::UseUrlOpener(std::make_unique<RecordingOpener>(&opened));
        server = std::make_unique<TestHttpServer>([this](const std::string& path) {
            auto it = answers.find(path);
            if (it != answers.end()) return it->second;
            TestHttpAnswer missing;
            missing.status = 404;
            return missing;
        });
        UseHost(server->Url(""));
    }
    // The engine goes first, so no client or card is left running when the server, the CrossAdv
    // statics and the cache folder disappear. The opener is replaced while the vector it writes to
    // still exists, and the base fixture is torn down last.
    void TearDown() override {
        engine.reset();
        server.reset();
        CrossAdv::Reset();
        engine::Video::Use(nullptr);
        engine::Device::UseUrlOpener(nullptr);
        engine::DataDirs::SetDataDir({});
        std::filesystem::remove_all(dataDir);
        GameFixture::TearDown();
    }

    // Applies a default settings object in which only the host is changed, so each call also puts
    // the other settings back to their defaults.
    void UseHost(const std::string& host) {
        game::ServiceSettings s;
        s.crossPromoApiHost = host;
        s.Apply();
    }
    // Has to equal the client's request letter for letter, as it is the key into answers. The
    // bundle is the identifier set in SetUp.
    std::string ListPath() const { return "/api/v1/adv-cross?bundle=com.snoutline.test&platform=unknown"; }
    // Wraps a JSON array in a complete list answer. Only the body is replaced, so a delay or
    // status already set on the same entry stays.
    void Campaigns(const std::string& dataJson) {
        answers[ListPath()].body = R"({"status":1,"info":{"bundle":"x","platform":"unknown"},"data":)" + dataJson + "}";
    }
    std::string Media(const std::string& path) const { return server->Url(path); }

    // The object name matters to the tests that restart the client: they find the old one by it
    // and destroy it.
    CrossAdv* StartClient() {
        auto* go = engine::GameObject::Create("PlexaAdv");
        return go->AddComponent<CrossAdv>();
    }
    // Steps the engine until the fetch is marked done, or gives up after the given number of
    // seconds and returns false. Done does not mean success; tests read that from CrossAdvData.
    bool WaitFetch(double wall = 10) {
        return testing_support::PumpUntil(
            *engine, [] { return CrossAdv::fetchDone(); }, wall);
    }
    // Advances the engine in steps of a sixtieth of a second; a span of 3.1 takes about 186 steps.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine->Step(1.0f / 60.0f);
    }

    // Builds a root with a picture and two texts below it. The card is returned awake, so it makes
    // its first request in the next frame that is stepped.
    game::CrossAdvImageUI* MakeCard(const std::string& name) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        auto* img = engine::GameObject::CreateWith<engine::RectTransform>("Picture", &go->transform())
                        ->AddComponent<engine::Image>();
        auto* title = engine::GameObject::CreateWith<engine::RectTransform>("Name", &go->transform())
                          ->AddComponent<engine::Text>();
        auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Label", &go->transform())
                          ->AddComponent<engine::Text>();
        // Fields are set before the card wakes, as a prefab would.
        go->SetActive(false);
        auto* card = go->AddComponent<game::CrossAdvImageUI>();
        card->img_Target = img;
        card->txt_Name = title;
        card->txt_Button = label;
        go->SetActive(true);
        return card;
    }
};

TEST_F(CrossPromo, FetchesOnceThenDownloadsMediaOneByOneIntoTheCache) {
    Campaigns(R"([{"id":7,"title":"Snout Racer","button_text":"Play","click_url":"https://x.invalid/c",
                   "imp_url":")" +
              Media("/imp/0") + R"(",
                   "creative_image":[")" +
              Media("/m/a/pic.png") + R"(",")" + Media("/m/b/pic.png") + R"(",
                                     ")" +
              Media("/m/q.png?v=2") + R"("],
                   "creative_video":[")" +
              Media("/m/clip.mp4") + R"("]},
                  {"id":8,"title":"Broken","creative_image":[")" +
              Media("/m/gone.png") + R"("]}])");
    // "/m/gone.png" is left out and so returns 404, which is what leaves the second campaign
    // without pictures.
    for (auto p : {"/m/a/pic.png", "/m/b/pic.png", "/m/q.png?v=2"}) answers[p].body = kPngBytes;
    answers["/m/clip.mp4"].body = "not really a video, only bytes";

    StartClient();
    EXPECT_FALSE(CrossAdv::fetchDone());
    ASSERT_TRUE(WaitFetch());

    // One request follows another: the list, the first campaign's pictures and then its video,
    // then the next campaign. The exact match also shows that the failed picture is not asked for
    // again and that "/imp/0" is not called, as no card has shown the campaign.
    const std::vector<std::string> expectedOrder = {ListPath(),     "/m/a/pic.png", "/m/b/pic.png",
                                                    "/m/q.png?v=2", "/m/clip.mp4",  "/m/gone.png"};
    EXPECT_EQ(server->Paths(), expectedOrder);
    ASSERT_TRUE(CrossAdv::CrossAdvData());
    ASSERT_EQ(CrossAdv::CrossAdvData()->size(), 2u);
    const game::CrossAdvRespondData& c = (*CrossAdv::CrossAdvData())[0];
    EXPECT_EQ(c.title, "Snout Racer");
    ASSERT_EQ(c.Textures.size(), 3u);
    ASSERT_EQ(c.Sprites.size(), 3u);
    EXPECT_EQ(c.Sprites[0]->Pivot().x, 0);
    EXPECT_EQ(c.Sprites[0]->Pivot().y, 0);

    // Same last segment: one file, both paths recorded; the query stays in the name.
    const auto images = CrossAdvCache::Folder(dataDir, CrossAdvCache::Kind::Image);
    ASSERT_EQ(c.PathImageLocal.size(), 3u);
    EXPECT_EQ(c.PathImageLocal[0], (images / "pic.png").string());
    EXPECT_EQ(c.PathImageLocal[1], (images / "pic.png").string());
    EXPECT_EQ(c.PathImageLocal[2], (images / "q.png?v=2").string());
    // The decoded pixels are cached, not the PNG file: 4 x 2 RGBA.
    EXPECT_EQ(ReadFile(images / "pic.png").size(), 4u * 2u * 4u);

    const auto videos = CrossAdvCache::Folder(dataDir, CrossAdvCache::Kind::Video);
    ASSERT_EQ(c.PathVideoLocal.size(), 1u);
    // Videos are stored as they arrive, without a look at the content: this body is plain text and
    // is kept unchanged.
    EXPECT_EQ(ReadFile(videos / "clip.mp4"), "not really a video, only bytes");
    EXPECT_EQ(c.UrlVideoValid, std::vector<std::string>{Media("/m/clip.mp4")});

    const game::CrossAdvRespondData& broken = (*CrossAdv::CrossAdvData())[1];
    // A failed download does not remove the campaign; it stays in the list with no media.
    EXPECT_TRUE(broken.Sprites.empty());
    EXPECT_TRUE(broken.PathImageLocal.empty());
}

TEST_F(CrossPromo, TwoCardsWalkThroughTheCampaignsInOrder) {
    std::string data = "[";
    for (const char* t : {"A", "B", "C"}) {
        // Before the first entry data holds only the opening bracket, so the comma is left out
        // exactly once.
        if (data.size() > 1) data += ",";
        data += std::string(R"({"title":")") + t + R"(","creative_image":[")" + Media(std::string("/m/") + t + ".png") +
                R"("]})";
        answers[std::string("/m/") + t + ".png"].body = kPngBytes;
    }
    Campaigns(data + "]");
    std::vector<std::pair<std::string, std::string>> shown;  // card, title
    StartClient();
    auto* first = MakeCard("First");
    auto* second = MakeCard("Second");
    // Added before the fetch ends, because the first answers come right after it. The title is
    // copied during the call, since the next rotation changes the card's text.
    CrossAdv::OnShowAdsSuccess().Add([&](game::ICrossAdPresenter* p) {
        auto* card = dynamic_cast<game::CrossAdvImageUI*>(p);
        if (card) shown.emplace_back(card->gameObject().Name(), card->txt_Name->text);
    });
    ASSERT_TRUE(WaitFetch());
    engine->Step(1.0f / 60.0f);
    // Both first-frame requests, then each card's 3-second rotation.
    Run(3.1);
    // Campaigns are handed out in turn to whichever card asks: two in the first frame, then C to
    // the first card after 3 s and, wrapping round, A to the second.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"First", "A"}, {"Second", "B"}, {"First", "C"}, {"Second", "A"}};
    ASSERT_GE(shown.size(), 4u);
    // Only the first four are compared; further ones would not fail the test.
    shown.resize(4);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(first->can_show()->alpha, 1.0f);
    EXPECT_TRUE(second->can_show()->BlocksRaycasts());
    EXPECT_TRUE(first->ShowSuccess);
}

TEST_F(CrossPromo, ARequestMadeBeforeTheFetchEndedIsAnsweredWhenItEnds) {
    Campaigns(R"([{"title":"Late","creative_image":[")" + Media("/m/late.png") + R"("]}])");
    // Holds the list back for 400 ms, so that the card's first request is made while the fetch is
    // still running.
    answers[ListPath()].delayMs = 400;
    answers["/m/late.png"].body = kPngBytes;
    StartClient();
    auto* card = MakeCard("Card");
    engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(card->ShowSuccess);
    EXPECT_EQ(card->can_show()->alpha, 0.0f) << "hidden until filled";
    EXPECT_FALSE(card->can_show()->Interactable());
    ASSERT_TRUE(WaitFetch());
    engine->Step(1.0f / 60.0f);
    EXPECT_TRUE(card->ShowSuccess);
    EXPECT_EQ(card->txt_Name->text, "Late");
}

TEST_F(CrossPromo, EmptyDataFailsEveryRequestAndTheCardStaysHidden) {
    Campaigns("[]");
    int failed = 0;
    StartClient();
    auto* card = MakeCard("Card");
    // The comparison adds 1 for this card and 0 for another presenter, so only its own failures
    // are counted.
    CrossAdv::OnShowAdsFailed().Add([&](game::ICrossAdPresenter* p) { failed += p == card; });
    ASSERT_TRUE(WaitFetch());
    // Seven seconds cover the first frame and the marks at 3 s and 6 s, hence the minimum of three
    // failures.
    Run(7);
    EXPECT_GE(failed, 3) << "first frame, rotations and retries all fail";
    EXPECT_FALSE(card->ShowSuccess);
    EXPECT_EQ(card->can_show()->alpha, 0.0f);
    EXPECT_FALSE(card->can_show()->BlocksRaycasts());
}

TEST_F(CrossPromo, RetriesComeAtThreeSixTwelveTwentyOneAndThirtyThreeSeconds) {
    CrossAdv::fetchDone() = true;  // a finished fetch with no campaigns
    // An empty list is not the same as no list: emplace makes the value present, with zero
    // campaigns in it.
    CrossAdv::CrossAdvData().emplace();
    StartClient();
    // Set again after the client is added, so that the board's first request meets a finished
    // fetch and not one that is just starting.
    CrossAdv::fetchDone() = true;
    auto* go = engine::GameObject::Create("Board");
    auto* mesh = go->AddComponent<game::CrossAdvImageMesh>();
    std::vector<double> at;
    double t = 0;
    int seen = 0;
    // 2400 frames are 40 s, which is 7 s more than the last expected request, so an extra one in
    // that time would fail the size check. t is stored before it is advanced, which puts the first
    // frame at 0.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        engine->Step(1.0f / 60.0f);
        if (mesh->Requests() != seen) {
            seen = mesh->Requests();
            at.push_back(t);
        }
        t += 1.0 / 60.0;
    }
    // The gaps are 3, 3, 6, 9 and 12 seconds: from the second gap on, each wait is 3 longer than
    // the one before. The tolerance of 0.05 s is three frames.
    const std::vector<double> expected = {0, 3, 6, 12, 21, 33};
    ASSERT_EQ(at.size(), expected.size());
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.05) << i;
}

TEST_F(CrossPromo, ACardTapOpensTheCampaignLinkAndCountsAnImpression) {
    Campaigns(R"([{"title":"Go","click_url":"https://promo.invalid/app?id=9","imp_url":")" + Media("/imp/1") +
              R"(","creative_image":[")" + Media("/m/go.png") + R"("]}])");
    answers["/m/go.png"].body = kPngBytes;
    answers["/imp/1"].body = "ok";
    StartClient();
    auto* card = MakeCard("Card");
    ASSERT_TRUE(WaitFetch());
    // Showing the campaign is what sends the impression: its request arrives here, before the tap
    // below.
    ASSERT_TRUE(testing_support::PumpUntil(*engine, [&] {
        // Works on one copy, since begin and end have to belong to the same container.
        auto p = server->Paths();
        return std::find(p.begin(), p.end(), "/imp/1") != p.end();
    }));
    card->btn_AdClick()->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://promo.invalid/app?id=9"});
}

TEST_F(CrossPromo, AVideoCardPlaysTheCachedClipAndAsksForTheNextAtItsEnd) {
    const std::string clip = ReadFile(std::string(SNOUT_SOURCE_DIR) + "/tests/engine/video/tiny.mp4");
    // ReadFile gives an empty string for a missing file; without this check the server would send
    // an empty clip and the failure would appear much later.
    ASSERT_FALSE(clip.empty());
    Campaigns(R"([{"title":"V","click_url":"https://promo.invalid/v","creative_video":[")" + Media("/v/tiny.mp4") +
              R"("]}])");
    answers["/v/tiny.mp4"].body = clip;
    StartClient();
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Video");
    auto* card = go->AddComponent<game::CrossAdvVideoUI>();
    ASSERT_TRUE(WaitFetch());
    engine->Step(1.0f / 60.0f);
    engine->Step(1.0f / 60.0f);
    ASSERT_TRUE(card->ShowSuccess);
    // The player is given the cached file and not the server's address.
    EXPECT_EQ(card->player()->url, (CrossAdvCache::Folder(dataDir, CrossAdvCache::Kind::Video) / "tiny.mp4").string());
    EXPECT_TRUE(card->player()->IsPlaying());
    // Taken once the clip is running, so the difference counts only the requests made during the
    // run below.
    int before = card->Requests();
    Run(1.1);  // the one-second clip ends: the next video is asked for
    EXPECT_EQ(card->Requests(), before + 1);
    card->btn_AdClick()->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://promo.invalid/v"});
}

// Hostile or broken servers: the fetch ends, nothing is shown, the game goes on.
TEST_F(CrossPromo, HostileAnswersEndTheFetchWithNoCampaigns) {
    struct Case {
        const char* name;
        TestHttpAnswer answer;
    };
    TestHttpAnswer invalid;
    invalid.body = "{\"data\": [ not json";
    TestHttpAnswer nested;
    // The brackets match, so this is well-formed JSON; what it tests is the depth of 100,000
    // arrays inside each other.
    nested.body = std::string(100000, '[') + std::string(100000, ']');
    TestHttpAnswer huge;
    huge.streamBytes = size_t(1) << 30;  // 1 GB announced and sent
    TestHttpAnswer stalled;
    stalled.stall = true;
    TestHttpAnswer wrongKind;
    // The JSON is well formed, but title is an array where the client expects a text.
    wrongKind.body = R"({"data":[{"title":["not","text"]}]})";
    TestHttpAnswer serverError;
    serverError.status = 500;
    // The body alone would pass as a campaign list, so the client has to go by the status to
    // refuse it.
    serverError.body = R"({"data":[{"title":"error page"}]})";
    const std::vector<Case> cases = {{"invalid JSON", invalid}, {"100,000 deep", nested},   {"1 GB body", huge},
                                     {"stalled body", stalled}, {"wrong kinds", wrongKind}, {"HTTP 500", serverError}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrossAdv::Reset();
        // Limits the list request to 1.5 s, so that the stalled body ends well inside the 8 s
        // given to WaitFetch. It is set in each round, after Reset.
        CrossAdv::Limits().listTotalMs = 1500;
        answers[ListPath()] = c.answer;
        // Removes the client of the round before. The loop ends because DestroyImmediate takes the
        // object out at once; with a deferred destroy, Find could return the same one again.
        for (auto* old = engine::GameObject::Find("PlexaAdv"); old; old = engine::GameObject::Find("PlexaAdv")) {
            engine::Object::DestroyImmediate(old);
        }
        StartClient();
        auto* card = MakeCard("Card");
        ASSERT_TRUE(WaitFetch(8));
        // Both outcomes count: no list at all, or a list without campaigns.
        EXPECT_TRUE(!CrossAdv::CrossAdvData() || CrossAdv::CrossAdvData()->empty());
        Run(0.2);
        EXPECT_FALSE(card->ShowSuccess);
        EXPECT_EQ(card->can_show()->alpha, 0.0f);
        // Without this the card would live on and send requests alongside the next round's card.
        engine::Object::DestroyImmediate(&card->gameObject());
    }
}

TEST_F(CrossPromo, AServerThatIsDownOrNotSecureEndsTheFetch) {
    for (bool down : {true, false}) {
        SCOPED_TRACE(down ? "down" : "plain http to a public host");
        CrossAdv::Reset();
        if (down) {
            // The address has to be read before the server is destroyed, so that the client asks
            // where nobody answers any more. The second round does without a server, because plain
            // http to a host other than loopback is refused.
            std::string url = server->Url("");
            server.reset();  // nothing listens there now
            UseHost(url);
        } else {
            UseHost("http://promo.example.invalid");
        }
        for (auto* old = engine::GameObject::Find("PlexaAdv"); old; old = engine::GameObject::Find("PlexaAdv"))
            engine::Object::DestroyImmediate(old);
        StartClient();
        ASSERT_TRUE(WaitFetch(8));
        // The value is absent here, unlike the present but empty list of a finished fetch with no
        // campaigns.
        EXPECT_FALSE(CrossAdv::CrossAdvData());
    }
}

TEST(CrossPromoCache, FileNamesFromTheServerStayInsideTheCache) {
    const std::filesystem::path data = "/tmp/snout-cache-names";
    const auto folder = CrossAdvCache::Folder(data, CrossAdvCache::Kind::Image);
    struct Case {
        std::string url;
        std::string name;  // expected, empty: only checked to stay inside
    };
    const std::string longName(300, 'x');
    // Only the part after the last slash counts, and a query stays in it. Leading dots, pairs of
    // dots, backslashes and the control or non-ASCII bytes become one underscore each, so
    // "a\..\..\b" has seven of them between a and b. %2F is not decoded and so cannot turn into a
    // folder separator.
    const std::vector<Case> cases = {
        {"https://h/a/pic.png", "pic.png"},
        {"https://h/img.png?v=2&s=1", "img.png?v=2&s=1"},
        {"https://h/x/..", "__"},
        {"https://h/x/.", "_"},
        {"https://h/%2F..%2F..%2Fetc%2Fpasswd", "%2F__%2F__%2Fetc%2Fpasswd"},
        {"https://h/a\\..\\..\\b", "a_______b"},
        {"https://h/.hidden", "_hidden"},
        {"https://h/", "_"},
        {"https://h/\x01\x7f\xff.png", "___.png"},
        {"/etc/passwd", "passwd"},
        {"https://h/" + longName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string name = CrossAdvCache::SafeFileName(c.url);
        if (!c.name.empty()) {
            EXPECT_EQ(name, c.name);
        }
        // The name of 300 letters has no expected text of its own; this limit of 120 is what it
        // has to meet.
        EXPECT_LE(name.size(), 120u);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        auto path = CrossAdvCache::PathFor(data, CrossAdvCache::Kind::Image, c.url);
        ASSERT_FALSE(path.empty());
        // The parent has to be the cache folder itself, so a name can lead neither into a
        // subfolder nor above the cache.
        EXPECT_EQ(path.parent_path(), folder);
    }
    // The two names differ only in their 301st character, so simply cutting them at 120 would make
    // them equal.
    EXPECT_NE(CrossAdvCache::SafeFileName("https://h/" + longName + "1"),
              CrossAdvCache::SafeFileName("https://h/" + longName + "2"))
        << "long names stay apart";
}

TEST(CrossPromoRequest, HttpsOrLoopbackOnlyAndTheRequestForm) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://promo.example/api", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://localhost/x", true},
        {"http://[::1]:99/x", true},
        {"http://promo.example/api", false},
        {"ftp://promo.example/x", false},
        {"file:///etc/passwd", false},
        {"http://127.0.0.1@evil.example/x", false},
        {"", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(CrossAdv::SecureOrLoopback(url), ok) << url;
    // WebUrl is the wider rule: it takes plain http to a public host, which SecureOrLoopback
    // refuses, but still no file address.
    EXPECT_FALSE(CrossAdv::WebUrl("file:///etc/passwd"));
    EXPECT_TRUE(CrossAdv::WebUrl("http://cdn.example/a.png"));
    // The host ends in a slash and the path begins with one; the result must hold just one of
    // them.
    EXPECT_EQ(CrossAdv::RequestUrl("https://api.example/", "com.snoutline.game", CrossAdv::PlatformText()),
              "https://api.example/api/v1/adv-cross?bundle=com.snoutline.game&platform=unknown");
}

TEST(PromotionManagerLayout, CornersAndAnyOtherValueAtTheOrigin) {
    const engine::Vec2 screen{540, 960}, size{100, 50};
    struct Case {
        int corner;
        engine::Vec2 at;
    };
    // The button keeps 10 from the edges: at the right, x is 540 - 100 - 10 = 430, and the larger
    // y is 960 - 50 - 10 = 900. Values 0 to 3 are the corners; 7 is outside them and gives 0, 0
    // without a margin.
    const std::vector<Case> cases = {{0, {10, 10}}, {1, {10, 900}}, {2, {430, 10}}, {3, {430, 900}}, {7, {0, 0}}};
    for (const Case& c : cases) {
        auto at = game::PromotionManager::ButtonOrigin(game::CrossPromotionPosition(c.corner), size, screen);
        EXPECT_EQ(at.x, c.at.x) << c.corner;
        EXPECT_EQ(at.y, c.at.y) << c.corner;
    }
}

}  // namespace
