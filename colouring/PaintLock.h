#pragma once
#include <atomic>
#include <mutex>
#include <thread>

namespace Logic::ColorLib::Filler {

// The open picture's paint lock: a plain mutex that also knows which thread holds it. Taking it
// again on the thread that holds it is undefined for a mutex (glibc's try_lock just answers no,
// so the work behind it is silently skipped); here try_lock answers no with an error line and
// lock stops the program instead of hanging it. SelfLocks counts the attempts, for tests.
class PaintLock {
public:
    void lock();
    bool try_lock();
    void unlock();

    bool HeldByThisThread() const { return _owner.load() == std::this_thread::get_id(); }
    static int SelfLocks() { return _selfLocks.load(); }

private:
    void ReportSelfLock(const char* operation);

    std::mutex _mutex;
    std::atomic<std::thread::id> _owner {};
    static inline std::atomic<int> _selfLocks { 0 };
};

}
