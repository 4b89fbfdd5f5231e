#pragma once
#include "engine/core/Handle.h"
#include "foundation/MessageItemView.h"
#include "foundation/MonoSingleton.h"

#include <string>

// Short toast messages. Each toast comes from a pool of copies of the toast template; with
// `useLast` a new message restarts the toast still showing instead of stacking another one.
class MessageManager : public BaseFramework::MonoSingleton<MessageManager> {
public:
    std::string messageItemTemplate = "MessageItemView"; // the registered toast template

    void ShowMessage(const std::string& message, float startAniTime = 0.5f, float durationTime = 0.75f,
        float endAniTime = 1, float delay = 0, bool useLast = true, bool isRed = false);
    // Ends the toast showing now, if any.
    void HideMessage();

private:
    engine::Handle<MessageItemView> _lastMsgItemView;
};
