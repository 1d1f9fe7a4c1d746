#pragma once

#include <cstdint>

namespace dravik {

class Game;

// The outcome codes passed to UpdatePlayerStats.
enum StatOutcome : std::int16_t {
    StatNone = 0,
    StatWin = 1,
    StatLoss = 2,
    StatPush = 3,
    StatBlackJack = 4,
    StatBalance = 5,
    StatSurrender = 6,
    StatOverUnderWin = 7,
    StatOverUnderLoss = 8,
    StatSuperSevensWin = 9,
    StatSuperSevensLoss = 10,
};

// Records one outcome or money movement in the current player's file at once, and plays the
// win and lose sounds. A side-bet outcome adds `sideBetAmount` (the prize won or the stake
// lost) to its amount. Failures are reported as "theGame.UpdatePlayerStats".
void UpdatePlayerStats(Game& game, std::int16_t outcome, bool handStarted = false,
                       std::int32_t sideBetAmount = 0);

}  // namespace dravik
