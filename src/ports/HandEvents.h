#pragma once

namespace dravik {

// What the table does when a hand changes or is settled (the circle chips, the bet label,
// the hand-total caption). The table implements it; the hands only announce.
class HandEvents {
  public:
    virtual ~HandEvents() = default;
    // A card came or went: refresh the hand-total caption.
    virtual void HandTotalsChanged() = 0;
    // A hand was paid: rebuild the circle chips, set the current bet to their value,
    // show it and clear the placed-bet flag.
    virtual void WonHandSettled() = 0;
    // A hand was collected: rebuild the circle chips and clear the bet-on-table flag.
    virtual void LostHandSettled() = 0;
};

}  // namespace dravik
