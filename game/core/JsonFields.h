#pragma once
// Filling plain records from JSON by member name: a missing member keeps the field's
// default, an unknown member is ignored, a member of the wrong kind is an error that
// names where it stands ("dataItems[1].infoItems[0].price: expected a whole number").
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class JsonFields {
public:
    using Json = nlohmann::json;

    // Parses a document whose top level must be an object; `what` names it in errors.
    static bool ParseObject(const std::string& text, const std::string& what, Json& out, std::string& error);

    static bool Int(const Json& obj, const char* member, int32_t& out, const std::string& where, std::string& error);
    static bool Text(const Json& obj, const char* member, std::string& out, const std::string& where,
                     std::string& error);
    // Calls `each(element, where)` for every element of an array member; a missing
    // member is an empty array.
    static bool Array(const Json& obj, const char* member, const std::string& where, std::string& error,
                      const std::function<bool(const Json&, const std::string&)>& each);
    // Every element of an array member must be an object.
    static bool ObjectArray(const Json& obj, const char* member, const std::string& where, std::string& error,
                            const std::function<bool(const Json&, const std::string&)>& each);

private:
    static std::string Join(const std::string& where, const char* member);
};

}  // namespace game
