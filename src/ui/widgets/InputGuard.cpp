/*
 * Marks are set and later put back through Mark objects, and Change reports a tour or drills mark
 * only when its value really changes. CommandQueue runs a command at once, or queues it while
 * another is running, then drains the queue in order before returning.
 */
#include "ui/widgets/InputGuard.h"

#include <utility>

namespace dravik {

namespace {

// Sets a mark and tells whoever listens when it changes.
void Change(bool& mark, bool on, const std::function<void(bool)>& told) {
    // Setting the same value again is silent, so nested Tour or Drills marks do not call OnTour or
    // OnDrills a second time.
    if (mark == on)
        return;
    mark = on;
    if (told)
        told(on);
}

}  // namespace

InputGuard::Mark InputGuard::WaitingForGuide() {
    // Restoring the previous value rather than false lets marks nest: an inner mark made while
    // already busy puts back true, and only the outermost mark clears it.
    const bool previous = guideBusy_;
    SetGuideBusy(true);
    return Mark(*this, previous, &InputGuard::SetGuideBusy);
}

void InputGuard::SetTourRunning(bool running) {
    Change(tourRunning_, running, OnTour);
}

InputGuard::Mark InputGuard::Tour() {
    const bool previous = tourRunning_;
    SetTourRunning(true);
    return Mark(*this, previous, &InputGuard::SetTourRunning);
}

void InputGuard::SetDrillsOpen(bool open) {
    Change(drillsOpen_, open, OnDrills);
}

InputGuard::Mark InputGuard::Drills() {
    const bool previous = drillsOpen_;
    SetDrillsOpen(true);
    return Mark(*this, previous, &InputGuard::SetDrillsOpen);
}

InputGuard::Mark InputGuard::FlashCards() {
    const bool previous = flashCardsOpen_;
    SetFlashCardsOpen(true);
    return Mark(*this, previous, &InputGuard::SetFlashCardsOpen);
}

bool CommandQueue::Occupied() const {
    return guard_.GuideBusy() || CommandUnderWay();
}

void CommandQueue::Command(std::function<void()> command) {
    // During a tour a command is dropped, not queued.
    if (guard_.TourRunning())
        return;
    if (guard_.GuideBusy() && guard_.StopGuide)
        guard_.StopGuide();
    // Reached only when Command is called from inside a command this queue is running.
    if (CommandUnderWay()) {
        waiting_.push_back(std::move(command));
        return;
    }
    Run(command);
    // What was given while it ran, in order; each may have the guide speak again, and what
    // comes meanwhile waits behind it.
    while (!waiting_.empty()) {
        // Moved out before pop_front so the command outlives its slot, while later commands can
        // still be pushed during Run.
        const std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        Run(next);
    }
}

bool CommandQueue::Escape() {
    if (!guard_.GuideBusy() && !guard_.GuideOnShow())
        return false;
    if (guard_.StopGuide)
        guard_.StopGuide();
    return true;
}

void CommandQueue::Run(const std::function<void()>& command) {
    // The count is lowered in the destructor, so it also drops if the command throws.
    struct Running {
        int& Count;
        explicit Running(int& count) : Count(count) { ++Count; }
        ~Running() { --Count; }
    } running(running_);
    command();
}

}  // namespace dravik
