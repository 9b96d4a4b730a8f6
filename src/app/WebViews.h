#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace zephyl::ui {
class WebEngine;
}

namespace zephyl::app {

// The HTML engine of the app's web views, measuring with the font the screens are drawn in
// (`fontFile`, empty for the default). Without the font the views stay blank: one line on `err`
// says why, and nothing is answered.
std::unique_ptr<ui::WebEngine> OpenWebEngine(const std::string& fontFile, std::ostream& err);

}  // namespace zephyl::app
