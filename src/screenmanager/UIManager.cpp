/*
 * Opens, hides and finds screens by name. The maps hold weak references only: uiLayerTab to the
 * layer containers, which OnCreate fills before anything can be opened, and uiList to the screens,
 * which GetScreen checks on every lookup. Closing a layer or all screens goes through HideUI one
 * screen at a time, so each closing is announced. Listeners may open and close screens meanwhile,
 * which is why the loops work on copies.
 */
#include "screenmanager/UIManager.h"

#include <stdexcept>
#include <vector>

#include "core/AppServices.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "core/LogManager.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

using engine::Element;
using engine::Weak;

ManagerInstance<UIManager> UIManager::instance;

// Finds and checks everything before assigning a member, and sets instance last, so that a UI root
// with a missing part throws without publishing a half-built manager.
void UIManager::OnCreate() {
    engine::ViewLoader* views = AppServices::Current().views;
    if (!views) throw std::logic_error("UIManager: the app's services have no view loader");
    Element& root = GetElement();
    Element* cameraGo = root.FindChild("Camera");
    ui::Camera* camera = cameraGo ? cameraGo->GetComponent<ui::Camera>() : nullptr;
    if (!camera)
        throw std::logic_error("UIManager: the UI root '" + root.Name() +
                               "' has no child 'Camera' with a camera");
    std::map<UILAYER, Weak<Element>> layers;
    for (UILAYER layer : kAllLayers) {
        Element* container = root.FindChild(NameOf(layer));
        if (!container)
            throw std::logic_error("UIManager: the UI root '" + root.Name() +
                                   "' has no layer container '" + std::string(NameOf(layer)) + "'");
        // Later siblings are drawn in front, so ascending order puts each layer above the lower
        // ones whatever order the view lists them in.
        container->SetAsLastSibling();
        layers[layer] = container;
    }
    views_ = views;
    uiCameraGo = cameraGo;
    uiCamera = camera;
    uiLayerTab = std::move(layers);
    instance = this;
}

void UIManager::OnDestroy() { instance.Release(this); }

// Throws both for a layer missing from the table and for a container destroyed since, so callers
// use the reference without a null check.
Element& UIManager::Container(UILAYER layer) const {
    auto it = uiLayerTab.find(layer);
    Element* container = it == uiLayerTab.end() ? nullptr : it->second.Get();
    if (!container)
        throw std::logic_error("UIManager: no container for layer " + std::string(NameOf(layer)));
    return *container;
}

Element* UIManager::GetScreen(std::string_view path) {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = uiList.find(path);
    if (it == uiList.end()) return nullptr;
    Element* screen = it->second.Get();
    // A screen destroyed other than through HideUI no longer exists; forget it.
    if (!screen || screen->DestroyPending()) {
        uiList.erase(it);
        return nullptr;
    }
    return screen;
}

Element* UIManager::ShowUI(std::string_view name, UILAYER layer) {
    const std::string path(name);
    LogManager::instance->Log("ShowUI:" + path);
    // Also finds a screen that HideUI kept with iscache; activating it again is what reopens it.
    if (Element* open = GetScreen(path)) {
        open->SetActive(true);
        open->SetAsLastSibling();
        return open;
    }
    // Comes after the check for an existing screen, so bringing one back to the front does not
    // close its own layer, itself included.
    if (layer == UILAYER::UI_DEFUALT) HideLayer(UILAYER::UI_DEFUALT);
    Element& container = Container(layer);
    if (!views_->HasView(path)) {
        // The app's log sink keeps nothing, so the engine's log is where a misnamed screen shows.
        GetEngine().Log().Warning("UIManager: no stored view for the screen '" + path + "'");
        return nullptr;
    }
    Element& screen = views_->Instantiate(path, container);
    // HideLayer and HideAllUI close screens by their element's name, so it must equal the key in
    // uiList.
    screen.SetName(path);
    uiList[path] = &screen;
    return &screen;
}

bool UIManager::HideUI(std::string_view name, bool iscache) {
    // A copy: the name may be the closing screen's own, and the listeners of the closing may open
    // and close screens.
    const std::string path(name);
    LogManager::instance->Log("HideUI:" + path);
    Element* screen = GetScreen(path);
    if (!screen) return false;
    if (iscache) {
        screen->SetActive(false);
    } else {
        screen->Destroy();
        // The element lives on until the end of the frame, but its name is freed now: a ShowUI
        // from a closing listener then builds a new screen instead of reviving the dying one.
        uiList.erase(path);
    }
    // Announced after the change, so that listeners asking GetScreen for a destroyed screen get
    // null.
    UIEVENT_CLOSE_UIEventArgs args;
    args.uipanel = path;
    GameEventManager::instance->DispatchEvent(EventId::UIEVENT_CLOSE_UI, nullptr, &args);
    return true;
}

bool UIManager::HideLayer(UILAYER layer) {
    Element& container = Container(layer);
    // Names first: closing listeners may open screens and so change the children while we go.
    std::vector<std::string> names;
    // Collects from front to back: with three children i takes 2, 1, 0, and an empty container
    // ends the loop before the unsigned index can wrap.
    for (std::size_t i = container.ChildCount(); i-- > 0;) {
        const Element* child = container.Child(i);
        // A child already on its way out may share its name with a screen opened since.
        if (!child->DestroyPending()) names.push_back(child->Name());
    }
    for (const std::string& name : names) HideUI(name, false);
    return true;
}

bool UIManager::HideAllUI(bool iscache) {
    // HideUI erases from uiList, which would invalidate an iterator over it. The weak copies also
    // read as null for a screen that is gone by its turn.
    std::vector<Weak<Element>> screens;
    for (const auto& [name, screen] : uiList) screens.push_back(screen);
    for (const Weak<Element>& screen : screens)
        if (Element* element = screen.Get()) HideUI(element->Name(), iscache);
    return true;
}

Element* UIManager::GetCanvasByLayer(UILAYER layer) const { return &Container(layer); }

// Compares the direct parent only, so an element deeper inside a screen has no layer.
std::optional<UILAYER> UIManager::LayerOf(const Element& screen) const {
    for (UILAYER layer : kAllLayers)
        if (screen.Parent() == &Container(layer)) return layer;
    return std::nullopt;
}

Element* UIManager::FrontScreen() const {
    // Both loops run backwards because later layers and later children are drawn in front; the
    // first match is therefore the topmost.
    for (auto layer = kAllLayers.rbegin(); layer != kAllLayers.rend(); ++layer) {
        const Element& container = Container(*layer);
        for (std::size_t i = container.ChildCount(); i-- > 0;) {
            Element* screen = container.Child(i);
            if (!screen->DestroyPending() && ui::TakesPointerInput(*screen)) return screen;
        }
    }
    return nullptr;
}

bool UIManager::Back() {
    const Element* front = FrontScreen();
    ui::Button* back = front ? ui::BackButtonOf(*front) : nullptr;
    if (!back) return false;
    LogManager::instance->Log("Back:" + front->Name());
    return back->Press();
}

void UIManager::ShowTips(const std::string& content) {
    // An open toast panel is reused, so further toasts go to the same host. A view that is not
    // stored is passed over, but one without its host component throws.
    Element* screen = ShowUI(ScreenName::TipsPanel, UILAYER::TIPS);
    if (!screen) return;
    auto* host = screen->GetComponent<ToastHost>();
    if (!host) throw std::logic_error("view TipsPanel carries no toast host");
    host->ShowTips(content);
}

void UIManager::ShowTipsWindow(const std::string& content_str, const std::string& title_str,
                               ConfirmationWindow::Callback confirmCb, bool need_cancle,
                               ConfirmationWindow::Callback cancleCb) {
    // A dialog still open is returned again, so a second call replaces its content instead of
    // stacking another dialog.
    Element* screen = ShowUI(ScreenName::CommonWindowpanel, UILAYER::TIPS);
    if (!screen) return;
    auto* window = screen->GetComponent<ConfirmationWindow>();
    if (!window) throw std::logic_error("view CommonWindowpanel carries no confirmation window");
    window->ShowWindow(content_str, title_str, std::move(confirmCb), need_cancle,
                       std::move(cancleCb));
}

}  // namespace zephyl
