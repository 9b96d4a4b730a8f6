#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/ManagerInstance.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/FeedbackScreens.h"
#include "screenmanager/UILAYER.h"

namespace zephyl {

namespace engine {
class Element;
class ViewLoader;
}  // namespace engine
namespace ui {
class Camera;
}

// Owns every screen: opens stored views by name into the seven layer containers under the UI
// root it sits on, keeps one instance per name, and announces every closing as UIEVENT_CLOSE_UI.
//
// A screen is the element built from "prefab/<name>.json", named as the screen and a direct child
// of its layer's container; the last child of a container is drawn in front. A name keeps the
// layer it was first opened in until it is closed. The UI root also has a child "Camera" with the
// camera the UI is seen through.
class UIManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "UIManager";
    static ManagerInstance<UIManager> instance;

    // Opens the screen, or brings the open one to the front of its own layer (then `layer` is
    // ignored and nothing else happens). Opening on UI_DEFUALT first closes everything there.
    // Null, with a warning in the engine log, when no view is stored under the name. The app's
    // names come from ScreenName.
    engine::Element* ShowUI(std::string_view path, UILAYER layer);
    // Closes the screen: destroyed at the end of the frame, or with `iscache` only deactivated and
    // kept for the next ShowUI. False, and no event, when no screen of that name exists.
    bool HideUI(std::string_view path, bool iscache);
    bool HideLayer(UILAYER layer);
    bool HideAllUI(bool iscache);
    engine::Element* GetCanvasByLayer(UILAYER layer) const;

    // The toast and the confirmation dialog; nothing happens when their views are not stored.
    void ShowTips(const std::string& content);
    void ShowTipsWindow(const std::string& content_str, const std::string& title_str,
                        ConfirmationWindow::Callback confirmCb, bool need_cancle,
                        ConfirmationWindow::Callback cancleCb);

    // The screen registered under the name (open or hidden for reuse), or null.
    engine::Element* GetScreen(std::string_view path);

    // The layer whose container holds `screen`, none when it is not one of the open screens.
    std::optional<UILAYER> LayerOf(const engine::Element& screen) const;

    // The screen in front: of the open screens that would take a tap (a host of toasts does
    // not), the last child of the highest layer. Null when none is open.
    engine::Element* FrontScreen() const;
    // The phone's back key: presses the front screen's back button (a close or back control, or
    // a dialog's background), as a tap would. A screen without one (the home page and its tabs)
    // ignores it, and so does the app: it never leaves on the back key. False when nothing was
    // pressed.
    bool Back();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Element& Container(UILAYER layer) const;

    engine::ViewLoader* views_ = nullptr;
    engine::Weak<engine::Element> uiCameraGo;
    engine::Weak<ui::Camera> uiCamera;
    std::map<UILAYER, engine::Weak<engine::Element>> uiLayerTab;
    std::map<std::string, engine::Weak<engine::Element>, std::less<>> uiList;
};

}  // namespace zephyl
