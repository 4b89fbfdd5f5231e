/*
 * Runs posted jobs one after another on a single thread that the first Post starts. Post, Drain,
 * Run and the destructor share the queue and two flags under one mutex; _wake tells the thread
 * about work or stopping, and _idle tells Drain that nothing is queued or running.
 */
#include "colouring/SerialWorker.h"

#include "foundation/Log.h"

namespace Logic::ColorLib::Machine {

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Waiting jobs are dropped here, while a job already running is finished, because the join
        // below waits for it.
        _jobs.clear();
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
}

void SerialWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(_mutex);
        if (_stopping)
            return;
        _jobs.push_back(std::move(job));
        // Started under the lock, so two first posts at the same time cannot start two threads.
        if (!_thread.joinable())
            _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void SerialWorker::Drain()
{
    std::unique_lock lock(_mutex);
    // The queue is already empty while the last job still runs, so _busy has to be checked as
    // well. With nothing ever posted this returns at once.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void SerialWorker::Run()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping)
            break;
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set before the lock is released, so Drain never sees an empty queue and an idle worker
        // while this job is still to run.
        _busy = true;
        // The job runs without the lock, so other threads can post meanwhile and a job can itself
        // post another.
        lock.unlock();
        try {
            // An exception leaving a thread's function would end the process, so a std::exception
            // is logged and the loop goes on with the next job.
            job();
        } catch (const std::exception& error) {
            BaseFramework::Log::E(error, "a background job failed");
        }
        lock.lock();
        _busy = false;
        if (_jobs.empty())
            _idle.notify_all();
    }
    _busy = false;
    _idle.notify_all();
}

}
