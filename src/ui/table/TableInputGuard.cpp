#include "ui/table/TableInputGuard.h"

#include <utility>

#include "Game.h"

namespace dravik {

TableInputGuard::TableInputGuard(const Game& game) : game_(game) {}

bool TableInputGuard::Occupied() const {
    return game_.WizardBusy || CommandUnderWay();
}

void TableInputGuard::Command(std::function<void()> command) {
    if (game_.TourRunning)
        return;
    if (game_.WizardBusy && StopGuide)
        StopGuide();
    if (CommandUnderWay()) {
        waiting_.push_back(std::move(command));
        return;
    }
    Run(command);
    // What was given while it ran, in order; each may have the guide speak again, and what
    // comes meanwhile waits behind it.
    while (!waiting_.empty()) {
        const std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        Run(next);
    }
}

bool TableInputGuard::Escape(bool guideOnShow) {
    if (!game_.WizardBusy && !guideOnShow)
        return false;
    if (StopGuide)
        StopGuide();
    return true;
}

void TableInputGuard::Run(const std::function<void()>& command) {
    struct Running {
        int& Count;
        explicit Running(int& count) : Count(count) { ++Count; }
        ~Running() { --Count; }
    } running(running_);
    command();
}

}  // namespace dravik
