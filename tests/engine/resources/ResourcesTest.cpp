/*
 * Loads assets by name from a package folder and from bundles, using files written to a temporary
 * folder for each test. The fixture points the application's data path at that folder and puts the
 * old path back afterwards, since the setting outlives a single test. Names are resolved to a
 * file, a folder or an alias from a JSON table, and the requested type decides how the content is
 * read. Asynchronous requests need a frame step before their result may be used.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Application.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/TextAsset.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, because opening an output stream does not. The stream is a
// temporary, so the file is closed and complete when the statement ends.
void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Encodes a single pixel, with the bytes held in a string so that they can go straight to Write.
std::string Png(Color32 colour)
{
    auto bytes = EncodePng(Image { .width = 1, .height = 1, .pixels = { colour } });
    return { bytes.begin(), bytes.end() };
}

class ResourcesTest : public testing_support::EngineFixture {
protected:
    ResourcesTest()
        : _previous(Application::GetDataPath())
    {
        Application::SetDataPath(_root.Path() / "content");
        // The alias table: the first entry gives a file another name, the second points to a file
        // above the content folder.
        Write(_root.Path() / "content" / "resources.json", R"({"Settings/Main": "settings/main.json",
                                                               "Escape": "../secret.txt"})");
        Write(_root.Path() / "content" / "settings" / "main.json", "{}");
        Write(_root.Path() / "content" / "RateUs.txt", "rate us");
        Write(_root.Path() / "content" / "icons" / "a.png", Png({ 255, 0, 0, 255 }));
        Write(_root.Path() / "content" / "icons" / "b.png", Png({ 0, 255, 0, 255 }));
        // The file really exists, so a lookup that finds nothing has refused the path and not
        // merely missed the file.
        Write(_root.Path() / "secret.txt", "outside");
    }
    // Runs before the members are destroyed, so the data path no longer points into the temporary
    // folder when _root goes.
    ~ResourcesTest() override { Application::SetDataPath(_previous); }

    testing_support::TempFolder _root;
    fs::path _previous;
};

}

TEST_F(ResourcesTest, NamesFindFilesFoldersAndAliases)
{
    auto rate = Resources::Load<TextAsset>("RateUs");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->GetText(), "rate us");
    EXPECT_EQ(Resources::Load<TextAsset>("Settings/Main")->GetText(), "{}");
    // Loading a folder as an atlas gives one sprite per image in it, named after the file without
    // its extension.
    auto icons = Resources::Load<SpriteAtlas>("icons");
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->GetSpriteCount(), 2u);
    EXPECT_EQ(icons->GetSprite("b")->GetTexture()->GetPixel32(0, 0), (Color32 { 0, 255, 0, 255 }));
    EXPECT_EQ(Resources::Load<Texture2D>("icons/a")->GetPixel32(0, 0), (Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(Resources::Load<Texture2D>("RateUs"), nullptr) << "text is no texture";
}

TEST_F(ResourcesTest, NamesThatLeaveThePackageFindNothing)
{
    // Covers relative climbs, a climb hidden behind a valid folder, an absolute path and an alias
    // leading outside. Each must give nullopt, the same answer as for a name that does not exist.
    for (const char* name : { "../secret", "icons/../../secret", "/etc/passwd", "Escape", "", "missing" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::Find(name), std::nullopt);
    }
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnALaterFrame)
{
    auto request = Resources::LoadAsync<TextAsset>("RateUs");
    // The request must still be pending on return, even though the file is small, so callers can
    // rely on the result arriving in a later step.
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->asset->GetText(), "rate us");
}

TEST_F(ResourcesTest, BundlesAreFoldersOrFilesOfNamedAssets)
{
    auto folder = _root.Path() / "bundles" / "sprite" / "honors";
    Write(folder / "bundle.json", R"({"assets": {"spriteHonor": "*.png", "first": "a.png", "escape": "../x.png"}})");
    Write(folder / "a.png", Png({ 1, 2, 3, 255 }));
    Write(folder / "b.png", Png({ 4, 5, 6, 255 }));
    auto bundle = AssetBundle::LoadFromFile(folder);
    ASSERT_TRUE(bundle);
    // The pattern "*.png" gathers both images into one atlas, and the name is found although its
    // case differs from the table's.
    EXPECT_EQ(bundle->LoadAsset<SpriteAtlas>("SPRITEHONOR")->GetSpriteCount(), 2u);
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("escape"), nullptr);

    auto texture = bundle->LoadAsset<Texture2D>("first");
    ASSERT_TRUE(texture);
    bundle->Unload(true);
    // The test still holds a pointer, so the object can be asked for its state: unloading destroys
    // the content even while others refer to it.
    EXPECT_TRUE(texture->IsDestroyed()) << "a full unload destroys what the bundle loaded";
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("first"), nullptr);

    Write(_root.Path() / "bundles" / "Main",
        R"({"assets": {"manifest": {"c": ["b"], "b": ["a"], "a": [], "loop": ["loop"]}}})");
    auto main = AssetBundle::LoadFromFile(_root.Path() / "bundles" / "Main");
    ASSERT_TRUE(main);
    auto manifest = main->LoadAsset<AssetBundleManifest>("manifest");
    ASSERT_TRUE(manifest);
    // c needs b and b needs a, so the result holds the indirect dependency too. The vectors are
    // compared in order, with a before b.
    EXPECT_EQ(manifest->GetAllDependencies("c"), (std::vector<std::string> { "a", "b" }));
    // An entry that depends on itself must neither recurse without end nor appear in its own list.
    EXPECT_EQ(manifest->GetAllDependencies("loop"), std::vector<std::string> {});
    EXPECT_EQ(manifest->GetAllDependencies("unknown"), std::vector<std::string> {});

    EXPECT_EQ(AssetBundle::LoadFromFile(_root.Path() / "bundles" / "absent"), nullptr);
}

TEST_F(ResourcesTest, BundleFilesLoadOverFrames)
{
    Write(_root.Path() / "b" / "config" / "honor.json", R"({"honors": []})");
    // This folder has no bundle.json, so its asset goes by its file name without the extension.
    auto request = AssetBundle::LoadFromFileAsync(_root.Path() / "b" / "config");
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->assetBundle);
    // The bundle and the asset are separate requests, and each one takes a step of its own.
    auto asset = request->assetBundle->LoadAssetAsync<TextAsset>("honor");
    EXPECT_FALSE(asset->IsDone());
    Step();
    ASSERT_TRUE(asset->asset);
    EXPECT_EQ(asset->asset->GetText(), R"({"honors": []})");
}
