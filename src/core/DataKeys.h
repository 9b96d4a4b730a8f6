/*
 * Names the entries of the key-value store as compile-time constants, so that writers and readers
 * share one spelling. Each text is itself the stored key: changing one makes a value persisted
 * under the old text unreachable.
 */
#pragma once

#include <string_view>

namespace zephyl {

// Every key of the store. Two are spelled DATAKET_, as the host and older data know them.
struct DataKey {
    static constexpr std::string_view Authorization = "Authorization";
    static constexpr std::string_view DATAKEY_CreateChatUrl = "DATAKEY_CreateChatUrl";
    // Read by DataManager::GetLoginBaseInfo on Android; while it is absent, the sign-in body keeps
    // an empty text.
    static constexpr std::string_view DATAKEY_OAID = "DATAKEY_OAID";
    static constexpr std::string_view DATAKEY_PHONENUMBER = "DATAKEY_PHONENUMBER";
    static constexpr std::string_view DATAKEY_USERINFO = "DATAKEY_USERINFO";
    static constexpr std::string_view DATAKEY_USERCHARGEINFO = "DATAKEY_USERCHARGEINFO";
    static constexpr std::string_view DATAKEY_PERSONALITY = "DATAKEY_PERSONALITY";
    static constexpr std::string_view DATAKEY_BIRTHDAY = "DATAKEY_BIRTHDAY";
    static constexpr std::string_view DATAKET_USERGENDER = "DATAKET_USERGENDER";
    static constexpr std::string_view DATAKEY_XINGDONGVALUE = "DATAKEY_XINGDONGVALUE";
    static constexpr std::string_view DATAKEY_AGREEMENT = "DATAKEY_AGREEMENT";
    static constexpr std::string_view DATAKEY_NEEDGUIDE = "DATAKEY_NEEDGUIDE";
    static constexpr std::string_view DATAKEY_SHOPITEM = "DATAKEY_SHOPITEM";
    static constexpr std::string_view DATAKET_C_READARTICLEID = "DATAKET_C_READARTICLEID";

    // The struct only scopes the constants and is not meant to be created.
    DataKey() = delete;
};

}  // namespace zephyl
