/*
 * Exposes the parts of a built colouring page as plain pointers and binds the open picture to
 * them. The constructor builds the tree; Show then needs a ColorManager instance, which it uses
 * without a null check.
 */
#include "app/ColouringScene.h"

#include "colouring/ColorManager.h"
#include "colouring/FillColorMachine.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"

namespace app {

using namespace engine;

ColouringScene::ColouringScene(Engine& engine, GameObject* parent)
{
    const auto page = Logic::Scripts::Color::BuildColorPaintPage(engine, parent);
    root = page.root;
    colorView = page.colorView;
    machine = page.machine;
    pinch = page.pinch;
    numbers = page.numbers;
    list = page.list;
    restoreButton = page.restoreButton;
}

void ColouringScene::Show()
{
    auto filler = Logic::ColorLib::ColorManager::Instance()->ColorFiller;
    machine->SetUpColorImage();
    Logic::Scripts::Color::FitPictureViews(*machine, *pinch);
    // Without a filler the number strip is left as it was, but the view is still shown.
    if (filler)
        numbers->InitNumberList(filler->GetNotFillNumberBeans(), false);
    colorView->SetActive(true);
}

std::optional<Vector2> ColouringScene::LabelScreenPoint(int number) const
{
    return Logic::Scripts::Color::LabelScreenPoint(*pinch, number);
}

}
