/*
 * Makes small pictures on disk, loads them into a filler and paints their regions, so that tests
 * work on real files. A test calls MakePicture, then Load, then Fill; storage and the made
 * pictures share one Images folder, which is how the filler finds them. Statuses raised on the way
 * reach the fixture through a global hook that it holds for its lifetime.
 */
#include "tests/colouring/PictureFixture.h"

#include "picturefiles/PluginHelper.h"
#include "host/PictureHelpers.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace colouring_test {

using namespace Logic::ColorLib;

PictureFixture::PictureFixture()
    : storage(DataPath() / "Images")
    , _pictures(DataPath() / "Images")
{
    host::RegisterPictureHelpers();
    Plugins::PluginHelper::Instance().Init();
    // The handler captures this fixture, so the destructor has to replace it with an empty one.
    ColouringHooks::SetColorStatusHandler([this](ColorStatus status) { statuses.push_back(status); });
}

PictureFixture::~PictureFixture() { ColouringHooks::SetColorStatusHandler({}); }

picture_maker::Picture PictureFixture::MakePicture(const std::string& id, picture_maker::PictureOptions options)
{
    auto picture = picture_maker::MakePicture(options, _pictures / id);
    EXPECT_TRUE(picture.has_value());
    // A failed expectation does not end the function, so the caller gets an empty picture and the
    // test goes on, marked as failed.
    return picture.value_or(picture_maker::Picture {});
}

void PictureFixture::WriteFile(const std::string& id, const std::string& name, const std::string& text) const
{
    std::ofstream(_pictures / id / name, std::ios::binary | std::ios::trunc) << text;
}

ImageSize PictureFixture::SizeOf(const picture_maker::Picture& picture)
{
    ImageSize size(0);
    size.RegionSizeX = size.ThumbSizeX = picture.regionWidth;
    size.RegionSizeY = size.ThumbSizeY = picture.regionHeight;
    size.EditBitmapSizeX = size.ColoredPngSizeX = picture.pdfWidth;
    size.EditBitmapSizeY = size.ColoredPngSizeY = picture.pdfHeight;
    size.SetPdfSizeX(picture.pdfWidth);
    size.SetPdfSizeY(picture.pdfHeight);
    return size;
}

std::shared_ptr<Filler::ColorFillerMachine> PictureFixture::Load(const std::string& id,
    const picture_maker::Picture& picture, ImageType type, std::vector<float>* progress, std::function<void()> onFinish)
{
    auto filler = std::make_shared<Filler::ColorFillerMachine>(
        ImageBean(id, 0, type, storage), SizeOf(picture), std::move(onFinish));
    std::optional<bool> initialised;
    filler->Init([&](bool success) { initialised = success; });
    // Decoding runs on workers; wait for its answer, a few seconds at most.
    for (int frame = 0; frame < 5000 && !initialised; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // No answer in time and a reported failure are treated alike; SetUpFiller runs only after a
    // successful Init.
    if (!initialised.value_or(false))
        return nullptr;
    bool parsed = filler->SetUpFiller([&](float value) {
        if (progress)
            progress->push_back(value);
    });
    Step(2);
    return parsed ? filler : nullptr;
}

void PictureFixture::Fill(Filler::AFillColorFiller& filler, int regionId)
{
    auto* area = filler.GetFillColorAreas(regionId);
    // This leaves Fill only, not the calling test; nothing is painted or booked for an unknown
    // region.
    ASSERT_NE(area, nullptr) << regionId;
    auto color = filler.GetColor32(regionId, Abstract::TaskType::Fill);
    area->Color = color;
    Filler::PaintRegion(filler.GetPaintTarget(), *area, regionId, color);
    filler.DoFilled(regionId);
}

}
