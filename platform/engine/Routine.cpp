#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Guard.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle)
            e->handle.destroy();
}

RoutineHandle RoutineScheduler::Launch(Component& owner, Routine routine, double now) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = routine.Release();
    Entry& e = *entry;
    const RoutineHandle handle{e.id};
    entries_.push_back(std::move(entry));
    now_ = now;
    // Like a plain call, the routine runs up to its first wait before Launch returns.
    Step(e, now);
    Collect();
    return handle;
}

void RoutineScheduler::Step(Entry& e, double now) {
    if (e.stopped || !e.handle || e.handle.done())
        return;
    e.running = true;
    ++depth_;
    e.handle.promise().wait = WaitKind::None;
    Guard(*e.owner, "routine", [&] {
        e.handle.resume();
        if (auto error = e.handle.promise().error) {
            e.handle.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    });
    e.running = false;
    --depth_;
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    auto& p = e.handle.promise();
    if (p.wait == WaitKind::Seconds)
        e.resumeAt = now + p.seconds;
    e.suspendedInPass = pass_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id)
            e->stopped = true;
    Collect();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner)
            e->stopped = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::ResumeDue(double now) {
    ++pass_;
    now_ = now;
    // Routines started or suspended during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.suspendedInPass == pass_)
            continue;
        const WaitKind wait = e.handle.promise().wait;
        if (wait == WaitKind::NextFrame || wait == WaitKind::None || (wait == WaitKind::Seconds && now >= e.resumeAt))
            Step(e, now);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The end of frame is a pass of its own, so a routine that began waiting during the preceding
    // ResumeDue can resume here.
    ++pass_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.suspendedInPass == pass_)
            continue;
        if (e.handle.promise().wait == WaitKind::EndOfFrame)
            Step(e, now_);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (depth_ > 0)
        return;  // a pass in progress collects when it ends
    // A routine that stops itself (or its owner) mid-step is freed once it has suspended.
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; };
    // Entry holds a bare coroutine handle that frees nothing by itself, so the frame must be
    // destroyed before its entry is erased.
    for (auto& e : entries_)
        if (dead(e) && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

}  // namespace engine
