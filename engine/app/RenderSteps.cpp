/*
 * Adds the "screenshot" step to the headless driver and gives it a conversion from world positions
 * to window pixels. The factory checks the step while the script loads; the picture is built and
 * saved later, when the driver ticks the step.
 */
#include "engine/app/RenderSteps.h"

#include <memory>

#include "engine/app/HeadlessDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

// Draws and saves within one Tick and returns Done, so no frame runs: the picture shows the state
// the last frame left, and the next step starts from there.
class ScreenshotStep : public ScriptStep {
public:
    explicit ScreenshotStep(std::string path) : path_(std::move(path)) {}
    StepResult Tick(HeadlessDriver&) override {
        // Shared by all screenshots of the process: made at the first one, then only resized to
        // the current screen.
        static std::unique_ptr<SdlRenderBackend> backend;
        int w = Screen::Width(), h = Screen::Height();
        std::string why;
        if (!backend) backend = SdlRenderBackend::Offscreen(w, h, &why);
        if (!backend) return Failed("screenshot: " + why);
        backend->Resize(w, h);
        DrawList list;
        RenderSystem& rs = RenderSystem::Get();
        rs.BuildFrame(list, w, h, 1);
        backend->Draw(list, rs.ClearColor());
        if (!backend->SavePng(path_, &why)) return Failed("screenshot: " + why);
        return StepResult::Done;
    }

private:
    // Sets status 2 in place of the base class's 1, which marks an "until" that timed out.
    StepResult Failed(std::string why) {
        error = std::move(why);
        failStatus = 2;
        return StepResult::Fail;
    }
    std::string path_;
};

}  // namespace

void InstallRenderSteps() {
    if (!HeadlessDriver::HasStep("screenshot")) {
        HeadlessDriver::RegisterStep("screenshot",
                                     [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
                                         if (s.size() != 1) {
                                             err = "\"screenshot\" takes no other members";
                                             return nullptr;
                                         }
                                         // The driver picks a factory by the step's first member
                                         // name, so with exactly one member this key must exist.
                                         // The size check has to stay ahead of it, as a const
                                         // lookup of a missing key is not allowed.
                                         const auto& v = s["screenshot"];
                                         if (!v.is_string() || v.get<std::string>().empty()) {
                                             err = "\"screenshot\" must name a .png file";
                                             return nullptr;
                                         }
                                         return std::make_unique<ScreenshotStep>(v.get<std::string>());
                                     });
    }
    // Outside the HasStep test, so it is installed on each call. The camera is looked up per
    // conversion, so a scene change is followed.
    HeadlessDriver::SetWorldToScreen([](Vec2 world) {
        if (Camera* cam = Camera::Main()) {
            Vec3 p = cam->WorldToScreenPoint({world, 0});
            return Vec2{p.x, p.y};
        }
        return world;
    });
}

}  // namespace engine
