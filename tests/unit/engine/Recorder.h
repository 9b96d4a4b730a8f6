#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Element.h"

namespace zephyl::testing_support {

// A component that writes every hook it receives into a shared journal as
// "<label>:<hook>", and can be told to throw from OnFrame.
class Recorder : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";

    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    bool throwInFrame = false;
    int frames = 0;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstShow() override { Note("firstshow"); }
    void OnFrame(float) override {
        ++frames;
        Note("frame");
        if (throwInFrame) throw std::runtime_error("boom in " + label_);
    }
    void OnLateFrame(float) override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) {
        if (journal_) journal_->push_back(label_ + ":" + hook);
    }

    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

}  // namespace zephyl::testing_support
