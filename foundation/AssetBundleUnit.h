#pragma once
#include "engine/resources/AssetBundle.h"
#include "foundation/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ResFramework {

// One bundle of the bundle manager: its file, the bundles it needs, its load state and how many
// loads hold it. A failed load ends Loaded with no bundle. Main thread only.
class AssetBundleUnit : public std::enable_shared_from_this<AssetBundleUnit> {
public:
    enum class Status { Init = 0, Loading = 1, Loaded = 2 };
    using FinishAction = std::function<void(std::shared_ptr<AssetBundleUnit>)>;

    // Loads at once; a root loads its dependencies first. Each call counts one reference.
    void Load(bool isRoot);
    // Loads over frames. Callers waiting on one load are called back in call order, when it ends;
    // on a loaded unit, at once.
    void LoadAsync(bool isRoot, FinishAction finishAction);

    // An asset of the bundle, loading the bundle first when needed; null (logged) without one.
    template <typename T> std::shared_ptr<T> LoadAsset(const std::string& assetName)
    {
        if (status != Status::Loaded) {
            Log("load asset " + assetName + " first load asset bundle");
            Load(true);
        }
        if (!CheckAssetLoad(assetName))
            return nullptr;
        Log("load asset " + assetName + " finish");
        return assetBundle->LoadAsset<T>(assetName);
    }

    // The same over frames; `progress` runs with the fraction loaded, ending with 1.
    template <typename T>
    void LoadAssetAsync(const std::string& assetName, std::function<void(float)> progress,
        std::function<void(std::shared_ptr<T>)> finishAction)
    {
        if (status == Status::Loaded)
            return RunAssetLoad<T>(assetName, std::move(progress), std::move(finishAction));
        Log("load asset " + assetName + " async first load asset bundle async");
        LoadAsync(true, [assetName, progress, finishAction](std::shared_ptr<AssetBundleUnit> unit) {
            if (unit)
                unit->RunAssetLoad<T>(assetName, progress, finishAction);
            else if (finishAction)
                finishAction(nullptr);
        });
    }

    std::string name;
    std::string path; // empty when the catalogue does not know the bundle
    std::vector<std::shared_ptr<AssetBundleUnit>> dependencies;
    Status status = Status::Init;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    int referenceCount = 0;

private:
    template <typename T>
    void RunAssetLoad(const std::string& assetName, std::function<void(float)> progress,
        std::function<void(std::shared_ptr<T>)> finishAction)
    {
        if (!CheckAssetLoad(assetName)) {
            if (finishAction)
                finishAction(nullptr);
            return;
        }
        Log("start load asset " + assetName);
        auto request = assetBundle->LoadAssetAsync<T>(assetName);
        auto bundleName = name;
        Log(BaseFramework::StringExtension::Format(
            "{0}-{1} progress = {2}", bundleName, assetName, request->GetProgress()));
        if (progress)
            progress(request->GetProgress());
        request->OnCompleted([request, bundleName, assetName, progress, finishAction](engine::AsyncOperation&) {
            Log(bundleName + "-" + assetName + " progress = 1");
            if (progress)
                progress(1);
            Log("load asset " + bundleName + "-" + assetName + " finish");
            if (finishAction)
                finishAction(request->asset);
        });
    }

    bool CheckAssetLoad(const std::string& assetName) const;
    void RunLoadRoutine(bool isRoot);
    void LoadDependencyAsync(size_t index);
    void LoadOwnBundleAsync();
    void CompleteLoad();
    static void Log(const std::string& line);
    static void Warn(const std::string& line);

    std::vector<FinishAction> _onCompleted;
};

}
