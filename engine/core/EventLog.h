#pragma once
// The run's event log: one JSON object a line with "t" (game seconds), "frame",
// "kind", "name" and, where there is data, "data". Kinds: "event", "scene", "log", and
// those the game's services add ("analytics", "property", "sound", "menu", ...).
#include <cstdio>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // False with a reason when the file cannot be created.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    // Open, or watched: worth building a line for.
    bool Wanted() const { return file_ != nullptr || static_cast<bool>(observer_); }

    void Write(const std::string& kind, const std::string& name);
    void Write(const std::string& kind, const std::string& name, const nlohmann::json& data);

    // Sees every line as it is written (tests, the headless driver's "until").
    void SetObserver(std::function<void(const std::string& kind, const std::string& name)> fn) {
        observer_ = std::move(fn);
    }

private:
    void Emit(const std::string& kind, const std::string& name, const nlohmann::json* data);
    std::FILE* file_ = nullptr;
    std::function<void(const std::string&, const std::string&)> observer_;
};

}  // namespace engine
