#pragma once

#include <cstddef>
#include <string_view>

namespace zephyl {

// The host's static methods the app calls, and the callbacks it sends back.
struct HostMethod {
    static constexpr std::string_view saveData = "saveData";
    static constexpr std::string_view getPhoneInfo = "getPhoneInfo";
    static constexpr std::string_view openLoginAuth = "openLoginAuth";
    static constexpr std::string_view agreePrivateInfo = "agreePrivateInfo";
    static constexpr std::string_view getAndroidId = "getAndroidId";
    static constexpr std::string_view isKeyboardEnabled = "isKeyboardEnabled";
    static constexpr std::string_view isKeyboardSelected = "isKeyboardSelected";
    static constexpr std::string_view enableKeyBoard = "enableKeyBoard";
    static constexpr std::string_view selectKeyBoard = "selectKeyBoard";
    static constexpr std::string_view copyTextToClipboard = "copyTextToClipboard";
    static constexpr std::string_view getTextToClipboard = "getTextToClipboard";
    static constexpr std::string_view wechatPayApp = "wechatPayApp";
    static constexpr std::string_view alipayV2 = "alipayV2";
    static constexpr std::string_view alipayMiniApp = "alipayMiniApp";
    // The accessibility tree of the screen changed (at most once a frame); the host's provider
    // reads it anew through hostBridge.accessibilityTree().
    static constexpr std::string_view onAccessibilityTreeChanged = "onAccessibilityTreeChanged";

    // No object can be made: the struct is only a scope for the names.
    HostMethod() = delete;
};

// One method of the host's contract: its name, how many text arguments it takes, and what it
// answers. The simulated host dispatches on this table, the JNI host holds calls to its counts,
// and the README's host table is checked against it.
struct HostMethodContract {
    std::string_view name;
    std::size_t arguments;
    std::string_view answers;
};

inline constexpr HostMethodContract kHostContract[] = {
    {HostMethod::saveData, 1, "nothing; keeps the JSON object's `value` under its `key`"},
    {HostMethod::getPhoneInfo, 0, "nothing; later `OnGetPhoneInfoCallBack` with the number"},
    {HostMethod::openLoginAuth, 0,
     "nothing; runs the carrier authorisation, later `OnOpenLoginAuthCallBack` with its token"},
    {HostMethod::agreePrivateInfo, 0, "nothing; later `OnGetOaidCallBack` with the OAID"},
    {HostMethod::getAndroidId, 0, "the Android ID"},
    {HostMethod::isKeyboardEnabled, 0, "\"1\" when the keyboard is enabled"},
    {HostMethod::isKeyboardSelected, 0, "\"1\" when the keyboard is the current input method"},
    {HostMethod::enableKeyBoard, 0, "nothing; takes the user to where the keyboard is enabled"},
    {HostMethod::selectKeyBoard, 0, "nothing; takes the user to where the keyboard is chosen"},
    {HostMethod::copyTextToClipboard, 1, "nothing; puts the text on the clipboard"},
    {HostMethod::getTextToClipboard, 0, "the clipboard's text"},
    {HostMethod::wechatPayApp, 1, "nothing; starts WeChat Pay with the order's JSON parameters"},
    {HostMethod::alipayV2, 1, "nothing; starts the Alipay app with the order text"},
    {HostMethod::alipayMiniApp, 1,
     "nothing; starts the Alipay mini-program with the order's JSON parameters"},
};

// The contract of the method of that name; null for a method the host does not have.
constexpr const HostMethodContract* FindHostMethod(std::string_view name) {
    for (const HostMethodContract& method : kHostContract)
        if (method.name == name) return &method;
    return nullptr;
}

struct HostCallback {
    // The element the host addresses its callbacks to.
    static constexpr std::string_view kTarget = "NativeBridgeManager";

    static constexpr std::string_view OnGetPhoneInfoCallBack = "OnGetPhoneInfoCallBack";
    static constexpr std::string_view OnOpenLoginAuthCallBack = "OnOpenLoginAuthCallBack";
    static constexpr std::string_view OnGetOaidCallBack = "OnGetOaidCallBack";
    static constexpr std::string_view OnOpenVipCallBack = "OnOpenVipCallBack";
    // Kept by hand: a new callback has to be added here as well as registered in
    // NativeBridgeManager::OnCreate.
    static constexpr std::string_view kAll[] = {OnGetPhoneInfoCallBack, OnOpenLoginAuthCallBack,
                                                OnGetOaidCallBack, OnOpenVipCallBack};

    HostCallback() = delete;
};

}  // namespace zephyl
