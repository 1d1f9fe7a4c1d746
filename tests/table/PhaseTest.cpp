#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TableFixture.h"

namespace dravik::test {
namespace {

const char* PhaseName(DealPhase phase) {
    switch (phase) {
        case DealPhase::Betting:
            return "Betting";
        case DealPhase::Dealing:
            return "Dealing";
        case DealPhase::InsuranceOffered:
            return "InsuranceOffered";
        case DealPhase::PlayersTurn:
            return "PlayersTurn";
        case DealPhase::DealersTurn:
            return "DealersTurn";
        case DealPhase::Settled:
            return "Settled";
    }
    return "?";
}

// Notes the table's phase whenever the deal pauses or asks the player something: the phases a
// deal passes through, in order, each once for as long as it lasts.
class PhaseWitness : public Clock, public FakePresenter {
  public:
    PhaseWitness(EventLog& log, const Table& table) : FakePresenter(log), table_(table) {}

    void Pause(int) override { Note(); }
    bool AskYesNo(const std::string& text) override {
        Note();
        return FakePresenter::AskYesNo(text);
    }

    std::string Seen;  // "Dealing DealersTurn Settled"

  private:
    void Note() {
        const std::string name = PhaseName(table_.Phase());
        if (Seen.size() >= name.size() &&
            Seen.compare(Seen.size() - name.size(), name.size(), name) == 0)
            return;
        Seen += (Seen.empty() ? "" : " ") + name;
    }

    const Table& table_;
};

struct PhaseCase {
    const char* Name;
    std::function<void(HouseRuleValues&)> Rules;
    std::vector<std::string> Shoe;  // player, dealer up, player, hole, then the draws
    std::string Plays;
    DealPhase AfterDeal;
    DealPhase AfterPlays;
    std::string Seen;
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.Name;
}

const auto NoRules = [](HouseRuleValues&) {};

const std::vector<PhaseCase> Cases = {
    // 19 against 15: the dealer draws a King and busts.
    {"StandLetsTheDealerPlay",
     NoRules,
     {"10", "9", "7", "8", "King"},
     "S",
     DealPhase::PlayersTurn,
     DealPhase::Settled,
     "Dealing DealersTurn Settled"},
    // 16 draws a King: the deal is over before the dealer would play.
    {"BustEndsTheDealBeforeTheDealersTurn",
     NoRules,
     {"10", "9", "6", "8", "King"},
     "H",
     DealPhase::PlayersTurn,
     DealPhase::Settled,
     "Dealing Settled"},
    {"SurrenderEndsTheDeal",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {"10", "9", "6", "8"},
     "R",
     DealPhase::PlayersTurn,
     DealPhase::Settled,
     "Dealing Settled"},
    // The natural is paid at the deal; the dealer only turns the hole card.
    {"NaturalIsSettledAtTheDeal",
     NoRules,
     {"Ace", "10", "King", "7"},
     "",
     DealPhase::Settled,
     DealPhase::Settled,
     "Dealing DealersTurn"},
    {"PeekedBlackJackEndsTheDeal",
     [](HouseRuleValues& r) { r.DealerPeeks = 2; },
     {"10", "King", "9", "Ace"},
     "",
     DealPhase::Settled,
     DealPhase::Settled,
     "Dealing DealersTurn Settled"},
    // Eights split: each hand is the player's in turn, and the deal waits for the second.
    {"SplitHandsArePlayedInTurn",
     NoRules,
     {"8", "10", "8", "7", "3", "4"},
     "PS",
     DealPhase::PlayersTurn,
     DealPhase::PlayersTurn,
     "Dealing PlayersTurn"},
    {"SplitHandsThenTheDealer",
     NoRules,
     {"8", "10", "8", "7", "3", "4"},
     "PSS",
     DealPhase::PlayersTurn,
     DealPhase::Settled,
     "Dealing PlayersTurn DealersTurn Settled"},
    // Insured against an ace; the peek finds no blackjack and the player's turn begins.
    {"InsuranceIsOfferedBeforeThePlayersTurn",
     [](HouseRuleValues& r) { r.DealerPeeks = 1; },
     {"10", "Ace", "9", "7"},
     "",
     DealPhase::PlayersTurn,
     DealPhase::PlayersTurn,
     "Dealing InsuranceOffered"},
};

class PhaseTest : public TableFixture, public ::testing::WithParamInterface<PhaseCase> {
  protected:
    PhaseTest() {
        Ports ports;
        ports.Time = &witness;
        ports.Messages = &witness;
        t.game.Connect(ports);
    }

    PhaseWitness witness{t.log, table};
};

TEST_P(PhaseTest, TheDealPassesThroughItsPhasesInOrder) {
    const PhaseCase& c = GetParam();
    ChangeRules(t.game, c.Rules);
    NewGameDealing(c.Shoe);
    EXPECT_EQ(table.Phase(), DealPhase::Betting);
    witness.Answers = {true, true};  // insurance, when it is offered
    PlaceAndDeal();
    EXPECT_EQ(PhaseName(table.Phase()), std::string(PhaseName(c.AfterDeal)));
    EXPECT_EQ(table.HandInPlay(), c.AfterDeal == DealPhase::PlayersTurn);
    Play(c.Plays);
    EXPECT_EQ(PhaseName(table.Phase()), std::string(PhaseName(c.AfterPlays)));
    EXPECT_EQ(table.HandInPlay(), c.AfterPlays == DealPhase::PlayersTurn);
    EXPECT_EQ(witness.Seen, c.Seen);
}

INSTANTIATE_TEST_SUITE_P(Deals, PhaseTest, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace dravik::test
