/*
 * Fills and writes records from a list of named fields without knowing their C++ types: each field
 * gives an address and a type, and the converter registered for that type moves the value. A
 * record inside another record comes back here through its own converter, so nesting is recursion.
 */
#include "engine/assets/JsonRecord.h"

#include "engine/assets/internal/JsonAsset.h"

namespace engine {

bool JsonRecords::Parse(const std::string& text, Json& out, std::string& error) { return ParseJson(text, out, error); }

namespace detail {

bool ReadRecord(const std::vector<RecordField>& fields, const std::string& typeName, const Json& j, void* out,
                FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object for " + typeName + ", got " + FieldContext::KindOf(j));
        return false;
    }
    if (ctx.Strict()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto& f : fields) known = known || f.name == it.key();
            if (!known) {
                ctx.Push(it.key());
                ctx.Fail(typeName + " has no field '" + it.key() + "'");
                ctx.Pop();
                return false;
            }
        }
    }
    for (auto& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end() || it->is_null()) continue;  // stays zero or empty
        // Looked up after the null check, so a field without a converter fails the read only when
        // the JSON gives it a value.
        const FieldConverter* c = FieldConverters::Find(f.type);
        ctx.Push(f.name);
        if (!c) {
            ctx.Fail("field '" + f.name + "' of " + typeName + " has type " + FieldConverters::DisplayName(f.type) +
                     ", which cannot be read from JSON");
            ctx.Pop();
            return false;
        }
        bool ok = FieldConverters::Read(*c, *it, f.address(out), ctx);
        ctx.Pop();
        if (!ok) return false;
    }
    return true;
}

Json WriteRecord(const std::vector<RecordField>& fields, const void* record) {
    Json obj = Json::object();
    for (auto& f : fields) {
        const FieldConverter* c = FieldConverters::Find(f.type);
        void* addr = f.address(const_cast<void*>(record));
        // A type with no converter or no writer is written as null, which ReadRecord passes over
        // when the text is read back.
        obj[f.name] = c && c->write ? c->write(addr) : Json();
    }
    return obj;
}

}  // namespace detail
}  // namespace engine
