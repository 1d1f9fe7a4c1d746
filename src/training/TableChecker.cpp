/*
 * Checks a play made at the live table. It builds the situation from the current player hand and
 * the dealer's first card. It judges the play by the index plays when counting is on, a shoe
 * exists and the index file has entries, and by the basic strategy otherwise. A verdict with a log
 * line sets the error label and plays the cue; a message is shown, with the expected values added
 * only to strategy verdicts. Indexes caches the index file's entries against its last write time.
 */
#include "training/TableChecker.h"

#include "Game.h"
#include "analysis/IndexFile.h"
#include "analysis/TableRules.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "model/ShoeCount.h"
#include "ports/TrainingDisplay.h"
#include "training/IndexCheck.h"
#include "training/PlayCheck.h"

namespace dravik {

namespace {

JudgedCard Judged(const CardPtr& card) {
    if (!card)
        throw DravikError(ErrorNumber::BadIndex, "A card of the hand is missing.");
    return {card->Name, card->Value};
}

}  // namespace

bool TableChecker::CheckPlay(const std::string& play) {
    return TrapOr(game_.Messages(), "frmMain.CheckPlay", false, [&] {
        // With no strategy file named, every play passes.
        if (game_.Settings().BasicStrategy().empty())
            return true;

        const HandPtr hand = table_.CurrentPlayerHand();
        // The dealer must hold at least the card read as the up card below.
        if (!hand || !table_.DealerHand() || table_.DealerHand()->Count() == 0)
            throw DravikError(ErrorNumber::BadIndex, "There is no hand in play to check.");
        PlaySituation situation;
        for (const CardPtr& card : *hand)
            situation.Hand.push_back(Judged(card));
        situation.UpCard = Judged(table_.DealerHand()->Item(1));
        situation.HandCount = table_.PlayerHands()->Count();
        situation.CurrentHand = table_.CurrentHand();
        situation.Bet = hand->Bet();
        situation.PlayerChips = game_.Money().PlayerChips();

        std::optional<PlayVerdict> byIndex;
        // Indexes() is called only when counting with a shoe, so the cache is refreshed only then,
        // and its non-empty list is passed as indexes_.
        if (game_.Settings().Master().CountingMode && game_.Shoe().HasShoe() &&
            !Indexes().empty()) {
            const int trueCount = game_.Shoe().TrueCount();
            byIndex = JudgeIndexPlay(play, situation, table_.RulesInPlay(), CellsOf(game_),
                                     game_.Settings().Options().LoggingMode, indexes_, trueCount);
        }
        const PlayVerdict verdict =
            byIndex ? *byIndex
                    : JudgePlay(play, situation, table_.RulesInPlay(), CellsOf(game_),
                                game_.Settings().Options().LoggingMode);
        if (!verdict.LogLine.empty()) {
            game_.Strategy().LogError(verdict.LogLine);
            caption_.SetErrorLabel(verdict.RightPlay);
            game_.PlayCue("err.wav");
        }
        if (!verdict.Message.empty()) {
            std::string message = verdict.Message;
            // The expected values are those of a full shoe: they would argue against an index
            // play, so a count's advice goes without them.
            if (game_.Settings().Options().ShowExpectedValues && !byIndex) {
                const std::string line =
                    values_.Line(situation, play, verdict.RightPlay, table_.RulesInPlay(),
                                 game_.Settings().Options().NumDecks);
                // An empty line adds nothing; any other line goes after a CRLF.
                if (!line.empty())
                    message += "\r\n" + line;
            }
            game_.Messages().ShowMessage(message, "", true);
        }
        return verdict.Accepted;
    });
}

const std::vector<analysis::IndexPlay>& TableChecker::Indexes() {
    const std::filesystem::path file = game_.DataFolder() / analysis::IndexFileName;
    std::error_code error;
    // The error_code overload turns a missing file into an empty list and a reset stamp instead of
    // an exception. A changed stamp rereads the file; an unchanged one reuses the cached list.
    const auto stamp = std::filesystem::last_write_time(file, error);
    if (error) {
        indexes_.clear();
        indexStamp_ = {};
    } else if (stamp != indexStamp_) {
        indexes_ = analysis::ReadIndexFile(file);
        indexStamp_ = stamp;
    }
    return indexes_;
}

}  // namespace dravik
