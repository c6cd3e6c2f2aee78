/*
 * Maps the campaign answer and its two nested records to JSON, in both directions, through one
 * table of fields per record. RegisterType fills those tables, and Parse and the ToString methods
 * rely on them, so registration has to come first.
 */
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
    // The strings are the JSON keys, so renaming a member is harmless while changing a string
    // changes what is read and written.
    RecordType<CrossAdvRespondModel>::Name("CrossAdvRespondModel")
        .Field("status", &CrossAdvRespondModel::status)
        .Field("data", &CrossAdvRespondModel::data)
        .Field("info", &CrossAdvRespondModel::info);
}

bool CrossAdvRespondModel::Parse(const std::string& text, CrossAdvRespondModel& out, std::string* error) {
    // The record reader goes through the one bounded JSON entry (nesting, size).
    CrossAdvRespondModel fresh;
    std::string why;
    // Reading goes into a separate record because a read that fails midway may already have filled
    // some fields; `out` is replaced only after success. `error` may be null.
    if (!engine::JsonRecords::FromText(text, fresh, &why)) {
        if (error) *error = why;
        return false;
    }
    out = std::move(fresh);
    return true;
}

// The text holds registered fields only, so a campaign's local paths and pictures do not appear in
// it.
std::string CrossAdvRespondModel::ToString() const { return engine::JsonRecords::ToText(*this); }
std::string CrossAdvRespondData::ToString() const { return engine::JsonRecords::ToText(*this); }
std::string CrossAdvRespondInfo::ToString() const { return engine::JsonRecords::ToText(*this); }

}  // namespace game
