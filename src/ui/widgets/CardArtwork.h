#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>

class QSvgRenderer;

namespace dravik {

// The pictures of the 52 card faces and the six backs, each 71 x 96 pixels, drawn once and
// kept. Faces come from an installed SVG deck whose elements are named like "king_heart" and
// "1_spade"; without one they are drawn by our own code, so a card is never blank.
class CardArtwork {
  public:
    static constexpr int Width = 71;
    static constexpr int Height = 96;
    static constexpr int BackCount = 6;

    // `deckFile` empty or missing: our own faces.
    explicit CardArtwork(const QString& deckFile = DefaultDeckFile());
    ~CardArtwork();
    CardArtwork(const CardArtwork&) = delete;
    CardArtwork& operator=(const CardArtwork&) = delete;

    // The classic deck of the system's card-deck data, or empty when it is not installed.
    static QString DefaultDeckFile();
    // "Dots", "Blue", "Red", "Mountain", "Checks", "Piano" for 1 to 6.
    static QString BackName(int back);

    bool HasDeckArt() const { return Deck() != nullptr; }
    // Device pixels per card pixel: faces and backs are drawn afresh at this density, so a
    // card stays sharp on a table shown larger or on a dense screen. Their size in card
    // pixels stays 71 x 96.
    void SetScale(double deviceScale);
    double Scale() const { return scale_; }
    // Card number 1 to 52: (suit - 1) * 13 + rank; suits clubs, diamonds, hearts, spades.
    const QPixmap& Face(int card);
    // Back design 1 to 6.
    const QPixmap& Back(int back);

  private:
    QPixmap RenderDeckFace(int card) const;
    // The installed deck, read when a face is first wanted; null without one.
    QSvgRenderer* Deck() const;

    QString deckFile_;
    mutable bool deckRead_ = false;
    mutable std::unique_ptr<QSvgRenderer> deck_;
    std::array<QPixmap, 53> faces_;
    std::array<QPixmap, BackCount + 1> backs_;
    double scale_ = 1.0;
};

// Our own drawings, used when no deck is installed and for the backs.
QPixmap DrawPlainFace(int card, double deviceScale = 1.0);
QPixmap DrawBackDesign(int back, double deviceScale = 1.0);
// A suit symbol (1 clubs, 2 diamonds, 3 hearts, 4 spades) filling `box`.
QPainterPath SuitPath(int suit, const QRectF& box);
bool IsRedSuit(int suit);

}  // namespace dravik
