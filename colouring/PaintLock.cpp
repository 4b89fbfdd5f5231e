/*
 * Both ways of taking the lock compare the stored owner with the calling thread before touching
 * the mutex, and store a new owner only once the mutex is held.
 */
#include "colouring/PaintLock.h"

#include "foundation/Log.h"

#include <cstdlib>

namespace Logic::ColorLib::Filler {

void PaintLock::lock()
{
    if (HeldByThisThread()) {
        ReportSelfLock("lock");
        std::abort(); // it would wait for itself for ever
    }
    _mutex.lock();
    _owner = std::this_thread::get_id();
}

bool PaintLock::try_lock()
{
    if (HeldByThisThread()) {
        ReportSelfLock("try_lock");
        return false;
    }
    if (!_mutex.try_lock())
        return false;
    _owner = std::this_thread::get_id();
    return true;
}

void PaintLock::unlock()
{
    // Cleared while the mutex is still held: after the release another thread may already have
    // stored its id, which a late clear would erase.
    _owner = std::thread::id();
    _mutex.unlock();
}

void PaintLock::ReportSelfLock(const char* operation)
{
    ++_selfLocks;
    BaseFramework::Log::E(BaseFramework::LogTag::Named { "PaintLock" },
        "{0} of the paint lock on the thread that already holds it; release it before calling on", operation);
}

}
