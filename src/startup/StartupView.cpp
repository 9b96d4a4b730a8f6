#include "startup/StartupView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/webrequest/DownloadedImage.h"
#include "screenmanager/UIManager.h"
#include "startup/Main.h"

namespace zephyl {

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
    ui::RegisterUiComponents(registry);
    // Added to images at run time; registered so that a copy of such an image can be made.
    registry.Register<webrequest::DownloadedImage>();
    registry.Register<Main>();
    registry.Register<UIManager>();
}

}  // namespace zephyl
