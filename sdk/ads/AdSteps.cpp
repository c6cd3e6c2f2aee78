/*
 * Registers the "ad" step with the headless driver. The factory checks the step's JSON and either
 * builds an AdStep or returns null with a reason in err. The driver then ticks the step frame by
 * frame, and each tick offers the chosen answer to the ad sandbox until it is taken or the time
 * runs out.
 */
#include "sdk/ads/AdSteps.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "sdk/ads/AdSandbox.h"

namespace sdk {
namespace {

class AdStep : public engine::ScriptStep {
public:
    AdStep(AdAnswer answer, double timeout) : answer_(answer), timeout_(timeout) {}
    engine::StepResult Tick(engine::HeadlessDriver& d) override {
        const double now = d.GetEngine().UnscaledTime();
        // The clock starts at the first Tick, not when the script is read, so time spent in
        // earlier steps does not count. A negative start_ means not ticked yet.
        if (start_ < 0) start_ = now;
        AdSandbox& ads = AdSandbox::Instance();
        // A failure can strike while the advert is still opening; the others need it on screen.
        const bool ready = answer_ == AdAnswer::Fail ? ads.FullScreenActive() : ads.FullScreenShowing();
        // An answer the sandbox turns down is tried again next frame. This comes before the
        // timeout check, so an advert that is ready on the last frame still counts.
        if (ready && ads.Answer(answer_)) return engine::StepResult::DoneAfterFrame;
        // The 1e-9 absorbs rounding in the clock: with a timeout of 30, an elapsed 29.9999999999
        // already counts as 30.
        if (now - start_ + 1e-9 >= timeout_) {
            std::ostringstream msg;
            msg << "ad: no advert on screen within " << timeout_ << " s";
            error = msg.str();
            failStatus = 1;
            return engine::StepResult::Fail;
        }
        return engine::StepResult::RunFrame;
    }

private:
    AdAnswer answer_;
    double timeout_;
    double start_ = -1;
};

}  // namespace

void InstallAdSteps() {
    if (engine::HeadlessDriver::HasStep("ad")) return;
    engine::HeadlessDriver::RegisterStep(
        "ad", [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<engine::ScriptStep> {
            // Unknown members are refused, so a misspelt "timeout" stops the script instead of
            // quietly leaving the default of 30.
            for (auto it = s.begin(); it != s.end(); ++it)
                if (it.key() != "ad" && it.key() != "timeout") {
                    err = "unknown member \"" + it.key() + "\"";
                    return nullptr;
                }
            const auto& v = s["ad"];
            AdAnswer answer;
            // A value that is not a string equals none of these texts and ends in the error branch
            // as well.
            if (v == "complete")
                answer = AdAnswer::Complete;
            else if (v == "close")
                answer = AdAnswer::Close;
            else if (v == "fail")
                answer = AdAnswer::Fail;
            else {
                err = "\"ad\" must be \"complete\", \"close\" or \"fail\"";
                return nullptr;
            }
            double timeout = 30;
            if (s.contains("timeout") && !engine::ParseSeconds(s["timeout"], "timeout", timeout, err)) return nullptr;
            return std::make_unique<AdStep>(answer, timeout);
        });
}

}  // namespace sdk
