#pragma once

#include <string>

namespace zephyl::ui {

struct AccessTree;

// The tree as one JSON text for a host's accessibility provider:
//   {"nodes":[{"id":3,"role":"button","label":"同意并继续",
//              "state":{"disabled":false,"checked":false,"focused":true,"value":0.5,"text":""},
//              "bounds":[x,y,width,height],"actions":["activate"],"children":[...]}]}
// Bounds are screen pixels from the top-left corner, as Android's are; "value" only where there
// is one, "text" only for a text field.
std::string AccessTreeJson(const AccessTree& tree, float screenHeight);

}  // namespace zephyl::ui
