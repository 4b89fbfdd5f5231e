#pragma once
#include "colouring/ColorFillerMachine.h"
#include "colouring/ColouringHooks.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "tests/support/EngineFixture.h"
#include "tools/picture-maker/PictureMaker.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace colouring_test {

using Logic::ColorLib::ColorStatus;

// An engine with the host picture helpers on the bridge, and small pictures of our own in a
// pictures folder. Records every status the works lists would hear.
class PictureFixture : public testing_support::EngineFixture {
protected:
    PictureFixture();
    ~PictureFixture() override;

    // Writes a picture into `<pictures>/<id>/`; the tiny grid fixture unless told otherwise.
    picture_maker::Picture MakePicture(
        const std::string& id, picture_maker::PictureOptions options = picture_maker::TinyFixture());
    std::filesystem::path Folder(const std::string& id) const { return _pictures / id; }
    void WriteFile(const std::string& id, const std::string& name, const std::string& text) const;

    // Buffer sizes that fit a made picture (the game's own sizes fit only full-size pictures).
    static Logic::ColorLib::ImageSize SizeOf(const picture_maker::Picture& picture);

    // Init then SetUpFiller, as the orchestrator runs them, stepping frames for the queued
    // steps and waiting for the decoding workers. Null when a step failed; `progress` collects what SetUpFiller
    // reported.
    std::shared_ptr<Logic::ColorLib::Filler::ColorFillerMachine> Load(const std::string& id,
        const picture_maker::Picture& picture, Logic::ColorLib::ImageType type = Logic::ColorLib::ImageType::Normal,
        std::vector<float>* progress = nullptr, std::function<void()> onFinish = {});

    // Paints a region as the fill machine does and books it.
    static void Fill(Logic::ColorLib::Filler::AFillColorFiller& filler, int regionId);

    std::vector<ColorStatus> statuses;
    Logic::ColorLib::ColorFileLocalStorage storage;

private:
    std::filesystem::path _pictures;
};

}
