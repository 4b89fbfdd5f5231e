/*
 * Takes a bundle from Init through Loading to Loaded, either within one call or through engine
 * async operations. On the async path a root works through its dependencies, then its own file,
 * and CompleteLoad answers the callers queued in _onCompleted. The async methods use
 * shared_from_this, so the unit must be owned by a shared_ptr.
 */
#include "foundation/AssetBundleUnit.h"

namespace ResFramework {

namespace {
constexpr BaseFramework::LogTag::Named kTag { "AssetBundleUnit" };
}

void AssetBundleUnit::Log(const std::string& line) { BaseFramework::Log::I(kTag, "{0}", line); }

void AssetBundleUnit::Warn(const std::string& line) { BaseFramework::Log::W(kTag, "{0}", line); }

void AssetBundleUnit::Load(bool isRoot)
{
    ++referenceCount;
    // Dependencies are loaded with false, so the walk stops after one level. It comes before the
    // status test so that they gain a reference even when this unit is already loaded, matching
    // what Release takes back.
    if (isRoot)
        for (auto& dependency : dependencies)
            dependency->Load(false);
    if (status != Status::Init) {
        Log(name + " already load!");
        return;
    }
    status = Status::Loading;
    if (name.empty() || path.empty()) {
        Warn("name or path is null!");
    } else {
        Log("start load " + name);
        assetBundle = engine::AssetBundle::LoadFromFile(path);
        if (assetBundle)
            Log("load " + name + " asset bundle success");
        else
            Warn(name + " asset bundle is null");
        Log("load " + name + " finish");
    }
    status = Status::Loaded;
}

void AssetBundleUnit::LoadAsync(bool isRoot, FinishAction finishAction)
{
    ++referenceCount;
    switch (status) {
    case Status::Loaded:
        Log(name + " already loaded, invoke finish event");
        if (finishAction)
            finishAction(shared_from_this());
        return;
    case Status::Loading:
        _onCompleted.push_back(std::move(finishAction));
        Log("loading " + name + " async, add completed event");
        return;
    case Status::Init:
        _onCompleted.push_back(std::move(finishAction));
        Log("start load " + name + " async");
        // Set before any loading starts, so that a call arriving meanwhile joins the queue instead
        // of opening the file a second time.
        status = Status::Loading;
        if (name.empty() || path.empty()) {
            Warn("name or path is null!");
            // With no file to load, the queued callers are still answered, before LoadAsync
            // returns.
            CompleteLoad();
            return;
        }
        RunLoadRoutine(isRoot);
        return;
    }
}

void AssetBundleUnit::RunLoadRoutine(bool isRoot)
{
    if (isRoot && !dependencies.empty())
        LoadDependencyAsync(0);
    else
        LoadOwnBundleAsync();
}

// Dependencies load one after the other, in order, before the bundle itself.
void AssetBundleUnit::LoadDependencyAsync(size_t index)
{
    // With two dependencies the index runs 0, 1, 2, and at 2 the unit's own file is loaded. The
    // callback ignores its argument, so a dependency that ended without a bundle doesn't stop the
    // chain.
    if (index == dependencies.size())
        return LoadOwnBundleAsync();
    // The callback may sit in the dependency's queue for a while; a weak pointer keeps it from
    // extending this unit's life. If the unit is gone by then, the chain ends there.
    std::weak_ptr<AssetBundleUnit> self = shared_from_this();
    dependencies[index]->LoadAsync(false, [self, index](std::shared_ptr<AssetBundleUnit>) {
        if (auto unit = self.lock())
            unit->LoadDependencyAsync(index + 1);
    });
}

void AssetBundleUnit::LoadOwnBundleAsync()
{
    auto request = engine::AssetBundle::LoadFromFileAsync(path);
    Log("do load " + name + " async");
    std::weak_ptr<AssetBundleUnit> self = shared_from_this();
    request->OnCompleted([self, request](engine::AsyncOperation&) {
        auto unit = self.lock();
        if (!unit)
            return;
        unit->assetBundle = request->assetBundle;
        if (unit->assetBundle)
            Log("load " + unit->name + " async asset bundle success");
        else
            Warn(unit->name + " asset bundle is null");
        Log("load " + unit->name + " async finish");
        unit->CompleteLoad();
    });
}

void AssetBundleUnit::CompleteLoad()
{
    status = Status::Loaded;
    // The queue is emptied before the callbacks run, so an action may call LoadAsync on this unit
    // again: it finds Loaded and is answered at once, without touching the list being walked.
    auto waiting = std::move(_onCompleted);
    _onCompleted.clear();
    // Also keeps the unit alive through the loop if an action drops the last other reference.
    auto self = shared_from_this();
    for (auto& action : waiting)
        if (action)
            action(self);
}

bool AssetBundleUnit::CheckAssetLoad(const std::string& assetName) const
{
    // The status can't serve here, because a failed load also ends as Loaded.
    if (!assetBundle) {
        Warn("load asset error, asset bundle is null!");
        return false;
    }
    if (assetName.empty()) {
        Warn("load asset error, asset name is null!");
        return false;
    }
    return true;
}

}
