#include "analysis/Analyzer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "rules/Legality.h"
#include "rules/StrategyCodes.h"

// How the numbers are found
//
// Dealer. For each up card the dealer's possible draws are enumerated once, in order, and
// gathered by the multiset of cards drawn: the probability of one order of draws depends only
// on that multiset (a product of falling factorials of the rank counts over one of the shoe
// size), so a dealer final for any shoe is a sum over a few hundred multisets, each weighted by
// its number of valid orders. Sorted, neighbouring multisets share the first factors of their
// product, so evaluating one shoe costs about one multiplication per multiset.
//
// Player. Every hand is valued for its exact cards: stand, hit (recursively, each later card
// drawn from the shoe less every card seen), double, surrender. The dealer's hole card stays
// in the shoe as an unknown card. Where the dealer peeks, values are carried as "expected value
// times the probability that the dealer has no blackjack, given the cards seen": the player's
// draws then keep their plain probabilities and the result is exact; dividing by the chance of
// no blackjack at the start gives the usual conditional value.
//
// Splits. Each split hand is played for its own cards only (it does not look at the cards of
// the other split hands). Without resplitting, the value of the split is then exactly twice the
// value of one hand that starts with the pair card, the other pair card being out of the shoe:
// the draws of the two hands can be exchanged without changing the joint law.
// With resplits we follow the count of pair cards that are out, as the published analyses we
// compare with do ("only how many hands the player had already split, not the other cards
// drawn in those hands"): a hand played while k pair cards are out (its own first card among
// them) draws from the shoe less those k cards, the up card and its own cards; the other split
// hands' other cards count as unseen. A pair card drawn to a split hand is resplit while the
// rules allow another hand. To keep the time down, a hand made with three or more pair cards
// out is valued on its own shoe for its first two cards and one more card, and after that as
// it would be with two pair cards out (ResplitHandValue). Against the full form of this method
// the round's value moves by less than 0.0001 per cent of the bet.

namespace dravik::analysis {

namespace {

constexpr int kBust = 5;
constexpr int kExactResplitHits = 1;
constexpr int kBlackjack = 6;
constexpr rules::FinalHand Blackjack{21, true};
constexpr int kMostHands = 11;       // the split's tables hold up to this many hands
using Bins = std::array<double, 7>;  // 17, 18, 19, 20, 21, bust, blackjack

constexpr int kKeyBits = 6;
std::uint64_t RankUnit(int rank) {
    return std::uint64_t{1} << (kKeyBits * (rank - 1));
}

// The dealer's draws for one up card, gathered by multiset of cards drawn.
struct DealerPaths {
    static constexpr int MostOfOneRank = 24;
    struct Path {
        std::uint8_t Bin = 0;     // outcome * MostOfOneRank + cards drawn
        std::uint8_t Shared = 0;  // leading factors in common with the path before
        std::uint8_t Length = 0;  // factors, one for each rank drawn
        std::uint32_t First = 0;  // into Factors
        double Orders = 0;
    };
    std::vector<Path> Paths;
    // Index of fall[rank][count] in EvaluatePaths' flat table.
    std::vector<std::uint16_t> Factors;
    std::array<int, 11> MostOfRank{};
    int MostDrawn = 0;
};

using Counts = std::array<std::uint8_t, 11>;

struct PathBuilder {
    int Up;
    const Rules& R;
    Shoe Caps;
    std::map<Counts, std::pair<int, double>> Found;  // outcome, orders

    void Draw(Counts& drawn, int hard, bool ace, int count) {
        const int soft = ace && hard + 10 <= 21 ? hard + 10 : hard;
        int outcome = -1;
        if (count == 1 && soft == 21) {
            outcome = kBlackjack;
        } else if (hard > 21) {
            outcome = kBust;
        } else if (!rules::DealerHits(R, hard, ace)) {
            outcome = soft - 17;
        }
        if (outcome >= 0) {
            auto [it, added] = Found.try_emplace(drawn, outcome, 0.0);
            if (!added && it->second.first != outcome) {
                throw std::logic_error("dealer multiset with two outcomes");
            }
            it->second.second += 1;
            return;
        }
        for (int r = 1; r <= 10; ++r) {
            if (drawn[r] < Caps[r]) {
                ++drawn[r];
                Draw(drawn, hard + r, ace || r == 1, count + 1);
                --drawn[r];
            }
        }
    }
};

DealerPaths BuildPaths(int up, const Rules& rules, const Shoe& caps) {
    PathBuilder builder{up, rules, caps, {}};
    Counts drawn{};
    builder.Draw(drawn, up, up == 1, 0);

    DealerPaths paths;
    paths.Paths.reserve(builder.Found.size());
    std::vector<std::uint16_t> previous;
    for (const auto& [counts, found] : builder.Found) {
        std::vector<std::uint16_t> factors;
        int drawnCount = 0;
        for (int r = 1; r <= 10; ++r) {
            if (counts[r] > 0) {
                factors.push_back(
                    static_cast<std::uint16_t>(r * DealerPaths::MostOfOneRank + counts[r]));
                drawnCount += counts[r];
                paths.MostOfRank[r] = std::max<int>(paths.MostOfRank[r], counts[r]);
            }
        }
        if (drawnCount >= DealerPaths::MostOfOneRank) {
            throw std::logic_error("dealer path longer than the tables allow");
        }
        std::size_t shared = 0;
        while (shared < factors.size() && shared < previous.size() &&
               factors[shared] == previous[shared]) {
            ++shared;
        }
        DealerPaths::Path path;
        path.Bin = static_cast<std::uint8_t>(found.first * DealerPaths::MostOfOneRank + drawnCount);
        path.Orders = found.second;
        path.First = static_cast<std::uint32_t>(paths.Factors.size());
        path.Shared = static_cast<std::uint8_t>(shared);
        path.Length = static_cast<std::uint8_t>(factors.size());
        paths.MostDrawn = std::max(paths.MostDrawn, drawnCount);
        paths.Factors.insert(paths.Factors.end(), factors.begin(), factors.end());
        paths.Paths.push_back(path);
        previous = std::move(factors);
    }
    return paths;
}

// The dealer's finals from `shoe` (up card already out).
Bins EvaluatePaths(const DealerPaths& paths, const Shoe& shoe) {
    constexpr int kWidth = DealerPaths::MostOfOneRank;
    // fall[r * kWidth + c] = n (n - 1) ... (n - c + 1) for the n cards of rank r.
    std::array<double, 11 * kWidth> fall;
    int total = 0;
    for (int r = 1; r <= 10; ++r) {
        double* row = &fall[r * kWidth];
        row[0] = 1;
        for (int c = 1; c <= paths.MostOfRank[r]; ++c) {
            row[c] = row[c - 1] * std::max(0, shoe[r] - c + 1);
        }
        total += shoe[r];
    }
    // Sums by outcome and number of cards drawn; the shoe size's falling factorial comes last.
    std::array<double, 7 * kWidth> sums{};
    std::array<double, 12> product;
    product[0] = 1;
    const std::uint16_t* factors = paths.Factors.data();
    for (const DealerPaths::Path& path : paths.Paths) {
        const std::uint16_t* factor = factors + path.First;
        for (int i = path.Shared; i < path.Length; ++i) {
            product[i + 1] = product[i] * fall[factor[i]];
        }
        sums[path.Bin] += product[path.Length] * path.Orders;
    }
    std::array<double, kWidth> inverse{};
    double denominator = 1;
    for (int k = 1; k <= paths.MostDrawn; ++k) {
        denominator *= std::max(0, total - k + 1);
        inverse[k] = denominator > 0 ? 1 / denominator : 0;
    }
    Bins bins{};
    for (int outcome = 0; outcome < 7; ++outcome) {
        for (int k = 1; k <= paths.MostDrawn; ++k) {
            bins[outcome] += sums[outcome * kWidth + k] * inverse[k];
        }
    }
    return bins;
}

// A player's hand, or any multiset of cards taken out of the shoe.
struct Hand {
    Counts Of{};
    int Hard = 0;
    int Cards = 0;
    std::uint64_t Key = 0;

    Hand With(int rank) const {
        Hand next = *this;
        ++next.Of[rank];
        next.Hard += rank;
        ++next.Cards;
        next.Key += RankUnit(rank);
        return next;
    }
    bool HasAce() const { return Of[1] > 0; }
    int Total() const { return HasAce() && Hard + 10 <= 21 ? Hard + 10 : Hard; }
};

}  // namespace

Shoe FullShoe(int decks) {
    Shoe shoe{};
    for (int r = 1; r <= 9; ++r) {
        shoe[r] = 4 * decks;
    }
    shoe[10] = 16 * decks;
    return shoe;
}

bool SameFigures(const Rules& a, const Rules& b) {
    Rules left = a;
    left.SplitBase = b.SplitBase;
    left.Insurance = b.Insurance;
    left.Sidebet = b.Sidebet;
    return left == b;
}

DealerOutcome DealerProbabilities(const Rules& rules, const Shoe& shoe, int upCard) {
    const Bins bins = EvaluatePaths(BuildPaths(upCard, rules, shoe), shoe);
    DealerOutcome outcome;
    double scale = 1;
    if (PeeksUnder(rules, upCard)) {
        scale = bins[kBlackjack] < 1 ? 1 / (1 - bins[kBlackjack]) : 0;
    } else {
        outcome.Blackjack = bins[kBlackjack];
    }
    for (int i = 0; i < 5; ++i) {
        outcome.Total[i] = bins[i] * scale;
    }
    outcome.Bust = bins[kBust] * scale;
    return outcome;
}

Play HandValues::Best() const {
    Play best = Play::Stand;
    double value = Stand;
    const std::pair<Play, double> others[] = {{Play::Hit, Hit},
                                              {Play::Double, Double},
                                              {Play::Split, Split},
                                              {Play::Surrender, Surrender}};
    for (const auto& [play, v] : others) {
        if (v > value + 1e-12) {
            best = play;
            value = v;
        }
    }
    return best;
}

double HandValues::BestValue() const {
    return std::max({Stand, Hit, Double, Split, Surrender});
}

struct Analyzer::Impl {
    Rules R;
    Shoe Start;  // before the deal
    std::array<std::unique_ptr<DealerPaths>, 11> Paths;

    // Per up card.
    int Up = 0;
    Shoe AfterUp{};
    bool Peeks = false;
    int BlackjackRank = 0;  // the hole card that makes a blackjack under this up card
    std::unordered_map<std::uint64_t, Bins> DealerCache;

    // Per kind of hand being valued: pair cards out beyond the hand's own, and whether it is a
    // split hand (no surrender, doubling only with double after split).
    int ExtraRank = 0;
    int ExtraCount = 0;
    bool SplitHand = false;
    // Best values by hand: for first hands and their later cards (kept for the whole up card),
    // and for the split hands of the current context.
    std::unordered_map<std::uint64_t, double> FirstMemo;
    std::unordered_map<std::uint64_t, double> SplitMemo;
    std::unordered_map<std::uint64_t, double>* Memo = &FirstMemo;

    // What standing on each total (22: bust) wins against each dealer's final, by Bins: +1,
    // 0 or -1 times the stake.
    using StandSigns = std::array<signed char, 7>;
    std::array<StandSigns, 23> Signs{};

    Impl(const Rules& rules, const Shoe& shoe) : R(rules), Start(shoe) {
        for (int t = 0; t <= 22; ++t) {
            StandSigns& sign = Signs[static_cast<std::size_t>(t)];
            const auto against = [&](int dealer, bool blackjack) {
                const double won =
                    rules::Payout(R, rules::Settle(R, {t, false}, {dealer, blackjack}));
                return static_cast<signed char>(won > 0 ? 1 : won < 0 ? -1 : 0);
            };
            for (int i = 0; i < 5; ++i) {
                sign[static_cast<std::size_t>(i)] = against(17 + i, false);
            }
            sign[kBust] = against(22, false);
            sign[kBlackjack] = against(21, true);
        }
    }

    void SetUpCard(int up) {
        if (Up == up && !DealerCache.empty()) {
            return;
        }
        Up = up;
        AfterUp = Start;
        if (AfterUp[up] <= 0) {
            throw std::invalid_argument("the up card is not in the shoe");
        }
        --AfterUp[up];
        Peeks = PeeksUnder(R, up);
        BlackjackRank = up == 1 ? 10 : up == 10 ? 1 : 0;
        if (!Paths[up]) {
            Paths[up] = std::make_unique<DealerPaths>(BuildPaths(up, R, AfterUp));
        }
        DealerCache.clear();
        FirstMemo.clear();
        SplitMemo.clear();
        ExtraRank = 0;
        ExtraCount = 0;
        SplitHand = false;
        Memo = &FirstMemo;
    }

    void SetContext(int extraRank, int extraCount, bool split) {
        if (extraRank == ExtraRank && extraCount == ExtraCount && split == SplitHand) {
            return;
        }
        ExtraRank = extraRank;
        ExtraCount = extraCount;
        SplitHand = split;
        Memo = split ? &SplitMemo : &FirstMemo;
    }

    // The shoe once the hand's cards and the extra pair cards are out.
    Shoe Remaining(const Hand& hand, int& total) const {
        Shoe left = AfterUp;
        total = 0;
        for (int r = 1; r <= 10; ++r) {
            left[r] -= hand.Of[r];
            if (r == ExtraRank) {
                left[r] -= ExtraCount;
            }
            left[r] = std::max(0, left[r]);
            total += left[r];
        }
        return left;
    }

    const Bins& Dealer(const Hand& hand) {
        const std::uint64_t key = hand.Key + (ExtraRank > 0 ? RankUnit(ExtraRank) * ExtraCount : 0);
        auto found = DealerCache.find(key);
        if (found != DealerCache.end()) {
            return found->second;
        }
        int total = 0;
        const Shoe left = Remaining(hand, total);
        return DealerCache.emplace(key, EvaluatePaths(*Paths[Up], left)).first->second;
    }

    // The weight of the worlds the hand is played in: the chance that the dealer has no
    // blackjack where he peeks, else one.
    double Weight(const Hand& hand) const {
        if (!Peeks) {
            return 1;
        }
        int total = 0;
        const Shoe left = Remaining(hand, total);
        return total > 0 ? 1 - static_cast<double>(left[BlackjackRank]) / total : 0;
    }

    double StandValue(const Hand& hand) {
        const Bins& d = Dealer(hand);
        const StandSigns& sign = Signs[static_cast<std::size_t>(std::min(hand.Total(), 22))];
        double v = 0;
        const auto add = [&](int bin) {
            if (sign[bin] > 0) {
                v += d[bin];
            } else if (sign[bin] < 0) {
                v -= d[bin];
            }
        };
        add(kBust);
        for (int i = 0; i < 5; ++i) {
            add(i);
        }
        if (!Peeks) {
            add(kBlackjack);
        }
        return v;
    }

    bool SixCardWin(const Hand& hand) const { return rules::SixCardWin(R, hand.Cards, hand.Hard); }

    // The hand as the rules judge it. Every hand of the split context is a split hand that
    // starts with the pair card; the other cards of a first hand do not matter to the rules
    // asked here.
    rules::HandView View(const Hand& hand) const {
        return {hand.Cards, hand.Hard,        hand.HasAce(), SplitHand ? ExtraRank : 0,
                0,          SplitHand ? 2 : 1};
    }

    // The search never looks at a double of 21, whatever the rules allow: it cannot win.
    bool MayDouble(const Hand& hand) const { return rules::MayDouble(R, View(hand)); }

    // Value of a hand that has just been dealt a card: bust, a six-card win or played on.
    double Settled(const Hand& hand, double stake, bool standOnly) {
        if (hand.Hard > 21) {
            return -stake * Weight(hand);
        }
        if (SixCardWin(hand)) {
            return stake * Weight(hand);
        }
        return standOnly ? stake * StandValue(hand) : stake * Best(hand);
    }

    template <typename F>
    double OverDraws(const Hand& hand, F&& value) {
        int total = 0;
        const Shoe left = Remaining(hand, total);
        double sum = 0;
        for (int r = 1; r <= 10; ++r) {
            if (left[r] > 0) {
                sum += static_cast<double>(left[r]) / total * value(hand.With(r));
            }
        }
        return sum;
    }

    double HitValue(const Hand& hand) {
        return OverDraws(hand, [&](const Hand& next) { return Settled(next, 1, false); });
    }

    double DoubleValue(const Hand& hand) {
        return OverDraws(hand, [&](const Hand& next) { return Settled(next, 2, true); });
    }

    // The best of stand, hit and (where allowed) double, for the hand as it stands.
    double Best(const Hand& hand) {
        auto found = Memo->find(hand.Key);
        if (found != Memo->end()) {
            return found->second;
        }
        double best = StandValue(hand);
        if (hand.Total() < 21) {
            best = std::max(best, HitValue(hand));
            if (MayDouble(hand)) {
                best = std::max(best, DoubleValue(hand));
            }
        }
        Memo->emplace(hand.Key, best);
        return best;
    }

    // Every play but the split for a two-card hand, weighted as described above. Only the first
    // hand, not a split one, may surrender.
    HandValues TwoCardValues(const Hand& hand) {
        HandValues v;
        v.Stand = StandValue(hand);
        if (hand.Total() < 21) {
            v.Hit = HitValue(hand);
            if (MayDouble(hand)) {
                v.Double = DoubleValue(hand);
            }
        }
        if (rules::MaySurrender(R, View(hand))) {
            v.Surrender = -0.5 * Weight(hand);
        }
        return v;
    }

    // A pair of `pair` cards as the first hand, or as a split hand when `hands` hands are out.
    static rules::HandView PairView(int pair, int hands) {
        return {2, 2 * pair, pair == 1, pair, pair, hands};
    }

    // The most hands a pair may make: as long as the rules let its hands be split again.
    int HandsFor(int pair) const {
        int most = 1;
        while (most < kMostHands && rules::MaySplit(R, PairView(pair, most))) {
            ++most;
        }
        return most;
    }

    // The value of one split hand that starts with `pair` while `out` pair cards are out; its
    // second card is any card (`allowPair`) or any card but the pair card.
    double SplitHandSum(int pair, int out, bool allowPair) {
        SetContext(pair, out - 1, true);
        Hand start;
        start = start.With(pair);
        int total = 0;
        const Shoe left = Remaining(start, total);
        double sum = 0;
        for (int r = 1; r <= 10; ++r) {
            if (left[r] <= 0 || (r == pair && !allowPair)) {
                continue;
            }
            const Hand hand = start.With(r);
            double value = 0;
            if (!rules::MayDraw(R, View(hand))) {
                value = StandValue(hand);
            } else if (out == 2) {
                value = TwoCardValues(hand).BestValue();
            } else {
                value = ResplitHandValue(hand, pair, 0);
            }
            sum += static_cast<double>(left[r]) / total * value;
        }
        return sum;
    }

    // A hand made by a resplit, while three or more pair cards are out: its first two cards
    // and the hands one hit later are valued on that shoe; after a second hit the hand goes on
    // as it would with two pair cards out. Such hands are rare (a pair card drawn to a split
    // pair), so the difference stays near a ten-thousandth of a per cent of the round, and it
    // saves valuing every later hand again for each number of pair cards out.
    double ResplitHandValue(const Hand& hand, int pair, int depth) {
        if (hand.Hard > 21) {
            return -Weight(hand);
        }
        if (SixCardWin(hand)) {
            return Weight(hand);
        }
        double best = StandValue(hand);
        if (hand.Total() < 21) {
            if (MayDouble(hand)) {
                best = std::max(best, DoubleValue(hand));
            }
            const int out = ExtraCount;
            best = std::max(best, OverDraws(hand, [&](const Hand& next) {
                                if (depth < kExactResplitHits) {
                                    return ResplitHandValue(next, pair, depth + 1);
                                }
                                SetContext(pair, 1, true);
                                const double v = Settled(next, 1, false);
                                SetContext(pair, out, true);
                                return v;
                            }));
        }
        return best;
    }

    double SplitValue(int pair) {
        const int most = HandsFor(pair);
        if (most < 2) {
            return NotAllowed;
        }
        // Later hands are kept by hand for this pair with two pair cards out.
        SplitMemo.clear();
        // noPair[h], anyCard[h]: one hand's value with h pair cards out; q[h]: the chance that
        // its second card is the pair card.
        std::array<double, 12> noPair{}, anyCard{}, q{};
        for (int h = 2; h <= most; ++h) {
            if (h < most) {
                noPair[h] = SplitHandSum(pair, h, false);
                Shoe left = AfterUp;
                left[pair] -= h;
                int total = 0;
                for (int r = 1; r <= 10; ++r) {
                    total += std::max(0, left[r]);
                }
                q[h] = total > 0 ? std::max(0, left[pair]) / static_cast<double>(total) : 0;
            } else {
                anyCard[h] = SplitHandSum(pair, h, true);
            }
        }
        // Hands still waiting for their second card, `waiting`, with `hands` hands made.
        std::map<std::pair<int, int>, double> memo;
        auto value = [&](auto&& self, int hands, int waiting) -> double {
            if (waiting == 0) {
                return 0;
            }
            if (hands >= most) {
                return waiting * anyCard[most];
            }
            const auto key = std::make_pair(hands, waiting);
            if (auto it = memo.find(key); it != memo.end()) {
                return it->second;
            }
            const double v = noPair[hands] + (1 - q[hands]) * self(self, hands, waiting - 1) +
                             q[hands] * self(self, hands + 1, waiting + 1);
            memo.emplace(key, v);
            return v;
        };
        const double result = value(value, 2, 2);
        SetContext(0, 0, false);
        return result;
    }

    // What a player's blackjack wins when the dealer holds one with chance `pBlackjack`.
    double NaturalValue(double pBlackjack) const {
        constexpr rules::FinalHand natural{21, true};
        const double won = rules::Payout(R, rules::Settle(R, natural, {0, false}));
        const double wonAgainstBlackjack = rules::Payout(R, rules::Settle(R, natural, Blackjack));
        // Paid the same whatever the dealer holds, it is taken as it stands.
        return wonAgainstBlackjack == won
                   ? won
                   : won * (1 - pBlackjack) + wonAgainstBlackjack * pBlackjack;
    }

    // What any other hand loses to a dealer's blackjack that is turned up before it is played.
    double LostToBlackjack(const Hand& hand) const {
        return rules::Payout(R, rules::Settle(R, {hand.Total(), false}, Blackjack));
    }

    // All plays of a first hand, in the weighted form.
    HandValues FirstHandWeighted(int c1, int c2) {
        SetContext(0, 0, false);
        const Hand hand = Hand{}.With(c1).With(c2);
        HandValues v = TwoCardValues(hand);
        const rules::HandView first{2, c1 + c2, c1 == 1 || c2 == 1, c1, c2, 1};
        if (rules::MaySplit(R, first)) {
            v.Split = SplitValue(c1);
        }
        return v;
    }

    static HandValues Scaled(HandValues v, double weight) {
        auto scale = [weight](double& x) {
            if (x != NotAllowed) {
                x = weight > 0 ? x / weight : 0;
            }
        };
        scale(v.Stand);
        scale(v.Hit);
        scale(v.Double);
        scale(v.Split);
        scale(v.Surrender);
        return v;
    }
};

Analyzer::Analyzer(const Rules& rules) : Analyzer(rules, FullShoe(rules.Decks)) {}

Analyzer::Analyzer(const Rules& rules, const Shoe& shoe)
    : impl_(std::make_unique<Impl>(rules, shoe)) {}

Analyzer::~Analyzer() = default;

HandValues Analyzer::FirstHand(int card1, int card2, int upCard) {
    Impl& m = *impl_;
    m.SetUpCard(upCard);
    const HandValues v = m.FirstHandWeighted(card1, card2);
    return Impl::Scaled(v, m.Weight(Hand{}.With(card1).With(card2)));
}

HandValues Analyzer::LaterHand(const std::vector<int>& cards, int upCard) {
    Impl& m = *impl_;
    m.SetUpCard(upCard);
    m.SetContext(0, 0, false);
    Hand hand;
    for (int c : cards) {
        hand = hand.With(c);
    }
    HandValues v;
    if (hand.Hard > 21) {
        v.Stand = -m.Weight(hand);
    } else {
        v.Stand = m.StandValue(hand);
        if (hand.Total() < 21) {
            v.Hit = m.HitValue(hand);
            if (m.MayDouble(hand)) {
                v.Double = m.DoubleValue(hand);
            }
        }
    }
    return Impl::Scaled(v, m.Weight(hand));
}

namespace {

struct Choice {
    double Stand = 0, Hit = 0, Double = 0, Split = 0, Surrender = 0;
    bool CanDouble = false, CanSplit = false, CanSurrender = false;
};

// The cell code: the best play where it is allowed, with hit or stand after it where a
// two-letter code is needed. Ties go to the simpler play. The soft table holds no surrender. A
// pair that surrenders where it may and would otherwise be split is "Rp": after a split, where
// surrender cannot be made, it is split again.
std::string CodeFor(const Choice& c, bool pairTable, bool surrenderCode) {
    constexpr double tie = 1e-12;
    const Play otherwise = c.Hit > c.Stand + tie ? Play::Hit : Play::Stand;
    Play play = otherwise;
    double best = std::max(c.Stand, c.Hit);
    if (c.CanDouble && c.Double > best + tie) {
        best = c.Double;
        play = Play::Double;
    }
    if (pairTable && c.CanSplit && c.Split > best + tie) {
        best = c.Split;
        play = Play::Split;
    }
    if (surrenderCode && c.CanSurrender && c.Surrender > best + tie) {
        return rules::CodeText(play == Play::Split ? rules::Code::Rp
                                                   : rules::CodeFor(Play::Surrender, otherwise));
    }
    return rules::CodeText(rules::CodeFor(play, otherwise));
}

// Writes the cells of a first hand with chance `p`, chosen on its weighted values: each hand
// counts by how much it adds to the round. The hands of one hard total are summed in `hard`
// and their cell written once all are in.
void ChooseCells(StrategyTables& strategy, std::array<Choice, 22>& hard, int c1, int c2, int column,
                 double p, const HandValues& n) {
    const Choice choice{n.Stand,
                        n.Hit,
                        n.Double,
                        n.Split,
                        n.Surrender,
                        n.Double != NotAllowed,
                        n.Split != NotAllowed,
                        n.Surrender != NotAllowed};
    const Hand hand = Hand{}.With(c1).With(c2);
    if (c1 == c2) {
        const int row = c1 == 1 ? 1 : c1 == 10 ? 2 : 12 - c1;
        strategy.Pairs[CellIndex(row, column)] = CodeFor(choice, true, true);
        if (c1 == 1) {
            strategy.Soft[CellIndex(1, column)] = CodeFor(choice, false, false);
        }
    } else if (c1 == 1) {
        const int row = 23 - hand.Total();
        strategy.Soft[CellIndex(row, column)] = CodeFor(choice, false, false);
    } else {
        Choice& sum = hard[hand.Hard];
        const double w = p;
        sum.Stand += w * choice.Stand;
        sum.Hit += w * choice.Hit;
        sum.Double += w * (choice.CanDouble ? choice.Double : 0);
        sum.Surrender += w * (choice.CanSurrender ? choice.Surrender : 0);
        sum.CanDouble = choice.CanDouble;
        sum.CanSurrender = choice.CanSurrender;
    }
}

}  // namespace

GameAnalysis Analyzer::Analyze() {
    Impl& m = *impl_;
    GameAnalysis result;
    for (auto* table : {&result.Strategy.Hard, &result.Strategy.Soft, &result.Strategy.Pairs}) {
        table->fill("S");
    }
    int size = 0;
    for (int r = 1; r <= 10; ++r) {
        size += m.Start[r];
    }
    double ev = 0;
    for (int up = 1; up <= 10; ++up) {
        if (m.Start[up] <= 0) {
            continue;
        }
        const double pUp = static_cast<double>(m.Start[up]) / size;
        m.SetUpCard(up);
        const int column = ColumnOf(up);
        // Weighted sums of each play over the two-card hands of one hard total.
        std::array<Choice, 22> hard{};
        double upEv = 0;
        for (int c1 = 1; c1 <= 10; ++c1) {
            for (int c2 = c1; c2 <= 10; ++c2) {
                const int n1 = m.AfterUp[c1];
                const int n2 = m.AfterUp[c2] - (c1 == c2 ? 1 : 0);
                if (n1 <= 0 || n2 <= 0) {
                    continue;
                }
                const int left = size - 1;
                double p = static_cast<double>(n1) * n2 / (static_cast<double>(left) * (left - 1));
                if (c1 != c2) {
                    p *= 2;
                }
                const Hand hand = Hand{}.With(c1).With(c2);
                int total = 0;
                const Shoe rest = m.Remaining(hand, total);
                const double pBlackjack = m.BlackjackRank > 0 && total > 0
                                              ? static_cast<double>(rest[m.BlackjackRank]) / total
                                              : 0;
                if (hand.Total() == 21) {
                    upEv += p * m.NaturalValue(pBlackjack);
                    continue;
                }
                const HandValues v = m.FirstHandWeighted(c1, c2);
                upEv += p * (v.BestValue() + (m.Peeks ? m.LostToBlackjack(hand) * pBlackjack : 0));
                ChooseCells(result.Strategy, hard, c1, c2, column, p, v);
            }
        }
        for (int t = 8; t <= 17; ++t) {
            result.Strategy.Hard[CellIndex(18 - t, column)] = CodeFor(hard[t], false, true);
        }
        ev += pUp * upEv;
    }
    result.ExpectedValue = ev;
    return result;
}

GameAnalysis AnalyzeGame(const Rules& rules) {
    Analyzer analyzer(rules);
    return analyzer.Analyze();
}

}  // namespace dravik::analysis
