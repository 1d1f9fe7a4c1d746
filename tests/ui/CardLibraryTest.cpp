/*
 * Tests for the card pictures and the library that draws them. CardArtwork must give 52 distinct
 * 71 by 96 faces, with or without an installed deck file, and six distinct named backs, and its
 * card numbers must match the deck file's elements. The CardSurfaceDrawing fixture wires a
 * QtCardLibrary to one CardSurface over a plain green background. Each drawn card is checked pixel
 * for pixel against Expected, which composes the same picture by hand. Card status decides face or
 * back, places are positioned only by a layout callback given to Attach, and unattached windows or
 * out-of-range numbers draw nothing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <set>
#include <utility>
#include <vector>

#include "ui/widgets/CardArtwork.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/QtCardLibrary.h"

namespace dravik {
namespace {

// Distinct colours in a picture: a blank or single-colour card has very few.
int ColourCount(const QPixmap& pixmap) {
    // Every pixel goes into a set, so the count is exact rather than sampled.
    const QImage image = pixmap.toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Reads back the card-sized rectangle whose top-left corner is (x, y) from the surface's canvas;
// every drawing test compares this against Expected.
QImage Region(CardSurface& surface, int x, int y) {
    return surface.Canvas().toImage().copy(x, y, CardArtwork::Width, CardArtwork::Height);
}

// The picture drawn over the surface's background, as DrawCard should leave it.
QImage Expected(const QPixmap& background, const QPixmap& card, int x, int y) {
    // Starts from the background under the card's rectangle, so transparent parts of the card show
    // the background as they do on the surface. A null card pixmap, as used after Clear, leaves
    // the plain background.
    QPixmap composed = background.copy(x, y, CardArtwork::Width, CardArtwork::Height);
    QPainter painter(&composed);
    painter.drawPixmap(0, 0, card);
    painter.end();
    return composed.toImage().convertToFormat(QImage::Format_RGB32);
}

// One parameter of CardFaces: Name becomes the instantiated test's suffix, and UseDeck chooses the
// installed deck file over the library's own drawing.
struct ArtworkCase {
    const char* Name;
    bool UseDeck;
};

class CardFaces : public ::testing::TestWithParam<ArtworkCase> {};

TEST_P(CardFaces, EveryFaceIsDrawnAndDiffersFromTheOthers) {
    const bool useDeck = GetParam().UseDeck;
    // The deck case is skipped, not failed, where DefaultDeckFile finds no deck. An empty path
    // selects the own-drawing case.
    if (useDeck && CardArtwork::DefaultDeckFile().isEmpty())
        GTEST_SKIP() << "no card deck installed";
    CardArtwork art(useDeck ? CardArtwork::DefaultDeckFile() : QString());
    // HasDeckArt must report which source is in use, so a deck file that did not load shows up
    // here.
    EXPECT_EQ(art.HasDeckArt(), useDeck);
    std::set<QByteArray> seen;
    for (int card = 1; card <= 52; ++card) {
        SCOPED_TRACE(card);
        const QPixmap& face = art.Face(card);
        ASSERT_FALSE(face.isNull());
        EXPECT_EQ(face.size(), QSize(71, 96));
        // More than 8 distinct colours rules out a blank or single-colour face.
        EXPECT_GT(ColourCount(face), 8);
        const QImage image = face.toImage();
        // The raw pixel bytes are the set's key, so two faces merge only if they match byte for
        // byte. Ending with 52 entries means every face differs from every other.
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<int>(image.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 52u);
    // Card numbers run from 1 to 52; 0 and 53 fall outside that range and must give a null pixmap.
    EXPECT_TRUE(art.Face(0).isNull());
    EXPECT_TRUE(art.Face(53).isNull());
}

// Runs the face test once per case, named by the lambda from each case's Name: InstalledDeck and
// OwnDrawing.
INSTANTIATE_TEST_SUITE_P(Artwork, CardFaces,
                         ::testing::Values(ArtworkCase{"InstalledDeck", true},
                                           ArtworkCase{"OwnDrawing", false}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(CardLibrary, CardNumbersFollowSuitThenRank) {
    const QString deckFile = CardArtwork::DefaultDeckFile();
    if (deckFile.isEmpty())
        GTEST_SKIP() << "no card deck installed";
    CardArtwork art(deckFile);
    QSvgRenderer deck(deckFile);
    // Each card number with the deck element it must show. Clubs take 1 to 13, diamonds 14 to 26,
    // hearts 27 to 39 and spades 40 to 52, each suit running from the ace (element 1) to the king.
    // So 50 is 39 + 11, the jack of spades.
    const struct {
        int Card;
        const char* Element;
    } cases[] = {{1, "1_club"},      {13, "king_club"}, {14, "1_diamond"},  {26, "king_diamond"},
                 {39, "king_heart"}, {40, "1_spade"},   {50, "jack_spade"}, {52, "king_spade"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Element);
        // The element is rendered straight from the deck into a transparent 71 by 96 pixmap with
        // the same render hints. Any difference from Face can then only come from choosing the
        // wrong element or drawing it differently.
        QPixmap direct(71, 96);
        direct.fill(Qt::transparent);
        {
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            deck.render(&painter, QString::fromLatin1(c.Element), QRectF(0, 0, 71, 96));
        }
        EXPECT_EQ(art.Face(c.Card).toImage(), direct.toImage());
    }
}

TEST(CardLibrary, TheSixBacksAreDrawnAndAllDiffer) {
    CardArtwork art(QString{});
    std::set<QByteArray> seen;
    for (int back = 1; back <= 6; ++back) {
        SCOPED_TRACE(back);
        const QPixmap& picture = art.Back(back);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(71, 96));
        // Backs need only more than 4 colours, a lower bar than the faces' 8.
        EXPECT_GT(ColourCount(picture), 4);
        const QImage image = picture.toImage();
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<int>(image.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 6u);
    // Back numbers 1 to 6 carry names; the first and the last are checked.
    EXPECT_EQ(CardArtwork::BackName(1), "Dots");
    EXPECT_EQ(CardArtwork::BackName(6), "Piano");
}

// Every drawing test starts from a 300 by 200 surface filled with one dark green. The surface is
// attached to the library as the Drill window, with back 3 current.
class CardSurfaceDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        background = QPixmap(300, 200);
        background.fill(QColor(10, 90, 40));
        surface.resize(300, 200);
        surface.SetBackground(background);
        // Attach without a layout callback: calls that give a window and coordinates draw, but
        // places on this window get no position.
        library.Attach(CardWindow::Drill, &surface);
        library.SetCurrentBack(3);
    }

    // Declared before library, so art exists when library{art} is initialised. The tests keep the
    // same pointer to ask for the pictures the library should have drawn.
    std::shared_ptr<CardArtwork> art = std::make_shared<CardArtwork>();
    QtCardLibrary library{art};
    QPixmap background;
    CardSurface surface;
};

TEST_F(CardSurfaceDrawing, DrawCardLeavesTheFaceOrTheCurrentBack) {
    // Status 1 makes DrawCard show card 39's face; status 0 below makes it show the current back,
    // here back 3.
    library.SetCardStatus(39, 1);
    library.DrawCard(CardWindow::Drill, 39, 13, 33);
    EXPECT_EQ(Region(surface, 13, 33), Expected(background, art->Face(39), 13, 33));

    // The state stays with the card number until it is set again.
    library.SetCardStatus(39, 0);
    library.DrawCard(CardWindow::Drill, 39, 94, 33);
    EXPECT_EQ(Region(surface, 94, 33), Expected(background, art->Back(3), 94, 33));
    // A second draw with no status change shows the back choice is not used up by one draw.
    library.DrawCard(CardWindow::Drill, 39, 200, 33);
    EXPECT_EQ(Region(surface, 200, 33), Expected(background, art->Back(3), 200, 33));

    // Clear returns the canvas to the background, which Expected with a null card reproduces.
    surface.Clear();
    EXPECT_EQ(Region(surface, 13, 33), Expected(background, QPixmap(), 13, 33));
}

TEST_F(CardSurfaceDrawing, DealtCardTravelsAndLiesDrawnAtItsPlace) {
    // The window is shown and exposed because the travel is painted on screen, and grab() below
    // reads what is on screen rather than the canvas.
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    // 60 ms keeps the travel short.
    library.SetDealMilliseconds(60);
    library.SetCardStatus(1, 1);
    library.DealCard(CardWindow::Drill, 1, 40, 80);
    // The card rests at (40, 80) as soon as DealCard returns, even with a non-zero deal time. The
    // strip checked next starts at x 229 = 300 - 71, spanning the rightmost 71 columns and the 80
    // rows above the card's row.
    EXPECT_EQ(Region(surface, 40, 80), Expected(background, art->Face(1), 40, 80));
    // Nothing is left of the card on its way: the top-right corner, where it came from,
    // is background again.
    EXPECT_EQ(surface.grab().toImage().copy(229, 0, 71, 80).convertToFormat(QImage::Format_RGB32),
              background.toImage().copy(229, 0, 71, 80).convertToFormat(QImage::Format_RGB32));
}

// The library draws a place where the window showing its row lays it out; a window that lays
// out no places shows none, and a dealt card's hook runs once it lies in place.
TEST_F(CardSurfaceDrawing, PlacesAreDrawnWhereTheirWindowLaysThemOut) {
    const QImage before = surface.Canvas().toImage();
    library.SetCardStatus(39, 1);
    // Drill row 1, card 2, before any layout is given: nothing is drawn.
    library.DrawCard(CardPlace{CardRow::Drill, 1, 2}, 39);
    EXPECT_EQ(surface.Canvas().toImage(), before) << "no layout: no place";

    std::vector<std::pair<int, QPoint>> dealt;
    // The layout callback puts place card n at x = 13 + 81 * (n - 1), y = 33, giving card 1 at 13,
    // card 2 at 94 and card 3 at 175. The second callback is the deal hook, which records each
    // card and point.
    library.Attach(
        CardWindow::Drill, &surface,
        [](const CardPlace& place) { return QPoint(13 + 81 * (place.Card - 1), 33); },
        [&](int card, QPoint at) { dealt.emplace_back(card, at); });
    library.DrawCard(CardPlace{CardRow::Drill, 1, 2}, 39);
    EXPECT_EQ(Region(surface, 94, 33), Expected(background, art->Face(39), 94, 33));
    library.DrawBack(CardPlace{CardRow::Drill, 1, 3}, 5);
    EXPECT_EQ(Region(surface, 175, 33), Expected(background, art->Back(5), 175, 33));
    // DrawCard and DrawBack position pictures without calling the deal hook.
    EXPECT_TRUE(dealt.empty());

    // With zero deal time the dealt card lands at once, and the hook receives card 39 at its
    // layout point (13, 33).
    library.SetDealMilliseconds(0);
    library.DealCard(CardPlace{CardRow::Drill, 1, 1}, 39);
    EXPECT_EQ(Region(surface, 13, 33), Expected(background, art->Face(39), 13, 33));
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].first, 39);
    EXPECT_EQ(dealt[0].second, QPoint(13, 33));

    // The felt's rows are the dealer's hand and the player's hands; neither is on this window.
    library.DealCard(CardPlace{CardRow::Player, 1, 1}, 39);
    // The Player row belongs to the Felt window, which has no surface attached here, so the hook
    // is not called again.
    EXPECT_EQ(dealt.size(), 1u);
    EXPECT_EQ(QtCardLibrary::WindowOf(CardRow::Dealer), CardWindow::Felt);
    EXPECT_EQ(QtCardLibrary::WindowOf(CardRow::Player), CardWindow::Felt);
    EXPECT_EQ(QtCardLibrary::WindowOf(CardRow::FlashCards), CardWindow::FlashCards);
}

TEST_F(CardSurfaceDrawing, WindowsWithoutASurfaceAndBadNumbersDrawNothing) {
    // One snapshot is taken before all the calls below; any drawing would change it.
    const QImage before = surface.Canvas().toImage();
    library.SetCardStatus(5, 1);
    // The FlashCards and BackChooser windows were never attached, so these calls have nowhere to
    // draw.
    library.DrawCard(CardWindow::FlashCards, 5, 0, 0);
    library.DealCard(CardWindow::BackChooser, 5, 0, 0);
    // Out-of-range card numbers are ignored even on the attached window.
    library.DrawCard(CardWindow::Drill, 0, 0, 0);
    library.DrawCard(CardWindow::Drill, 53, 0, 0);
    library.SetCurrentBack(9);  // no such back: the back stays as it was
    EXPECT_EQ(library.CurrentBack(), 3);
    EXPECT_EQ(surface.Canvas().toImage(), before);
    EXPECT_TRUE(library.InitializeDeck());
}

#ifdef DRAVIK_SCREENSHOT_DIR
// A sheet of every face and back, for a person to look at.
TEST(CardLibrary, ScreenshotOfTheDeck) {
    CardArtwork deck;
    CardArtwork own(QString{});
    // Thirteen 75-pixel columns and nine 100-pixel rows inside a 4-pixel margin. Rows 0 to 3 hold
    // the default-constructed artwork's faces by suit, rows 4 to 7 the own drawing's faces, and
    // row 8 (y = 4 + 8 * 100 = 804) the six backs.
    QPixmap sheet(13 * 75 + 4, 9 * 100 + 4);
    sheet.fill(QColor(18, 98, 48));
    QPainter painter(&sheet);
    for (int card = 1; card <= 52; ++card) {
        const int row = (card - 1) / 13, column = (card - 1) % 13;
        painter.drawPixmap(4 + column * 75, 4 + row * 100, deck.Face(card));
        painter.drawPixmap(4 + column * 75, 4 + (row + 4) * 100, own.Face(card));
    }
    for (int back = 1; back <= 6; ++back)
        painter.drawPixmap(4 + (back - 1) * 75, 804, own.Back(back));
    painter.end();
    // The folder is created first, since QPixmap::save does not create missing directories.
    QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
    EXPECT_TRUE(sheet.save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/cards.png")));
}
#endif

}  // namespace
}  // namespace dravik
