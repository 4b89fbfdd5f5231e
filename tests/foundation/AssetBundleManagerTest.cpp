/*
 * Exercises the asset bundle manager on small bundles written to disk: shared loads, reference
 * counts, dependency order, release, the name map and missing resources. The fixture writes a
 * manifest, a name map and a few text assets, points the engine's paths at them and initialises
 * the manager. Tests then start loads and step frames until the callbacks have come. Load order,
 * sharing and errors are read from the captured log, since the returned units don't show them. The
 * remaining tests cover copying streaming files, the packaged bundles and turning an asset group
 * into a unit.
 */
#include "foundation/AssetBundleManager.h"

#include "engine/audio/AudioClip.h"
#include "foundation/AssetGroupBean.h"
#include "engine/audio/AudioClipAsset.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/TextAsset.h"
#include "foundation/StreamingAssetsFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ResFramework;
using engine::TextAsset;
namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first, so a bundle's folder comes into being with its first
// asset. An existing file is replaced.
void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The search moves on by one character after a match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// Packaged bundles in temporary folders: "audio/sound", "ui/common" needing "ui/base", a
// "broken" bundle the name map knows but that was never packaged.
class AssetBundleManagerTest : public testing_support::EngineFixture {
protected:
    // The order matters: the old paths are saved first, then the new paths and files are put in
    // place, and Init comes last so that it finds them.
    AssetBundleManagerTest()
        : _previousData(engine::Application::GetDataPath())
        , _previousStreaming(engine::Application::GetStreamingAssetsPath())
    {
        engine::Application::SetDataPath(_data.Path());
        engine::Application::SetStreamingAssetsPath(_streaming.Path());
        // The manifest gives each bundle with the bundles it depends on. "broken" is listed here
        // and in the name map but gets no folder below.
        Write(_streaming.Path() / "StreamingAssets", R"({"assets": {"assetbundlemanifest": {
            "audio/sound": [], "ui/base": [], "ui/common": ["ui/base"], "broken": []}}})");
        // Each row maps a name to a full bundle name. Full names have rows of their own, so both
        // "sound" and "audio/sound" lead to the same bundle.
        Write(_data.Path() / "AssetBundleSetting" / "localAssetName.csv",
            "sound,audio/sound\naudio/sound,audio/sound\nlonely\nui/base,ui/base\ncommon,ui/common\n"
            "ui/common,ui/common\nbroken,broken\n");
        // A bundle is a folder here and an asset is a file in it, asked for without its extension:
        // "panel" in "ui/common" is ui/common/panel.txt.
        Write(_streaming.Path() / "audio" / "sound" / "sound_filled_pop.txt", "pop");
        Write(_streaming.Path() / "ui" / "base" / "style.txt", "base style");
        Write(_streaming.Path() / "ui" / "common" / "panel.txt", "panel");
        _manager = AssetBundleManager::Instance();
        _manager->Init(nullptr);
    }
    ~AssetBundleManagerTest() override
    {
        engine::Application::SetDataPath(_previousData);
        engine::Application::SetStreamingAssetsPath(_previousStreaming);
    }

    testing_support::TempFolder _data, _streaming;
    fs::path _previousData, _previousStreaming;
    AssetBundleManager* _manager = nullptr;
};

}

TEST_F(AssetBundleManagerTest, TwoAsyncLoadsInOneFrameShareOneLoadAndCallBackInOrder)
{
    engine::LogCapture log;
    std::vector<std::string> calls;
    _manager->LoadAsync(
        "audio/sound", [&](std::shared_ptr<AssetBundleUnit> unit) { calls.push_back("first:" + unit->name); });
    // The different case must lead to the same unit, or there would be two loads instead of a
    // shared one.
    _manager->LoadAsync(
        "Audio/Sound", [&](std::shared_ptr<AssetBundleUnit> unit) { calls.push_back("second:" + unit->name); });
    // A bundle still loading never answers within the call; the callbacks wait for the frames
    // stepped below.
    EXPECT_TRUE(calls.empty());
    Step(2);

    EXPECT_EQ(calls, (std::vector<std::string> { "first:audio/sound", "second:audio/sound" }));
    EXPECT_EQ(Count(log.Text(), "do load audio/sound async"), 1) << log.Text();
    auto unit = _manager->GetAssetBundleUnit("audio/sound");
    // The load is shared but the references are not: each request adds one, so each needs its own
    // release.
    EXPECT_EQ(unit->referenceCount, 2);
    EXPECT_EQ(unit->status, AssetBundleUnit::Status::Loaded);

    bool third = false;
    _manager->LoadAsync("sound", [&](std::shared_ptr<AssetBundleUnit>) { third = true; });
    EXPECT_TRUE(third) << "a loaded bundle answers within the call";
}

TEST_F(AssetBundleManagerTest, DependenciesLoadFirstAndAssetsComeOut)
{
    engine::LogCapture log;
    std::shared_ptr<TextAsset> panel;
    std::vector<float> progress;
    _manager->LoadAssetAsync<TextAsset>(
        "ui/common", "panel", [&](float p) { progress.push_back(p); },
        [&](std::shared_ptr<TextAsset> asset) { panel = asset; });
    Step(4);

    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetText(), "panel");
    EXPECT_EQ(progress.back(), 1.0f);
    auto text = log.Text();
    // The finish message of the dependency must come earlier in the log than that of the bundle
    // needing it.
    EXPECT_LT(text.find("load ui/base async finish"), text.find("load ui/common async finish")) << text;
    // Nobody has asked for "ui/base" yet; the one reference comes from loading "ui/common".
    EXPECT_EQ(_manager->GetAssetBundleUnit("ui/base")->referenceCount, 1);

    // The dependency's assets are there too, through a load at once.
    auto style = _manager->LoadAsset<TextAsset>("ui/base", "style");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetText(), "base style");
}

TEST_F(AssetBundleManagerTest, ReleaseUnloadsAtZeroAndASecondReleaseDoesNothing)
{
    _manager->LoadAsync("ui/common", nullptr);
    Step(4);
    engine::LogCapture log;
    // The single load left one reference, so this release brings it to zero. The dependency's
    // reference is given back as well, which unloads "ui/base" in the same call.
    _manager->Release("ui/common", true);
    EXPECT_FALSE(_manager->IsCached("ui/common"));
    EXPECT_FALSE(_manager->IsCached("ui/base"));
    EXPECT_TRUE(log.Contains("unload ui/common"));
    EXPECT_TRUE(log.Contains("unload ui/base"));

    log.Clear();
    _manager->Release("ui/common", true);
    // An empty log shows that the extra release neither unloads again nor complains.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(AssetBundleManagerTest, AnUnloadedDependencyLoadsAgainForItsRoot)
{
    auto root = _manager->Load("ui/common");
    ASSERT_TRUE(root);
    auto base = root->dependencies.at(0);
    // Unloads the dependency behind the root's back: the root stays loaded and keeps the same unit
    // object in its dependency list.
    _manager->Unload(base, true);
    EXPECT_EQ(base->status, AssetBundleUnit::Status::Init);

    // Loading a root that is already loaded must still look at its dependencies, or `base` would
    // stay without a bundle.
    _manager->Load("ui/common");
    EXPECT_TRUE(base->assetBundle) << "not a stale \"already load!\" without a bundle";
}

TEST_F(AssetBundleManagerTest, MissingOrUnknownBundlesGiveNullAssets)
{
    engine::LogCapture log;
    bool called = false;
    // Starts as a real asset, so the null found later must have come from the callback.
    std::shared_ptr<TextAsset> asset = std::make_shared<TextAsset>("x", "x");
    _manager->LoadAssetAsync<TextAsset>("broken", "anything", nullptr, [&](std::shared_ptr<TextAsset> loaded) {
        called = true;
        asset = loaded;
    });
    Step(3);
    EXPECT_TRUE(called);
    EXPECT_EQ(asset, nullptr);
    EXPECT_TRUE(log.Contains("broken asset bundle is null")) << log.Text();
    EXPECT_TRUE(log.Contains("load asset error, asset bundle is null!"));
    // Loaded means that the attempt has ended. A unit in this state can still have no bundle, so
    // the status alone doesn't prove that assets can be read.
    EXPECT_EQ(_manager->GetAssetBundleUnit("broken")->status, AssetBundleUnit::Status::Loaded);

    // The optional tells a callback that never ran (empty) from one that ran with a null unit.
    std::optional<std::shared_ptr<AssetBundleUnit>> unknown;
    _manager->LoadAsync("no/such/bundle", [&](std::shared_ptr<AssetBundleUnit> unit) { unknown = unit; });
    ASSERT_TRUE(unknown) << "answered at once";
    EXPECT_EQ(*unknown, nullptr);
    EXPECT_EQ(_manager->Load(""), nullptr);

    // Here the bundle exists and only the asset name is empty, which has its own message.
    EXPECT_EQ(_manager->LoadAsset<TextAsset>("audio/sound", ""), nullptr);
    EXPECT_TRUE(log.Contains("load asset error, asset name is null!"));
}

TEST_F(AssetBundleManagerTest, TheNameMapIgnoresOneCellRowsAndKnowsFullNames)
{
    EXPECT_TRUE(_manager->Contain("sound"));
    EXPECT_TRUE(_manager->Contain("audio/sound"));
    EXPECT_FALSE(_manager->Contain("lonely"));
    EXPECT_FALSE(_manager->Contain(""));
    // A catalogue made on its own reads the same manifest and name map from the engine's paths. It
    // accepts short names throughout, and an unknown name gives an empty string.
    LocalAssetBundle catalogue;
    EXPECT_EQ(catalogue.GetFullName("common"), "ui/common");
    EXPECT_EQ(catalogue.GetFullPath("common"), (_streaming.Path() / "ui/common").string());
    EXPECT_EQ(catalogue.GetAllDependencies("common"), (std::vector<std::string> { "ui/base" }));
    EXPECT_EQ(catalogue.GetFullName("unknown"), "");
}

TEST_F(AssetBundleManagerTest, AMissingMainBundleOrNameMapIsReported)
{
    // The fixture's manager has read these files already, so a new catalogue is made after
    // removing them. The capture has to be open first, because the messages come from the
    // constructor.
    fs::remove(_streaming.Path() / "StreamingAssets");
    fs::remove(_data.Path() / "AssetBundleSetting" / "localAssetName.csv");
    engine::LogCapture log;
    LocalAssetBundle catalogue;
    EXPECT_TRUE(log.Contains("local main asset bundle miss!"));
    EXPECT_TRUE(log.Contains("Local asset bundle info is null, Please check <LocalInfo> file!"));
    EXPECT_FALSE(catalogue.Contain("audio/sound"));
}

TEST_F(AssetBundleManagerTest, StreamingFilesAreCopiedOnceAndOnlyReportedWhenInPlace)
{
    using Logic::Base::AssetsFile::StreamingAssetsFile;
    Write(_streaming.Path() / "caches" / "1583810", "first-run reply");
    auto dest = DataPath() / "caches";
    EXPECT_TRUE(StreamingAssetsFile::CopyAsset("caches", "1583810", dest.string()));
    std::ifstream copied(dest / "1583810");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "first-run reply");

    Write(dest / "1583810", "newer reply");
    // True means that the file is in place, not that it was copied: the newer text written above
    // survives.
    EXPECT_TRUE(StreamingAssetsFile::CopyAsset("caches", "1583810", dest.string()));
    std::ifstream kept(dest / "1583810");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "newer reply") << "an existing file is kept";

    EXPECT_FALSE(StreamingAssetsFile::CopyAsset("caches", "absent", dest.string()));
    // A failed copy must not leave an empty file, which a later call would take for one already in
    // place.
    EXPECT_FALSE(fs::exists(dest / "absent"));
}

// Works on the packaged content, so it sets its own paths and makes its own engine after them.
// `data` is declared before the engine and therefore outlives it.
TEST(PackagedBundlesTest, TheHonorBundlesLoad)
{
    testing_support::TempFolder data;
    engine::Application::SetPersistentDataPath(data.Path());
    engine::Application::SetDataPath(testing_support::SourceDir() / "content");
    engine::Application::SetStreamingAssetsPath(testing_support::SourceDir() / "content" / "streaming");
    engine::Engine engine;
    auto* manager = AssetBundleManager::Instance();
    manager->Init(nullptr);
    auto honor = manager->LoadAsset<TextAsset>("data/config/honor", "honor", true);
    ASSERT_TRUE(honor);
    EXPECT_FALSE(honor->GetText().empty());
    auto atlas = manager->LoadAsset<engine::SpriteAtlas>("sprite/honors", "spriteHonor");
    ASSERT_TRUE(atlas);
    // An atlas is one asset; its sprites are looked up by name inside it.
    EXPECT_TRUE(atlas->GetSprite("honor_login"));
    auto pop = manager->LoadAsset<engine::AudioClip>("audio/sound", "sound_filled_pop");
    ASSERT_TRUE(pop);
    EXPECT_GT(pop->GetLength(), 0);
    EXPECT_EQ(pop->GetName(), "sound_filled_pop");
}

TEST_F(AssetBundleManagerTest, AGroupBecomesAUnitWithItsFurtherAssetsAsDependencies)
{
    // A group without assets has nothing to name a unit after, so it gives null.
    EXPECT_EQ(AssetGroupBean {}.ToUnit(), nullptr);
    AssetGroupBean group { "pack", 1024, { "ui/common", "ui/base", "audio/sound" } };
    auto unit = group.ToUnit();
    ASSERT_TRUE(unit);
    // The first asset gives the unit its name, not the group's own name "pack". The others become
    // dependencies in their order, so index 1 is "audio/sound".
    EXPECT_EQ(unit->name, "ui/common");
    // Paths of a group lie under the persistent data folder, unlike those of the catalogue, which
    // lie under the streaming assets.
    EXPECT_EQ(unit->path, DataPath().string() + "/ui/common");
    ASSERT_EQ(unit->dependencies.size(), 2u);
    EXPECT_EQ(unit->dependencies[1]->path, DataPath().string() + "/audio/sound");
    EXPECT_TRUE(unit->dependencies[0]->dependencies.empty());
}
