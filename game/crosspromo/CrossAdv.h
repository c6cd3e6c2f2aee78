#pragma once
// The cross-promotion client: one per run, on the object "PlexaAdv" that
// CrossAdvStartup makes before the first scene. It fetches the campaigns that apply to
// this app once, downloads their pictures and videos one at a time into the cache,
// and answers presenters' show requests in rotation once the fetch has ended.
//
// The API host is the setting crossPromo.apiHost; requests go over HTTPS, plain
// HTTP only to a loopback host (tests). Every answer is capped in size and time.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/crosspromo/CrossAdvRespondData.h"
#include "game/crosspromo/PresenterEvent.h"

namespace game {

class CrossAdvImageUI;
class CrossAdvImageMesh;
class CrossAdvVideoUI;
class CrossAdvVideoMesh;

// Caps on what the server may send and how long it may take.
struct CrossAdvLimits {
    size_t maxListBytes = 1u << 20;
    size_t maxImageBytes = 8u << 20;
    size_t maxVideoBytes = 32u << 20;
    long connectMs = 5000;
    long listTotalMs = 10000;
    long imageTotalMs = 20000;
    long videoTotalMs = 60000;
};

class CrossAdv : public engine::Component {
public:
    // The caps in force (tests shorten the times).
    static CrossAdvLimits& Limits();

    // Campaigns of the last parsed answer; none until then.
    static std::optional<std::vector<CrossAdvRespondData>>& CrossAdvData();
    // False while the fetch and its downloads run; true once they ended, either way.
    static bool& fetchDone();
    // The live client, or null.
    static CrossAdv* Instance();

    static PresenterEvent& OnShowAdsFailed();
    static PresenterEvent& OnShowAdsSuccess();
    static PresenterEvent& OnAdClicked();  // nothing raises it

    int showImageCount = 0;
    int showVideoCount = 0;

    void ShowImage(CrossAdvImageUI* presenter);
    void ShowImage(CrossAdvImageMesh* presenter);
    void ShowVideo(CrossAdvVideoUI* presenter);
    void ShowVideo(CrossAdvVideoMesh* presenter);

    // "https://host" + "/api/v1/adv-cross?bundle=<id>&platform=<platform>".
    static std::string RequestUrl(const std::string& apiHost, const std::string& bundle, const std::string& platform);
    // "android", "ios" or "unknown": this build is none of the phones.
    static std::string PlatformText();
    // HTTPS anywhere, HTTP only to 127.0.0.0/8, localhost or [::1].
    static bool SecureOrLoopback(const std::string& url);
    // Media and impression links: http or https only (never file: or others).
    static bool WebUrl(const std::string& url);

    // Back to a fresh run: no client, no campaigns, no listeners (process reset).
    static void Reset();
    static void RegisterType();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Fetch();
    // Waits for the fetch, picks the next campaign of the presenter's kind and lets
    // `fill` put it on the presenter (false: nothing of that kind to show).
    template <class P, class Fill>
    engine::Routine Show(engine::Ref<P> presenter, int CrossAdv::*counter, Fill fill);
    engine::Routine Impression(std::string url);
    // The next campaign for a presenter kind; null (and OnShowAdsFailed raised) when
    // there are none.
    CrossAdvRespondData* Pick(int& counter, ICrossAdPresenter* presenter);
    void StartImpression(const CrossAdvRespondData& campaign);
};

}  // namespace game
