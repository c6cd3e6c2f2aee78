#pragma once
// Small interface scenes, one per widget, built in code on a 540 x 960 reference
// canvas: for the sandbox (windowed or screenshots), tests and benchmarks.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Canvas;

struct UISample {
    std::string name;
    std::function<void()> build;
};

class UISamples {
public:
    // "ui-buttons", "ui-images", "ui-text", "ui-scroll", "ui-grid", "ui-groups".
    static const std::vector<UISample>& All();
    // A root canvas with a scaler matching the reference 540 x 960 by width.
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);

    static void Buttons();
    static void Images();
    static void Texts();
    static void ScrollList();
    static void Grid();
    static void Groups();
};

}  // namespace engine
