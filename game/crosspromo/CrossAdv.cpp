/*
 * Runs a campaign from download to display. Awake registers the client and starts Fetch, which
 * parses the campaign list, fills each campaign's media lists in place and then sets fetchDone.
 * The ShowImage and ShowVideo overloads each start a Show coroutine that waits for that flag,
 * takes a campaign through Pick and hands it to a lambda that fills the presenter. Campaigns,
 * flag, listeners and limits sit in one static State, so they can be reached without a live
 * client, while the two rotation counters belong to the component.
 */
#include "game/crosspromo/CrossAdv.h"

#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/crosspromo/CrossAdvCache.h"
#include "game/crosspromo/CrossAdvImageMesh.h"
#include "game/crosspromo/CrossAdvImageUI.h"
#include "game/crosspromo/CrossAdvRespondModel.h"
#include "game/crosspromo/CrossAdvVideoMesh.h"
#include "game/crosspromo/CrossAdvVideoUI.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {

struct State {
    std::optional<std::vector<CrossAdvRespondData>> data;
    bool fetchDone = false;
    engine::Ref<CrossAdv> instance;
    PresenterEvent failed, success, clicked;
    CrossAdvLimits limits;
};
// Built on the first call, so code that runs during static initialisation cannot meet it
// unconstructed.
State& S() {
    static State s;
    return s;
}

// Writes nothing when no engine is current.
void Note(const std::string& name, const nlohmann::json& data) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Log().Write("crosspromo", name, data);
}

// The limits are read at each call, so a change made through Limits() applies from the next
// request on. The connect timeout is common to all requests; size and total time depend on what is
// fetched.
engine::HttpRequestSettings Request(size_t maxBytes, long totalMs) {
    engine::HttpRequestSettings s = engine::DefaultHttpRequestSettings();
    s.connectTimeoutMs = S().limits.connectMs;
    s.totalTimeoutMs = totalMs;
    s.maxBytes = maxBytes;
    return s;
}

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Scheme and host of an absolute URL ("" when it has none).
void SplitUrl(const std::string& url, std::string& scheme, std::string& host) {
    scheme.clear();
    host.clear();
    // Without "://" both results stay empty, which SecureOrLoopback and WebUrl treat as a refusal.
    size_t colon = url.find("://");
    if (colon == std::string::npos) return;
    scheme = Lower(url.substr(0, colon));
    size_t start = colon + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Anything up to the last "@" is user information, not the host: "user@Localhost:8080" must
    // give "localhost", since the loopback check relies on the real host.
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    // A bracketed IPv6 host contains colons itself, so it is cut at the bracket instead of the
    // first colon. The brackets stay: "[::1]:8080" gives "[::1]", the form SecureOrLoopback
    // compares with.
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        host = Lower(authority.substr(0, close == std::string::npos ? std::string::npos : close + 1));
    } else {
        host = Lower(authority.substr(0, authority.find(':')));
    }
}

void OpenLink(const std::string& url) {
    engine::Debug::Log(url);
    Note("click", {{"url", url}});
    engine::Device::OpenUrl(url);
}

// The list must not be empty; the callers test that first. Without an engine there is no random
// source and the first element is returned. The result refers into the list, so it lives no longer
// than the list does.
template <class T>
const T& RandomOf(const std::vector<T>& list) {
    int i = 0;
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) i = e->Rng().Range(0, int(list.size()));
    return list[size_t(i)];
}

void ReplaceClick(engine::Button* button, const std::string& url) {
    if (!button) return;
    // A presenter can be shown many times. Without the clear, handlers would pile up and one click
    // would open the links of earlier campaigns too. The handler holds its own copy of the link,
    // so it does not depend on the campaign record.
    button->onClick.Clear();
    button->onClick.Add([url] { OpenLink(url); });
}

// Only the initialiser matters: it registers Reset with the process state during static
// initialisation. The value itself is not read.
[[maybe_unused]] const bool kCrossPromoOwned = engine::ProcessState::Own("cross-promotion", [] { CrossAdv::Reset(); });

}  // namespace

void CrossAdv::RegisterType() {
    engine::TypeRegistry::Register<CrossAdv>("CrossAdv")
        .Base<engine::Component>()
        .Field("showImageCount", &CrossAdv::showImageCount)
        .Field("showVideoCount", &CrossAdv::showVideoCount);
}

std::optional<std::vector<CrossAdvRespondData>>& CrossAdv::CrossAdvData() { return S().data; }
bool& CrossAdv::fetchDone() { return S().fetchDone; }
CrossAdvLimits& CrossAdv::Limits() { return S().limits; }
CrossAdv* CrossAdv::Instance() { return S().instance.Live(); }
PresenterEvent& CrossAdv::OnShowAdsFailed() { return S().failed; }
PresenterEvent& CrossAdv::OnShowAdsSuccess() { return S().success; }
PresenterEvent& CrossAdv::OnAdClicked() { return S().clicked; }

void CrossAdv::Reset() {
    State& s = S();
    // Emptying the campaigns also ends a Fetch that is suspended on a media download, because it
    // checks for them when it resumes.
    s.data.reset();
    s.fetchDone = false;
    s.instance = nullptr;
    s.failed.Clear();
    s.success.Clear();
    s.clicked.Clear();
    s.limits = CrossAdvLimits{};
}

std::string CrossAdv::PlatformText() { return "unknown"; }

std::string CrossAdv::RequestUrl(const std::string& apiHost, const std::string& bundle, const std::string& platform) {
    // Trailing slashes go, so a host set with or without one gives the same URL and the path never
    // begins with "//".
    std::string host = apiHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/api/v1/adv-cross?bundle=" + bundle + "&platform=" + platform;
}

bool CrossAdv::SecureOrLoopback(const std::string& url) {
    std::string scheme, host;
    SplitUrl(url, scheme, host);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "127." further inside a host does not count.
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

bool CrossAdv::WebUrl(const std::string& url) {
    std::string scheme, host;
    SplitUrl(url, scheme, host);
    return !host.empty() && (scheme == "http" || scheme == "https");
}

void CrossAdv::Awake() {
    // Only the extra component is removed, not its object. Returning here also keeps it from
    // starting a second fetch over the shared campaigns.
    if (CrossAdv* other = Instance(); other && other != this) {
        engine::Object::Destroy(this);
        return;
    }
    S().instance = this;
    const auto dir = engine::DataDirs::DataDir();
    // The folders must exist before the fetch, because CrossAdvCache::Write opens files but
    // creates no folder. A failure here is only logged; the writes into that folder then fail one
    // by one.
    for (auto kind : {CrossAdvCache::Kind::Image, CrossAdvCache::Kind::Video}) {
        std::string error;
        if (!engine::DataDirs::Ensure(CrossAdvCache::Folder(dir, kind), &error))
            engine::Debug::LogWarning("CrossAdv: " + error);
    }
    StartCoroutine(Fetch());
}

void CrossAdv::OnDestroy() {
    // A duplicate removed by Awake leaves here, so it cannot clear the listeners of the registered
    // client. When the registered one goes, the campaigns and fetchDone stay as they are.
    if (Instance() != this && S().instance.Get() != this) return;
    S().failed.Clear();
    S().success.Clear();
    S().clicked.Clear();
    S().instance = nullptr;
}

// Each early failure sets fetchDone before it returns, because waiting Show coroutines would
// otherwise never resume. Campaigns are replaced only after a successful parse, so a failed fetch
// leaves any earlier ones in place. The exit after a reset leaves the flag as it finds it.
engine::Routine CrossAdv::Fetch() {
    State& s = S();
    s.fetchDone = false;
    const std::string url = RequestUrl(ServiceSettings::Current().crossPromoApiHost,
                                       engine::Device::ApplicationIdentifier(), PlatformText());
    engine::Debug::Log("[Plexa] Cross Ads Fetching url: " + url);
    Note("fetch_start", {{"url", url}});
    if (!SecureOrLoopback(url)) {
        // Campaign links are opened and their files written: only over a channel
        // nobody on the way can rewrite.
        engine::Debug::LogWarning("CrossAdv: refusing " + url + " (HTTPS only, plain HTTP to loopback only)");
        s.fetchDone = true;
        Note("fetch_end", {{"ok", false}, {"campaigns", 0}, {"error", "insecure url"}});
        co_return;
    }
    auto op = engine::Http::Get(url, Request(s.limits.maxListBytes, s.limits.listTotalMs));
    co_await engine::WaitAsync(op);
    const engine::HttpResponse& r = op->Response();
    if (!r.Succeeded()) {
        // With transportOk a server answered and the status tells why; otherwise the request
        // itself failed and only the error text exists.
        std::string why = r.transportOk ? "HTTP " + std::to_string(r.status) : r.error;
        engine::Debug::Log("Error while Receiving: " + why);
        s.fetchDone = true;
        Note("fetch_end", {{"ok", false}, {"campaigns", 0}, {"error", why}});
        co_return;
    }
    CrossAdvRespondModel model;
    std::string error;
    if (!CrossAdvRespondModel::Parse(r.body, model, &error)) {
        engine::Debug::LogWarning("CrossAdv: campaign answer refused: " + error);
        s.fetchDone = true;
        Note("fetch_end", {{"ok", false}, {"campaigns", 0}, {"error", error}});
        co_return;
    }
    // The campaigns are published before their media lists are filled. Show does not read them
    // until fetchDone, but a direct reader of CrossAdvData can see them partly filled.
    s.data = std::move(model.data);
    // Media, campaign by campaign in list order, pictures before videos, one download
    // at a time. A failed item is logged and skipped.
    const auto dataDir = engine::DataDirs::DataDir();
    for (size_t i = 0; s.data && i < s.data->size(); ++i) {
        // The links are copied out, so nothing in this loop points into the campaign list while
        // the coroutine is suspended.
        std::vector<std::pair<CrossAdvCache::Kind, std::string>> media;
        for (const std::string& u : (*s.data)[i].creative_image) media.emplace_back(CrossAdvCache::Kind::Image, u);
        for (const std::string& u : (*s.data)[i].creative_video) media.emplace_back(CrossAdvCache::Kind::Video, u);
        for (const auto& item : media) {
            // Named, not bound: lambdas capture no structured bindings before C++20's
            // late compilers (the browser build's among them).
            const CrossAdvCache::Kind kind = item.first;
            const std::string& mediaUrl = item.second;
            const bool image = kind == CrossAdvCache::Kind::Image;
            const char* kindName = image ? "image" : "video";
            auto skip = [&](const std::string& why) {
                Note("media_skipped", {{"kind", kindName}, {"url", mediaUrl}, {"reason", why}});
            };
            if (!WebUrl(mediaUrl)) {
                skip("not an http(s) link");
                continue;
            }
            auto get = engine::Http::Get(mediaUrl, image ? Request(s.limits.maxImageBytes, s.limits.imageTotalMs)
                                                         : Request(s.limits.maxVideoBytes, s.limits.videoTotalMs));
            co_await engine::WaitAsync(get);
            if (!s.data || i >= s.data->size()) co_return;  // reset while we waited
            const engine::HttpResponse& m = get->Response();
            std::string why;
            std::shared_ptr<engine::Texture> texture;
            if (!m.Succeeded())
                why = m.transportOk ? "HTTP " + std::to_string(m.status) : m.error;
            else if (image)
                texture = engine::Texture::Decode(m.body, mediaUrl, &why);
            // A picture must download and also decode; a video is taken as received.
            if (!m.Succeeded() || (image && !texture)) {
                engine::Debug::Log("Error while Receiving: " + why);
                skip(why);
                continue;
            }
            // Looked up again after the wait, since a reference taken before it could dangle if
            // the list had been replaced.
            CrossAdvRespondData& c = (*s.data)[i];
            if (image) {
                // Texture and sprite are kept before the cache write, so a picture whose write
                // fails can still be shown in this run. A video is played from its file and needs
                // the write to succeed.
                c.Textures.push_back(texture);
                engine::SpriteSettings pivot = engine::DefaultSpriteSettings();
                pivot.pivot = {0, 0};
                c.Sprites.push_back(engine::Sprite::Create(texture, {}, pivot, mediaUrl));
            }
            // Pictures cache their decoded pixels, not the downloaded file.
            const std::vector<uint8_t> pixels = image ? texture->Rgba() : std::vector<uint8_t>();
            const void* bytes = image ? static_cast<const void*>(pixels.data()) : m.body.data();
            const size_t size = image ? pixels.size() : m.body.size();
            // The path may come back empty; Write reports that as an error, so it needs no test
            // here.
            auto path = CrossAdvCache::PathFor(dataDir, kind, mediaUrl);
            if (!CrossAdvCache::Write(path, bytes, size, &why)) {
                engine::Debug::LogWarning("CrossAdv: " + why);
                skip(why);
                continue;
            }
            if (image) {
                c.PathImageLocal.push_back(path.string());
            } else {
                // Both lists grow together and only after a successful write, so what is added
                // here has a file behind it.
                c.PathVideoLocal.push_back(path.string());
                c.UrlVideoValid.push_back(mediaUrl);
            }
            Note("media_written", {{"kind", kindName}, {"url", mediaUrl}, {"path", path.string()}});
        }
    }
    // Skipped media do not make the fetch a failure: "ok" means that the list was read and worked
    // through.
    s.fetchDone = true;
    Note("fetch_end", {{"ok", true}, {"campaigns", s.data ? s.data->size() : 0}});
}

// Image presenters of both kinds share one counter and video presenters the other. With 3
// campaigns and a counter of 4, index 1 is chosen and the counter becomes 5. It advances before
// anyone knows whether the campaign has suitable media, so the next request moves past an
// unsuitable one. The pointer is good only until the list changes; Show uses it without suspending
// again.
CrossAdvRespondData* CrossAdv::Pick(int& counter, ICrossAdPresenter* presenter) {
    auto& data = S().data;
    if (!data || data->empty()) {
        OnShowAdsFailed().Raise(presenter);
        return nullptr;
    }
    size_t index = size_t(counter) % data->size();
    // Incrementing INT_MAX would be signed overflow, which is undefined, so the rotation restarts
    // at 0.
    if (counter < INT_MAX)
        ++counter;
    else
        counter = 0;
    Note("show", {{"campaign", index}});
    return &(*data)[index];
}

void CrossAdv::StartImpression(const CrossAdvRespondData& campaign) { StartCoroutine(Impression(campaign.imp_url)); }

// The link is taken by value, so the coroutine owns it after the campaign record has gone. An
// empty link fails WebUrl and sends nothing.
engine::Routine CrossAdv::Impression(std::string url) {
    if (!WebUrl(url)) co_return;
    Note("impression", {{"url", url}});
    // The request itself is the report: the answer is capped at 65536 bytes and not looked at.
    auto op = engine::Http::Get(url, Request(64u << 10, S().limits.listTotalMs));
    co_await engine::WaitAsync(op);
}

// The presenter is held as a Ref and resolved only after the wait, because it may be destroyed
// meanwhile. `fill` is kept by value in the coroutine for the same wait. Pick raises the failure
// event when there are no campaigns; success is raised only once `fill` has returned true.
template <class P, class Fill>
engine::Routine CrossAdv::Show(engine::Ref<P> ref, int CrossAdv::*counter, Fill fill) {
    co_await engine::WaitUntil([] { return S().fetchDone; });
    P* p = ref.Live();
    if (!p) co_return;  // the presenter went while it waited
    CrossAdvRespondData* c = Pick(this->*counter, p);
    // A campaign without media of the presenter's kind shows nothing and raises nothing.
    if (!c || !fill(*p, *c)) co_return;
    OnShowAdsSuccess().Raise(p);
}

namespace {
void PlayRandom(engine::VideoPlayer* v, const std::vector<std::string>& paths) {
    if (!v) return;
    // The old clip is stopped before its url is replaced, then the new one is prepared.
    v->Stop();
    v->url = RandomOf(paths);
    v->Prepare();
}
}  // namespace

void CrossAdv::ShowImage(CrossAdvImageUI* presenter) {
    StartCoroutine(
        Show<CrossAdvImageUI>(presenter, &CrossAdv::showImageCount, [this](CrossAdvImageUI& p, CrossAdvRespondData& c) {
            // Tested before anything is touched, so a campaign without pictures leaves the
            // previous one on the presenter. Below, each missing widget is skipped by itself and
            // the show still counts.
            if (c.Sprites.empty()) return false;
            if (auto* img = p.img_Target.Live()) img->sprite = RandomOf(c.Sprites);
            if (auto* t = p.txt_Button.Live()) t->text = c.button_text;
            if (auto* t = p.txt_Name.Live()) t->text = c.title;
            ReplaceClick(p.btn_AdClick(), c.click_url);
            StartImpression(c);
            return true;
        }));
}

void CrossAdv::ShowImage(CrossAdvImageMesh* presenter) {
    StartCoroutine(
        Show<CrossAdvImageMesh>(presenter, &CrossAdv::showImageCount, [](CrossAdvImageMesh& p, CrossAdvRespondData& c) {
            // Takes textures instead of the ready-made sprites, because SetTexture builds a sprite
            // scaled to the object.
            if (c.Textures.empty()) return false;
            p.SetTexture(RandomOf(c.Textures));
            return true;
        }));
}

void CrossAdv::ShowVideo(CrossAdvVideoUI* presenter) {
    StartCoroutine(
        Show<CrossAdvVideoUI>(presenter, &CrossAdv::showVideoCount, [this](CrossAdvVideoUI& p, CrossAdvRespondData& c) {
            // The link is set even when the campaign has no video.
            ReplaceClick(p.btn_AdClick(), c.click_url);
            // Only written files are listed, so a campaign whose downloads all failed counts as
            // having no video.
            if (c.PathVideoLocal.empty()) return false;
            PlayRandom(p.player(), c.PathVideoLocal);
            StartImpression(c);
            return true;
        }));
}

void CrossAdv::ShowVideo(CrossAdvVideoMesh* presenter) {
    // Advances the same counter as the UI video overload, so both kinds move through one rotation.
    StartCoroutine(Show<CrossAdvVideoMesh>(presenter, &CrossAdv::showVideoCount,
                                           [this](CrossAdvVideoMesh& p, CrossAdvRespondData& c) {
                                               if (c.PathVideoLocal.empty()) return false;
                                               PlayRandom(p.player(), c.PathVideoLocal);
                                               StartImpression(c);
                                               return true;
                                           }));
}

}  // namespace game
