#include "unlha/archive/ParallelMembers.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/MemberDecoder.h"

#include <sys/stat.h>

namespace unlha {
namespace {

// Below this a member is decoded faster than it is handed over and waited for.
constexpr core::fsize kWorthwhile = 128 << 10;
// Members waiting to be finished: each holds its header (and an open file for x).
constexpr std::size_t kMostQueued = 64;

} // namespace

struct ParallelMembers::Step {
    Work work;
    Then then;
    core::Status result = core::Status::Ok;
    bool done = false; // written under the mutex
};

ParallelMembers::ParallelMembers(const ArchiveFile& archive, unsigned workers)
    : fd_(archive.Descriptor()), workers_(workers) {}

ParallelMembers::~ParallelMembers() {
    Finish();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    work_.notify_all();
    for (auto& t : threads_)
        t.join();
}

bool ParallelMembers::Usable(const ArchiveFile& archive, unsigned workers) {
    struct stat st {};
    return workers > 1 && !archive.Streamed() && archive.Descriptor() >= 0 &&
           ::fstat(archive.Descriptor(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ParallelMembers::Worthwhile(const core::Header& header) {
    return !header.IsDirectory() && core::MethodSupported(header.method) &&
           header.originalSize >= kWorthwhile;
}

void ParallelMembers::Start() {
    if (!threads_.empty())
        return;
    for (unsigned i = 0; i < workers_; ++i)
        threads_.emplace_back([this] { Serve(); });
}

void ParallelMembers::Serve() {
    MemberDecoder decoder(fd_);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return closing_ || !tasks_.empty(); });
        if (tasks_.empty())
            return;
        auto step = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        core::Status result = step->work(decoder);
        lock.lock();
        step->result = result;
        step->done = true;
        --running_;
        done_.notify_all();
    }
}

// Finishes the members at the front that are done, in order.
void ParallelMembers::Retire() {
    while (!queued_.empty() && failed_ == core::Status::Ok) {
        auto& step = queued_.front();
        {
            std::lock_guard lock(mutex_);
            if (!step->done)
                return;
        }
        auto front = std::move(step);
        queued_.pop_front();
        failed_ = front->then(front->result);
    }
}

core::Status ParallelMembers::Add(Work work, Then then) {
    if (failed_ != core::Status::Ok)
        return failed_;
    if (!work && queued_.empty())
        return failed_ = then(core::Status::Ok); // nothing ahead of it: at once, as one thread
    auto step = std::make_shared<Step>();
    step->work = std::move(work);
    step->then = std::move(then);
    step->done = !step->work;
    if (step->work) {
        Start();
        std::unique_lock lock(mutex_);
        // A worker free to take it, finishing what is done meanwhile.
        while (running_ >= workers_) {
            lock.unlock();
            Retire();
            lock.lock();
            if (running_ >= workers_)
                done_.wait(lock);
        }
        ++running_;
        tasks_.push_back(step);
        work_.notify_one();
    }
    queued_.push_back(std::move(step));
    Retire();
    while (failed_ == core::Status::Ok && queued_.size() > kMostQueued) {
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return queued_.front()->done; });
        }
        Retire();
    }
    return failed_;
}

core::Status ParallelMembers::Finish() {
    for (;;) {
        Retire();
        if (queued_.empty() || failed_ != core::Status::Ok)
            break;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return queued_.front()->done; });
    }
    // After a failure the rest is dropped, once no worker writes for it any more.
    std::unique_lock lock(mutex_);
    for (auto& step : tasks_)
        if (!step->done)
            --running_;
    tasks_.clear();
    done_.wait(lock, [&] { return running_ == 0; });
    lock.unlock();
    queued_.clear();
    return failed_;
}

} // namespace unlha
