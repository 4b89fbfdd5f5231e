#pragma once
#include "colouring/ColorManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/ScriptedTouches.h"
#include "foundation/Const.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "screens/HomeManager.h"
#include "screens/ImageListPanel.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tests/support/ContentStub.h"

#include <filesystem>
#include <system_error>

namespace home_scene_test {

// The home scene loaded as the start screen opens it, against the content stub, with picture
// "a-1" on the device. Derived fixtures fill the stub, make the picture and register the scene.
class HomeSceneFixture : public placements_test::PlacementFixture {
protected:
    ~HomeSceneFixture() override
    {
        Logic::ColorLib::ColorManager::Instance()->OnRelease();
        std::error_code ignored;
        std::filesystem::remove_all(PictureFolder(), ignored);
    }
    static std::filesystem::path PictureFolder()
    {
        return std::filesystem::path(Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath()) / "a-1";
    }
    HomeManager* Load()
    {
        EXPECT_TRUE(GetEngine().LoadScene(Const::Scene::HOME));
        Step();
        return GetEngine().FindObjectOfType<HomeManager>();
    }
    Logic::Scripts::UI::Classify::Panel::ImageListPanel* Library(HomeManager* home) const
    {
        return home->contents[0]->GetGameObject()->Find("ImagePanel/ImageListPanel")->GetComponent<
            Logic::Scripts::UI::Classify::Panel::ImageListPanel>();
    }
    // A finger's tap at the middle of `object`.
    void Tap(engine::GameObject* object)
    {
        auto corners = object->GetRectTransform()->GetWorldCorners();
        touches.Tap({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }

    testing_support::ContentStub& stub = testing_support::ContentStub::Get();
    engine::ScriptedTouches touches { GetEngine() };
};

}
