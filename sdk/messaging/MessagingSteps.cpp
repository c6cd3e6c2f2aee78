/*
 * Lets a headless script play the push sender. A factory registered under "push" checks the step's
 * JSON and builds a step object from it; when the driver ticks that object, it passes its token or
 * message to MessagingService. Mistakes in the JSON surface while the step is being made, as a
 * null step plus an error text, not while it plays.
 */
#include "sdk/messaging/MessagingSteps.h"

#include <memory>

#include "engine/app/HeadlessDriver.h"
#include "sdk/messaging/MessagingService.h"

namespace sdk {
namespace {

class PushStep : public engine::ScriptStep {
public:
    PushStep(bool isToken, std::string token, PushMessage message)
        : isToken_(isToken), token_(std::move(token)), message_(std::move(message)) {}
    // Ends with DoneAfterFrame because the service delivers in a later frame, not inside this
    // call.
    engine::StepResult Tick(engine::HeadlessDriver&) override {
        if (isToken_)
            MessagingService::Instance().DeliverToken(token_);
        else
            MessagingService::Instance().DeliverMessage(message_);
        return engine::StepResult::DoneAfterFrame;
    }

private:
    bool isToken_;
    std::string token_;
    PushMessage message_;
};

// A missing member counts as success and leaves `out` as it was, so the caller decides whether it
// was required: the token branch rejects an empty token, the message branch accepts an empty
// sender.
bool PushText(const nlohmann::json& s, const char* member, std::string& out, std::string& err) {
    if (!s.contains(member)) return true;
    if (!s[member].is_string()) {
        err = std::string("\"") + member + "\" must be a text";
        return false;
    }
    out = s[member].get<std::string>();
    return true;
}

std::unique_ptr<engine::ScriptStep> MakePushStep(const nlohmann::json& s, std::string& err) {
    const auto& kind = s["push"];
    const bool isToken = kind == "token";
    // A kind that is not a text, such as 5, equals neither name and ends here too.
    if (!isToken && kind != "message") {
        err = "\"push\" must be \"token\" or \"message\"";
        return nullptr;
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& k = it.key();
        // The allowed members depend on the kind: {"push": "token", "from": "A"} is refused, since
        // "from" belongs to messages.
        const bool known = k == "push" || (isToken ? k == "token" : (k == "from" || k == "messageId" || k == "data"));
        if (!known) {
            err = "unknown member \"" + k + "\" of a push " + (isToken ? "token" : "message");
            return nullptr;
        }
    }
    std::string token;
    PushMessage message;
    if (isToken) {
        if (!PushText(s, "token", token, err)) return nullptr;
        if (token.empty()) {
            err = "a push token needs a non-empty \"token\"";
            return nullptr;
        }
    } else {
        if (!PushText(s, "from", message.from, err) || !PushText(s, "messageId", message.messageId, err))
            return nullptr;
        if (s.contains("data")) {
            const auto& data = s["data"];
            if (!data.is_object()) {
                err = "\"data\" must be an object of texts";
                return nullptr;
            }
            for (auto it = data.begin(); it != data.end(); ++it) {
                if (!it->is_string()) {
                    err = "\"data." + it.key() + "\" must be a text";
                    return nullptr;
                }
                message.data[it.key()] = it->get<std::string>();
            }
        }
    }
    return std::make_unique<PushStep>(isToken, std::move(token), std::move(message));
}

}  // namespace

void InstallMessagingSteps() {
    // Makes repeated calls harmless: the step is registered once.
    if (engine::HeadlessDriver::HasStep("push")) return;
    engine::HeadlessDriver::RegisterStep("push", &MakePushStep);
}

}  // namespace sdk
