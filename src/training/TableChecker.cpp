#include "training/TableChecker.h"

#include "Game.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "model/Hand.h"
#include "training/PlayCheck.h"
#include "training/TrainingDisplay.h"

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
        if (game_.BasicStrategy.empty())
            return true;

        const HandPtr hand =
            game_.PlayerHands ? game_.PlayerHands->Item(table_.CurrentHand()) : nullptr;
        if (!hand || !game_.DealerHand || game_.DealerHand->Count() == 0)
            throw DravikError(ErrorNumber::BadIndex, "There is no hand in play to check.");
        PlaySituation situation;
        for (const CardPtr& card : *hand)
            situation.Hand.push_back(Judged(card));
        situation.UpCard = Judged(game_.DealerHand->Item(1));
        situation.HandCount = game_.PlayerHands->Count();
        situation.CurrentHand = table_.CurrentHand();
        situation.Bet = hand->Bet();
        situation.PlayerChips = game_.PlayerChips;

        const PlayVerdict verdict =
            JudgePlay(play, situation, game_.Rules, CellsOf(game_), game_.Options.LoggingMode);
        if (!verdict.LogLine.empty()) {
            game_.ErrorLogText += verdict.LogLine;
            caption_.SetErrorLabel(verdict.RightPlay);
            game_.PlayCue("err.wav");
        }
        if (!verdict.Message.empty()) {
            std::string message = verdict.Message;
            if (game_.Options.ShowExpectedValues) {
                const std::string line = values_.Line(situation, play, verdict.RightPlay,
                                                      game_.Rules, game_.Options.NumDecks);
                if (!line.empty())
                    message += "\r\n" + line;
            }
            game_.Messages().ShowMessage(message, "", true);
        }
        return verdict.Accepted;
    });
}

}  // namespace dravik
