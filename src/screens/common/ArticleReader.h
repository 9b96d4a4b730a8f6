#pragma once

#include "core/EventArgs.h"

namespace zephyl {

// What the article catalogue hands a fetched article to. The reader screen implements it, so the
// catalogue reaches the reader through the view UIManager shows, without knowing the screen.
class ArticleReader {
public:
    virtual void LoadHtml(const EVENT_NOTIFYWEBVIEWLOADEventArgs& args) = 0;

protected:
    ~ArticleReader() = default;
};

}  // namespace zephyl
