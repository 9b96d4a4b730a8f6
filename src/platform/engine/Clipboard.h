#pragma once

#include <string>

namespace zephyl::engine {

// The device's clipboard as text fields use it: the clipboard of copy and paste, and the
// selection that X desktops paste with the middle button (a device without one keeps it
// to itself). What it holds is the user's text: it is never logged.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string PrimarySelection() = 0;
    virtual void SetPrimarySelection(const std::string& text) = 0;
};

// A clipboard in memory, for headless runs and tests.
class MemoryClipboard final : public Clipboard {
public:
    std::string Text() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    std::string PrimarySelection() override { return primary_; }
    void SetPrimarySelection(const std::string& text) override { primary_ = text; }

private:
    std::string text_;
    std::string primary_;
};

}  // namespace zephyl::engine
