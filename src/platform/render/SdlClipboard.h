#pragma once

#include <string>

#include "platform/engine/Clipboard.h"

namespace zephyl::render {

// The desktop's clipboard and X primary selection through SDL (the video subsystem must be
// started). A desktop without a primary selection simply answers empty text.
class SdlClipboard final : public engine::Clipboard {
public:
    std::string Text() override;
    void SetText(const std::string& text) override;
    std::string PrimarySelection() override;
    void SetPrimarySelection(const std::string& text) override;
};

}  // namespace zephyl::render
