/*
 * Records the outcome of saves and tells the player about a failure at most once until
 * BeginOpening re-arms the notice. Failed updates the atomics and logs, then shows the notice
 * directly on the main thread or queues it there through Loom. A static initialiser routes write
 * failures of PlayerPrefs into the same path.
 */
#include "foundation/SaveStatus.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/MessageManager.h"

#include <atomic>
#include <mutex>

namespace BaseFramework {

namespace {

constexpr LogTag::Named kTag { "SaveStatus" };

std::atomic<bool> lastSucceeded { true };
std::atomic<int> failedSaves { 0 };
std::atomic<bool> shownThisOpening { false };

// Function-local statics are built on first use, so they do not depend on the order of static
// initialisation.
std::mutex& NoticeLock()
{
    static std::mutex lock;
    return lock;
}

SaveStatus::Notice& NoticeSlot()
{
    static SaveStatus::Notice notice;
    return notice;
}

void ShowNotice()
{
    const std::string text(SaveStatus::kNotSavedText);
    // Copied out so that the callback runs without the lock; one that called SetNotice would
    // otherwise lock the same mutex twice.
    SaveStatus::Notice notice;
    {
        std::lock_guard lock(NoticeLock());
        notice = NoticeSlot();
    }
    if (notice) {
        notice(text);
        return;
    }
    if (auto* manager = engine::Engine::Current().FindObjectOfType<MessageManager>())
        manager->ShowMessage(text);
}

// The preferences store reports its failed writes here, wherever they come from.
[[maybe_unused]] const bool kWatchingPreferences = [] {
    engine::PlayerPrefs::SetWriteFailureHandler(
        [](const std::string& what, const std::string& reason) { SaveStatus::Failed(what, reason); });
    return true;
}();

}

void SaveStatus::Failed(std::string_view what, std::string_view where)
{
    lastSucceeded = false;
    ++failedSaves;
    Log::E(kTag, "could not save {0} ({1}); kept in memory until a save works", what, where);
    // The exchange lets one of several threads failing together through. The engine check must
    // precede Current() below.
    if (shownThisOpening.exchange(true) || !engine::Engine::Exists())
        return;
    if (engine::Engine::Current().IsMainThread())
        ShowNotice();
    else
        ::Loom::QueueOnMainThread(ShowNotice);
}

void SaveStatus::Succeeded() { lastSucceeded = true; }

void SaveStatus::BeginOpening() { shownThisOpening = false; }

bool SaveStatus::LastSaveSucceeded() { return lastSucceeded.load(); }

int SaveStatus::FailedSaves() { return failedSaves.load(); }

void SaveStatus::SetNotice(Notice notice)
{
    std::lock_guard lock(NoticeLock());
    NoticeSlot() = std::move(notice);
}

}
