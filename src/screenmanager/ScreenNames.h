#pragma once

#include <array>
#include <string_view>

namespace zephyl {

// The name of every screen the app opens or closes: the stored view "prefab/<name>.json" that
// UIManager builds, with a screen component on its root (mostly of the same type name). Every
// ShowUI and HideUI of the app takes its name from here, and a test holds each one against the
// stored views and the registered screens, so a misspelt or missing screen shows up before anyone
// taps their way to it.
struct ScreenName {
    // The toast host and the confirmation dialog.
    static constexpr std::string_view TipsPanel = "TipsPanel";
    static constexpr std::string_view CommonWindowpanel = "CommonWindowpanel";
    // Sign-in.
    static constexpr std::string_view Privacypanel = "Privacypanel";
    static constexpr std::string_view ServiceAgreementpanel = "ServiceAgreementpanel";
    static constexpr std::string_view OneKeyLoginpanel = "OneKeyLoginpanel";
    static constexpr std::string_view PhoneLoginpanel = "PhoneLoginpanel";
    // The home page, its tab bar and the pages of the other two tabs.
    static constexpr std::string_view Mainpanel = "Mainpanel";
    static constexpr std::string_view Bottompanel = "Bottompanel";
    static constexpr std::string_view Rarebookpanel = "Rarebookpanel";
    static constexpr std::string_view Personalpanel = "Personalpanel";
    // The article reader, over the catalogue.
    static constexpr std::string_view ReadArticlePanel = "ReadArticlePanel";
    // The small screens the personal centre opens.
    static constexpr std::string_view Versionpanel = "Versionpanel";
    static constexpr std::string_view Messagepanel = "Messagepanel";
    static constexpr std::string_view Custumpanel = "Custumpanel";
    static constexpr std::string_view Reportpanel = "Reportpanel";
    // The profile questionnaire and the keyboard activation.
    static constexpr std::string_view Characteristicpanel = "Characteristicpanel";
    static constexpr std::string_view OpenKeyBoardpanel = "OpenKeyBoardpanel";
    // The keyboard trial.
    static constexpr std::string_view TestKeyboardpanel = "TestKeyboardpanel";
    // Membership.
    static constexpr std::string_view Vippanel = "Vippanel";
    static constexpr std::string_view RenewalAgreementpanel = "RenewalAgreementpanel";
    static constexpr std::string_view Unsignpanel = "Unsignpanel";

    static constexpr std::array kAll = {
        TipsPanel,         CommonWindowpanel, Privacypanel,     ServiceAgreementpanel,
        OneKeyLoginpanel,  PhoneLoginpanel,   Mainpanel,        Bottompanel,
        Rarebookpanel,     Personalpanel,     ReadArticlePanel, Versionpanel,
        Messagepanel,      Custumpanel,       Reportpanel,      Characteristicpanel,
        OpenKeyBoardpanel, TestKeyboardpanel, Vippanel,         RenewalAgreementpanel,
        Unsignpanel,
    };

    ScreenName() = delete;
};

}  // namespace zephyl
