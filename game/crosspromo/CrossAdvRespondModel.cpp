#include "game/crosspromo/CrossAdvRespondModel.h"

#include "engine/assets/JsonRecord.h"

namespace game {

void CrossAdvRespondModel::RegisterType() {
    using engine::RecordType;
    RecordType<CrossAdvRespondInfo>::Name("CrossAdvRespondInfo")
        .Field("bundle", &CrossAdvRespondInfo::bundle)
        .Field("platform", &CrossAdvRespondInfo::platform);
    // Only the fields the server sends; the client's own lists are not read or written.
    RecordType<CrossAdvRespondData>::Name("CrossAdvRespondData")
        .Field("id", &CrossAdvRespondData::id)
        .Field("app_key", &CrossAdvRespondData::app_key)
        .Field("platform", &CrossAdvRespondData::platform)
        .Field("title", &CrossAdvRespondData::title)
        .Field("description", &CrossAdvRespondData::description)
        .Field("button_text", &CrossAdvRespondData::button_text)
        .Field("click_url", &CrossAdvRespondData::click_url)
        .Field("imp_url", &CrossAdvRespondData::imp_url)
        .Field("creative_video", &CrossAdvRespondData::creative_video)
        .Field("creative_image", &CrossAdvRespondData::creative_image);
    RecordType<CrossAdvRespondModel>::Name("CrossAdvRespondModel")
        .Field("status", &CrossAdvRespondModel::status)
        .Field("data", &CrossAdvRespondModel::data)
        .Field("info", &CrossAdvRespondModel::info);
}

namespace {

// Campaign answers are flat; anything nested deeper is refused before parsing.
constexpr int kMaxDepth = 64;

bool DepthWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

}  // namespace

bool CrossAdvRespondModel::Parse(const std::string& text, CrossAdvRespondModel& out, std::string* error) {
    if (!DepthWithin(text, kMaxDepth)) {
        if (error) *error = "campaign answer nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    CrossAdvRespondModel fresh;
    std::string why;
    if (!engine::JsonRecords::FromText(text, fresh, &why)) {
        if (error) *error = why;
        return false;
    }
    out = std::move(fresh);
    return true;
}

std::string CrossAdvRespondModel::ToString() const { return engine::JsonRecords::ToText(*this); }
std::string CrossAdvRespondData::ToString() const { return engine::JsonRecords::ToText(*this); }
std::string CrossAdvRespondInfo::ToString() const { return engine::JsonRecords::ToText(*this); }

}  // namespace game
