/*
 * Tells the engine's component registry about the toolkit's component classes, one Register call
 * for each class. The registry belongs to the caller, and nothing is stored on this side. Each
 * call passes its class only as a template argument, so whatever the registry needs to know has to
 * come from the class itself, such as its static kTypeName.
 */
#include "platform/ui/RegisterUiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/AutoSetAnchorPosForIphonex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/CurvedLayout.h"
#include "platform/ui/CurvedScrollRect.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LazyColumn.h"
#include "platform/ui/PortraitColumn.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/SafeAreaRect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SimpleRoundedImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WebView.h"

namespace zephyl::ui {

// Adding a component takes two edits: its header among the includes above, and a Register line
// here. Selectable has no line of its own: its constructor is protected, so it serves only as a
// base, and a control built on it, such as Slider, is registered under its own class.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<Accessible>();
    registry.Register<AutoSetAnchorPosForIphonex>();
    registry.Register<Button>();
    registry.Register<Camera>();
    registry.Register<Canvas>();
    registry.Register<CanvasScaler>();
    registry.Register<ContentSizeFitter>();
    registry.Register<CurvedLayout>();
    registry.Register<CurvedScrollRect>();
    registry.Register<FocusRing>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<Gradient>();
    registry.Register<Image>();
    registry.Register<InputField>();
    registry.Register<LazyColumn>();
    registry.Register<PortraitColumn>();
    registry.Register<RecyclingListView>();
    registry.Register<RectMask>();
    registry.Register<ScrollRect>();
    registry.Register<SafeAreaRect>();
    registry.Register<SimpleRoundedImage>();
    registry.Register<Slider>();
    registry.Register<Text>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<WebView>();
}

}  // namespace zephyl::ui
