#include "analysis/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "model/ShoeCount.h"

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

enum class Code : std::uint8_t { S, H, Dh, Ds, Ph, Ps, Rh, Rs };

// A cell as the checker reads it; a text that is no code stands, as an empty cell would.
Code ParseCode(const std::string& text) {
    static const std::pair<const char*, Code> codes[] = {
        {"H", Code::H},   {"S", Code::S},   {"Dh", Code::Dh}, {"Ds", Code::Ds},
        {"Ph", Code::Ph}, {"Ps", Code::Ps}, {"Rh", Code::Rh}, {"Rs", Code::Rs}};
    for (const auto& [name, code] : codes) {
        if (text == name) {
            return code;
        }
    }
    return Code::S;
}

Play Resolve(Code code, bool canDouble, bool canSplit, bool canSurrender) {
    switch (code) {
        case Code::S:
            return Play::Stand;
        case Code::H:
            return Play::Hit;
        case Code::Dh:
            return canDouble ? Play::Double : Play::Hit;
        case Code::Ds:
            return canDouble ? Play::Double : Play::Stand;
        case Code::Ph:
            return canSplit ? Play::Split : Play::Hit;
        case Code::Ps:
            return canSplit ? Play::Split : Play::Stand;
        case Code::Rh:
            return canSurrender ? Play::Surrender : Play::Hit;
        case Code::Rs:
            return canSurrender ? Play::Surrender : Play::Stand;
    }
    return Play::Stand;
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
                Pairs[r][up] = ParseCode(strategy.Pairs[CellIndex(r == 1 ? 1 : 12 - r, column)]);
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
    bool Split = false;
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
        blackjackPays_ = r_.BlackjackPays;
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
        if (up == 1 && s_.Insurance && d_.Insurance != kNone &&
            TrueCountNow() >= d_.Plays[static_cast<std::size_t>(d_.Insurance)].Index) {
            // Half the bet, paid 2 to 1.
            won += hole == 10 ? bet : -0.5 * bet;
        }
        return won + PlayDeal(p1, p2, up, hole, bet, nullptr);
    }

    // Plays the deal from the player's two cards (by name) on: the dealer's peek, the
    // player's natural, the hands and the dealer. `forced`, when given, is the first play of
    // the first hand.
    double PlayDeal(int p1, int p2, int up, int hole, double bet, const Play* forced) {
        const bool dealerBlackjack = (up == 1 && hole == 10) || (up == 10 && hole == 1);
        const bool natural = ValueOf(p1) + ValueOf(p2) == 11 && (p1 == 1 || p2 == 1);
        const bool peeks = PeeksUnder(r_, up);
        if (peeks && dealerBlackjack) {
            Reveal(hole);
            return natural && r_.BlackjackAlwaysWins ? blackjackPays_ * bet : natural ? 0 : -bet;
        }
        if (natural) {
            Reveal(hole);
            if (dealerBlackjack && !r_.BlackjackAlwaysWins) {
                return 0;
            }
            return blackjackPays_ * bet;
        }

        hands_[0] = PlayerHand{};
        hands_[0].Add(p1);
        hands_[0].Add(p2);
        hands_[0].Stake = 1;
        handCount_ = 1;
        up_ = up;
        hole_ = hole;
        bet_ = bet;
        return PlayHandsFrom(0, forced);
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
        if (!PeeksUnder(r_, up) && dealerBlackjack) {
            // Without the peek a dealer's blackjack takes every bet on the table.
            for (int i = 0; i < handCount_; ++i) {
                const PlayerHand& h = hands_[i];
                won += h.Outcome == PlayerHand::Surrendered ? -0.5
                       : h.Outcome == PlayerHand::SixCards  ? h.Stake
                                                            : -h.Stake;
            }
            return won * bet_;
        }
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
            for (;;) {
                const int t = dealerTotal();
                const bool soft = dealerAce && dealerHard <= 11;
                if (t > 17 || (t == 17 && !(soft && r_.HitSoft17))) {
                    break;
                }
                const int card = ValueOf(Draw());
                dealerHard += card;
                dealerAce = dealerAce || card == 1;
            }
        }
        const int dealer = dealerTotal();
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
                case PlayerHand::Live: {
                    const int t = h.Total();
                    if (dealer > 21 || t > dealer) {
                        won += h.Stake;
                    } else if (t < dealer || (r_.PlayerLosesTies && t != 21)) {
                        won -= h.Stake;
                    }
                    break;
                }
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

    // Takes these cards (by value) out of a fresh shoe as the first ones dealt, counting
    // them.
    void StartWith(std::initializer_list<int> ranks) {
        Shuffle();
        tableCards_ = 0;
        for (int rank : ranks) {
            for (int i = pos_; i < size_; ++i) {
                const int card = cards_[static_cast<std::size_t>(i)];
                if (ValueOf(card) == rank) {
                    std::swap(cards_[static_cast<std::size_t>(i)],
                              cards_[static_cast<std::size_t>(pos_)]);
                    ++pos_;
                    running_ += tags_[static_cast<std::size_t>(card)];
                    table_[static_cast<std::size_t>(tableCards_++)] =
                        static_cast<std::uint8_t>(card);
                    break;
                }
            }
        }
    }
    Random& Stream() { return random_; }

    // Two cards the table lets the player split: one value, and one name where the split
    // base asks for it.
    bool IsPair(const PlayerHand& h) const {
        return h.Cards == 2 && ValueOf(h.First) == ValueOf(h.Second) &&
               (h.First == h.Second || s_.SplitBase == 1);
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

    bool MayDouble(const PlayerHand& h) const {
        if (h.Split && !r_.DoubleAfterSplit) {
            return false;
        }
        if (h.Cards > 2 && !r_.DoubleAnyNumber) {
            return false;
        }
        if (h.Cards < 2 || h.Hard >= 21) {
            return false;
        }
        if (!r_.DoubleSoft && h.Ace) {
            return false;
        }
        switch (r_.Double) {
            case DoubleRule::NineToEleven:
                return h.Hard >= 9 && h.Hard <= 11;
            case DoubleRule::TenOrEleven:
                return h.Hard == 10 || h.Hard == 11;
            case DoubleRule::AnyTwo:
                break;
        }
        return true;
    }

    bool MaySplit(const PlayerHand& h) const {
        if (!IsPair(h) || handCount_ >= std::min(r_.MaxHands, kMaxHands)) {
            return false;
        }
        return h.First != 1 || r_.ResplitAces || handCount_ == 1;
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
            basic = Resolve(d_.Pairs[ValueOf(h.First)][up], canDouble, canSplit, canSurrender);
            if (basic == Play::Split) {
                return basic;
            }
        } else {
            basic = soft ? Resolve(d_.Soft[t][up], canDouble, false, canSurrender)
                         : Resolve(d_.Hard[h.Hard][up], canDouble, false, canSurrender);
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

    // A card for a hand: bust and the six-card win are settled at once.
    void Deal(PlayerHand& h) {
        h.Add(Draw());
        if (h.Hard > 21) {
            h.Outcome = PlayerHand::Bust;
        } else if (r_.SixCardWin && h.Cards == 6) {
            h.Outcome = PlayerHand::SixCards;
        }
    }

    void PlayHand(int i, int up, const Play* forced) {
        PlayerHand& h = hands_[i];
        if (h.Cards == 1) {
            Deal(h);
        }
        for (;;) {
            const bool splitAces = h.Split && h.First == 1;
            if (h.Outcome != PlayerHand::Live || h.Total() >= 21) {
                return;
            }
            const bool canDouble = MayDouble(h);
            const bool canSplit = MaySplit(h);
            const bool canSurrender = r_.Surrender && handCount_ == 1 && h.Cards == 2 && !h.Split;
            if (splitAces && !r_.DrawToSplitAces) {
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
        next.Split = true;
        next.Stake = 1;
        hands_[handCount_++] = next;
        const int first = h.First;
        h = PlayerHand{};
        h.Add(first);
        h.Split = true;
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
    double blackjackPays_ = 1.5;
    std::array<PlayerHand, kMaxHands> hands_{};
    int handCount_ = 0;
    std::array<std::uint8_t, kMaxTableCards> table_{};
    int tableCards_ = 0;
    // The deal in play, for playing it out from a decision.
    int up_ = 0;
    int hole_ = 0;
    double bet_ = 1;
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

}  // namespace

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
            BlockResult& out = batch[task];
            out = BlockResult{};
            if (control && control->Cancel.load(std::memory_order_relaxed)) {
                return;
            }
            const std::uint64_t b = from + task;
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
        });

        for (std::size_t i = 0; i < count; ++i) {
            const BlockResult& block = batch[i];
            if (!block.Done) {
                result.Cancelled = true;
                continue;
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
                if (block.Low <= -setup.Bankroll) {
                    ++result.RuinedPaths;
                }
            }
            if (!block.Path.empty()) {
                result.SamplePaths.push_back(block.Path);
            }
        }
    }
    return result;
}

namespace {

// Two cards that make the hand of an index play, drawn in proportion to how often a fresh
// shoe deals them.
std::pair<int, int> CardsFor(const IndexPlay& play, const Shoe& shoe, Random& random) {
    if (play.Hand == IndexHand::Pair) {
        return {play.Total, play.Total};
    }
    if (play.Hand == IndexHand::Soft) {
        return {1, std::clamp(play.Total - 11, 1, 10)};
    }
    std::vector<std::pair<std::pair<int, int>, double>> ways;
    double all = 0;
    for (int a = 2; a <= 10; ++a) {
        const int b = play.Total - a;
        if (b > a && b <= 10) {
            const double w = static_cast<double>(shoe[a]) * shoe[b];
            ways.push_back({{a, b}, w});
            all += w;
        }
    }
    if (ways.empty()) {
        return {std::clamp(play.Total / 2, 1, 10), std::clamp(play.Total - play.Total / 2, 1, 10)};
    }
    double pick = random.Uniform() * all;
    for (const auto& [cards, w] : ways) {
        if (pick < w) {
            return cards;
        }
        pick -= w;
    }
    return ways.back().first;
}

struct IndexChunk {
    std::array<double, TrueCountBins> Gain{};
    std::array<std::uint64_t, TrueCountBins> Samples{};
};

// The lowest whole true count at which the gain's straight line, fitted by weighted least
// squares over the counts with enough deals, reaches zero. Fitted once over all of them and
// then again near the crossing, where the line matters.
bool FitIndex(const std::array<double, TrueCountBins>& gain,
              const std::array<std::uint64_t, TrueCountBins>& samples, std::uint64_t least,
              int& index) {
    double center = 0;
    double width = 100;
    bool found = false;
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
            return found;
        }
        const double slope = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / sw;
        if (!(slope > 0)) {
            return found;
        }
        center = -intercept / slope;
        width = 3;
        found = center > MinTrueCount && center < MaxTrueCount;
        if (!found) {
            return false;
        }
    }
    index = static_cast<int>(std::ceil(center - 1e-9));
    return true;
}

}  // namespace

std::vector<IndexEstimate> FindIndexes(const SimulationSetup& setup,
                                       const std::vector<IndexPlay>& plays, std::uint64_t samples,
                                       SimulationControl* control) {
    const Decisions decisions(setup.Strategy, setup.Indexes);
    constexpr std::uint64_t kChunk = 1 << 15;
    const std::uint64_t chunks = std::max<std::uint64_t>(1, (samples + kChunk - 1) / kChunk);
    std::vector<IndexChunk> parts(plays.size() * chunks);
    const Shoe fresh = FullShoe(std::clamp(setup.GameRules.Decks, 1, 8));

    RunTasks(parts.size(), ThreadsFor(setup.Threads), [&](std::size_t task) {
        if (control && control->Cancel.load(std::memory_order_relaxed)) {
            return;
        }
        const std::size_t which = task / chunks;
        const std::uint64_t chunk = task % chunks;
        const IndexPlay& play = plays[which];
        // A play the rules never allow has no index to find.
        if ((play.High == Play::Surrender && !setup.GameRules.Surrender) ||
            (play.High == Play::Split && setup.GameRules.MaxHands < 2)) {
            return;
        }
        const std::uint64_t count = std::min(kChunk, samples - std::min(samples, chunk * kChunk));
        Seat seat(setup, decisions, Random(setup.Seed, which, chunk + 1));
        IndexChunk& out = parts[task];
        Seat::Snapshot snap;
        const int up = std::clamp(play.UpCard, 1, 10);
        const bool insurance = play.Hand == IndexHand::Insurance;
        const int keep = std::max(setup.ShufflePoint, 0) + 15;
        for (std::uint64_t n = 0; n < count; ++n) {
            auto [c1, c2] =
                insurance ? std::pair<int, int>{0, 0} : CardsFor(play, fresh, seat.Stream());
            if (insurance) {
                seat.StartWith({1});
                c1 = seat.Draw();
                c2 = seat.Draw();
            } else {
                seat.StartWith({c1, up, c2});
            }
            // Burn the cards dealt before this round: any depth the shoe reaches.
            const int room = std::max(0, seat.CardsLeft() - keep);
            const int burn = seat.Stream().Below(room + 1);
            for (int i = 0; i < burn; ++i) {
                seat.Draw();
            }
            const int hole = ValueOf(seat.DrawHidden());
            const int trueCount = seat.TrueCountNow();
            const int bin = Bin(trueCount);
            double gain = 0;
            if (insurance) {
                gain = hole == 10 ? 1.0 : -0.5;
            } else {
                const bool dealerBlackjack = (up == 1 && hole == 10) || (up == 10 && hole == 1);
                if (dealerBlackjack && PeeksUnder(setup.GameRules, up)) {
                    continue;  // the hand is never played
                }
                seat.Save(snap);
                const double high = seat.PlayDeal(c1, c2, up, hole, 1, &play.High);
                seat.Restore(snap);
                const double low = seat.PlayDeal(c1, c2, up, hole, 1, &play.Low);
                gain = high - low;
            }
            out.Gain[bin] += gain;
            ++out.Samples[bin];
        }
        if (control) {
            control->RoundsDone.fetch_add(count, std::memory_order_relaxed);
        }
    });

    std::vector<IndexEstimate> estimates;
    for (std::size_t which = 0; which < plays.size(); ++which) {
        IndexEstimate e;
        e.Play = plays[which];
        std::array<double, TrueCountBins> sums{};
        for (std::uint64_t c = 0; c < chunks; ++c) {
            const IndexChunk& part = parts[which * chunks + c];
            for (int i = 0; i < TrueCountBins; ++i) {
                sums[i] += part.Gain[i];
                e.Samples[i] += part.Samples[i];
            }
        }
        for (int i = 0; i < TrueCountBins; ++i) {
            e.Gain[i] = e.Samples[i] ? sums[i] / static_cast<double>(e.Samples[i]) : 0;
        }
        const std::uint64_t least = std::max<std::uint64_t>(200, samples / 400);
        e.Found = FitIndex(e.Gain, e.Samples, least, e.Index);
        if (e.Found) {
            e.Play.Index = e.Index;
        }
        estimates.push_back(e);
    }
    return estimates;
}

}  // namespace dravik::analysis
