/*
 * Runs a basic-strategy drill over a fixed list of 540 hands, each two player's cards and a
 * dealer's up card. The constructor builds the list once, and each deal takes one hand off it, so
 * the list runs empty. Deal takes the first hand, or a random one, into drillHand_, and DrawHand
 * shows it. Answer judges a play letter through CheckPlay, which passes the situation to the
 * shared play checker and keeps its right play in rightPlay_ for the error grid. A right answer
 * deals on at once; a wrong one adds to errors_ and keeps the hand, so errors can outnumber hands.
 * Answers are ignored until the first Deal clears waitingForDeal_.
 */
#include "training/StrategyDrills.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/LocaleFormat.h"
#include "rules/StrategyCodes.h"
#include "training/PlayCheck.h"

namespace dravik {

namespace {

// Only a loop bound: the hand list passes 1 to MakeDrillCard in its place, so an Ace card carries
// Value 1.
constexpr int Ace = 11;  // the list's second card runs up to the Ace, after the ten

// A whole number from 0 to `count` - 1, drawn from the game's random source.
int RandomBelow(Game& game, int count) {
    // The clamp holds a draw at the very top of the uniform range inside 0 to count - 1. For
    // example, count 4 and a draw of 0.6 give floor(2.4) = 2.
    const int drawn = static_cast<int>(std::floor(game.Random().Uniform() * count));
    return std::clamp(drawn, 0, count - 1);
}

void NextSuit(cCard& card) {
    // Suits run 1 to 4 and wrap: 4 % 4 + 1 = 1. Absolute uses MakeDrillCard's formula, so a card
    // of face 12 moved to suit 2 gets 12 + 13 = 25.
    card.Suit = static_cast<std::int16_t>(card.Suit % 4 + 1);
    card.Absolute = static_cast<std::int16_t>(card.FaceValue + 13 * (card.Suit - 1));
}

JudgedCard Judged(const CardPtr& card) {
    if (!card)
        throw DravikError(ErrorNumber::BadIndex, "A card of the drill hand is missing.");
    return {card->Name, card->Value};
}

// The drill hand as the checker sees it: the player's only hand, with nothing bet on it.
PlaySituation SituationOf(const Game& game, const cHand& hand) {
    // The first two cards are the player's and the third is the dealer's up card, the order
    // CreateTableOrdered adds them in; any card after the third is not read.
    if (hand.Count() < 3)
        throw DravikError(ErrorNumber::BadIndex, "The drill hand lacks a card.");
    PlaySituation situation;
    auto card = hand.begin();
    situation.Hand.push_back(Judged(*card++));
    situation.Hand.push_back(Judged(*card++));
    situation.UpCard = Judged(*card);
    // One hand and current hand 1: a drill hand is never split.
    situation.HandCount = 1;
    situation.CurrentHand = 1;
    situation.Bet = hand.Bet();
    situation.PlayerChips = game.Money().PlayerChips();
    return situation;
}

}  // namespace

StrategyDrills::StrategyDrills(Game& game) : game_(game) {
    drillHands_ = std::make_unique<cHands>();
    CreateTableOrdered();
}

StrategyDrills::~StrategyDrills() {
    // Close does nothing when it has already run, so an explicit Close before destruction is not
    // repeated here.
    Close();
}

bool StrategyDrills::Close() {
    if (!open_)
        return false;
    open_ = false;
    drillHand_.reset();
    // An empty list, not a null one: DealNext and DrillHands dereference drillHands_ without a
    // check, so a deal after Close shows the congratulation.
    drillHands_ = std::make_unique<cHands>();
    return true;
}

void StrategyDrills::CreateTableOrdered() {
    Trap(game_.Messages(), "frmDrills.CreateTableOrdered", [&] {
        const auto add = [&](int first, int second, int upCard) {
            const HandPtr hand = drillHands_->Add();
            const CardPtr cards[] = {MakeDrillCard(first == Ace ? 1 : first),
                                     MakeDrillCard(second == Ace ? 1 : second),
                                     MakeDrillCard(upCard)};
            // A card drawn twice in one hand would look like a marked deck: the next suit.
            for (int i = 1; i < 3; ++i) {
                const auto shownBefore = [&] {
                    for (int j = 0; j < i; ++j) {
                        if (cards[i]->Absolute == cards[j]->Absolute)
                            return true;
                    }
                    return false;
                };
                // The loop ends because a hand has at most two earlier cards, so at most two of a
                // face's four suits are taken.
                while (shownBefore())
                    NextSuit(*cards[i]);
            }
            for (const CardPtr& card : cards)
                hand->Add(card);
        };
        // The smaller card first, so each two-card hand comes once; a ten and an Ace is a
        // blackjack and no decision.
        for (int first = 2; first <= 9; ++first)
            for (int second = first; second <= Ace; ++second)
                for (int upCard = 1; upCard <= 10; ++upCard)
                    add(first, second, upCard);
        // Count: first 2 to 9 with second from first to the Ace gives 10 + 9 + ... + 3 = 52 pairs,
        // and times 10 up cards that is 520. The ten pairs and the Ace pairs add 10 each, making
        // 540.
        for (int upCard = 1; upCard <= 10; ++upCard)
            add(10, 10, upCard);
        for (int upCard = 1; upCard <= 10; ++upCard)
            add(Ace, Ace, upCard);
    });
}

CardPtr StrategyDrills::MakeDrillCard(int value) const {
    auto card = std::make_shared<cCard>();
    card->Value = static_cast<std::int16_t>(value);
    card->Name = value == 1 ? "Ace" : std::to_string(value);
    // Every ten-value card is named "10", but shows as a ten or any picture card.
    const int rank = value == 10 ? 10 + RandomBelow(game_, 4) : value;
    const int suit = 1 + RandomBelow(game_, 4);
    card->FaceValue = static_cast<std::int16_t>(rank);
    card->Suit = static_cast<std::int16_t>(suit);
    card->Absolute = static_cast<std::int16_t>(rank + 13 * (suit - 1));
    card->FACEUP = true;
    return card;
}

bool StrategyDrills::Deal() {
    // Cleared first, so answers count from here on even if DealNext does not deal.
    waitingForDeal_ = false;
    bool dealt = true;
    Trap(game_.Messages(), "frmDrills.Deal", [&] { dealt = DealNext(); });
    return dealt;
}

bool StrategyDrills::DealNext() {
    if (drillHands_->Count() == 0) {
        drillHand_.reset();
        game_.Messages().ShowMessage(
            "Congratulations...You have made it through all 540 possible hand combinations!", "",
            false);
        return false;
    }
    // Item and Remove take 1-based positions; the ordered drill always takes the head of the list.
    int position = 1;
    if (order_ == DrillOrder::Random) {
        game_.Random().Reseed();
        position = RandomBelow(game_, drillHands_->Count()) + 1;
    }
    drillHand_ = drillHands_->Item(position);
    // Removing the dealt hand is what makes each hand come once and the list run empty after 540
    // deals.
    drillHands_->Remove(position);
    // Counts deals, not answers: wrong answers on the same hand add only to errors_.
    ++handsPlayed_;
    return true;
}

void StrategyDrills::DrawHand() const {
    if (!drillHand_)
        return;
    int place = 0;
    for (const CardPtr& card : *drillHand_) {
        if (place == 3)
            break;
        // Each card is marked with status 1 before it is drawn at places 1 to 3 of the drill row.
        game_.Cards().SetCardStatus(card->Absolute, 1);
        game_.Cards().DrawCard({CardRow::Drill, 1, ++place}, card->Absolute);
    }
}

DrillAnswer StrategyDrills::Answer(const std::string& play) {
    return TrapOr(game_.Messages(), "frmDrills.cmdAction_Click", DrillAnswer::Ignored, [&] {
        const auto made = PlayIndex(play);
        // An unknown letter, a missing hand or an answer before the first Deal is ignored with no
        // message and no count.
        if (waitingForDeal_ || !drillHand_ || !made)
            return DrillAnswer::Ignored;
        const std::optional<bool> right = CheckPlay(*drillHand_, play);
        if (!right)
            return DrillAnswer::Ignored;
        const auto at = [](int index) { return static_cast<std::size_t>(index); };
        if (*right) {
            // A right answer counts on the diagonal; for example, a right "S" adds to
            // counters_[1][1].
            ++counters_[at(*made)][at(*made)];
            return DealNext() ? DrillAnswer::Right : DrillAnswer::Finished;
        }
        ++errors_;
        // A wrong answer counts in the row of the play made and the column of the right play. For
        // example, "H" made where "Dh" was right adds to counters_[0][2]. A right play that names
        // no play leaves the grid alone, but errors_ still grows.
        if (const auto column = RightColumn(rightPlay_))
            ++counters_[at(*made)][at(*column)];
        return DrillAnswer::Wrong;
    });
}

std::optional<bool> StrategyDrills::CheckPlay(const cHand& hand, const std::string& play) {
    return TrapOr<std::optional<bool>>(game_.Messages(), "frmDrills.CheckPlay", std::nullopt, [&] {
        // Cleared first, so a check that fails or has no strategy leaves no right play from an
        // earlier hand for Answer to count.
        rightPlay_.clear();
        // With no strategy file named, every play is accepted.
        if (game_.Settings().BasicStrategy().empty())
            return std::optional<bool>(true);
        const PlaySituation situation = SituationOf(game_, hand);
        const PlayVerdict verdict =
            JudgePlay(play, situation, game_.Settings().Rules(), CellsOf(game_),
                      game_.Settings().Options().LoggingMode, CheckFor::Drills);
        rightPlay_ = verdict.RightPlay;
        if (!verdict.LogLine.empty()) {
            game_.Strategy().LogError(verdict.LogLine);
            game_.PlayCue("err.wav");
        }
        if (!verdict.Message.empty())
            game_.Messages().ShowMessage(verdict.Message, "", true);
        return std::optional<bool>(verdict.Accepted);
    });
}

bool StrategyDrills::PlayPossible(const cHand& hand, const std::string& code) {
    // A failed check answers true, so the play is not withheld.
    return TrapOr(game_.Messages(), "frmMain.PlayPossible", true, [&] {
        return dravik::PlayPossible(code, SituationOf(game_, hand), game_.Settings().Rules());
    });
}

double StrategyDrills::Accuracy() const {
    // Guards the division below.
    if (handsPlayed_ == 0)
        return 0;
    // Example: 8 hands and 1 error give 100 - 12.5 = 87.5, and 1 hand with 4 wrong answers gives
    // -300.
    return 100.0 - static_cast<double>(errors_) / handsPlayed_ * 100.0;
}

std::string StrategyDrills::AccuracyText() const {
    std::string text = FormatDecimals(game_.Settings().Locale(), Accuracy());
    text += "%";
    return text;
}

int StrategyDrills::Counter(const std::string& made, const std::string& right) const {
    const auto row = PlayIndex(made);
    const auto column = PlayIndex(right);
    // A letter outside Plays counts 0.
    if (!row || !column)
        return 0;
    return counters_[static_cast<std::size_t>(*row)][static_cast<std::size_t>(*column)];
}

std::optional<int> StrategyDrills::PlayIndex(const std::string& letter) {
    // Compared exactly, so "h" is no play.
    for (std::size_t i = 0; i < Plays.size(); ++i) {
        if (letter == Plays[i])
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> StrategyDrills::RightColumn(const std::string& rightPlay) {
    // A cell's code counts as the play it names first.
    if (const std::optional<rules::Code> code = rules::ParseCode(rightPlay))
        return PlayIndex(rules::PlayLetter(rules::FirstPlay(*code)));
    return PlayIndex(rightPlay);
}

}  // namespace dravik
