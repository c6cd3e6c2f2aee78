#include "sdk/attribution/AttributionService.h"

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

nlohmann::json ToJson(const AttributionService::TextMap& values) {
    // An array of pairs keeps the order the keys were given in.
    nlohmann::json out = nlohmann::json::array();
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

void AttributionService::ResetInstance() { AttributionSlot().reset(); }

void AttributionService::SetHost(const std::string& prefix, const std::string& hostName) {
    host_ = prefix.empty() ? hostName : prefix + "." + hostName;
}

void AttributionService::Init(const std::string& devKey, const std::string& appId) {
    devKey_ = devKey;
    appId_ = appId;
    if (devKey.empty()) engine::Debug::LogWarning("Attribution: no account key; events are kept locally only");
}

void AttributionService::Start() { started_ = true; }
void AttributionService::StartAdRevenue() { adRevenueStarted_ = true; }

void AttributionService::Log(const std::string& callbackName, const std::string& text) {
    engine::Debug::Log("Attribution " + callbackName + ": " + text);
}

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
    std::fclose(out);
}

}  // namespace sdk

namespace {
[[maybe_unused]] const bool kAttributionOwned =
    engine::ProcessState::Own("attribution stand-in", [] { sdk::AttributionService::ResetInstance(); });
}  // namespace
