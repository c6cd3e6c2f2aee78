/*
 * Records set-up calls, events and ad revenue, and plays back the conversion answers described in
 * the settings. SendEvent and LogAdRevenue both go through Write, which appends to the analytics
 * service's file. Start turns the settings into timed entries in due_, and an engine system calls
 * Tick each frame to deliver those whose time has come. Configure must therefore come before
 * Start, which copies the texts and schedules them only once. The receiver is looked up at
 * delivery, so an Init after Start can still supply it in time.
 */
#include "sdk/attribution/AttributionService.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

namespace {
std::unique_ptr<AttributionService>& AttributionSlot() {
    static std::unique_ptr<AttributionService> service;
    return service;
}

// Delivers the conversion callbacks inside frames, on the main thread.
class AttributionSystem : public engine::EngineSystem {
public:
    // Existing, unlike Instance, does not create the service, so a system that outlives a reset
    // does nothing until a new one is made.
    void PreUpdate() override {
        if (AttributionService* s = AttributionService::Existing()) s->Tick();
    }
};

nlohmann::json ToJson(const AttributionService::TextMap& values) {
    // An array of pairs keeps the order the keys were given in.
    nlohmann::json out = nlohmann::json::array();
    // Pairs also keep repeated keys: two entries named "sku" stay two, where a JSON object would
    // hold one.
    for (const auto& [k, v] : values) out.push_back({{"name", k}, {"value", v}});
    return out;
}
}  // namespace

const char* ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::Custom:
            return "Custom";
        case MediationNetwork::GameMediation:
            return "GameMediation";
    }
    return "Custom";
}

AttributionService& AttributionService::Instance() {
    if (!AttributionSlot()) AttributionSlot().reset(new AttributionService());
    return *AttributionSlot();
}

AttributionService* AttributionService::Existing() { return AttributionSlot().get(); }

void AttributionService::ResetInstance() { AttributionSlot().reset(); }

void AttributionService::SetHost(const std::string& prefix, const std::string& hostName) {
    // Prefix "a" with host "b" gives "a.b"; an empty prefix gives "b" without a leading dot.
    host_ = prefix.empty() ? hostName : prefix + "." + hostName;
    calls_.push_back({"SetHost", {prefix, hostName}});
}

// A later Init replaces the key, the identifier and the receiver. Empty values only bring a
// warning, and everything else works as usual.
void AttributionService::Init(const std::string& devKey, const std::string& appId, ConversionListener* receiver) {
    devKey_ = devKey;
    appId_ = appId;
    receiver_ = receiver;
    calls_.push_back({"Init", {devKey, appId}});
    if (devKey.empty()) engine::Debug::LogWarning("Attribution: no account key; events are kept locally only");
    if (appId.empty()) engine::Debug::LogWarning("Attribution: no app identifier");
}

void AttributionService::ForgetReceiver(const ConversionListener* receiver) {
    // The comparison keeps an old receiver that is going away from unhooking a newer one that has
    // since taken its place.
    if (receiver_ == receiver) receiver_ = nullptr;
}

void AttributionService::Start() {
    // Noted before the early return, so repeated Start calls also show up in Calls().
    calls_.push_back({"Start", {}});
    if (started_) return;
    started_ = true;
    const AttributionSettings& s = settings_;
    // A negative latency counts as 0. Even then the callback comes from Tick and not from inside
    // Start.
    const double latency = std::max(0.0, s.callbackLatencySeconds);
    // An error text wins over data, so this pair gives at most one callback; the app-open pair
    // below works the same way on its own. With the default settings the receiver gets a single
    // OnConversionDataSuccess, in the first frame at least 0.5 s after Start. The lambdas hold
    // copies, so a later Configure does not change an answer already scheduled.
    if (!s.conversionError.empty())
        After(latency, [e = s.conversionError](ConversionListener& l) { l.OnConversionDataFail(e); });
    else if (!s.conversionData.empty())
        After(latency, [d = s.conversionData](ConversionListener& l) { l.OnConversionDataSuccess(d); });
    if (!s.appOpenAttributionError.empty())
        After(latency, [e = s.appOpenAttributionError](ConversionListener& l) { l.OnAppOpenAttributionFailure(e); });
    else if (!s.appOpenAttribution.empty())
        After(latency, [d = s.appOpenAttribution](ConversionListener& l) { l.OnAppOpenAttribution(d); });
}

void AttributionService::StartAdRevenue() {
    calls_.push_back({"StartAdRevenue", {}});
    adRevenueStarted_ = true;
}

void AttributionService::After(double seconds, std::function<void(ConversionListener&)> fn) {
    // An engine must exist when Start is called. Without one the answer is dropped, and started_
    // keeps a later Start from scheduling it again.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;  // no frames to deliver in
    if (!e->GetSystem<AttributionSystem>()) e->AddSystem<AttributionSystem>();
    due_.push_back({engine::Time::RealtimeSinceStartup() + seconds, std::move(fn)});
}

// Delivers due entries in the order they were scheduled. Work added by a callback lands in due_
// and waits for a later Tick, even with no delay. The receiver is tested before each call, so one
// that is forgotten during the first callback does not get the second.
void AttributionService::Tick() {
    if (due_.empty()) return;
    const double now = engine::Time::RealtimeSinceStartup();
    // A callback may start more work; take the due ones out first.
    std::vector<Due> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->at <= now) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // Without a receiver the answer is lost, as the real service drops it.
    for (auto& d : ready)
        if (receiver_) d.fn(*receiver_);
}

std::map<std::string, std::string> AttributionService::ToMap(const std::string& callbackText) {
    std::map<std::string, std::string> out;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line turns into an empty map. For example, {"a":"x","n":3,"b":true} maps a to
    // x, n to 3 and b to true, while a nested object becomes its JSON text.
    nlohmann::json doc = nlohmann::json::parse(callbackText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return out;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return out;
}

void AttributionService::Log(const std::string& callbackName, const std::string& text) {
    engine::Debug::Log("Attribution " + callbackName + ": " + text);
}

// Unlike analytics names, these are not checked, so any text is recorded and written.
void AttributionService::SendEvent(const std::string& name, const TextMap& values) {
    Record r;
    r.name = name;
    r.values = values;
    records_.push_back(r);
    Write(r);
}

void AttributionService::LogAdRevenue(const std::string& networkName, MediationNetwork mediation, double revenue,
                                      const std::string& currency, const TextMap& values) {
    Record r;
    r.name = "ad_revenue";
    r.values = values;
    r.networkName = networkName;
    r.mediation = mediation;
    r.revenue = revenue;
    r.currency = currency;
    records_.push_back(r);
    Write(r);
}

void AttributionService::Write(const Record& r) {
    nlohmann::json data = {{"values", ToJson(r.values)}};
    // The name alone decides. An event sent through SendEvent as "ad_revenue" gets these fields
    // too, with the Record defaults: Custom, 0 and an empty currency.
    if (r.name == "ad_revenue") {
        data["network"] = r.networkName;
        data["mediation"] = ToString(r.mediation);
        data["revenue"] = r.revenue;
        data["currency"] = r.currency;
    }
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Log().Write("attribution", r.name, data);

    // The analytics store may be moved between runs (and tests); look it up each time.
    // Attribution writes are a few a minute, so opening per line costs nothing.
    std::filesystem::path file = AnalyticsService::Instance().StoreFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* out = std::fopen(file.c_str(), "a");
    if (!out) {
        // The last failing path is remembered, so repeated failures on it are logged once, while a
        // different failing path is logged anew.
        if (failedFile_ != file.string()) {
            failedFile_ = file.string();
            engine::Debug::LogError("Attribution: cannot write " + file.string() + ": " + std::strerror(errno));
        }
        return;
    }
    nlohmann::json line = {{"kind", "attribution"}, {"name", r.name}};
    if (engine::Engine::CurrentOrNull()) line["t"] = engine::Time::Seconds();
    line.update(data);
    std::string text = line.dump() + "\n";
    // One whole line per write, so lines from analytics and attribution never mix.
    std::fwrite(text.data(), 1, text.size(), out);
    // Closing flushes the line, so it can be read as soon as Write returns.
    std::fclose(out);
}

}  // namespace sdk

namespace {
// Registers the reset with ProcessState during static initialisation, as the analytics service
// does.
[[maybe_unused]] const bool kAttributionOwned =
    engine::ProcessState::Own("attribution stand-in", [] { sdk::AttributionService::ResetInstance(); });
}  // namespace
