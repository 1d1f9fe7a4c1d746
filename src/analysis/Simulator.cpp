#include "analysis/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "model/ShoeCount.h"
#include "rules/Legality.h"
#include "rules/StrategyCodes.h"

namespace dravik::analysis {

double BetRamp::BetFor(int trueCount) const {
    if (Steps.empty()) {
        return 1;
    }
    double bet = Steps.front().second;
    for (const auto& [count, stepBet] : Steps) {
        if (trueCount >= count) {
            bet = stepBet;
        }
    }
    return bet;
}

double BetRamp::SmallestBet() const {
    double least = Steps.empty() ? 1 : Steps.front().second;
    for (const auto& step : Steps) {
        least = std::min(least, step.second);
    }
    return least;
}

CountTags HiLoTags() {
    CountTags tags;
    tags.Tags = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1};
    return tags;
}

std::vector<IndexPlay> PublishedIndexPlays() {
    using enum Play;
    const IndexHand H = IndexHand::Hard;
    return {
        {"Insurance", IndexHand::Insurance, 0, 1, Hit, Stand, 3},
        {"16 vs 10", H, 16, 10, Hit, Stand, 0},
        {"15 vs 10", H, 15, 10, Hit, Stand, 4},
        {"10,10 vs 5", IndexHand::Pair, 10, 5, Stand, Split, 5},
        {"10,10 vs 6", IndexHand::Pair, 10, 6, Stand, Split, 4},
        {"10 vs 10", H, 10, 10, Hit, Double, 4},
        {"12 vs 3", H, 12, 3, Hit, Stand, 2},
        {"12 vs 2", H, 12, 2, Hit, Stand, 3},
        {"11 vs A", H, 11, 1, Hit, Double, 1},
        {"9 vs 2", H, 9, 2, Hit, Double, 1},
        {"10 vs A", H, 10, 1, Hit, Double, 4},
        {"9 vs 7", H, 9, 7, Hit, Double, 3},
        {"16 vs 9", H, 16, 9, Hit, Stand, 5},
        {"13 vs 2", H, 13, 2, Hit, Stand, -1},
        {"12 vs 4", H, 12, 4, Hit, Stand, 0},
        {"12 vs 5", H, 12, 5, Hit, Stand, -2},
        {"12 vs 6", H, 12, 6, Hit, Stand, -1},
        {"13 vs 3", H, 13, 3, Hit, Stand, -2},
        {"Surrender 14 vs 10", H, 14, 10, Hit, Surrender, 3},
        {"Surrender 15 vs 10", H, 15, 10, Hit, Surrender, 0},
        {"Surrender 15 vs 9", H, 15, 9, Hit, Surrender, 2},
        {"Surrender 15 vs A", H, 15, 1, Hit, Surrender, 1},
    };
}

int TrueCountFor(int runningCount, int cardsLeft, TrueCountMethod method) {
    if (method == TrueCountMethod::Exact) {
        const int cards = std::max(cardsLeft, 1);
        return static_cast<int>(std::floor(runningCount * 52.0 / cards));
    }
    return TrueCount(runningCount, RemainingDecks(cardsLeft));
}

double SimulationResult::ExpectedValue() const {
    return Rounds ? Won / static_cast<double>(Rounds) : 0;
}

double SimulationResult::ExpectedValuePerBet() const {
    return InitialBets > 0 ? Won / InitialBets : 0;
}

double SimulationResult::AverageBet() const {
    return Rounds ? InitialBets / static_cast<double>(Rounds) : 0;
}

double SimulationResult::StandardDeviation() const {
    if (Rounds < 2) {
        return 0;
    }
    const double n = static_cast<double>(Rounds);
    const double mean = Won / n;
    return std::sqrt(std::max(0.0, (WonSquares - n * mean * mean) / (n - 1)));
}

double SimulationResult::StandardError() const {
    return Rounds ? StandardDeviation() / std::sqrt(static_cast<double>(Rounds)) : 0;
}

double SimulationResult::WinRatePer100() const {
    return ExpectedValue() * 100;
}

double SimulationResult::N0() const {
    const double ev = ExpectedValue();
    if (ev == 0) {
        return INFINITY;
    }
    const double sd = StandardDeviation();
    return sd * sd / (ev * ev);
}

double SimulationResult::RiskOfRuin(double bankroll) const {
    const double ev = ExpectedValue();
    const double sd = StandardDeviation();
    if (ev <= 0 || sd <= 0) {
        return 1;
    }
    return std::min(1.0, std::exp(-2 * ev * bankroll / (sd * sd)));
}

double SimulationResult::SimulatedRuin() const {
    return Paths ? static_cast<double>(RuinedPaths) / static_cast<double>(Paths) : 0;
}

namespace {

// xoshiro256**: fast, with a period far beyond any run. Each stream's state comes from
// splitmix64 over the seed and the stream's number, the usual way to seed it.
class Random {
  public:
    Random() = default;
    Random(std::uint64_t seed, std::uint64_t stream, std::uint64_t part = 0) {
        std::uint64_t x = seed ^ (stream * 0x9E3779B97F4A7C15ULL) ^ (part * 0xD1B54A32D192ED03ULL);
        for (auto& word : s_) {
            word = SplitMix(x);
        }
    }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // 0 to n - 1; the bias of the multiply is below n / 2^32, far under any shoe's effect.
    int Below(int n) {
        return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t s_[4]{};
};

using rules::Code;

// A cell as the checker reads it; a text that is no code stands, as an empty cell would. "Rp"
// (surrender, else split) is a code of the pair table only.
Code ParseCode(const std::string& text, bool pairTable = false) {
    const std::optional<Code> code = rules::ParseCode(text);
    return code && (pairTable || *code != Code::Rp) ? *code : Code::S;
}

// Where "Rp" may neither surrender nor split, the caller has already played the pair's total.
Play ResolveCell(Code code, bool canDouble, bool canSplit, bool canSurrender) {
    return rules::Resolve(code, canDouble, canSplit, canSurrender).value_or(Play::Hit);
}

constexpr int kNone = -1;

// The strategy and the index plays laid out for quick look-up by total and up card.
struct Decisions {
    std::array<std::array<Code, 11>, 22> Hard{};
    std::array<std::array<Code, 11>, 22> Soft{};
    std::array<std::array<Code, 11>, 11> Pairs{};
    // Positions in Plays, or kNone.
    std::array<std::array<int, 11>, 22> HardIndex{}, SoftIndex{}, HardSurrender{}, SoftSurrender{};
    std::array<std::array<int, 11>, 11> PairIndex{};
    int Insurance = kNone;
    std::vector<IndexPlay> Plays;

    Decisions(const StrategyTables& strategy, const std::vector<IndexPlay>& plays) : Plays(plays) {
        for (int up = 1; up <= 10; ++up) {
            const int column = ColumnOf(up);
            for (int t = 0; t <= 21; ++t) {
                Hard[t][up] = t >= 18  ? Code::S
                              : t <= 7 ? Code::H
                                       : ParseCode(strategy.Hard[CellIndex(18 - t, column)]);
                Soft[t][up] =
                    t < 12 ? Code::H
                           : ParseCode(strategy.Soft[CellIndex(t == 12 ? 1 : 23 - t, column)]);
                HardIndex[t][up] = SoftIndex[t][up] = kNone;
                HardSurrender[t][up] = SoftSurrender[t][up] = kNone;
            }
            for (int r = 1; r <= 10; ++r) {
                Pairs[r][up] =
                    ParseCode(strategy.Pairs[CellIndex(r == 1 ? 1 : 12 - r, column)], true);
                PairIndex[r][up] = kNone;
            }
        }
        // The first play named for a situation wins, as the list reads.
        auto place = [](int& slot, int i) {
            if (slot == kNone) {
                slot = i;
            }
        };
        for (int i = 0; i < static_cast<int>(Plays.size()); ++i) {
            const IndexPlay& p = Plays[i];
            const bool inRange = p.UpCard >= 1 && p.UpCard <= 10;
            switch (p.Hand) {
                case IndexHand::Insurance:
                    if (Insurance == kNone) {
                        Insurance = i;
                    }
                    break;
                case IndexHand::Hard:
                case IndexHand::Soft:
                    if (inRange && p.Total >= 4 && p.Total <= 21) {
                        auto& table =
                            p.High == Play::Surrender
                                ? (p.Hand == IndexHand::Hard ? HardSurrender : SoftSurrender)
                                : (p.Hand == IndexHand::Hard ? HardIndex : SoftIndex);
                        place(table[p.Total][p.UpCard], i);
                    }
                    break;
                case IndexHand::Pair:
                    if (inRange && p.Total >= 1 && p.Total <= 10) {
                        place(PairIndex[p.Total][p.UpCard], i);
                    }
                    break;
            }
        }
    }
};

// The shoe holds its cards by name, 1 (ace) to 13 (king), so that a split by name can tell a
// King from a Queen; play and the count go by value.
constexpr int kNames = 13;
constexpr int ValueOf(int card) {
    return card > 10 ? 10 : card;
}

struct PlayerHand {
    int Hard = 0;
    int Cards = 0;
    int First = 0;  // the first two cards by name
    int Second = 0;
    bool Ace = false;
    double Stake = 1;
    enum State : std::uint8_t { Live, Bust, Surrendered, SixCards } Outcome = Live;

    int Total() const { return Ace && Hard <= 11 ? Hard + 10 : Hard; }
    bool Soft() const { return Ace && Hard <= 11; }
    void Add(int card) {
        if (Cards == 0) {
            First = card;
        } else if (Cards == 1) {
            Second = card;
        }
        Hard += ValueOf(card);
        Ace = Ace || card == 1;
        ++Cards;
    }
};

constexpr int kMaxHands = 8;
constexpr int kMaxTableCards = 160;

// What a hand may do now, with `handCount` hands in the deal: every hand is a split hand once
// the deal has two. The seat holds at most kMaxHands hands, more than the table ever makes.
AllowedPlays AllowedFor(const Rules& r, const PlayerHand& h, int handCount) {
    const rules::HandView view{h.Cards, h.Hard, h.Ace, h.First, h.Second, handCount};
    AllowedPlays allowed;
    allowed.Draw = rules::MayDraw(r, view);
    allowed.Double = rules::MayDouble(r, view);
    allowed.Split = handCount < kMaxHands && rules::MaySplit(r, view);
    allowed.Surrender = rules::MaySurrender(r, view);
    return allowed;
}

class Seat;

// Sees each decision of the rounds a seat plays, as it comes: the index finder's way in.
class DecisionWatcher {
  public:
    // An ace up and insurance offered; the hole card is still face down.
    virtual void AtInsurance(Seat& seat, int hole) = 0;
    // Hand `hand` is to be played on; what the rules let it do now.
    virtual void AtDecision(Seat& seat, int hand, int up, bool canDouble, bool canSplit,
                            bool canSurrender) = 0;

  protected:
    ~DecisionWatcher() = default;
};

// One seat at one shoe: deals, counts and plays rounds.
class Seat {
  public:
    Seat(const SimulationSetup& setup, const Decisions& decisions, Random random)
        : s_(setup), r_(setup.GameRules), d_(decisions), random_(random) {
        const int decks = std::clamp(r_.Decks, 1, 8);
        for (int card = 1; card <= kNames; ++card) {
            for (int i = 0; i < 4 * decks; ++i) {
                fullShoe_[static_cast<std::size_t>(size_++)] = static_cast<std::uint8_t>(card);
            }
        }
        fullSize_ = size_;
        for (int card = 1; card <= kNames; ++card) {
            tags_[static_cast<std::size_t>(card)] = setup.Count.Tags[ValueOf(card)];
        }
        for (int cards = 0; cards <= fullSize_; ++cards) {
            deckEstimate_[cards] = RemainingDecks(cards);
        }
        for (int tc = MinRamp; tc <= MaxRamp; ++tc) {
            bets_[tc - MinRamp] = setup.Ramp.BetFor(tc);
        }
        Shuffle();
    }

    int CardsLeft() const { return size_ - pos_; }
    int Running() const { return running_; }

    int TrueCountNow() const {
        const int left = CardsLeft();
        if (s_.Method == TrueCountMethod::Exact) {
            return static_cast<int>(std::floor(running_ * 52.0 / std::max(left, 1)));
        }
        // The table's rounding: to the nearest, halves to the even side.
        return static_cast<int>(std::nearbyint(running_ / deckEstimate_[left]));
    }

    double BetAt(int trueCount) const {
        return bets_[std::clamp(trueCount, MinRamp, MaxRamp) - MinRamp];
    }

    void Shuffle() {
        if (size_ != fullSize_) {
            std::memcpy(cards_.data(), fullShoe_.data(), static_cast<std::size_t>(fullSize_));
            size_ = fullSize_;
        } else if (!filled_) {
            std::memcpy(cards_.data(), fullShoe_.data(), static_cast<std::size_t>(fullSize_));
        }
        filled_ = true;
        pos_ = 0;
        running_ = s_.Count.StartCount;
    }

    // Whether the shoe is due for the shuffle before this round.
    bool ShuffleDue() const { return s_.ShufflePoint < 0 || CardsLeft() <= s_.ShufflePoint; }

    // One whole round: shuffle when due, bet by the count, deal, play, settle. Returns the
    // units won and the true count the bet was made at.
    double PlayRound(int& trueCount, double& bet) {
        if (ShuffleDue()) {
            Shuffle();
        }
        tableCards_ = 0;
        trueCount = TrueCountNow();
        bet = BetAt(trueCount);
        const int p1 = Draw();
        const int up = ValueOf(Draw());
        const int p2 = Draw();
        const int hole = ValueOf(DrawHidden());
        double won = 0;
        if (up == 1 && r_.Insurance) {
            if (watcher_) {
                watcher_->AtInsurance(*this, hole);
            }
            if (d_.Insurance != kNone &&
                TrueCountNow() >= d_.Plays[static_cast<std::size_t>(d_.Insurance)].Index) {
                // Half the bet, paid 2 to 1.
                won += hole == 10 ? bet : -0.5 * bet;
            }
        }
        return won + PlayDeal(p1, p2, up, hole, bet);
    }

    // Plays the deal from the player's two cards (by name) on: the dealer's peek, the
    // player's natural, the hands and the dealer.
    double PlayDeal(int p1, int p2, int up, int hole, double bet) {
        const bool dealerBlackjack = (up == 1 && hole == 10) || (up == 10 && hole == 1);
        const bool natural = ValueOf(p1) + ValueOf(p2) == 11 && (p1 == 1 || p2 == 1);
        const bool peeks = PeeksUnder(r_, up);
        if ((peeks && dealerBlackjack) || natural) {
            Reveal(hole);
            const rules::Outcome outcome =
                rules::Settle(r_, {natural ? 21 : 0, natural}, {21, dealerBlackjack});
            return rules::Payout(r_, outcome) * bet;
        }

        hands_[0] = PlayerHand{};
        hands_[0].Add(p1);
        hands_[0].Add(p2);
        hands_[0].Stake = 1;
        handCount_ = 1;
        up_ = up;
        hole_ = hole;
        bet_ = bet;
        return PlayHandsFrom(0, nullptr);
    }

    // The rest of the deal from hand `first` on, `forced` (when given) being that hand's next
    // play: the hands, then the dealer and the settlement. The units won.
    double PlayHandsFrom(int first, const Play* forced) {
        for (int i = first; i < handCount_; ++i) {
            PlayHand(i, up_, i == first ? forced : nullptr);
        }
        return Settle();
    }

    // The hole card is turned, the dealer draws where any hand is still live, and every
    // hand is paid or lost.
    double Settle() {
        const int up = up_;
        const int hole = hole_;
        const bool dealerBlackjack = (up == 1 && hole == 10) || (up == 10 && hole == 1);
        Reveal(hole);
        double won = 0;
        bool anyLive = false;
        for (int i = 0; i < handCount_; ++i) {
            anyLive = anyLive || hands_[i].Outcome == PlayerHand::Live;
        }
        int dealerHard = up + hole;
        bool dealerAce = up == 1 || hole == 1;
        auto dealerTotal = [&] {
            return dealerAce && dealerHard <= 11 ? dealerHard + 10 : dealerHard;
        };
        if (anyLive) {
            while (rules::DealerHits(r_, dealerHard, dealerAce)) {
                const int card = ValueOf(Draw());
                dealerHard += card;
                dealerAce = dealerAce || card == 1;
            }
        }
        // A dealer's blackjack here is one the dealer did not peek for: it takes every bet
        // still on the table.
        const rules::FinalHand dealer{dealerTotal(), dealerBlackjack};
        for (int i = 0; i < handCount_; ++i) {
            const PlayerHand& h = hands_[i];
            switch (h.Outcome) {
                case PlayerHand::Bust:
                    won -= h.Stake;
                    break;
                case PlayerHand::Surrendered:
                    won -= 0.5;
                    break;
                case PlayerHand::SixCards:
                    won += h.Stake;
                    break;
                case PlayerHand::Live:
                    switch (rules::Settle(r_, {h.Total(), false}, dealer)) {
                        case rules::Outcome::Win:
                        case rules::Outcome::BlackjackWin:
                            won += h.Stake;
                            break;
                        case rules::Outcome::Lose:
                            won -= h.Stake;
                            break;
                        case rules::Outcome::Push:
                            break;
                    }
                    break;
            }
        }
        return won * bet_;
    }

    int Draw() {
        const int card = DrawHidden();
        running_ += tags_[card];
        return card;
    }

    // A card dealt face down: counted when it is turned.
    int DrawHidden() {
        if (pos_ >= size_) {
            RefillWithoutTable();
        }
        // The shoe is shuffled card by card as it is dealt: each card is drawn at random from
        // those still in it, which deals exactly as a shoe shuffled in advance.
        const int pick = pos_ + random_.Below(size_ - pos_);
        std::swap(cards_[static_cast<std::size_t>(pos_)], cards_[static_cast<std::size_t>(pick)]);
        const int card = cards_[static_cast<std::size_t>(pos_++)];
        if (tableCards_ < kMaxTableCards) {
            table_[static_cast<std::size_t>(tableCards_++)] = static_cast<std::uint8_t>(card);
        }
        return card;
    }

    void Reveal(int card) { running_ += tags_[card]; }

    // Everything a deal in progress depends on, to play it out more than one way.
    struct Snapshot {
        std::array<std::uint8_t, 416> Cards;
        int Size, Pos, Running, TableCards, HandCount;
        std::array<PlayerHand, kMaxHands> Hands;
        Random Stream;
    };
    void Save(Snapshot& snap) const {
        snap.Cards = cards_;
        snap.Size = size_;
        snap.Pos = pos_;
        snap.Running = running_;
        snap.TableCards = tableCards_;
        snap.HandCount = handCount_;
        snap.Hands = hands_;
        snap.Stream = random_;
    }
    void Restore(const Snapshot& snap) {
        cards_ = snap.Cards;
        size_ = snap.Size;
        pos_ = snap.Pos;
        running_ = snap.Running;
        tableCards_ = snap.TableCards;
        handCount_ = snap.HandCount;
        hands_ = snap.Hands;
        random_ = snap.Stream;
    }

    void Watch(DecisionWatcher* watcher) { watcher_ = watcher; }
    int TensLeft() const {
        int tens = 0;
        for (int i = pos_; i < size_; ++i) {
            tens += cards_[static_cast<std::size_t>(i)] >= 10;
        }
        return tens;
    }
    const PlayerHand& HandAt(int i) const { return hands_[static_cast<std::size_t>(i)]; }

    // Two cards the table lets the player split: one value, and one name where the split
    // base asks for it.
    bool IsPair(const PlayerHand& h) const {
        return h.Cards == 2 && rules::IsPair(r_, h.First, h.Second);
    }

    // Whether the strategy splits this hand, which is then never played as its total.
    bool StrategySplits(const PlayerHand& h, int up, bool canSplit) {
        return canSplit && Decide(h, up, false, true, false) == Play::Split;
    }

  private:
    static constexpr int MinRamp = -30;
    static constexpr int MaxRamp = 30;

    // The shoe ran out in a round: every card but those on the table goes back and is
    // shuffled, and the count starts again.
    void RefillWithoutTable() {
        std::array<int, kNames + 1> left{};
        for (int i = 0; i < fullSize_; ++i) {
            ++left[fullShoe_[static_cast<std::size_t>(i)]];
        }
        for (int i = 0; i < tableCards_; ++i) {
            --left[table_[static_cast<std::size_t>(i)]];
        }
        size_ = 0;
        for (int card = 1; card <= kNames; ++card) {
            for (int i = 0; i < left[static_cast<std::size_t>(card)]; ++i) {
                cards_[static_cast<std::size_t>(size_++)] = static_cast<std::uint8_t>(card);
            }
        }
        pos_ = 0;
        running_ = s_.Count.StartCount;
        if (size_ == 0) {
            // Every card of the shoe is on the table; a second shoe's card keeps play going.
            std::memcpy(cards_.data(), fullShoe_.data(), static_cast<std::size_t>(fullSize_));
            size_ = fullSize_;
        }
    }

    // The play for a hand: a pair's index and the pair table first; then a surrender index,
    // which below its index plays the hand as if surrender were not offered; the strategy's
    // surrender, which no other index overrules; then the index of the total, where its play
    // can be made; else the strategy.
    Play Decide(const PlayerHand& h, int up, bool canDouble, bool canSplit, bool canSurrender) {
        const bool pair = IsPair(h);
        const int t = h.Total();
        const bool soft = h.Soft();
        if (canSurrender) {
            const int entry = soft ? d_.SoftSurrender[t][up] : d_.HardSurrender[t][up];
            if (entry != kNone) {
                if (TrueCountNow() >= d_.Plays[static_cast<std::size_t>(entry)].Index) {
                    return Play::Surrender;
                }
                canSurrender = false;
            }
        }
        Play basic;
        if (pair) {
            const int entry = d_.PairIndex[ValueOf(h.First)][up];
            if (entry != kNone) {
                const IndexPlay& p = d_.Plays[static_cast<std::size_t>(entry)];
                const Play chosen = TrueCountNow() >= p.Index ? p.High : p.Low;
                if (chosen != Play::Split || canSplit) {
                    return chosen;
                }
            }
            const Code cell = d_.Pairs[ValueOf(h.First)][up];
            // "Rp" that can neither surrender nor split plays the pair as its total.
            const bool asTotal = cell == Code::Rp && !canSurrender && !canSplit;
            basic = asTotal ? TotalPlay(h, up, canDouble, canSurrender)
                            : ResolveCell(cell, canDouble, canSplit, canSurrender);
            if (basic == Play::Split) {
                return basic;
            }
        } else {
            basic = TotalPlay(h, up, canDouble, canSurrender);
        }
        if (basic == Play::Surrender) {
            return basic;
        }
        const int entry = soft ? d_.SoftIndex[t][up] : d_.HardIndex[t][up];
        if (entry == kNone) {
            return basic;
        }
        const IndexPlay& p = d_.Plays[static_cast<std::size_t>(entry)];
        const Play chosen = TrueCountNow() >= p.Index ? p.High : p.Low;
        // A play the hand cannot make now (a double on three cards) leaves the strategy's.
        if ((chosen == Play::Double && !canDouble) || chosen == Play::Split ||
            chosen == Play::Surrender) {
            return basic;
        }
        return chosen;
    }

    // The strategy's play for the hand's total, from the soft or the hard table.
    Play TotalPlay(const PlayerHand& h, int up, bool canDouble, bool canSurrender) const {
        return h.Soft() ? ResolveCell(d_.Soft[h.Total()][up], canDouble, false, canSurrender)
                        : ResolveCell(d_.Hard[h.Hard][up], canDouble, false, canSurrender);
    }

    // A card for a hand: bust and the six-card win are settled at once.
    void Deal(PlayerHand& h) {
        h.Add(Draw());
        if (h.Hard > 21) {
            h.Outcome = PlayerHand::Bust;
        } else if (rules::SixCardWin(r_, h.Cards, h.Hard)) {
            h.Outcome = PlayerHand::SixCards;
        }
    }

    void PlayHand(int i, int up, const Play* forced) {
        PlayerHand& h = hands_[i];
        if (h.Cards == 1) {
            Deal(h);
        }
        for (;;) {
            if (h.Outcome != PlayerHand::Live || h.Total() >= 21) {
                return;
            }
            const AllowedPlays allowed = AllowedFor(r_, h, handCount_);
            const bool canDouble = allowed.Double;
            const bool canSplit = allowed.Split;
            const bool canSurrender = allowed.Surrender;
            if (!allowed.Draw) {
                // One card to each split ace; only another ace may be split again.
                if (canSplit && Decide(h, up, false, true, false) == Play::Split) {
                    SplitHand(h);
                    continue;
                }
                return;
            }
            Play play;
            if (forced) {
                play = *forced;
                forced = nullptr;
            } else {
                if (watcher_ && !playingOut_) {
                    playingOut_ = true;
                    watcher_->AtDecision(*this, i, up, canDouble, canSplit, canSurrender);
                    playingOut_ = false;
                }
                play = Decide(h, up, canDouble, canSplit, canSurrender);
            }
            switch (play) {
                case Play::Stand:
                    return;
                case Play::Hit:
                    Deal(h);
                    break;
                case Play::Double:
                    if (!canDouble) {
                        Deal(h);
                        break;
                    }
                    h.Stake *= 2;
                    Deal(h);
                    return;
                case Play::Split:
                    if (!canSplit) {
                        return;
                    }
                    SplitHand(h);
                    break;
                case Play::Surrender:
                    if (canSurrender) {
                        h.Outcome = PlayerHand::Surrendered;
                    }
                    return;
            }
        }
    }

    // The second card of `h` starts a new hand; `h` draws its own second card.
    void SplitHand(PlayerHand& h) {
        PlayerHand next;
        next.Add(h.Second);
        next.Stake = 1;
        hands_[handCount_++] = next;
        const int first = h.First;
        h = PlayerHand{};
        h.Add(first);
        Deal(h);
    }

    const SimulationSetup& s_;
    const Rules& r_;
    const Decisions& d_;
    Random random_;
    std::array<std::uint8_t, 416> fullShoe_{};
    std::array<std::uint8_t, 416> cards_{};
    int fullSize_ = 0;
    int size_ = 0;
    int pos_ = 0;
    bool filled_ = false;
    int running_ = 0;
    std::array<int, kNames + 1> tags_{};
    std::array<double, 417> deckEstimate_{};
    std::array<double, MaxRamp - MinRamp + 1> bets_{};
    std::array<PlayerHand, kMaxHands> hands_{};
    int handCount_ = 0;
    std::array<std::uint8_t, kMaxTableCards> table_{};
    int tableCards_ = 0;
    // The deal in play, for playing it out from a decision.
    int up_ = 0;
    int hole_ = 0;
    double bet_ = 1;
    DecisionWatcher* watcher_ = nullptr;
    bool playingOut_ = false;  // a watcher's play-out: no decision in it is watched
};

int Bin(int trueCount) {
    return std::clamp(trueCount, MinTrueCount, MaxTrueCount) - MinTrueCount;
}

int ThreadsFor(int wanted) {
    if (wanted > 0) {
        return wanted;
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

// Runs `work(i)` for i = 0 .. count - 1 on `threads` threads, each task once.
template <typename F>
void RunTasks(std::size_t count, int threads, F&& work) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    const int extra = std::min<int>(threads, static_cast<int>(count)) - 1;
    std::vector<std::thread> pool;
    for (int t = 0; t < extra; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (auto& thread : pool) {
        thread.join();
    }
}

constexpr int kSamplePaths = 5;
constexpr int kSamplePoints = 200;
// Blocks a batch holds: a few megabytes of results, and enough blocks to keep every thread
// busy to the batch's end.
constexpr std::uint64_t kBatchBlocks = 4096;

struct BlockResult {
    bool Done = false;
    std::uint64_t Rounds = 0;
    double Won = 0, WonSquares = 0, Bets = 0, Low = 0;
    std::array<TrueCountBin, TrueCountBins> Bins{};
    std::vector<double> Path;
};

// Plays block `b` of the simulation into `out`: its rounds, their sums by true count and,
// for the first blocks, a sample of the bankroll's path. A cancelled block is not done.
void PlayBlock(const SimulationSetup& setup, const Decisions& decisions, std::uint64_t b,
               std::uint64_t pathRounds, SimulationControl* control, BlockResult& out) {
    out = BlockResult{};
    if (control && control->Cancel.load(std::memory_order_relaxed)) {
        return;
    }
    const std::uint64_t rounds = std::min(pathRounds, setup.Rounds - b * pathRounds);
    Seat seat(setup, decisions, Random(setup.Seed, b));
    const bool sampled = b < kSamplePaths;
    const std::uint64_t every = std::max<std::uint64_t>(1, rounds / kSamplePoints);
    if (sampled) {
        out.Path.push_back(setup.Bankroll);
    }
    double sum = 0;
    std::uint64_t reported = 0;
    for (std::uint64_t n = 1; n <= rounds; ++n) {
        int trueCount = 0;
        double bet = 0;
        const double won = seat.PlayRound(trueCount, bet);
        sum += won;
        out.WonSquares += won * won;
        out.Bets += bet;
        out.Low = std::min(out.Low, sum);
        TrueCountBin& bin = out.Bins[static_cast<std::size_t>(Bin(trueCount))];
        ++bin.Rounds;
        bin.Won += won;
        bin.Bets += bet;
        if (sampled && n % every == 0) {
            out.Path.push_back(setup.Bankroll + sum);
        }
        if ((n & 4095) == 0 && control) {
            control->RoundsDone.fetch_add(n - reported, std::memory_order_relaxed);
            reported = n;
            if (control->Cancel.load(std::memory_order_relaxed)) {
                return;
            }
        }
    }
    if (control) {
        control->RoundsDone.fetch_add(rounds - reported, std::memory_order_relaxed);
    }
    out.Won = sum;
    out.Rounds = rounds;
    out.Done = true;
}

// Adds a block's figures to the result; a block not done marks the result cancelled.
void AddBlock(const BlockResult& block, std::uint64_t pathRounds, double bankroll,
              SimulationResult& result) {
    if (!block.Done) {
        result.Cancelled = true;
        return;
    }
    result.Rounds += block.Rounds;
    result.Won += block.Won;
    result.WonSquares += block.WonSquares;
    result.InitialBets += block.Bets;
    for (std::size_t c = 0; c < TrueCountBins; ++c) {
        result.ByTrueCount[c].Rounds += block.Bins[c].Rounds;
        result.ByTrueCount[c].Won += block.Bins[c].Won;
        result.ByTrueCount[c].Bets += block.Bins[c].Bets;
    }
    // A short last block is no path of the full length.
    if (block.Rounds == pathRounds) {
        ++result.Paths;
        if (block.Low <= -bankroll) {
            ++result.RuinedPaths;
        }
    }
    if (!block.Path.empty()) {
        result.SamplePaths.push_back(block.Path);
    }
}

}  // namespace

AllowedPlays PlaysAllowed(const Rules& rules, const std::vector<int>& cards, int hands) {
    PlayerHand hand;
    for (const int card : cards) {
        hand.Add(card);
    }
    return AllowedFor(rules, hand, hands);
}

SimulationResult Simulate(const SimulationSetup& setup, SimulationControl* control) {
    const Decisions decisions(setup.Strategy, setup.Indexes);
    const std::uint64_t pathRounds = static_cast<std::uint64_t>(std::max(setup.PathRounds, 100));
    const std::uint64_t blocks = (setup.Rounds + pathRounds - 1) / pathRounds;
    const int threads = ThreadsFor(setup.Threads);
    SimulationResult result;
    result.PathRounds = static_cast<int>(pathRounds);

    // Blocks run a batch at a time and are added up in the order of their numbers, so the
    // memory stays the same however many rounds are asked for and the sums come out the
    // same whatever the number of threads.
    std::vector<BlockResult> batch(static_cast<std::size_t>(std::min(blocks, kBatchBlocks)));
    for (std::uint64_t from = 0; from < blocks && !result.Cancelled; from += kBatchBlocks) {
        const std::size_t count = static_cast<std::size_t>(std::min(kBatchBlocks, blocks - from));
        RunTasks(count, threads, [&](std::size_t task) {
            PlayBlock(setup, decisions, from + task, pathRounds, control, batch[task]);
        });
        for (std::size_t i = 0; i < count; ++i)
            AddBlock(batch[i], pathRounds, setup.Bankroll, result);
    }
    return result;
}

namespace {

// The gain of an index play's High play over its Low one, by the true count it was seen at.
struct GainBins {
    std::array<double, TrueCountBins> Gain{};
    std::array<std::uint64_t, TrueCountBins> Samples{};
};

// The first two cards of an index play's hand: the pair itself, an ace and the rest of a soft
// total, or two cards that make the hard total (a pair where they can be).
rules::HandView FirstTwoCards(const IndexPlay& index) {
    const int t = index.Total;
    switch (index.Hand) {
        case IndexHand::Pair:
            return {2, 2 * t, t == 1, t, t, 1};
        case IndexHand::Soft:
            return {2, t - 10, true, 1, t - 11, 1};
        case IndexHand::Hard:
        case IndexHand::Insurance:
            break;
    }
    return {2, t, false, std::min(t / 2, 10), std::min(t - t / 2, 10), 1};
}

bool PlayAllowed(Play play, const IndexPlay& index, const SimulationSetup& setup) {
    return rules::MayPlay(setup.GameRules, FirstTwoCards(index), play);
}

// Whether the rules let an index play come up at all.
bool CanComeUp(const IndexPlay& play, const SimulationSetup& setup) {
    if (play.Hand == IndexHand::Insurance) {
        return setup.GameRules.Insurance;
    }
    return PlayAllowed(play.High, play, setup) && PlayAllowed(play.Low, play, setup);
}

// Watches a seat's rounds for the situations of the index plays. Each time one comes up, the
// deal is played out from there twice, with the High play and with the Low one, on the same
// cards; the difference is the gain at the true count of that moment.
class IndexWatcher final : public DecisionWatcher {
  public:
    IndexWatcher(const std::vector<IndexPlay>& plays, const std::vector<bool>& comesUp,
                 std::vector<GainBins>& out)
        : plays_(plays), out_(out) {
        for (std::size_t j = 0; j < plays.size(); ++j) {
            const IndexPlay& p = plays[j];
            if (!comesUp[j]) {
                continue;
            }
            const bool inRange = p.UpCard >= 1 && p.UpCard <= 10;
            switch (p.Hand) {
                case IndexHand::Insurance:
                    insurance_.push_back(j);
                    break;
                case IndexHand::Hard:
                    if (inRange && p.Total >= 4 && p.Total <= 21) {
                        hard_[static_cast<std::size_t>(p.Total)][p.UpCard].push_back(j);
                    }
                    break;
                case IndexHand::Soft:
                    if (inRange && p.Total >= 12 && p.Total <= 21) {
                        soft_[static_cast<std::size_t>(p.Total)][p.UpCard].push_back(j);
                    }
                    break;
                case IndexHand::Pair:
                    if (inRange && p.Total >= 1 && p.Total <= 10) {
                        pairs_[static_cast<std::size_t>(p.Total)][p.UpCard].push_back(j);
                    }
                    break;
            }
        }
    }

    void AtInsurance(Seat& seat, int hole) override {
        if (insurance_.empty()) {
            return;
        }
        // Insurance costs half the bet and pays 2 to 1 when the hole card is a ten. Its gain
        // is the mean over the cards the hole card may be, the unseen ones: the same
        // expectation as the hole card itself gives, without its noise.
        const int unseen = seat.CardsLeft() + 1;
        const int tens = seat.TensLeft() + (hole == 10 ? 1 : 0);
        const double gain = 1.5 * tens / unseen - 0.5;
        for (const std::size_t j : insurance_) {
            Record(j, seat.TrueCountNow(), gain);
        }
    }

    void AtDecision(Seat& seat, int hand, int up, bool canDouble, bool canSplit,
                    bool canSurrender) override {
        const PlayerHand& h = seat.HandAt(hand);
        const auto allowed = [&](Play play) {
            return (play != Play::Double || canDouble) && (play != Play::Split || canSplit) &&
                   (play != Play::Surrender || canSurrender);
        };
        const auto tryAll = [&](const std::vector<std::size_t>& candidates) {
            for (const std::size_t j : candidates) {
                const IndexPlay& p = plays_[j];
                if (!allowed(p.High) || !allowed(p.Low)) {
                    continue;
                }
                const int trueCount = seat.TrueCountNow();
                seat.Save(snap_);
                const double high = seat.PlayHandsFrom(hand, &p.High);
                seat.Restore(snap_);
                const double low = seat.PlayHandsFrom(hand, &p.Low);
                seat.Restore(snap_);
                Record(j, trueCount, high - low);
            }
        };
        if (seat.IsPair(h)) {
            tryAll(pairs_[static_cast<std::size_t>(ValueOf(h.First))][up]);
            // A pair the strategy splits is never played as its total.
            if (seat.StrategySplits(h, up, canSplit)) {
                return;
            }
        }
        if (h.Soft()) {
            tryAll(soft_[static_cast<std::size_t>(h.Total())][up]);
        } else {
            tryAll(hard_[static_cast<std::size_t>(h.Hard)][up]);
        }
    }

  private:
    void Record(std::size_t play, int trueCount, double gain) {
        const std::size_t bin = static_cast<std::size_t>(Bin(trueCount));
        out_[play].Gain[bin] += gain;
        ++out_[play].Samples[bin];
    }

    using Situations = std::array<std::array<std::vector<std::size_t>, 11>, 22>;
    const std::vector<IndexPlay>& plays_;
    std::vector<GainBins>& out_;
    std::vector<std::size_t> insurance_;
    Situations hard_, soft_;
    std::array<std::array<std::vector<std::size_t>, 11>, 11> pairs_;
    Seat::Snapshot snap_{};
};

// Where the gain's straight line, fitted by weighted least squares over the counts with
// enough deals, crosses zero. Fitted once over all of them and then again near the
// crossing, where the line matters.
bool FitCrossing(const std::array<double, TrueCountBins>& gain,
                 const std::array<std::uint64_t, TrueCountBins>& samples, std::uint64_t least,
                 double& crossing) {
    double center = 0;
    double width = 100;
    for (int pass = 0; pass < 2; ++pass) {
        double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        int used = 0;
        for (int i = 0; i < TrueCountBins; ++i) {
            const double x = i + MinTrueCount;
            // The end bins gather every count beyond them: no single count to fit.
            if (samples[i] < least || i == 0 || i == TrueCountBins - 1 ||
                std::fabs(x - center) > width) {
                continue;
            }
            const double w = static_cast<double>(samples[i]);
            const double y = gain[i];
            sw += w;
            sx += w * x;
            sy += w * y;
            sxx += w * x * x;
            sxy += w * x * y;
            ++used;
        }
        if (used < 2) {
            return pass > 0;
        }
        const double slope = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / sw;
        if (!(slope > 0)) {
            return false;
        }
        center = -intercept / slope;
        width = 3;
        if (!(center > MinTrueCount && center < MaxTrueCount)) {
            return false;
        }
        crossing = center;
    }
    return true;
}

// Rounds of one task of the finder, each task with its own stream and a fresh shoe; a batch
// of tasks runs before the finder looks whether it has seen enough.
constexpr std::uint64_t kFinderRounds = 1 << 16;
constexpr std::size_t kFinderBatch = 32;
// However rare a play, the finder stops after this many rounds for each deal asked for.
constexpr std::uint64_t kRoundsPerSample = 400;

// Whether every play that can come up has been seen in `samples` deals; `seen` is the
// progress, counted in deals: every play's, up to the number asked for.
bool SeenEnough(const std::vector<GainBins>& sums, const std::vector<bool>& comesUp,
                std::uint64_t samples, std::uint64_t& seen) {
    seen = 0;
    bool enough = true;
    for (std::size_t j = 0; j < sums.size(); ++j) {
        std::uint64_t n = 0;
        for (const std::uint64_t s : sums[j].Samples) {
            n += s;
        }
        const std::uint64_t counted = comesUp[j] ? std::min(n, samples) : samples;
        seen += counted;
        enough = enough && counted >= samples;
    }
    return enough;
}

// The index of one play, from the gains summed by true count.
IndexEstimate EstimateOf(const IndexPlay& play, bool comesUp, const GainBins& sums) {
    IndexEstimate e;
    e.Play = play;
    std::uint64_t all = 0;
    for (std::size_t i = 0; i < TrueCountBins; ++i) {
        e.Samples[i] = sums.Samples[i];
        e.Gain[i] = e.Samples[i] ? sums.Gain[i] / static_cast<double>(e.Samples[i]) : 0;
        all += e.Samples[i];
    }
    // A count seen in fewer deals than this only adds noise to the line.
    const std::uint64_t least = std::max<std::uint64_t>(200, all / 400);
    e.Found = comesUp && FitCrossing(e.Gain, e.Samples, least, e.Crossing);
    if (e.Found) {
        // The lowest count, as it is shown, at or above the crossing.
        e.Index = static_cast<int>(std::ceil(e.Crossing - 1e-9));
        e.Play.Index = e.Index;
    }
    return e;
}

}  // namespace

std::vector<IndexEstimate> FindIndexes(const SimulationSetup& setup,
                                       const std::vector<IndexPlay>& plays, std::uint64_t samples,
                                       SimulationControl* control) {
    // Flat bets: each gain is per unit of the initial bet.
    SimulationSetup flat = setup;
    flat.Ramp = BetRamp{};
    const Decisions decisions(flat.Strategy, flat.Indexes);
    const int threads = ThreadsFor(flat.Threads);
    std::vector<bool> comesUp(plays.size());
    bool anyComesUp = false;
    for (std::size_t j = 0; j < plays.size(); ++j) {
        comesUp[j] = CanComeUp(plays[j], flat);
        anyComesUp = anyComesUp || comesUp[j];
    }

    std::vector<GainBins> sums(plays.size());
    std::vector<std::vector<GainBins>> batch(kFinderBatch, std::vector<GainBins>(plays.size()));
    std::vector<bool> done(kFinderBatch);
    const std::uint64_t mostTasks =
        anyComesUp ? std::max<std::uint64_t>(1, samples * kRoundsPerSample / kFinderRounds) : 0;
    for (std::uint64_t first = 0; first < mostTasks;) {
        RunTasks(kFinderBatch, threads, [&](std::size_t task) {
            std::vector<GainBins>& out = batch[task];
            std::fill(out.begin(), out.end(), GainBins{});
            done[task] = false;
            if (control && control->Cancel.load(std::memory_order_relaxed)) {
                return;
            }
            Seat seat(flat, decisions, Random(flat.Seed, first + task, 1));
            IndexWatcher watcher(plays, comesUp, out);
            seat.Watch(&watcher);
            for (std::uint64_t n = 1; n <= kFinderRounds; ++n) {
                int trueCount = 0;
                double bet = 0;
                seat.PlayRound(trueCount, bet);
                if ((n & 4095) == 0 && control && control->Cancel.load(std::memory_order_relaxed)) {
                    return;
                }
            }
            done[task] = true;
        });
        first += kFinderBatch;
        // Added up in the tasks' order: the same figures whatever the number of threads.
        bool cancelled = false;
        for (std::size_t task = 0; task < kFinderBatch; ++task) {
            cancelled = cancelled || !done[task];
            for (std::size_t j = 0; j < plays.size(); ++j) {
                for (std::size_t i = 0; i < TrueCountBins; ++i) {
                    sums[j].Gain[i] += batch[task][j].Gain[i];
                    sums[j].Samples[i] += batch[task][j].Samples[i];
                }
            }
        }
        if (cancelled) {
            break;
        }
        std::uint64_t seen = 0;
        const bool enough = SeenEnough(sums, comesUp, samples, seen);
        if (control) {
            control->RoundsDone.store(seen, std::memory_order_relaxed);
        }
        if (enough) {
            break;
        }
    }

    std::vector<IndexEstimate> estimates;
    for (std::size_t j = 0; j < plays.size(); ++j)
        estimates.push_back(EstimateOf(plays[j], comesUp[j], sums[j]));
    return estimates;
}

}  // namespace dravik::analysis
