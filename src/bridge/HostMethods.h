#pragma once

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

    HostMethod() = delete;
};

struct HostCallback {
    // The element the host addresses its callbacks to.
    static constexpr std::string_view kTarget = "NativeBridgeManager";

    static constexpr std::string_view OnGetPhoneInfoCallBack = "OnGetPhoneInfoCallBack";
    static constexpr std::string_view OnOpenLoginAuthCallBack = "OnOpenLoginAuthCallBack";
    static constexpr std::string_view OnGetOaidCallBack = "OnGetOaidCallBack";
    static constexpr std::string_view OnOpenVipCallBack = "OnOpenVipCallBack";
    static constexpr std::string_view kAll[] = {OnGetPhoneInfoCallBack, OnOpenLoginAuthCallBack,
                                                OnGetOaidCallBack, OnOpenVipCallBack};

    HostCallback() = delete;
};

}  // namespace zephyl
