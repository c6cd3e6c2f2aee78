/*
 * Turns the command line into options and starts either the windowed game or a scripted headless
 * run. RunMain parses, deals with help and the renderer probe, then passes the options and the
 * game's hooks to RunWindowed or RunHeadless. RunHeadless checks the script, calls PrepareEngine
 * and lets the driver run to its exit status. PrepareEngine works largely on process-wide state
 * (wall clock, content root, data folder, preferences), so its order matters: the folder is set,
 * then locked, and only then is the profile opened.
 */
#include "engine/app/Main.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/app/EngineTypes.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/internal/StartupMarks.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RendererProbe.h"
#include "engine/render/Screen.h"
#include "engine/video/FfmpegVideoBackend.h"

namespace engine {

// Returned as text because RunMain sends it to two places: standard output for --help, standard
// error after a bad argument. It is kept in step with ParseCommandLine by hand, and the defaults
// it names are plain text here, while the real ones come from DefaultAppOptions.
std::string Usage() {
    return "usage: snoutline [options]\n"
           "  (no options)            play in a window\n"
           "  --headless --script F   run without a window, driven by the input script F\n"
           "  --event-log F           write the event log (JSON lines) to F\n"
           "  --data-dir D            keep profile, caches and logs in D\n"
           "  --settings F            read service settings from F\n"
           "  --assets D              load content from D instead of assets/ next to the program\n"
           "  --level N               start level N directly\n"
           "  --record F              windowed: save the input of the current level to F\n"
           "  --audio                 headless: play sound on the device, frames in real time\n"
           "  --seed N                seed of the random numbers (default 1)\n"
           "  --now \"Y-M-D h:m:s\"     the local date and time the game starts at\n"
           "  --size WxH              window size (default 540x960)\n"
           "  --renderer MODE         windowed: auto, accelerated or software (default auto)\n"
           "  --help                  this text\n"
           "internal (the game runs itself with it):\n"
           "  --probe-renderer        print the OpenGL renderer a window would get, then exit\n";
}

namespace {
// Accepts the text only if the number uses up all of it: "12" passes, but "12x" stops at the x,
// short of the end, and fails. std::from_chars also refuses an empty string, leading blanks, a
// leading plus sign and a value that does not fit T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

// Works in two passes: the loop reads and checks each argument by itself, then the checks after it
// compare options with each other, so their order on the command line does not matter. An option
// given twice keeps its last value. On failure `out` may already hold the arguments read before
// the bad one.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& out, bool& help, std::string& error) {
    help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` on, so the loop does not read the
        // value as an option. A next argument starting with "--" counts as a missing value:
        // "--script --headless" reports that --script needs one. A single dash passes, so "--level
        // -3" gets through here and is refused by the range check instead.
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == kRendererProbeOption) {
            out.probeRenderer = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--audio") {
            out.audio = true;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--event-log") {
            if (!value(out.eventLog)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--settings") {
            if (!value(out.settings)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--now") {
            if (!value(v)) return false;
            // The result is stored before it is tested, so `out.now` is empty after a bad date.
            // `v` keeps the typed text for the message.
            out.now = WallClock::Parse(v);
            if (!out.now) {
                error = "--now needs a local time as \"YYYY-MM-DD HH:MM:SS\", not \"" + v + "\"";
                return false;
            }
        } else if (a == "--level") {
            if (!value(v)) return false;
            int n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--level needs a level number of 1 or more, not \"" + v + "\"";
                return false;
            }
            out.level = n;
        } else if (a == "--renderer") {
            std::string mode;
            if (!value(mode)) return false;
            out.renderer = ParseRendererMode(mode);
            if (!out.renderer) {
                error = "--renderer needs auto, accelerated or software, not \"" + mode + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which ParseNumber refuses because of the leftover text. Width and height
            // are stored only once both have passed, so a bad size never changes just one of them.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64) {
                error = "--size needs WIDTHxHEIGHT of at least 64x64, not \"" + v + "\"";
                return false;
            }
            out.width = w;
            out.height = h;
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // Help skips the checks between options, so "--headless --help" still shows the text without a
    // script. The loop has already run to its end, though, so an unknown argument beside --help is
    // still an error.
    if (help) return true;
    // The flag is set, so a single argument can only be the probe option itself. Even repeating it
    // is refused.
    if (out.probeRenderer && args.size() != 1) {
        error = std::string(kRendererProbeOption) + " takes no other option";
        return false;
    }
    if (out.headless && out.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    if (!out.headless && !out.script.empty()) {
        error = "--script goes with --headless";
        return false;
    }
    if (!out.headless && out.audio) {
        error = "--audio goes with --headless (the windowed game always has sound)";
        return false;
    }
    if (out.headless && out.renderer) {
        error = "--renderer is for the windowed game";
        return false;
    }
    if (out.headless && !out.record.empty()) {
        error = "--record is for the windowed game";
        return false;
    }
    return true;
}

// Returns false with the reason in `error` at the first step that fails. Steps already taken are
// not undone, so the clock, the content root and the folder lock stay as they were set.
bool PrepareEngine(Engine& engine, const AppOptions& options, const GameHooks& hooks, std::string& error, int* status) {
    // 2 stands for each failure below except a data folder in use, which has a status of its own
    // so the caller can tell it apart. A caller that needs only the message may pass null.
    if (status) *status = 2;
    RegisterEngineTypes();
    // Before the profile is read: the game's first look at the date is already moved.
    if (options.now) WallClock::Set(*options.now);
    if (!options.assets.empty()) {
        std::error_code ec;
        // The error_code form reports a missing or unreadable path as not being a folder instead
        // of throwing.
        if (!std::filesystem::is_directory(options.assets, ec)) {
            error = "--assets: " + options.assets + " is not a folder";
            return false;
        }
        // Has to come before the physics settings are loaded, since their path is built from this
        // root.
        Resources::SetRoot(options.assets);
    }
    // Layer names and the collision matrix; a bad file keeps the built-in ones.
    Physics2D::LoadSettings((Resources::Root() / "ProjectSettings" / "Physics.json").string());
    // Has to come before the lock, which asks DataDirs for the folder to take.
    DataDirs::SetDataDir(options.dataDir);
    // One running game per data folder: a second one would write stale progress
    // over the first one's.
    {
        // Static so that the lock outlives this call: it is held until the process ends or the
        // next call gives it up. A local one would free the folder on return, while the game is
        // still using it.
        static std::unique_ptr<DataDirLock> held;
        held.reset();  // a second engine in the same process (tests) takes it again
        std::string why;
        held = DataDirLock::Acquire(DataDirs::DataDir(), why);
        if (!held) {
            error = why;
            if (status) *status = kExitFolderInUse;
            return false;
        }
        if (held->TookOverFrom() > 0)
            Debug::Log("Took over the data folder from process " + std::to_string(held->TookOverFrom()) +
                       ", which is no longer running");
    }
    // A corrupt profile is moved aside and the game starts with defaults; one that
    // cannot be written is kept and played from memory.
    Preferences::OpenDefault();
    // The game's types follow the engine's own and precede its start hook, which may load scenes
    // that use them. A hook left empty is skipped.
    if (hooks.registerTypes) hooks.registerTypes();
    // Opened before the start hook, so events emitted while the first scenes load can reach the
    // file.
    if (!options.eventLog.empty() && !engine.Log().Open(options.eventLog, &error)) return false;
    if (hooks.start && !hooks.start(engine, options, error)) return false;
    return true;
}

// Sets the process-wide audio, video and screen choices first, then loads the script, prepares the
// engine and runs. A failure at any of these last three stages prints its reason to standard error
// and becomes the exit status.
int RunHeadless(const AppOptions& options, const GameHooks& hooks) {
    EngineSettings settings = DefaultEngineSettings();
    settings.seed = options.seed;
    settings.virtualClock = true;
    // Declared before the driver, which keeps a reference to it, so the driver is destroyed first.
    Engine engine(settings);
    // No sound device is opened headless, unless asked for (to hear or record the mix);
    // sounds keep their state and timing either way.
    AudioSettings audio = DefaultAudioSettings();
    if (!options.audio) audio.backend = AudioBackendKind::Null;
    AudioSystem::SetDefaultSettings(audio);
    // Videos keep their timing (prepared, ended) but decode no pictures.
    Video::Use(std::make_shared<NullVideoBackend>());
    // Screenshots and screen-space steps use the window size a player would have.
    Screen::SetSize(options.width, options.height);
    HeadlessDriver driver(engine, options.frameTime);
    // The device plays in real time, so the frames must too.
    driver.SetPaced(options.audio);
    std::string error;
    // The script is checked before the game starts, so a typo costs nothing.
    if (!driver.LoadFile(options.script, error)) {
        std::fprintf(stderr, "snoutline: %s\n", error.c_str());
        return 2;
    }
    if (int status = 0; !PrepareEngine(engine, options, hooks, error, &status)) {
        std::fprintf(stderr, "snoutline: %s\n", error.c_str());
        return status;
    }
    int status = driver.Run(error);
    if (status != 0) std::fprintf(stderr, "snoutline: %s\n", error.c_str());
    return status;
}

// The exit status is 2 for a bad command line and 0 for help; otherwise it is that of the chosen
// run.
int RunMain(int argc, char** argv, const GameHooks& hooks) {
    // Comes first so that start-up times count from here and include the parsing.
    StartupMarks::Begin();
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options = DefaultAppOptions();
    bool help = false;
    std::string error;
    if (!ParseCommandLine(args, options, help, error)) {
        std::fprintf(stderr, "snoutline: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    // Handled before either kind of run, so the probe neither makes an engine nor asks for the
    // data folder lock.
    if (options.probeRenderer) RunRendererProbe();
    return options.headless ? RunHeadless(options, hooks) : RunWindowed(options, hooks);
}

}  // namespace engine
