#pragma once
// Where a windowed launch spends its time until the first frame is on screen. With
// SNOUT_STARTUP_MARKS=1 in the environment the window loop prints one line to standard
// error once that frame is presented (docs/driver.md); otherwise nothing is printed.
#include <string>

namespace engine {

class StartupMarks {
public:
    // Called first thing in RunMain: the zero of every mark.
    static void Begin();
    // Records a named moment (milliseconds since Begin); ignored after the first frame.
    static void Mark(const char* name);
    // After the first frame is presented: prints the line when asked for, once.
    static void FirstFrame();
    // "first frame 123.4 ms after main (window 40.1, engine 80.2, ...)".
    static std::string Line();
};

}  // namespace engine
