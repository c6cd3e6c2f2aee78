#pragma once
// Plain records filled from JSON by member name, and written back as JSON text:
// level-map rows, campaign records. An unknown member is ignored, a missing one (or
// null) reads as zero or empty, lists are arrays; a member of the wrong kind fails the
// whole read with the JSON path named. Each record type registers its fields once:
//
//   RecordType<LevelData>::Field("level", &LevelData::level).Field("prefab", &LevelData::prefab);
//   RecordType<LevelConfig>::Field("levels", &LevelConfig::levels);   // std::vector<LevelData>
//
//   LevelConfig cfg;
//   std::string error;
//   if (!JsonRecords::FromText(text, cfg, &error)) ...;
//   std::string back = JsonRecords::ToText(cfg);   // {"levels":[{"level":1,"prefab":1}]}
//
// Registered records also serve as prefab field types (there, unknown members are errors).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldContext.h"
#include "engine/assets/FieldConverters.h"
#include "engine/assets/Json.h"

namespace engine {

struct RecordField {
    std::string name;
    std::type_index type = typeid(void);
    std::function<void*(void* record)> address;
};

namespace detail {
// Shared by every record type: fill or write one record from its field list.
bool ReadRecord(const std::vector<RecordField>& fields, const std::string& typeName, const Json& j, void* out,
                FieldContext& ctx);
Json WriteRecord(const std::vector<RecordField>& fields, const void* record);
}  // namespace detail

template <class T>
class RecordType {
public:
    // Optional: the name used in messages (defaults to the C++ name).
    static RecordType& Name(const std::string& name) {
        Instance().name_ = name;
        Instance().Install();
        return Instance();
    }
    template <class M>
    static RecordType& Field(const std::string& name, M T::*member) {
        RecordType& r = Instance();
        RecordField f;
        f.name = name;
        f.type = typeid(M);
        f.address = [member](void* rec) -> void* { return &(static_cast<T*>(rec)->*member); };
        bool replaced = false;
        for (auto& existing : r.fields_)
            if (existing.name == name) existing = f, replaced = true;
        if (!replaced) r.fields_.push_back(std::move(f));
        r.Install();
        return r;
    }
    static const std::vector<RecordField>& Fields() { return Instance().fields_; }

private:
    static RecordType& Instance() {
        static RecordType r;
        return r;
    }
    void Install() {
        if (name_.empty()) name_ = FieldConverters::DisplayName(typeid(T));
        if (installed_ == name_) return;
        installed_ = name_;
        FieldConverters::Register<T>(
            name_,
            [](const Json& j, T& out, FieldContext& ctx) {
                T fresh{};
                if (!detail::ReadRecord(Instance().fields_, Instance().name_, j, &fresh, ctx)) return false;
                out = std::move(fresh);
                return true;
            },
            [](const T& v) { return detail::WriteRecord(Instance().fields_, &v); });
    }
    std::string name_;
    std::string installed_;
    std::vector<RecordField> fields_;
};

class JsonRecords {
public:
    template <class T>
    static bool FromJson(const Json& j, T& out, std::string* error = nullptr) {
        const FieldConverter* c = FieldConverters::Find(typeid(T));
        if (!c) {
            if (error) *error = "record type " + FieldConverters::DisplayName(typeid(T)) + " has no registered fields";
            return false;
        }
        FieldContext ctx(nullptr, /*strict=*/false);
        T fresh{};
        if (!FieldConverters::Read(*c, j, &fresh, ctx)) {
            if (error) *error = ctx.Error();
            return false;
        }
        out = std::move(fresh);
        return true;
    }
    // Malformed text fails like a wrong member, with line and column.
    template <class T>
    static bool FromText(const std::string& text, T& out, std::string* error = nullptr) {
        Json j;
        std::string why;
        if (!Parse(text, j, why)) {
            if (error) *error = why;
            return false;
        }
        return FromJson(j, out, error);
    }
    template <class T>
    static Json ToJson(const T& record) {
        const FieldConverter* c = FieldConverters::Find(typeid(T));
        return c && c->write ? c->write(&record) : Json();
    }
    // Compact by default; indent >= 0 pretty-prints.
    template <class T>
    static std::string ToText(const T& record, int indent = -1) {
        return ToJson(record).dump(indent);
    }

private:
    static bool Parse(const std::string& text, Json& out, std::string& error);
};

}  // namespace engine
