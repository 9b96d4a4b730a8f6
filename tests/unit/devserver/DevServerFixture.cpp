#include "DevServerFixture.h"

namespace zephyl::devserver {

void DevServerFixture::StartServer(bool plainHttp, std::string chatService) {
    testing_support::DevServerRunner::Options options;
    options.plainHttp = plainHttp;
    options.chatService = std::move(chatService);
    options.limits = servingLimits_;
    options.clock = [this] { return now_.load(); };
    options.smsOutbox = [this](const std::string& phoneNumber, const std::string& code) {
        std::lock_guard lock(smsMutex_);
        smsSent_.emplace_back(phoneNumber, code);
    };
    server_ =
        std::make_unique<testing_support::DevServerRunner>(stateFolder_ / "", std::move(options));
}

std::unique_ptr<AppLikeClient> DevServerFixture::NewApp() const {
    return std::make_unique<AppLikeClient>(server_->SettingsFile());
}

std::string DevServerFixture::LastSmsSentTo(const std::string& phoneNumber) {
    std::lock_guard lock(smsMutex_);
    // Searches newest first: after two codes to one number, the second is returned.
    for (auto sent = smsSent_.rbegin(); sent != smsSent_.rend(); ++sent)
        if (sent->first == phoneNumber) return sent->second;
    return "";
}

}  // namespace zephyl::devserver
