/*
 * Holds one replaceable handler for each kind of notice and sends each call either to it or to the
 * game's own receiver. Setting an empty handler restores the default route, because an empty
 * std::function tests false.
 */
#include "colouring/ColouringHooks.h"

#include "engine/core/Engine.h"
#include "foundation/MessageManager.h"

#include "foundation/Log.h"
#include "services/MyWorkManger.h"

namespace Logic::ColorLib {

// A function-local static is built on first use, so setting a handler works even during another
// file's static initialisation.
static ColouringHooks::StatusHandler& StatusHandlerSlot()
{
    static ColouringHooks::StatusHandler handler;
    return handler;
}

static ColouringHooks::ToastHandler& ToastHandlerSlot()
{
    static ColouringHooks::ToastHandler handler;
    return handler;
}

void ColouringHooks::SetColorStatusHandler(StatusHandler handler) { StatusHandlerSlot() = std::move(handler); }

void ColouringHooks::SetToastHandler(ToastHandler handler) { ToastHandlerSlot() = std::move(handler); }

void ColouringHooks::ColorStatusChange(ColorStatus status)
{
    // The cast keeps the number, so ColorStatus and ColorType must agree value by value.
    if (auto& handler = StatusHandlerSlot())
        handler(status);
    else
        Logic::Scripts::Home::MyWork::MyWorkManger::Instance().ColorStatusChange(
            static_cast<Logic::Scripts::Home::MyWork::ColorType>(status));
}

void ColouringHooks::ShowToast(const std::string& text)
{
    if (auto& handler = ToastHandlerSlot()) {
        handler(text);
        return;
    }
    // The toast manager is placed in the screen's scene; without one the message is only logged.
    if (auto* manager = engine::Engine::Current().FindObjectOfType<MessageManager>())
        manager->ShowMessage(text);
    else
        BaseFramework::Log::I(BaseFramework::LogTag::Named { "ColouringHooks" }, "toast: {0}", text);
}

}
