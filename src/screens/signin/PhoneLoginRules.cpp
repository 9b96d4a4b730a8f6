/*
 * Length checks and display texts for the phone login, counted in UTF-8 characters rather than
 * bytes.
 */
#include "screens/signin/PhoneLoginRules.h"

#include <cmath>

#include "platform/ui/Utf8.h"

namespace zephyl {

bool IsCompletePhoneNumber(std::string_view number) { return ui::CharacterCount(number) == 11; }

bool IsCompleteCode(std::string_view code) { return ui::CharacterCount(code) >= 4; }

std::string CountDownLine(float secondsLeft) {
    if (secondsLeft <= 0) return {};
    // Rounding up keeps the line from showing 0 while time is left: 59.2 shows 60 and 0.1 shows 1.
    const long seconds = std::lround(std::ceil(secondsLeft));
    return "重新获取 <color=#646AFE>" + std::to_string(seconds) + " S</color>";
}

std::vector<std::string> DigitBoxTexts(std::string_view code, std::size_t boxes) {
    std::vector<std::string> texts(boxes);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < boxes && pos < code.size(); ++i) {
        // Steps by the byte length of each character, so a multi-byte one fills a single box.
        const std::size_t length = ui::CharacterLength(code, pos);
        texts[i] = std::string(code.substr(pos, length));
        pos += length;
    }
    return texts;
}

}  // namespace zephyl
