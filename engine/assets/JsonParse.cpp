/*
 * Scans raw text for size and bracket depth, then runs nlohmann's parser and turns its exceptions
 * into one-line messages. Both public overloads share one template, so ordered and unordered
 * documents meet the same limits and report alike.
 */
#include "engine/assets/JsonParse.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string Position(const std::string& text, size_t at) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, col = 1;
        else
            ++col;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

template <class J>
bool Parse(const std::string& text, J& out, std::string& error, const JsonLimits& limits) {
    if (std::string why = CheckJsonLimits(text, limits); !why.empty()) {
        error = why;
        return false;
    }
    try {
        // Parsed into a local first, so a throw leaves the caller's `out` as it was.
        J doc = J::parse(text);
        out = std::move(doc);
        return true;
    } catch (const typename J::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
        // e.byte counts from 1, hence the minus one; a 0 is kept as 0, because subtracting would
        // wrap around.
        error = "malformed JSON at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
        return false;
    } catch (const typename J::exception& e) {
        // Numbers too large for a double are reported as out_of_range, not parse_error.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error = "malformed JSON: " + what;
        return false;
    }
}

}  // namespace

std::string CheckJsonLimits(const std::string& text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return "the document is " + std::to_string(text.size()) + " bytes, more than the limit of " +
               std::to_string(limits.maxBytes);
    // Brackets inside strings do not count; the parser judges everything else.
    size_t depth = 0;
    // `escaped` covers exactly one character after a backslash, so in "a\"[" the inner quote does
    // not end the string and the bracket is not counted.
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 64 the 64th open bracket passes and the 65th is refused.
            if (++depth > limits.maxDepth)
                return "the document nests deeper than " + std::to_string(limits.maxDepth) + " levels at " +
                       Position(text, i);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is skipped, since the unsigned count would wrap; the
            // parser reports it.
            --depth;
        }
    }
    return {};
}

bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& error, const JsonLimits& limits) {
    return Parse(text, out, error, limits);
}

bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error, const JsonLimits& limits) {
    return Parse(text, out, error, limits);
}

}  // namespace engine
