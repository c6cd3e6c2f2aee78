#pragma once
// The snoutline command line: windowed game, or the headless driver.
namespace engine {
int RunMain(int argc, char** argv);
}
