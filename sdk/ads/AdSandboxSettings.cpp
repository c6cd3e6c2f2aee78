/*
 * Turns the "adSandbox" JSON section into range-checked settings and supplies the defaults with a
 * revenue for each format. Parsing edits a copy of the caller's settings, so absent members keep
 * the values passed in and a failure changes nothing but the error and warnings. Members shared by
 * the formats are applied to each of them before a format's own section is laid over the result.
 * Reading stops at the first bad value, in the order the code reads, so the error names a single
 * member.
 */
#include "sdk/ads/AdSandboxSettings.h"

#include <cmath>

namespace sdk {

namespace {
// Holds references to the caller's error and warnings, so its const methods can still write to
// them. `where` is empty at the top level or a format's name plus a dot, which gives messages the
// full path, as in "adSandbox.interstitial.fillRate".
struct Reader {
    std::string& error;
    std::vector<std::string>* warnings;
    std::string where;

    void Warn(const std::string& w) const {
        if (warnings) warnings->push_back(w);
    }
    std::string Name(const char* member) const { return "\"adSandbox." + where + member + "\""; }
    // An absent member counts as success and leaves `out` alone; this is what lets defaults and
    // shared values survive. Both bounds are inclusive.
    bool Real(const nlohmann::json& s, const char* member, double& out, double lo, double hi) const {
        auto it = s.find(member);
        if (it == s.end()) return true;
        // The kind is tested first because get<double>() throws on a string or object. NaN needs
        // the isfinite test, since it compares false with both bounds and would pass them.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
            error = Name(member) + " must be a number from " + Fmt(lo) + " to " + Fmt(hi);
            return false;
        }
        out = it->get<double>();
        return true;
    }
    bool Whole(const nlohmann::json& s, const char* member, int& out) const {
        auto it = s.find(member);
        if (it == s.end()) return true;
        // The upper limit keeps the later cast to int in range. A value written as 2.0 is refused,
        // because JSON holds it as a floating-point number.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000) {
            error = Name(member) + " must be a whole number of 0 or more";
            return false;
        }
        out = static_cast<int>(it->get<long long>());
        return true;
    }
    bool Code(const nlohmann::json& s, const char* member, AdErrorCode& out) const {
        auto it = s.find(member);
        if (it == s.end()) return true;
        if (!it->is_string() || !AdErrorCodeFromText(it->get<std::string>(), out)) {
            error = Name(member) + " must name an error code such as \"NoFill\"";
            return false;
        }
        return true;
    }
    // std::to_string gives six decimals, so 3600 becomes "3600.000000", then "3600." and finally
    // "3600". The decimal point stops the trimming before it reaches the zeros of the whole part.
    static std::string Fmt(double v) {
        if (v >= 1e9) return "any";
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    bool Format(const nlohmann::json& s, AdFormatSandbox& f) const {
        return Real(s, "loadLatency", f.loadLatency, 0, 3600) && Real(s, "fillRate", f.fillRate, 0, 1) &&
               Code(s, "noFillCode", f.noFillCode) && Whole(s, "failFirstLoads", f.failFirstLoads) &&
               Code(s, "failCode", f.failCode) && Real(s, "displayFailRate", f.displayFailRate, 0, 1) &&
               Code(s, "displayFailCode", f.displayFailCode) && Real(s, "revenue", f.revenue, 0, 1000);
    }
};

// These lists only decide which names draw an "ignored" warning. A new setting needs an entry here
// as well as a read, or it would take effect and still be reported as ignored.
constexpr const char* kFormatMembers[] = {"loadLatency", "fillRate",        "noFillCode",      "failFirstLoads",
                                          "failCode",    "displayFailRate", "displayFailCode", "revenue"};
constexpr const char* kTopMembers[] = {"initLatency",          "networkName",        "countryCode",  "rewardSeconds",
                                       "headlessCloseSeconds", "viewRefreshSeconds", "needsNetwork", "seed"};

bool Among(const std::string& key, auto const& list) {
    for (const char* m : list)
        if (key == m) return true;
    return false;
}
}  // namespace

AdSandboxSettings DefaultAdSandboxSettings() {
    AdSandboxSettings s;
    s.Format(AdFormat::AppOpen).revenue = 0.008;
    s.Format(AdFormat::Banner).revenue = 0.0004;
    s.Format(AdFormat::Interstitial).revenue = 0.012;
    s.Format(AdFormat::Rewarded).revenue = 0.025;
    s.Format(AdFormat::Mrec).revenue = 0.0011;
    return s;
}

bool AdSandboxSettings::FromJson(const nlohmann::json& section, AdSandboxSettings& out, std::string& error,
                                 std::vector<std::string>* warnings) {
    if (!section.is_object()) {
        error = "\"adSandbox\" must be an object";
        return false;
    }
    AdSandboxSettings s = out;
    Reader r{error, warnings, ""};
    // Unknown names only warn and never fail the parse. Warnings already added stay in the
    // caller's list even if a later value is rejected.
    for (auto it = section.begin(); it != section.end(); ++it) {
        bool format = false;
        for (int i = 0; i < kAdFormatCount; ++i) format = format || it.key() == SettingsName(AdFormat(i));
        if (!format && !Among(it.key(), kTopMembers) && !Among(it.key(), kFormatMembers))
            r.Warn("unknown setting \"adSandbox." + it.key() + "\" ignored");
    }
    // A refresh interval below 1 second is refused, while headlessCloseSeconds accepts 0 because
    // that value means the advert stays open.
    if (!r.Real(section, "initLatency", s.initLatency, 0, 3600) ||
        !r.Real(section, "rewardSeconds", s.rewardSeconds, 0, 3600) ||
        !r.Real(section, "headlessCloseSeconds", s.headlessCloseSeconds, 0, 1e9) ||
        !r.Real(section, "viewRefreshSeconds", s.viewRefreshSeconds, 1, 1e9))
        return false;
    for (const char* text : {"networkName", "countryCode"}) {
        auto it = section.find(text);
        if (it == section.end()) continue;
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = std::string("\"adSandbox.") + text + "\" must be a text that is not empty";
            return false;
        }
        (std::string(text) == "networkName" ? s.networkName : s.countryCode) = it->get<std::string>();
    }
    if (auto it = section.find("needsNetwork"); it != section.end()) {
        if (!it->is_boolean()) {
            error = "\"adSandbox.needsNetwork\" must be true or false";
            return false;
        }
        s.needsNetwork = it->get<bool>();
    }
    if (auto it = section.find("seed"); it != section.end()) {
        // Parsed JSON text stores non-negative integers as unsigned, so this rejects negatives and
        // fractions. A value built in code from a signed int is rejected too, even when positive.
        if (!it->is_number_unsigned()) {
            error = "\"adSandbox.seed\" must be a whole number of 0 or more";
            return false;
        }
        s.seed = it->get<uint64_t>();
    }
    // Shared values first, then each format's own.
    for (auto& f : s.formats)
        if (!r.Format(section, f)) return false;
    // With a shared fillRate of 0.5 and 0.9 under one format, that format ends at 0.9 and the
    // others stay at 0.5.
    for (int i = 0; i < kAdFormatCount; ++i) {
        auto it = section.find(SettingsName(AdFormat(i)));
        if (it == section.end()) continue;
        Reader fr{error, warnings, std::string(SettingsName(AdFormat(i))) + "."};
        if (!it->is_object()) {
            error = "\"adSandbox." + std::string(SettingsName(AdFormat(i))) + "\" must be an object";
            return false;
        }
        for (auto m = it->begin(); m != it->end(); ++m)
            if (!Among(m.key(), kFormatMembers))
                fr.Warn("unknown setting \"adSandbox." + fr.where + m.key() + "\" ignored");
        if (!fr.Format(*it, s.formats[i])) return false;
    }
    // The caller's settings change only here, once every check has passed.
    out = std::move(s);
    return true;
}

}  // namespace sdk
