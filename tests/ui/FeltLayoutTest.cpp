#include <gtest/gtest.h>

#include <QPoint>
#include <string>
#include <vector>

#include "ui/table/FeltLayout.h"
#include "ui/table/frmMain.h"

namespace dravik {
namespace {

std::string Name(const CardPlace& place) {
    return (place.Row == CardRow::Dealer ? "dealer " : "hand " + std::to_string(place.Hand) + " ") +
           "card " + std::to_string(place.Card);
}

// Where the table's places lie on the felt, in table pixels.
TEST(FeltLayout, EachPlaceOfTheTableLiesAtItsPixel) {
    struct Case {
        CardPlace Place;
        QPoint At;
    };
    const std::vector<Case> cases = {
        {{CardRow::Player, 1, 1}, {20, 170}},  {{CardRow::Player, 1, 2}, {32, 182}},
        {{CardRow::Player, 1, 3}, {44, 194}},  {{CardRow::Player, 2, 1}, {120, 170}},
        {{CardRow::Player, 2, 2}, {132, 182}}, {{CardRow::Player, 3, 1}, {285, 170}},
        {{CardRow::Player, 3, 3}, {309, 194}}, {{CardRow::Player, 4, 1}, {385, 170}},
        {{CardRow::Player, 5, 1}, {485, 170}}, {{CardRow::Player, 5, 2}, {497, 182}},
        {{CardRow::Dealer, 1, 1}, {95, 60}},   {{CardRow::Dealer, 1, 2}, {125, 60}},
        {{CardRow::Dealer, 1, 3}, {145, 60}},  {{CardRow::Dealer, 1, 5}, {185, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeltLayout::CardAt(c.Place), c.At) << Name(c.Place);
    // The arrow is centred over a hand's first card, above it.
    EXPECT_EQ(FeltLayout::ArrowAt(1), QPointF(39.5, 138));
    EXPECT_EQ(FeltLayout::ArrowAt(3), QPointF(304.5, 138));
}

TEST(FeltLayout, TheCircleAndTheCardsAnswerUpToTheirEdges) {
    struct Case {
        QPoint At;
        bool InCircle, OnSecondCard;  // the second card of the first hand, at (32, 182)
    };
    const std::vector<Case> cases = {
        {{232, 230}, true, false},  {{187, 185}, true, false},  {{277, 275}, true, false},
        {{186, 230}, false, false}, {{232, 276}, false, false}, {{32, 182}, false, true},
        {{103, 278}, false, true},  {{104, 200}, false, false}, {{31, 200}, false, false},
        {{60, 279}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.At.x()) + "," + std::to_string(c.At.y()));
        EXPECT_EQ(FeltLayout::InBettingCircle(c.At), c.InCircle);
        EXPECT_EQ(FeltLayout::OnCard({CardRow::Player, 1, 2}, c.At), c.OnSecondCard);
    }
}

// The chip area lies over the felt from (356, 279); a card 71 x 96 reaching past that corner
// is drawn under it too.
TEST(FeltLayout, ACardReachingPastTheChipAreasCornerIsDrawnThereToo) {
    struct Case {
        QPoint At;
        bool Reaches;
    };
    const std::vector<Case> cases = {{{300, 200}, true},  {{286, 184}, true}, {{285, 200}, false},
                                     {{300, 183}, false}, {{400, 300}, true}, {{20, 170}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FeltLayout::ReachesChipArea(c.At), c.Reaches) << c.At.x() << "," << c.At.y();
}

// The reshuffle marker at its share of the gauge, rounded to the pixel halves to even.
TEST(ShoeGaugeMarker, StandsAtItsShareOfTheGauge) {
    struct Case {
        int Width, Part, Whole, X;
    };
    const std::vector<Case> cases = {{109, 1, 1, 109}, {109, 1, 2, 54}, {109, 1, 3, 36},
                                     {109, 1, 4, 27},  {109, 1, 6, 18}, {109, 1, 8, 14},
                                     {100, 1, 8, 12},  {109, 0, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShoeGauge::MarkerAt(c.Width, c.Part, c.Whole), c.X)
            << c.Part << "/" << c.Whole << " of " << c.Width;
    }
}

}  // namespace
}  // namespace dravik
