#include "ads/core/ADGameObj.h"

#include "engine/core/GameObject.h"

namespace ADSDK {

ADGameObj* ADGameObj::CreateInstance()
{
    auto* object = engine::GameObject::Create("ADSDK_GameObj");
    engine::Object::DontDestroyOnLoad(object);
    auto* obj = object->AddComponent<ADGameObj>();
    obj->Initialize();
    return obj;
}

// The app is always running when a view asks for its pause object.
void ADGameObj::Initialize() { mInitialized = true; }

void ADGameObj::UnInit()
{
    mEventNotify = nullptr;
    mInitialized = false;
    engine::Object::Destroy(GetGameObject());
}

void ADGameObj::OnApplicationPause(bool paused)
{
    if (mEventNotify)
        mEventNotify->OnPause(paused);
}

}
