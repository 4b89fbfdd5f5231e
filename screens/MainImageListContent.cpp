/*
 * Starts a category's paging under its title, and empties the grid when the page is left.
 */
#include "screens/MainImageListContent.h"

#include "engine/ui/Text.h"
#include "foundation/MoveView.h"

namespace Logic::Scripts::Home::MainImageList {

void MainImageListContent::Init(const std::string& categoryId, const std::string& categoryName)
{
    if (titleText)
        titleText->SetText(categoryName);
    Restart(categoryId);
    LoadImage();
}

void MainImageListContent::OnReturnClick()
{
    if (!moveView)
        return;
    // Emptying waits for the slide to end, so the pictures stay visible while the page moves out.
    moveView->PlayOut(0, [self = engine::Handle(this)] {
        if (!self)
            return;
        self->ClearLoaded();
        if (self->mainImageListView)
            self->mainImageListView->ResetGridView();
    });
}

}
