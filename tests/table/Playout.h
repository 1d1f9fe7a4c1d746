#pragma once

// Random playouts of the table against an independent judge of the money: every deal is
// played with random legal and illegal commands under house rules and options drawn at
// random, and when it ends the money the player holds is compared with what the cards and
// the rules say it should be.

#include <cstdint>
#include <string>
#include <vector>

namespace dravik::test {

struct PlayoutReport {
    long Deals = 0;
    long Violations = 0;
    std::vector<std::string> Faults;  // the first few violations, described
    // How often the plays the judge is about happened.
    long Doubles = 0, Splits = 0, Surrenders = 0, Insured = 0, SideBets = 0, Riding = 0,
         Naturals = 0, SixCards = 0;
};

// Plays until `deals` deals were settled, from a generator seeded with `seed`. With a player
// the bank is the player file's and the chips are plenty; without one each game has the
// house's 100 chips, so bets are cut to the chips and doubles are made for less.
PlayoutReport RunPlayouts(long deals, std::uint64_t seed, bool withPlayer);

}  // namespace dravik::test
