#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace {

using namespace zephyl;

// An advice article about three phone screens long: headings, paragraphs of Chinese with some
// Latin, emphasis, a link and a list.
std::string Article() {
    std::string html = "<h1>第一次约会聊什么</h1>";
    for (int section = 0; section < 3; ++section) {
        html += "<h2>第" + std::to_string(section + 1) + "部分</h2>";
        for (int p = 0; p < 4; ++p)
            html +=
                "<p>聊天的时候，<b>先认真倾听</b>，再用<i>轻松的语气</i>回应对方说的小事。"
                "Ask open questions, remember the details, and keep it kind. "
                "记住对方的喜好，下次见面时自然地提起，会让人觉得被重视。"
                "<a href='https://example.com/'>了解更多</a></p>";
        html += "<ul><li>多问开放式的问题</li><li>记住对方说过的小事</li><li>真诚地赞美</li></ul>";
    }
    return html;
}

void LayOutArticle(benchmark::State& state) {
    webview::HtmlEngine html(render::FontLibrary::OpenDefaultOfItsOwn(""));
    const std::string article = Article();
    for (auto _ : state) {
        std::unique_ptr<ui::WebDocument> document = html.Parse(article);
        benchmark::DoNotOptimize(document->Layout(1080, ui::kPhoneUnitsPerCssPixel));
    }
}
BENCHMARK(LayOutArticle)->Unit(benchmark::kMillisecond);

// A full-screen web view on the reference canvas and a software renderer drawing it offscreen
// at 1080 × 1920, stepped once so that the view is initialised. Its engine is the app's: the
// renderer's fonts for documents parsed on the loop, fonts of their own for those parsed off it.
struct FullScreenWebView {
    FullScreenWebView() {
        ui.SetWebEngine(&html);
        engine::Element& canvas = engine.CreateRoot("Canvas");
        canvas.AddComponent<ui::CanvasScaler>();
        canvas.AddComponent<ui::Canvas>();
        engine::Element& element = canvas.CreateChild("web");
        element.SetAnchors({0, 0}, {1, 1});
        element.SetSizeDelta({0, 0});
        view = &element.AddComponent<ui::WebView>();
        engine.Step(1.0f / 60);
    }
    void Draw() { renderer.Draw(target.Size(), {255, 255, 255, 255}); }

    engine::Engine engine;
    webview::HtmlEngine html{render::FontLibrary::OpenDefault(""), webview::LayoutLimits{},
                             [] { return render::FontLibrary::OpenDefaultOfItsOwn(""); }};
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    ui::WebView* view = nullptr;
    render::OffscreenTarget target{1080, 1920};
    render::Renderer renderer{target.Renderer(), ui, render::FontLibrary::OpenDefault("")};
};

// A full-screen web view on the reference canvas, drawn offscreen at 1080 × 1920 after each
// scroll step: the cost of a frame while the reader drags (draw/0: the meshes alone; draw/1 with
// SDL's software renderer, which the headless screenshots use).
void ScrollAndDraw(benchmark::State& state) {
    FullScreenWebView web;
    ui::WebView& view = *web.view;
    engine::Engine& engine = web.engine;
    view.LoadHtml(Article());
    engine.Step(1.0f / 60);
    float step = 40;
    for (auto _ : state) {
        if (view.Scroll() + step > view.MaxScroll() || view.Scroll() + step < 0) step = -step;
        view.ScrollBy(step);
        engine.Step(1.0f / 60);
        if (state.range(0)) web.Draw();
    }
    state.counters["screens"] = view.ContentHeight() / 1920;
}
BENCHMARK(ScrollAndDraw)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An article of about `kib` KiB: the development server's long article, its section repeated.
std::string ArticleOfSize(std::size_t kib) {
    std::string html;
    for (int n = 1; html.size() < kib * 1024; ++n)
        html += "<h3>第" + std::to_string(n) +
                "节：长文章</h3><p>这是一篇很长的文章，用来看看阅读器打开一篇约一兆字节的文章时是否"
                "流畅。每一节都有标题和几段文字，内容相同，只是为了把文章撑到足够长。</p><p>聊天"
                "的时候，多问开放式的问题，少用“嗯”“哦”结束对话；记住对方说过的小事，下次主动提"
                "起。</p>";
    return html;
}

// An article the engine refuses (over its layout work budget) shows nothing: its figures are none.
bool Shown(const ui::WebView& view) { return view.ContentHeight() > 0; }
constexpr const char* kRefused = "the article is refused: it takes more layout work than allowed";

// Opening an article in the reader: the document parsed, laid out at the phone's width (off
// the main loop when it is long) and its first screen drawn (software, 1080 × 1920), for an
// article of 10 KiB, 1 MiB and 5 MiB; beside it the longest frame of the main loop meanwhile.
void OpenArticle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    FullScreenWebView web;
    ui::WebView& view = *web.view;
    engine::Engine& engine = web.engine;
    const std::string article = ArticleOfSize(static_cast<std::size_t>(state.range(0)));
    double longest = 0;
    for (auto _ : state) {
        view.LoadHtml(article);
        do {
            const Clock::time_point start = Clock::now();
            engine.Step(1.0f / 60);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        } while (view.Loading());
        engine.Step(1.0f / 60);
        web.Draw();
    }
    if (!Shown(view)) state.SkipWithError(kRefused);
    state.counters["screens"] = view.ContentHeight() / 1920;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(OpenArticle)
    ->ArgName("kib")
    ->Arg(10)
    ->Arg(1024)
    ->Arg(5120)
    ->Unit(benchmark::kMillisecond);

// Steps the engine until the view has nothing in flight; answers the longest step, in ms.
double StepUntilSettled(FullScreenWebView& web) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    do {
        const Clock::time_point start = Clock::now();
        web.engine.Step(1.0f / 60);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    } while (web.view->LayingOutOffLoop());
    return longest;
}

// A re-layout of an open article, as a window resize asks for: the view's width changed, the
// article laid out again at it (off the main loop when it is long) and the screen drawn, for
// 10 KiB, 1 MiB and 5 MiB; beside it the longest frame of the main loop meanwhile.
void RelayOutArticle(benchmark::State& state) {
    FullScreenWebView web;
    engine::Element& element = web.view->GetElement();
    web.view->LoadHtml(ArticleOfSize(static_cast<std::size_t>(state.range(0))));
    StepUntilSettled(web);
    if (!Shown(*web.view)) {
        state.SkipWithError(kRefused);
        return;
    }
    double longest = 0;
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        element.SetSizeDelta({narrow ? -40.0f : 0.0f, 0});
        longest = std::max(longest, StepUntilSettled(web));
        web.engine.Step(1.0f / 60);
        web.Draw();
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(RelayOutArticle)
    ->ArgName("kib")
    ->Arg(10)
    ->Arg(1024)
    ->Arg(5120)
    ->Unit(benchmark::kMillisecond);

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Meant for a process of its own: what opening an article adds to the resident memory, beside
// the size of its HTML (the text handed to the view is counted in the growth).
void ArticleMemory(benchmark::State& state) {
    for (auto _ : state) {
        FullScreenWebView web;
        web.engine.Step(1.0f / 60);
        web.Draw();
        const double before = ResidentMiB();
        std::string article = ArticleOfSize(static_cast<std::size_t>(state.range(0)));
        state.counters["html_MiB"] = static_cast<double>(article.size()) / (1024 * 1024);
        web.view->LoadHtml(std::move(article));
        StepUntilSettled(web);
        web.engine.Step(1.0f / 60);
        web.Draw();
        state.counters["growth_MiB"] = ResidentMiB() - before;
        if (!Shown(*web.view)) state.SkipWithError(kRefused);
    }
}
BENCHMARK(ArticleMemory)
    ->ArgName("kib")
    ->Arg(10)
    ->Arg(1024)
    ->Arg(5120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
