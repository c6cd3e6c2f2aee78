/*
 * Adds the "click" step, which presses a UI object by its path and releases it a frame later. The
 * factory checks only the step's form; the path is looked up when the step runs, so an object that
 * cannot be pressed fails the run then, with status 1.
 */
#include "engine/app/internal/UiSteps.h"

#include <memory>

#include "engine/app/HeadlessDriver.h"
#include "engine/ui/UIDriver.h"

namespace engine {
namespace {

class ClickStep : public ScriptStep {
public:
    explicit ClickStep(std::string path) : path_(std::move(path)) {}
    // Called twice: the first call presses and asks for a frame, the second releases and asks for
    // one more. The UI thus sees press and release in separate frames, and the next step starts
    // after the release was handled.
    StepResult Tick(HeadlessDriver&) override {
        if (!pressed_) {
            std::string why;
            if (!UIDriver::PressUIPath(path_, why)) {
                error = "click: " + why;
                failStatus = 1;
                return StepResult::Fail;
            }
            pressed_ = true;
            return StepResult::RunFrame;
        }
        UIDriver::ReleasePointer();
        return StepResult::DoneAfterFrame;
    }

private:
    std::string path_;
    bool pressed_ = false;
};

}  // namespace

void InstallUiSteps() {
    if (HeadlessDriver::HasStep("click")) return;
    HeadlessDriver::RegisterStep("click", [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (s.size() != 1) {
            err = "\"click\" takes no other members";
            return nullptr;
        }
        const auto& v = s["click"];
        if (!v.is_string() || v.get<std::string>().empty()) {
            err = "\"click\" must name an object path such as \"Canvas/PlayBtn\"";
            return nullptr;
        }
        return std::make_unique<ClickStep>(v.get<std::string>());
    });
}

}  // namespace engine
