#pragma once

namespace zephyl::devserver {

// The server's addresses as the app calls them.
inline constexpr const char* kDeviceLogin = "/account/api/v1/acc/login/device";
// AppLikeClient compares path endings with this one, the device login and the next two, and
// encrypts those bodies with RSA even when it holds an AES key.
inline constexpr const char* kOneClick = "/account/api/v1/acc/login/oneclick";
inline constexpr const char* kPhoneLogin = "/account/api/v1/acc/login/mobilephone";
inline constexpr const char* kSmsCode = "/account/api/v1/acc/captcha/obtain";
inline constexpr const char* kUserUpdate = "/account/api/v1/user/update";
inline constexpr const char* kMembership = "/applet/api/v1/trade/query/user_agreement";
// Sent outside the envelope.
inline constexpr const char* kChatCompletion = "/aimodel/api/v1/capacity/create_chat_completion";
// The shop's addresses.
inline constexpr const char* kProducts = "/applet/api/v1/trade/query/prodduction";
// Not a sign-in path, so the envelope uses AES here once a key is held.
inline constexpr const char* kOrder = "/applet/api/v1/trade/place_an_order";
inline constexpr const char* kUnsign = "/applet/api/v1/trade/agreement_unsign";

}  // namespace zephyl::devserver
