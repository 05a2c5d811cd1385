#include "App/Services/SerialWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ondravell {

struct SerialWorker::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    bool ending = false;
    bool busy = false;
    std::thread thread;
};

SerialWorker::SerialWorker() : queue_(std::make_shared<Queue>()) {}

SerialWorker::~SerialWorker() {
    std::unique_lock lock(queue_->mutex);
    queue_->ending = true;
    queue_->tasks.clear();
    const bool stuck = queue_->busy;
    lock.unlock();
    queue_->wake.notify_all();
    if (!queue_->thread.joinable())
        return;
    // A task under way can wait on a file system that does not answer: the thread is not waited for.
    // It holds the queue, which ends with it.
    if (stuck)
        queue_->thread.detach();
    else
        queue_->thread.join();
}

void SerialWorker::run(Task task) {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->tasks.push_back(std::move(task));
        if (!queue_->thread.joinable())
            queue_->thread = std::thread([queue = queue_] { work(queue); });
    }
    queue_->wake.notify_one();
}

void SerialWorker::work(const std::shared_ptr<Queue>& queue) {
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] { return queue->ending || !queue->tasks.empty(); });
        if (queue->ending)
            return;
        Task task = std::move(queue->tasks.front());
        queue->tasks.pop_front();
        queue->busy = true;
        lock.unlock();
        try {
            task();
        } catch (...) {
        }
        // The task's captures end here, off the lock.
        task = nullptr;
        lock.lock();
        queue->busy = false;
    }
}

} // namespace ondravell
