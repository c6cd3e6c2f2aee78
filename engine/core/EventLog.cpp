/*
 * Turns each entry into one line of JSON, stamped with game time and frame, and writes it to the
 * open file. Both Write overloads go through Emit, which calls the observer before it checks for a
 * file, so watching works with no log on disk.
 */
#include "engine/core/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

EventLog::~EventLog() { Close(); }

bool EventLog::Open(const std::string& path, std::string* error) {
    Close();
    // Mode "w" empties a file that already exists.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        if (error) *error = "cannot write the event log " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void EventLog::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void EventLog::Write(const std::string& kind, const std::string& name) { Emit(kind, name, nullptr); }

void EventLog::Write(const std::string& kind, const std::string& name, const nlohmann::json& data) {
    Emit(kind, name, &data);
}

void EventLog::Emit(const std::string& kind, const std::string& name, const nlohmann::json* data) {
    if (observer_) observer_(kind, name);
    if (!file_) return;
    Engine* e = Engine::CurrentOrNull();
    // Ordered, so every line reads t, frame, kind, name, data.
    nlohmann::ordered_json line;
    // Microseconds are plenty, and keep the lines readable.
    line["t"] = e ? std::round(e->GameTime() * 1e6) / 1e6 : 0.0;
    line["frame"] = e ? e->FrameCount() : 0;
    line["kind"] = kind;
    line["name"] = name;
    if (data) line["data"] = nlohmann::ordered_json::parse(data->dump());
    // No indent keeps the entry on one line. Invalid UTF-8 in the kind or name is replaced, where
    // the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), file_);
    // Flushed after each line, so a crash of the process does not lose lines still in the buffer.
    std::fflush(file_);
}

}  // namespace engine
