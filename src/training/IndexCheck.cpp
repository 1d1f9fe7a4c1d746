/*
 * Puts count-based index plays over basic strategy in training mode. IndexRightPlay starts from
 * the basic play and lets matching entries of the index list overrule it at the true count.
 * JudgeIndexPlay compares the player's play with that result and accepts it, logs it, or refuses
 * it with the text IndexAdviceText builds. Pairs are looked up as pairs first and then by their
 * total. Surrender entries are kept apart from the other entries of the same hand and total.
 */
#include "training/IndexCheck.h"

#include "rules/StrategyCodes.h"

namespace dravik {

namespace {

using analysis::IndexHand;
using analysis::IndexPlay;
using analysis::Play;

// Returns the first entry that matches, so a later duplicate is never used; `surrender` picks
// between surrender entries (whose High play is Surrender) and all others.
const IndexPlay* Find(const std::vector<IndexPlay>& indexes, IndexHand hand, int total, int up,
                      bool surrender) {
    for (const IndexPlay& p : indexes) {
        if (p.Hand == hand && p.Total == total && p.UpCard == up &&
            (p.High == Play::Surrender) == surrender) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

std::string IndexRightPlay(const PlaySituation& situation, const HouseRuleValues& rules,
                           const StrategyCellsView& cells, const std::vector<IndexPlay>& indexes,
                           int trueCount, const std::string& basicPlay) {
    const int up = situation.UpCard.Value;
    auto possible = [&](Play play) { return PlayPossible(play, situation, rules); };
    const HandClass hand = ClassifyHand(situation.Hand, rules.SplitBase);
    if (hand.Branch == HandBranch::Pair) {
        if (const IndexPlay* p = Find(indexes, IndexHand::Pair, hand.Total, up, false)) {
            // The High play applies at or above the index: with an index of 4, a count of 4 takes
            // High and a count of 3 takes Low.
            const Play chosen = trueCount >= p->Index ? p->High : p->Low;
            // A split the hand cannot make here falls through to the basic play and then to the
            // lookup by total.
            if (chosen != Play::Split || possible(Play::Split)) {
                return rules::PlayLetter(chosen);
            }
        }
        // With no usable pair entry, a basic-strategy split stands unchanged.
        if (basicPlay == "P") {
            return basicPlay;
        }
    }
    // A pair that is not split plays as its total, as any other hand of that total.
    const int soft = SoftTotalOf(situation.Hand);
    // Only a nonzero soft total of 21 or less makes the hand soft; otherwise the hand is looked up
    // by its hard total.
    const bool isSoft = soft != 0 && soft <= 21;
    const IndexHand kind = isSoft ? IndexHand::Soft : IndexHand::Hard;
    const int total = isSoft ? soft : HardTotalOf(situation.Hand);
    std::string right = basicPlay;
    if (const IndexPlay* p = Find(indexes, kind, total, up, true)) {
        // A surrender entry matters only where surrender can be made; otherwise the basic play
        // goes on unchanged to the play entries.
        if (possible(Play::Surrender)) {
            if (trueCount >= p->Index) {
                return "R";
            }
            // Below its index the hand is played as if surrender were not offered.
            if (right == "R") {
                right = PlayByStrategy(hand, situation, rules, cells, false).Play;
                // A pair that surrenders or else splits is split, never played as its total.
                if (hand.Branch == HandBranch::Pair && right == "P") {
                    return right;
                }
            }
        }
    }
    // Where the strategy surrenders, a play of the list never overrules it.
    if (right == "R") {
        return right;
    }
    if (const IndexPlay* p = Find(indexes, kind, total, up, false)) {
        const Play chosen = trueCount >= p->Index ? p->High : p->Low;
        // Stand and Hit can always be made, while a double, split or surrender must pass
        // PlayPossible; one that cannot be made leaves the basic play.
        if (chosen == Play::Stand || chosen == Play::Hit || possible(chosen)) {
            return rules::PlayLetter(chosen);
        }
    }
    return right;
}

// The count is signed only when positive: 3 reads "+3", 0 reads "0" and -2 reads "-2".
std::string IndexAdviceText(const PlaySituation& situation, int splitBase,
                            const std::string& rightPlay, int trueCount) {
    std::string text = "At a true count of ";
    if (trueCount > 0) {
        text += '+';
    }
    text += std::to_string(trueCount);
    text += " you should ";
    const HandClass hand = ClassifyHand(situation.Hand, splitBase);
    std::string name;
    // A pair that is not to be split is named by its total, like any other hand.
    if (hand.Branch == HandBranch::Pair && rightPlay == "P") {
        name = "a pair of " + situation.Hand.front().Name + "'s";
    } else {
        const int soft = SoftTotalOf(situation.Hand);
        if (soft != 0 && soft <= 21) {
            name = "soft " + std::to_string(soft);
        } else {
            name = std::to_string(HardTotalOf(situation.Hand));
        }
    }
    if (rightPlay == "S") {
        text += "stand on ";
    } else if (rightPlay == "H") {
        text += "hit on ";
    } else if (rightPlay == "D") {
        text += "double down on ";
    } else if (rightPlay == "P") {
        text += "split ";
    } else if (rightPlay == "R") {
        text += "surrender on ";
    }
    text += name;
    text += " against ";
    text += WithArticle(situation.UpCard.Name);
    text += '.';
    return text;
}

// Returns nothing when the index play agrees with basic strategy, so the basic check alone decides
// such a play.
std::optional<PlayVerdict> JudgeIndexPlay(const std::string& play, const PlaySituation& situation,
                                          const HouseRuleValues& rules,
                                          const StrategyCellsView& cells, bool loggingMode,
                                          const std::vector<IndexPlay>& indexes, int trueCount) {
    if (situation.Hand.size() < 2) {
        return std::nullopt;
    }
    // Only the basic right play is used here; the basic verdict's acceptance plays no part.
    const PlayVerdict basic = JudgePlay(play, situation, rules, cells, loggingMode);
    const std::string right =
        IndexRightPlay(situation, rules, cells, indexes, trueCount, basic.RightPlay);
    if (right == basic.RightPlay) {
        return std::nullopt;
    }
    PlayVerdict verdict;
    verdict.RightPlay = right;
    // A play that matches the index play comes back with only the right play set.
    if (play == right) {
        return verdict;
    }
    // In logging mode the verdict carries a log line instead of a refusal message.
    if (loggingMode) {
        verdict.LogLine = ErrorLogLine(situation.Hand, situation.UpCard, play, right);
        return verdict;
    }
    verdict.Accepted = false;
    verdict.Message = IndexAdviceText(situation, rules.SplitBase, right, trueCount);
    return verdict;
}

}  // namespace dravik
