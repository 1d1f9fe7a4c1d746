#pragma once

// The blackjack rules of one game, as one value: what the table plays, what the play checker
// judges by, and what the exact engine and the simulator work out. The house rules the player
// keeps in files are turned into this value in one place (RulesForTable, config/HouseRules.h).
namespace dravik::rules {

enum class Peek { Never, AceOnly, AceAndTen };
enum class DoubleRule { AnyTwo, NineToEleven, TenOrEleven };
// Which two cards are a pair: any two of one value, or only two of one name (a King and a
// Queen are then a hard 20).
enum class SplitBy { Value, Name };
enum class SideBet { None, SuperSevens, OverUnder13 };

enum class Play { Stand, Hit, Double, Split, Surrender };

struct Rules {
    int Decks = 1;
    bool HitSoft17 = false;
    Peek DealerPeeks = Peek::AceAndTen;
    DoubleRule Double = DoubleRule::AnyTwo;
    bool DoubleAfterSplit = false;
    bool DoubleSoft = true;
    bool DoubleAnyNumber = false;
    int MaxHands = 4;  // the most hands splitting may make; 1 forbids splitting
    bool ResplitAces = false;
    bool DrawToSplitAces = false;
    bool Surrender = false;   // late: after the peek, on the first two cards of an unsplit hand
    bool SixCardWin = false;  // six cards totalling 21 or less win at once, at even money
    bool PlayerLosesTies = false;      // ties below 21 lose
    bool BlackjackAlwaysWins = false;  // a player blackjack is paid even against the dealer's
    double BlackjackPays = 1.5;
    SplitBy SplitBase = SplitBy::Value;
    bool Insurance = true;  // offered when the dealer shows an ace
    SideBet Sidebet = SideBet::None;

    bool operator==(const Rules&) const = default;
};

}  // namespace dravik::rules
