#pragma once
#include "engine/core/Forward.h"
#include "foundation/Const.h"
#include "services/HomeEvents.h"
#include "services/ImageItemBean.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Logic::Scripts::Home::MyWork {

// The player's works: pictures in progress and finished pictures, each newest first, stored as
// JSON in the preferences. Parsed once at start-up on a worker; after that, main thread only.
class MyWorkManger : public std::enable_shared_from_this<MyWorkManger> {
public:
    using ImageItemBeanPtr = Base::ImageItemBeanPtr;

    explicit MyWorkManger(engine::Engine& engine);
    static MyWorkManger& Instance();

    // `finish` runs on the worker once the lists are parsed, even when parsing failed.
    void Init(std::function<void()> finish);
    void ColorStatusChange(ColorType type);
    void SetCurrentImageBean(ImageItemBeanPtr bean) { _currentColorBean = std::move(bean); }
    const ImageItemBeanPtr& CurrentImageBean() const { return _currentColorBean; }
    int WorkListSize(bool isFinished) const;
    // Once per install, with the first-install and running versions.
    void TrackEvent(const std::string& eventName);
    void DebugCapture();

    std::vector<ImageItemBeanPtr> WorkProgressList;
    std::vector<ImageItemBeanPtr> WorkFinishedList;
    bool IsChanged = true; // never cleared: the works page rebuilds whenever it is shown

    static constexpr const char* kProgressKey = Const::PrefsKey::MY_WORK_CONTEND;
    static constexpr const char* kFinishedKey = Const::PrefsKey::MY_WORK_CONTEND_FINISHED;
    // Where a stored list that does not read is kept, so that the next save loses nothing.
    static constexpr const char* kUnreadableSuffix = ".unreadable";

private:
    struct Unreadable {
        std::string key;
        std::string text;
    };

    void QueryWorkList(std::vector<Unreadable>& unreadable);
    void AfterQuery(const std::vector<Unreadable>& unreadable);
    void TrackFinishColor();
    void Add();
    void Remove();
    void OnFinishColor(const std::string& imageId);
    void SaveData(bool progressList);
    void TrackFinishCount(int picCount);

    engine::Engine& _engine;
    ImageItemBeanPtr _currentColorBean;
    std::string _workContent;
    std::string _workContentFinished;
};

}
