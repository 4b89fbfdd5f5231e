/*
 * Keeps the player's pictures in two lists, in progress and finished, each stored as JSON under
 * its own preference key. Init reads the texts, parses them in an async job and completes the
 * start-up on the main thread in AfterQuery. After that, ColorStatusChange drives everything: it
 * applies a change to _currentColorBean, moves records between the lists and sends the statistics.
 * List changes are stored through SaveData, which queues the write to the main thread, so the
 * preferences lag slightly behind the lists.
 */
#include "services/MyWorkManger.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "services/Analyze.h"
#include "services/HonorManager.h"
#include "services/PlayerDataManager.h"

#include <algorithm>

namespace Logic::Scripts::Home::MyWork {

using BaseFramework::Log;
using BaseFramework::Core::EzUtil::Common::UserLifeEvent;
using Logic::Base::Analyze;
namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

constexpr BaseFramework::LogTag::Named kTag { "MyWorkManager" };

// Equality compares ids only, so another object for the same picture counts as contained.
bool Contains(const std::vector<Base::ImageItemBeanPtr>& list, const Base::ImageItemBean& bean)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item && *item == bean; });
}

}

MyWorkManger::MyWorkManger(engine::Engine& engine)
    : _engine(engine)
{ }

MyWorkManger& MyWorkManger::Instance() { return engine::Engine::Current().GetService<MyWorkManger>(); }

void MyWorkManger::Init(std::function<void()> finish)
{
    WorkProgressList.clear();
    WorkFinishedList.clear();
    // The preferences are read before the job starts; the job works on these copies and leaves
    // preference writes to the main thread.
    _workContent = PlayerPrefs::GetString(kProgressKey, "");
    _workContentFinished = PlayerPrefs::GetString(kFinishedKey, "");
    Loom::Initialize();
    // The job holds a shared_ptr, so the manager outlives the parse. shared_from_this needs the
    // manager to be owned by a shared_ptr already.
    Loom::RunAsync([self = shared_from_this(), finish = std::move(finish)] {
        std::vector<Unreadable> unreadable;
        // The splash screen waits for `finish`: it must run whatever the parse does.
        try {
            self->QueryWorkList(unreadable);
        } catch (const std::exception& error) {
            Log::E(kTag, "works lists failed to parse: {0}", error.what());
        }
        // Queued before finish is called but not awaited: finish may run before AfterQuery has.
        // The weak pointer lets a manager destroyed in between skip the step.
        Loom::QueueOnMainThread([weak = std::weak_ptr(self), unreadable = std::move(unreadable)] {
            if (auto live = weak.lock())
                live->AfterQuery(unreadable);
        });
        if (finish)
            finish();
    });
}

// Fills both lists from the stored texts. A text that does not read leaves its list empty and goes
// into unreadable with its key, for AfterQuery to keep.
void MyWorkManger::QueryWorkList(std::vector<Unreadable>& unreadable)
{
    auto parse = [&](const std::string& text, const char* key, std::vector<ImageItemBeanPtr>& into) {
        if (text.empty())
            return;
        if (auto list = Base::ImageItemBean::ListFromJson(text))
            into = std::move(*list);
        else
            unreadable.push_back({ key, text });
    };
    parse(_workContent, kProgressKey, WorkProgressList);
    parse(_workContentFinished, kFinishedKey, WorkFinishedList);

    // Pictures finished in an earlier run whose record still says "in progress".
    bool moved = false;
    for (auto it = WorkProgressList.begin(); it != WorkProgressList.end();) {
        // IsFinish also looks for the marker on disk, so a picture counts as finished even when
        // its stored flag is false.
        if (*it && (*it)->IsFinish()) {
            // The record is added to the finished list before the erase, which would invalidate
            // the iterator.
            WorkFinishedList.push_back(*it);
            it = WorkProgressList.erase(it);
            moved = true;
        } else {
            ++it;
        }
    }
    if (moved) {
        SaveData(true);
        SaveData(false);
    }
}

void MyWorkManger::AfterQuery(const std::vector<Unreadable>& unreadable)
{
    for (const auto& bad : unreadable) {
        Log::E(kTag, "stored list {0} does not read; kept under {0}{1} and started empty", bad.key, kUnreadableSuffix);
        // The next SaveData overwrites the normal key, so the unreadable text is preserved under a
        // key of its own.
        PlayerPrefs::SetString(bad.key + kUnreadableSuffix, bad.text);
    }
    auto& user = PlayerDataManager::userdata();
    // A player without a count but with finished pictures gets the count from the list.
    if (user.PicCount() == 0 && !WorkFinishedList.empty())
        user.SetPicCount(static_cast<int>(WorkFinishedList.size()));
    TrackFinishColor();
}

// Reports the size of the finished list at start-up. The tags need an exact match: 10 and 20 send
// one, 11 does not, while the count event is sent for any size.
void MyWorkManger::TrackFinishColor()
{
    int size = WorkListSize(true);
    if (size == 20)
        TrackEvent("user_tags_finish_20_pics");
    else if (size == 10)
        TrackEvent("user_tags_finish_10_pics");
    Analyze::TrackEvent("count_finish_coloring", "count_" + std::to_string(size), "");
    auto& user = PlayerDataManager::userdata();
    if (user.PicCount() == 0)
        user.SetPicCount(size);
}

int MyWorkManger::WorkListSize(bool isFinished) const
{
    return static_cast<int>(isFinished ? WorkFinishedList.size() : WorkProgressList.size());
}

void MyWorkManger::TrackEvent(const std::string& eventName)
{
    auto version
        = PlayerDataManager::versionInfo().FirstInstallVersion() + "_" + PlayerDataManager::versionInfo().appVersion();
    UserLifeEvent::TrackEvent(eventName, { { "version", version } });
}

void MyWorkManger::ColorStatusChange(ColorType type)
{
    if (_currentColorBean) {
        switch (type) {
        case ColorType::StartColor:
            Add();
            break;
        case ColorType::Finished: {
            // A copy, so the extra "all" key does not end up in the picture's stored categories.
            std::vector<std::string> keys = _currentColorBean->category_id.value_or(std::vector<std::string> {});
            keys.emplace_back("all");
            V2::Honor::Logic::HonorManager::Instance().OnHonorTick(keys);
            auto& user = PlayerDataManager::userdata();
            // Must come before OnFinishColor, which reads the total for the milestones: the first
            // finished picture raises 0 to 1 and so meets milestone 1.
            user.SetPicCount(user.PicCount() + 1);
            OnFinishColor(_currentColorBean->id.value_or(""));
            break;
        }
        case ColorType::Restart:
            Log::I(kTag, "restart MyWorkManager OnRestartColor: {0}", _currentColorBean->ToString());
            Remove();
            break;
        case ColorType::Delete:
            Remove();
            break;
        case ColorType::None:
            break;
        }
    }
    // Set even when there is no current picture or the type is None.
    IsChanged = true;
}

// Makes the current picture the last coloured one in any case, but lists it only once. A picture
// already in progress keeps its place; a new one goes to the front.
void MyWorkManger::Add()
{
    PlayerDataManager::userdata().SetLastColorImagBean(_currentColorBean);
    if (Contains(WorkProgressList, *_currentColorBean))
        return;
    WorkProgressList.insert(WorkProgressList.begin(), _currentColorBean);
    SaveData(true);
}

// Takes the current picture out of whichever lists hold it and saves only those.
// SetFinished(false) also deletes the marker on disk, without which IsFinish would still answer
// true.
void MyWorkManger::Remove()
{
    PlayerDataManager::userdata().SetLastColorImagBean(nullptr);
    // The picture's own record may be another object than the listed one; a finished flag left
    // on it would be stored again by the next start and bring the picture back as finished.
    _currentColorBean->SetFinished(false);
    for (bool progress : { true, false }) {
        auto& list = progress ? WorkProgressList : WorkFinishedList;
        auto found = std::find_if(
            list.begin(), list.end(), [&](const auto& item) { return item && *item == *_currentColorBean; });
        if (found == list.end())
            continue;
        (*found)->SetFinished(false);
        list.erase(found);
        SaveData(progress);
    }
}

void MyWorkManger::OnFinishColor(const std::string& imageId)
{
    auto& user = PlayerDataManager::userdata();
    user.SetLastColorImagBean(nullptr);
    // An id that is missing in a record never equals the text, not even an empty one. When nothing
    // matches, the lists stay as they are and the events below are still sent.
    auto found = std::find_if(WorkProgressList.begin(), WorkProgressList.end(),
        [&](const auto& item) { return item && item->id == imageId; });
    if (found != WorkProgressList.end()) {
        // Holds the record through the erase, which destroys the list's own pointer to it.
        auto bean = *found;
        // Creates the marker too, so the picture is recognized as finished at the next start even
        // if the queued list writes do not happen.
        bean->SetFinished(true);
        WorkProgressList.erase(found);
        WorkFinishedList.insert(WorkFinishedList.begin(), bean);
        SaveData(true);
        SaveData(false);
    }
    TrackFinishCount(user.PicCount());
    Analyze::TrackEvent("finish_pics", imageId, "");
}

// Sends events only when the total equals a milestone, so 6 sends nothing. A total of 3 sends its
// once event on any day and its tag on the first day too; 5 has no once event and sends something
// on the first day only.
void MyWorkManger::TrackFinishCount(int picCount)
{
    struct Milestone {
        int count;
        const char* firstDayTag;
        const char* onceEvent;
    };
    static constexpr Milestone kMilestones[] = {
        { 1, "user_tags_marketing_finish_2pic_1d", "finish_one_pics" },
        { 2, "user_tags_marketing_finish_2pic_1d", "finish_two_pics" },
        { 3, "user_tags_marketing_finish_3pic_1d", "finish_three_pics" },
        { 4, "user_tags_marketing_finish_4pic_1d", "finish_four_pics" },
        { 5, "user_tags_marketing_finish_5pic_1d", nullptr },
        { 7, "user_tags_marketing_finish_7pic_1d", nullptr },
        { 10, "user_tags_marketing_finish_10pic_1d", nullptr },
    };
    auto milestone = std::find_if(
        std::begin(kMilestones), std::end(kMilestones), [&](const Milestone& m) { return m.count == picCount; });
    if (milestone == std::end(kMilestones))
        return;
    auto& time = PlayerDataManager::timeInfo();
    if (time.isFirstDay)
        TrackEvent(milestone->firstDayTag);
    if (milestone->onceEvent)
        UserLifeEvent::TrackEvent(milestone->onceEvent, "day_" + std::to_string(time.loginDayCount()), "");
}

// Stores one whole list, true for the one in progress. Several calls queued together each write
// the final state, so moving a picture needs one call per list but no particular order.
void MyWorkManger::SaveData(bool progressList)
{
    // Written on the main thread as the list stands when the write runs.
    Loom::QueueOnMainThread([weak = weak_from_this(), progressList] {
        // A queued write does not keep the manager alive; once the manager is gone, the write is
        // dropped.
        auto self = weak.lock();
        if (!self)
            return;
        if (progressList)
            PlayerPrefs::SetString(kProgressKey, Base::ImageItemBean::ListToJson(self->WorkProgressList));
        else
            PlayerPrefs::SetString(kFinishedKey, Base::ImageItemBean::ListToJson(self->WorkFinishedList));
    });
}

// Replaces both lists with sample records in memory and saves nothing itself. A later SaveData
// would store them over the player's lists.
void MyWorkManger::DebugCapture()
{
    auto make = [](const char* id, int special) {
        auto bean = std::make_shared<Base::ImageItemBean>();
        bean->id = id;
        bean->special = special;
        // "0" marks the picture as free, so IsNeedReward answers false.
        bean->reward = "0";
        return bean;
    };
    WorkProgressList = { make("1001", 0), make("1002", 1), make("1003", 0) };
    WorkFinishedList = { make("1004", 1), make("1005", 0), make("1006", 0), make("1007", 1) };
}

}
