// soundsynth: renders every sound effect and the music of the game from code.
//
//   soundsynth [--out DIR] [--only NAME]... [--list]
//
// Writes DIR/Sounds/<Name>.wav (22050 Hz mono 16-bit) and DIR/Musics/Music.ogg
// (44100 Hz stereo Vorbis). DIR defaults to ./assets. The output depends on nothing but
// this code, so running it again gives the same sounds.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "AudioFile.h"
#include "Music.h"
#include "Sounds.h"

namespace {

// Decibels relative to 1.0, so 0.5 gives about -6. Silence is pinned at -120, as its logarithm has
// no finite value.
double Db(double v) { return v > 0 ? 20 * std::log10(v) : -120; }

// Takes the size from the disk, so call it after the file is written. If the size can't be read,
// it prints 0.0 kB instead of throwing.
void Report(const std::string& path, const synth::Stereo& s) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    std::printf("%-32s %6.2f s  peak %6.1f dB  rms %6.1f dB  %7.1f kB\n", path.c_str(), s.Seconds(), Db(synth::Peak(s)),
                Db(synth::Rms(s)), ec ? 0.0 : static_cast<double>(bytes) / 1024);
}

int Usage() {
    std::fputs("usage: soundsynth [--out DIR] [--only NAME]... [--list]\n", stderr);
    return 2;
}

}  // namespace

// Exit codes: 0 for success, 2 for bad arguments or an unknown name, 1 when folders or files can't
// be written.
int main(int argc, char** argv) {
    std::filesystem::path out = "assets";
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that comes last without its value fails this test and ends up in Usage.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (a == "--list") {
            // Acts at once, so arguments after it are not looked at. Music is printed separately
            // because it has no recipe.
            for (const auto& r : synth::AllSounds()) std::printf("%s\n", r.name.c_str());
            std::printf("Music\n");
            return 0;
        } else {
            return Usage();
        }
    }
    // Names are checked before folders are made or sounds rendered, so a mistyped one leaves the
    // disk untouched.
    for (const auto& name : only) {
        bool known = name == "Music";
        for (const auto& r : synth::AllSounds()) known = known || r.name == name;
        if (!known) {
            std::fprintf(stderr, "soundsynth: no sound named %s (see --list)\n", name.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out / "Sounds", ec);
    std::filesystem::create_directories(out / "Musics", ec);
    if (ec) {
        std::fprintf(stderr, "soundsynth: cannot make folders under %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::string error;
    for (const auto& recipe : synth::AllSounds()) {
        // An empty set means no filter. With only "Music" given, each recipe is skipped here.
        if (!only.empty() && !only.count(recipe.name)) continue;
        synth::Stereo s = synth::Render(recipe, 22050);
        std::string path = (out / "Sounds" / (recipe.name + ".wav")).string();
        // The first failure ends the run; files already written stay.
        if (!synth::WriteWav(path, s, true, error)) {
            std::fprintf(stderr, "soundsynth: %s\n", error.c_str());
            return 1;
        }
        Report(path, s);
    }
    // Music has its own renderer and runs at 44100 Hz, twice the rate of the effects.
    if (only.empty() || only.count("Music")) {
        synth::Stereo music = synth::RenderMusic(44100);
        std::string path = (out / "Musics" / "Music.ogg").string();
        if (!synth::WriteOgg(path, music, 0.3, error)) {
            std::fprintf(stderr, "soundsynth: %s\n", error.c_str());
            return 1;
        }
        Report(path, music);
    }
    return 0;
}
