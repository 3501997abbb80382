#pragma once

#include "unlha/core/Lzh.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace unlha {

class ArchiveFile;
class MemberDecoder;

// Decodes the large members of one archive on worker threads, each with a decoder of its own,
// while the calling thread goes on through the headers; and finishes every member on the
// calling thread in archive order, so that what is seen is what a run on one thread does.
// Workers start with the first large member, at most `workers` of them; at most a few steps
// wait to be finished, so memory stays bounded whatever the archive holds.
class ParallelMembers {
public:
    using Work = std::function<core::Status(MemberDecoder&)>;
    using Then = std::function<core::Status(core::Status)>;

    ParallelMembers(const ArchiveFile& archive, unsigned workers);
    ~ParallelMembers();
    ParallelMembers(const ParallelMembers&) = delete;
    ParallelMembers& operator=(const ParallelMembers&) = delete;

    // Whether members of `archive` may go to workers with `workers` at hand: more than one,
    // and a file read at any offset (not a stream, which is read front to back).
    static bool Usable(const ArchiveFile& archive, unsigned workers);
    // Whether a member is worth a worker: small ones cost more to hand over than to decode.
    static bool Worthwhile(const core::Header& header);

    // Queues the next member: `work` (may be empty) runs on a worker, then `then` runs here
    // with its status (Ok without work), after the `then` of every member queued before it.
    // Returns the first status other than Ok that a `then` returned; from then on nothing
    // more is run, and what was queued is dropped.
    core::Status Add(Work work, Then then);
    // Whether nothing waits: a member without work may then be done at once, without Add.
    bool Idle() const { return queued_.empty() && failed_ == core::Status::Ok; }
    // Waits for every member queued and finishes them; the first failure, as Add.
    core::Status Finish();

private:
    struct Step;
    void Retire();
    void Start();
    void Serve();

    int fd_;
    unsigned workers_;
    std::vector<std::thread> threads_;
    std::deque<std::shared_ptr<Step>> queued_; // in archive order; this thread's only
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<std::shared_ptr<Step>> tasks_; // for the workers
    unsigned running_ = 0;                    // handed to workers, not yet done
    bool closing_ = false;
    core::Status failed_ = core::Status::Ok;
};

} // namespace unlha
