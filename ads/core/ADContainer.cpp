/*
 * Holds the state of one ad view and forwards its events to the attached task. StartRequest and
 * ShowView move the state forward, and the HandleOn methods report back; they do nothing further
 * once the task has detached itself. The load handlers set the state before reporting, because the
 * task selects views by state when it shows one.
 */
#include "ads/core/ADContainer.h"

#include "ads/core/ADCacheTask.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADTask.h"
#include "foundation/TypeExtension.h"

namespace ADSDK {

// The pause object would otherwise keep calling a view that is gone.
ADContainer::~ADContainer() { UnInitGameObj(); }

std::string ADContainer::GetName() { return BaseFramework::TypeExtension::GetTypeName(typeid(*this)); }

void ADContainer::StartRequest()
{
    mState = ADTask_State::Requesting;
    mLastError = ErrorCode::None;
}

void ADContainer::ShowView()
{
    IsShowing = true;
    // Leaving S_OK keeps ADCacheTask::doShow from choosing this view again as a freshly loaded ad.
    mState = ADTask_State::Dirty;
}

void ADContainer::Destroy()
{
    IsShowing = false;
    ADSDKLog::Log(ADTask::LOG_FORAMT_SPAN + GetName() + "[" + std::to_string(tagData) + "] Destroy!");
}

void ADContainer::HandleOnAdLoaded(const std::string& msg)
{
    // The task may drop its reference to this view while handling the report, so a local one holds
    // it until the call returns. For a view without a shared owner, lock gives null instead of
    // throwing.
    auto keepAlive = weak_from_this().lock();
    mState = ADTask_State::S_OK;
    if (mAttachTask)
        mAttachTask->HandleOnAdLoaded(*this, msg);
}

void ADContainer::HandleOnAdLoadFailed(const std::string& msg, int rawErrorCode)
{
    auto keepAlive = weak_from_this().lock();
    // The last error is not set here; it has to be in place beforehand, as the task reads it to
    // name the fill status.
    mState = ADTask_State::E_FAIL;
    if (mAttachTask)
        mAttachTask->HandleOnAdLoadFailed(*this, msg, rawErrorCode);
}

void ADContainer::HandleOnAdClicked()
{
    auto keepAlive = weak_from_this().lock();
    if (mAttachTask)
        mAttachTask->HandleOnAdClicked(*this);
}

void ADContainer::HandleOnAdShow()
{
    auto keepAlive = weak_from_this().lock();
    if (mAttachTask)
        mAttachTask->HandleOnAdShow(*this);
}

void ADContainer::HandleOnAdClosed(const std::string& msg)
{
    auto keepAlive = weak_from_this().lock();
    if (mAttachTask)
        mAttachTask->HandleOnAdClosed(*this, msg);
}

void ADContainer::HandleOnAdLeavingApplication(const std::string& msg)
{
    auto keepAlive = weak_from_this().lock();
    if (mAttachTask)
        mAttachTask->HandleOnAdLeavingApplication(*this, msg);
}

void ADContainer::HandleOnRewarded(const std::any& data, const std::string& dataClazz)
{
    auto keepAlive = weak_from_this().lock();
    if (mAttachTask)
        mAttachTask->HandleOnRewarded(*this, data, dataClazz);
}

void ADContainer::HandleOnNotRewarded(const std::any& data, const std::string& dataClazz)
{
    auto keepAlive = weak_from_this().lock();
    if (mAttachTask)
        mAttachTask->HandleOnNotRewarded(*this, data, dataClazz);
}

engine::GameObject* ADContainer::CreateGameObj(ADGameObjEvent* listener)
{
    if (!mRegisterObj)
        mRegisterObj = ADGameObj::CreateInstance();
    // The object is created once and reused; a null listener leaves the current one in place.
    if (listener)
        mRegisterObj->SetEventNotify(listener);
    return mRegisterObj->GetGameObject();
}

void ADContainer::UnInitGameObj()
{
    // UnInit comes before Reset, which gives up the handle needed to reach the object. A second
    // call finds nothing to do.
    if (auto* obj = mRegisterObj.Get())
        obj->UnInit();
    mRegisterObj.Reset();
}

}
