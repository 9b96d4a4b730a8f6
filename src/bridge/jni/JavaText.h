#pragma once

#include <string>
#include <string_view>

namespace zephyl::jni {

// Java strings are UTF-16; the app's texts are UTF-8. JNI's own "UTF" functions speak modified
// UTF-8, which differs for characters outside the BMP (emoji) and for NUL, and which the Android
// runtime refuses outright, so texts cross through UTF-16 instead.
//
// Bytes that are not valid UTF-8, and unpaired surrogates, become U+FFFD: a broken text arrives
// broken, never shortened or refused.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace zephyl::jni
