#pragma once
// What the tests that run the real executable share: a folder of their own, one headless
// run, and what they read back: files, the event log (one JSON object a line) and the
// SQLite profile.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of this process's own under the test temp folder, "snout-NAME-XXXXXX": tests
// run in parallel, and several builds at once. The temp folder itself if none can be made.
inline std::string MakeTempDir(const std::string& name) {
    std::string tmpl = ::testing::TempDir() + "/snout-" + name + "-XXXXXX";
    char* made = mkdtemp(tmpl.data());
    return std::string(made ? made : ::testing::TempDir().c_str());
}

// Runs a shell command line: its exit status, or -1 when it did not exit by itself.
inline int RunCommand(const std::string& cmd) {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct HeadlessRun {
    int status = -1;  // as RunCommand
    std::string log;  // the event log's path
    std::string err;  // what the game wrote to standard error
};

// One headless run of `exe`: the script text goes to DIR/NAME.jsonl, the event log to
// DIR/NAME-events.jsonl and standard error to DIR/NAME-stderr.txt; `args` is the rest of
// the command line (--data-dir, --assets, ...).
inline HeadlessRun RunHeadless(const std::string& exe, const std::string& dir, const std::string& name,
                               const std::string& script, const std::string& args) {
    const std::string base = dir + "/" + name;
    std::ofstream(base + ".jsonl") << script;
    HeadlessRun run;
    run.log = base + "-events.jsonl";
    run.status = RunCommand(exe + " --headless --script " + base + ".jsonl --event-log " + run.log + " " + args +
                            " 2>" + base + "-stderr.txt");
    run.err = ReadFile(base + "-stderr.txt");
    return run;
}

inline std::vector<nlohmann::json> ReadLog(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Runs `sql` on the database (made when missing); rows of (first, second column) go
// to `rows`.
inline bool Sql(const std::string& file, const std::string& sql, std::map<std::string, std::string>* rows = nullptr) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    auto collect = [](void* out, int, char** v, char**) {
        (*static_cast<std::map<std::string, std::string>*>(out))[v[0] ? v[0] : ""] = v[1] ? v[1] : "";
        return 0;
    };
    ok = ok && sqlite3_exec(db, sql.c_str(), rows ? +collect : nullptr, rows, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Every stored preference, key to value as text.
inline std::map<std::string, std::string> ReadPrefs(const std::string& file) {
    std::map<std::string, std::string> out;
    if (std::ifstream(file)) Sql(file, "SELECT key, value FROM prefs", &out);  // never makes one
    return out;
}

// Index of the first line at or after `from` with that kind and name for which `pred`
// holds; npos when there is none.
template <class P>
size_t Find(const std::vector<nlohmann::json>& log, size_t from, const std::string& kind, const std::string& name,
            P pred) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].value("kind", "") == kind && log[i].value("name", "") == name && pred(log[i])) return i;
    return std::string::npos;
}
// The same with the line's data equal to `data` (any data when null).
inline size_t Find(const std::vector<nlohmann::json>& log, size_t from, const std::string& kind,
                   const std::string& name, const nlohmann::json& data = nullptr) {
    return Find(log, from, kind, name, [&data](const nlohmann::json& l) {
        return data.is_null() || l.value("data", nlohmann::json()) == data;
    });
}

}  // namespace testing_support
