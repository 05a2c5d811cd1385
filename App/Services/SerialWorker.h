#pragma once

#include <functional>
#include <memory>

namespace ondravell {

// One thread of its own that runs tasks one at a time, in the order given: for calls on a file system
// that can stop answering (a network-backed mount), which must never hold up the caller's thread.
// The thread starts with the first task. Its end never waits for a task stuck in the kernel: the
// thread is let go and ends once that call returns, or with the process. Tasks must therefore hold
// only what they own.
class SerialWorker {
public:
    using Task = std::function<void()>;

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void run(Task task);

private:
    struct Queue;
    static void work(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;
};

} // namespace ondravell
