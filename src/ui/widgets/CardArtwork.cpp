/*
 * Supplies the card pictures: faces rendered from an installed SVG deck when one is found, or else
 * drawn by the painter code here, and backs always drawn here. Face() and Back() cache each
 * picture by number and draw it only on first request, at the current scale. SetScale() empties
 * both caches so each picture is redrawn at the new density when next asked for. Deck() reads the
 * SVG file once, lazily, and keeps it only if it has the expected element names. Every drawing
 * helper paints in card pixels (71 x 96) on a pixmap whose device pixel ratio is the scale, so the
 * same coordinates serve every density.
 */
#include "ui/widgets/CardArtwork.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <cmath>
#include <vector>

namespace dravik {

namespace {

// Short names so the drawing code below reads in card pixels.
constexpr int W = CardArtwork::Width;
constexpr int H = CardArtwork::Height;

const QColor RedInk(200, 16, 46);
const QColor BlackInk(20, 20, 24);

// Card numbers run suit by suit, 13 to a suit: card 27 gives (27 - 1) / 13 + 1 = 3, hearts, and
// RankOf(27) gives 26 % 13 + 1 = 1, an ace.
int SuitOf(int card) {
    return (card - 1) / 13 + 1;
}
int RankOf(int card) {
    return (card - 1) % 13 + 1;
}

// Aces and court cards get letters and the rest get digits, so 10 is the only two-character index,
// which PaintIndex narrows.
QString RankText(int rank) {
    switch (rank) {
        case 1:
            return QStringLiteral("A");
        case 11:
            return QStringLiteral("J");
        case 12:
            return QStringLiteral("Q");
        case 13:
            return QStringLiteral("K");
        default:
            return QString::number(rank);
    }
}

// Builds the deck's element name from the card number, for example card 51 gives rank 12 and suit
// 4, which is "queen_spade"; aces keep the number, as in "1_spade".
QString DeckElementId(int card) {
    static const char* const suits[] = {"club", "diamond", "heart", "spade"};
    const int rank = RankOf(card);
    QString rankName;
    switch (rank) {
        case 11:
            rankName = QStringLiteral("jack");
            break;
        case 12:
            rankName = QStringLiteral("queen");
            break;
        case 13:
            rankName = QStringLiteral("king");
            break;
        default:
            rankName = QString::number(rank);
            break;
    }
    return rankName + QLatin1Char('_') + QLatin1String(suits[SuitOf(card) - 1]);
}

// The pixmap holds W * scale by H * scale device pixels, rounded, and carries the scale as its
// device pixel ratio, so painting on it still uses card pixels; scale 1.5 gives 107 x 144.
QPixmap TransparentCard(double scale) {
    QPixmap pixmap(static_cast<int>(std::lround(W * scale)),
                   static_cast<int>(std::lround(H * scale)));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The white card with its thin edge, shared by our faces and backs.
void PaintBlank(QPainter& painter) {
    // The half-pixel offset and the one-pixel-smaller rectangle keep the one-pixel edge inside the
    // card's bounds.
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(252, 252, 250));
    painter.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 4, 4);
}

// Turning about the box's centre makes a symbol point downwards in the same box; save and restore
// keep the turn and brush from reaching later drawing.
void PaintSuit(QPainter& painter, int suit, const QRectF& box, bool upsideDown) {
    painter.save();
    if (upsideDown) {
        painter.translate(box.center());
        painter.rotate(180);
        painter.translate(-box.center());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(IsRedSuit(suit) ? RedInk : BlackInk);
    painter.drawPath(SuitPath(suit, box));
    painter.restore();
}

// The rank and a small suit in the top-left corner, and the same turned round bottom-right.
void PaintIndex(QPainter& painter, int suit, int rank) {
    // A 10 has two digits, so it gets a pixel smaller font and tighter spacing to fit the
    // 15-pixel-wide index box.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(rank == 10 ? 12 : 13);
    font.setBold(true);
    if (rank == 10)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -1.5);
    painter.setFont(font);
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        // The second pass draws in the same coordinates after a half turn about the card's
        // bottom-right corner, so the copy lands upside down in the opposite corner.
        if (corner == 1) {
            painter.translate(W, H);
            painter.rotate(180);
        }
        painter.setPen(IsRedSuit(suit) ? RedInk : BlackInk);
        painter.drawText(QRectF(1, 2, 15, 14), Qt::AlignHCenter | Qt::AlignVCenter, RankText(rank));
        PaintSuit(painter, suit, QRectF(4, 16, 9, 10), false);
        painter.restore();
    }
}

// Pip centres as fractions of the card, for the ranks 2 to 10.
struct Pip {
    double X;
    double Y;
};

// Ranks outside 2 to 10 get an empty list, so no pips are drawn. DrawPlainFace turns a pip upside
// down when its Y is above 0.55, so the middle row at 0.5 stays upright and the rows at 0.6 and
// lower are turned.
std::vector<Pip> PipLayout(int rank) {
    constexpr double L = 0.29, C = 0.5, R = 0.71;
    constexpr double Top = 0.2, Bottom = 0.8, Mid = 0.5;
    constexpr double Upper = 0.4, Lower = 0.6;
    switch (rank) {
        case 2:
            return {{C, Top}, {C, Bottom}};
        case 3:
            return {{C, Top}, {C, Mid}, {C, Bottom}};
        case 4:
            return {{L, Top}, {R, Top}, {L, Bottom}, {R, Bottom}};
        case 5:
            return {{L, Top}, {R, Top}, {C, Mid}, {L, Bottom}, {R, Bottom}};
        case 6:
            return {{L, Top}, {R, Top}, {L, Mid}, {R, Mid}, {L, Bottom}, {R, Bottom}};
        case 7:
            return {{L, Top}, {R, Top}, {C, 0.35}, {L, Mid}, {R, Mid}, {L, Bottom}, {R, Bottom}};
        case 8:
            return {{L, Top}, {R, Top},  {C, 0.35},   {L, Mid},
                    {R, Mid}, {C, 0.65}, {L, Bottom}, {R, Bottom}};
        case 9:
            return {{L, Top},   {R, Top},   {L, Upper},  {R, Upper}, {C, Mid},
                    {L, Lower}, {R, Lower}, {L, Bottom}, {R, Bottom}};
        case 10:
            return {{L, Top},   {R, Top},   {C, 0.3}, {L, Upper},  {R, Upper},
                    {L, Lower}, {R, Lower}, {C, 0.7}, {L, Bottom}, {R, Bottom}};
        default:
            return {};
    }
}

// Court cards have no figure: a framed gradient panel 40 x 71 pixels inset from the edge, a gold
// inner border 2 pixels inside it, then a crown, the large rank letter and a suit symbol.
void PaintCourt(QPainter& painter, int suit, int rank) {
    const QColor ink = IsRedSuit(suit) ? RedInk : BlackInk;
    const QRectF frame(15.5, 12.5, W - 31, H - 25);
    QLinearGradient fill(frame.topLeft(), frame.bottomRight());
    fill.setColorAt(0, QColor(255, 244, 205));
    fill.setColorAt(1, QColor(245, 222, 160));
    painter.setBrush(fill);
    painter.setPen(QPen(ink, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(QColor(190, 150, 60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(2, 2, -2, -2));

    // A crown for the king and queen, a plain band for the jack.
    const double cx = frame.center().x();
    QPainterPath crown;
    // Rank 11, the jack, gets a flat band; the queen and king share the pointed crown.
    if (rank == 11) {
        crown.addRect(QRectF(cx - 9, 21, 18, 5));
    } else {
        crown.moveTo(cx - 11, 28);
        crown.lineTo(cx - 11, 19);
        crown.lineTo(cx - 6, 24);
        crown.lineTo(cx, 16);
        crown.lineTo(cx + 6, 24);
        crown.lineTo(cx + 11, 19);
        crown.lineTo(cx + 11, 28);
        crown.closeSubpath();
    }
    painter.setPen(QPen(QColor(120, 80, 10), 1));
    painter.setBrush(QColor(232, 178, 40));
    painter.drawPath(crown);

    QFont font(QStringLiteral("Times New Roman"));
    // Serif fallbacks for systems without Times New Roman.
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(frame.left(), 27, frame.width(), 32), Qt::AlignCenter, RankText(rank));
    PaintSuit(painter, suit, QRectF(cx - 8, 60, 16, 17), false);
}

}  // namespace

// With suits numbered clubs, diamonds, hearts, spades, diamonds and hearts are the red ones.
bool IsRedSuit(int suit) {
    return suit == 2 || suit == 3;
}

// Each symbol is drawn in a unit square and then scaled and moved into `box`; a suit other than 1
// to 3 gets the spade. Winding fill makes overlapping parts add up instead of cancelling, and
// simplified() merges them into one outline. With box (4, 16, 9, 10) the point (0.5, 0) maps to
// (8.5, 16).
QPainterPath SuitPath(int suit, const QRectF& box) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (suit) {
        case 1: {  // clubs: three leaves and a flared stem
            const double r = 0.235;
            path.addEllipse(QPointF(0.5, 0.26), r, r);
            path.addEllipse(QPointF(0.255, 0.6), r, r);
            path.addEllipse(QPointF(0.745, 0.6), r, r);
            // A small disc in the middle fills the hollow where the three leaves and the stem
            // meet.
            path.addEllipse(QPointF(0.5, 0.52), 0.12, 0.12);
            QPainterPath stem;
            stem.moveTo(0.5, 0.5);
            stem.cubicTo(0.52, 0.8, 0.6, 0.95, 0.72, 1.0);
            stem.lineTo(0.28, 1.0);
            stem.cubicTo(0.4, 0.95, 0.48, 0.8, 0.5, 0.5);
            path.addPath(stem);
            break;
        }
        case 2:  // diamonds, with gently curved sides
            path.moveTo(0.5, 0.0);
            path.quadTo(0.66, 0.3, 0.9, 0.5);
            path.quadTo(0.66, 0.7, 0.5, 1.0);
            path.quadTo(0.34, 0.7, 0.1, 0.5);
            path.quadTo(0.34, 0.3, 0.5, 0.0);
            break;
        case 3:  // hearts
            path.moveTo(0.5, 0.24);
            path.cubicTo(0.46, 0.02, 0.0, -0.02, 0.0, 0.32);
            path.cubicTo(0.0, 0.58, 0.34, 0.74, 0.5, 1.0);
            path.cubicTo(0.66, 0.74, 1.0, 0.58, 1.0, 0.32);
            path.cubicTo(1.0, -0.02, 0.54, 0.02, 0.5, 0.24);
            break;
        default: {  // spades: an upturned heart on a flared stem
            path.moveTo(0.5, 0.0);
            path.cubicTo(0.36, 0.22, 0.0, 0.38, 0.0, 0.6);
            path.cubicTo(0.0, 0.84, 0.3, 0.88, 0.46, 0.72);
            path.cubicTo(0.44, 0.86, 0.38, 0.95, 0.26, 1.0);
            path.lineTo(0.74, 1.0);
            path.cubicTo(0.62, 0.95, 0.56, 0.86, 0.54, 0.72);
            path.cubicTo(0.7, 0.88, 1.0, 0.84, 1.0, 0.6);
            path.cubicTo(1.0, 0.38, 0.64, 0.22, 0.5, 0.0);
            break;
        }
    }
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width(), box.height());
    return toBox.map(path.simplified());
}

// A card outside 1 to 52 gives the transparent blank, not a null pixmap. An ace gets one large
// centred symbol, 1.1 times as tall as wide, and the spade ace is larger: size 34 puts it at
// (18.5, 29.3), 34 x 37.4.
QPixmap DrawPlainFace(int card, double deviceScale) {
    QPixmap pixmap = TransparentCard(deviceScale);
    if (card < 1 || card > 52)
        return pixmap;
    const int suit = SuitOf(card);
    const int rank = RankOf(card);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintBlank(painter);
    PaintIndex(painter, suit, rank);
    if (rank == 1) {
        const double size = suit == 4 ? 34 : 26;
        PaintSuit(painter, suit, QRectF((W - size) / 2, (H - size * 1.1) / 2, size, size * 1.1),
                  false);
    } else if (rank >= 11) {
        PaintCourt(painter, suit, rank);
    } else {
        const double pw = 13, ph = 14;
        for (const Pip& pip : PipLayout(rank)) {
            // Each pip is 13 x 14 and centred on its fraction of the card: the top pip of a 2 sits
            // at (29, 12.2).
            const QRectF box(pip.X * W - pw / 2, pip.Y * H - ph / 2, pw, ph);
            PaintSuit(painter, suit, box, pip.Y > 0.55);
        }
    }
    return pixmap;
}

// Any number other than 1 to 5 draws the Piano design. The clip keeps each pattern, which is drawn
// across the whole card, inside the rounded field 4.5 pixels within the edge.
QPixmap DrawBackDesign(int back, double deviceScale) {
    QPixmap pixmap = TransparentCard(deviceScale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintBlank(painter);

    const QRectF field(4.5, 4.5, W - 9, H - 9);
    QPainterPath fieldPath;
    fieldPath.addRoundedRect(field, 2.5, 2.5);
    painter.setClipPath(fieldPath);

    switch (back) {
        case 1: {  // Dots: white dots on navy, every other row offset
            painter.fillRect(field, QColor(24, 44, 110));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(235, 240, 255));
            // Dots on a 6-pixel grid, with odd rows shifted half a step.
            for (int row = 0; row * 6 < H; ++row)
                for (int col = 0; col * 6 < W; ++col)
                    painter.drawEllipse(QPointF(4 + col * 6 + (row % 2) * 3, 4 + row * 6), 1.4,
                                        1.4);
            break;
        }
        case 2:
        case 3: {  // Blue, Red: a fine diamond lattice round a medallion
            const QColor base = back == 2 ? QColor(22, 70, 160) : QColor(170, 24, 36);
            const QColor line = back == 2 ? QColor(140, 180, 240) : QColor(245, 160, 160);
            painter.fillRect(field, base);
            painter.setPen(QPen(line, 0.8));
            // Lines of slope plus and minus one, 6 pixels apart, starting from -H and ending past
            // W + H so every line that crosses the card is drawn.
            for (int d = -H; d < W + H; d += 6) {
                painter.drawLine(QPointF(d, 0), QPointF(d + H, H));
                painter.drawLine(QPointF(d, H), QPointF(d + H, 0));
            }
            const QRectF medal(W / 2.0 - 13, H / 2.0 - 17, 26, 34);
            painter.setPen(QPen(line, 1.5));
            painter.setBrush(base);
            painter.drawEllipse(medal);
            painter.setPen(QPen(line, 1));
            painter.drawEllipse(medal.adjusted(4, 4, -4, -4));
            painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(field.adjusted(2, 2, -2, -2), 2, 2);
            break;
        }
        case 4: {  // Mountain: peaks against an evening sky, a lake below
            // The sky gradient ends at y 62, where the mountains end and the lake begins.
            QLinearGradient sky(0, field.top(), 0, 62);
            sky.setColorAt(0, QColor(40, 70, 150));
            sky.setColorAt(0.65, QColor(240, 140, 90));
            sky.setColorAt(1, QColor(250, 200, 120));
            painter.fillRect(field, sky);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 236, 170));
            painter.drawEllipse(QPointF(48, 40), 7, 7);
            QPainterPath far;
            far.moveTo(0, 62);
            far.lineTo(10, 44);
            far.lineTo(20, 52);
            far.lineTo(36, 30);
            far.lineTo(50, 50);
            far.lineTo(60, 40);
            far.lineTo(W, 54);
            far.lineTo(W, 62);
            far.closeSubpath();
            painter.setBrush(QColor(70, 60, 120));
            painter.drawPath(far);
            QPainterPath snow;
            snow.moveTo(30.5, 38);
            snow.lineTo(36, 30);
            snow.lineTo(41.5, 38);
            snow.lineTo(38, 36);
            snow.lineTo(36, 39);
            snow.lineTo(33, 36);
            snow.closeSubpath();
            painter.setBrush(QColor(250, 250, 255));
            painter.drawPath(snow);
            QPainterPath near;
            near.moveTo(0, 62);
            near.lineTo(0, 54);
            near.lineTo(16, 48);
            near.lineTo(28, 58);
            near.lineTo(44, 52);
            near.lineTo(W, 60);
            near.lineTo(W, 62);
            near.closeSubpath();
            painter.setBrush(QColor(30, 70, 60));
            painter.drawPath(near);
            QLinearGradient lake(0, 62, 0, H);
            lake.setColorAt(0, QColor(60, 90, 150));
            lake.setColorAt(1, QColor(20, 40, 90));
            painter.fillRect(QRectF(0, 62, W, H - 62), lake);
            painter.setPen(QPen(QColor(250, 210, 150, 170), 1));
            // Five reflections on the lake, each 4 pixels lower and 3 pixels wider than the last.
            for (int i = 0; i < 5; ++i)
                painter.drawLine(QPointF(40 - i * 1.5, 66 + i * 4),
                                 QPointF(56 + i * 1.5, 66 + i * 4));
            break;
        }
        case 5: {  // Checks: a small checkerboard of green and cream
            painter.fillRect(field, QColor(240, 232, 205));
            const int cell = 5;
            // 5-pixel squares, green where row plus column is even.
            for (int row = 0; row * cell < H; ++row)
                for (int col = 0; col * cell < W; ++col)
                    if ((row + col) % 2 == 0)
                        painter.fillRect(QRectF(col * cell, row * cell, cell, cell),
                                         QColor(20, 100, 60));
            painter.setPen(QPen(QColor(120, 20, 30), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(field.adjusted(1, 1, -1, -1), 2, 2);
            break;
        }
        default: {  // Piano: a keyboard across black lacquer, framed in gold
            QLinearGradient lacquer(0, 0, W, H);
            lacquer.setColorAt(0, QColor(40, 36, 40));
            lacquer.setColorAt(1, QColor(8, 8, 10));
            painter.fillRect(field, lacquer);
            const QColor gold(214, 176, 82);
            painter.setPen(QPen(gold, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(field.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
            const double top = 30, bottom = 66;
            // Eight white keys between x 7 and W - 7, each (71 - 14) / 8 = 7.125 wide.
            const double keyWidth = (W - 14) / 8.0;
            for (int key = 0; key < 8; ++key) {
                const QRectF white(7 + key * keyWidth, top, keyWidth, bottom - top);
                painter.setPen(QPen(QColor(120, 120, 120), 0.8));
                painter.setBrush(QColor(250, 248, 240));
                painter.drawRect(white);
            }
            // Marks which of the seven gaps between white keys has a black key, as on a keyboard
            // running C to C; each black key is centred on the boundary after its white key.
            static const bool hasBlack[] = {true, true, false, true, true, true, false};
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(10, 10, 12));
            for (int key = 0; key < 7; ++key)
                if (hasBlack[key])
                    painter.drawRect(QRectF(7 + (key + 1) * keyWidth - keyWidth * 0.3, top,
                                            keyWidth * 0.6, (bottom - top) * 0.6));
            painter.setPen(QPen(gold, 1.2));
            painter.drawLine(QPointF(7, top - 3), QPointF(W - 7, top - 3));
            painter.drawLine(QPointF(7, bottom + 3), QPointF(W - 7, bottom + 3));
            // Two notes above and below the keys.
            painter.setBrush(gold);
            // Each note is an oval head with a stem rising from its right side and a short flag.
            for (const QPointF& head : {QPointF(27, 18), QPointF(45, 80)}) {
                painter.setPen(Qt::NoPen);
                painter.drawEllipse(head, 3, 2.2);
                painter.setPen(QPen(gold, 1));
                painter.drawLine(head + QPointF(2.8, 0), head + QPointF(2.8, -9));
                painter.drawLine(head + QPointF(2.8, -9), head + QPointF(6, -6));
            }
            break;
        }
    }
    return pixmap;
}

CardArtwork::CardArtwork(const QString& deckFile) : deckFile_(deckFile) {}

// The flag is set before the read, so a missing or rejected file is not tried again. The renderer
// is kept only if the SVG is valid and has both sample elements; otherwise the result stays null.
// Mutable members let the const HasDeckArt() trigger the read.
QSvgRenderer* CardArtwork::Deck() const {
    if (!deckRead_) {
        deckRead_ = true;
        if (!deckFile_.isEmpty() && QFileInfo::exists(deckFile_)) {
            auto renderer = std::make_unique<QSvgRenderer>(deckFile_);
            if (renderer->isValid() && renderer->elementExists(QStringLiteral("king_heart")) &&
                renderer->elementExists(QStringLiteral("1_spade")))
                deck_ = std::move(renderer);
        }
    }
    return deck_.get();
}

CardArtwork::~CardArtwork() = default;

// Empty when the file is not found, which makes the default constructor fall back to the painted
// faces.
QString CardArtwork::DefaultDeckFile() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("carddecks/svg-standard/standard.svgz"));
}

// Names are indexed from 1; any other number gives an empty string.
QString CardArtwork::BackName(int back) {
    static const char* const names[] = {"Dots", "Blue", "Red", "Mountain", "Checks", "Piano"};
    if (back < 1 || back > BackCount)
        return {};
    return QString::fromLatin1(names[back - 1]);
}

// A deck that lacks this one element still gets a painted face for it. The element is stretched
// over the whole 71 x 96 card on a pixmap at the current scale.
QPixmap CardArtwork::RenderDeckFace(int card) const {
    const QString id = DeckElementId(card);
    QSvgRenderer* deck = Deck();
    if (!deck || !deck->elementExists(id))
        return DrawPlainFace(card, scale_);
    QPixmap pixmap = TransparentCard(scale_);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    deck->render(&painter, id, QRectF(0, 0, W, H));
    return pixmap;
}

// Out-of-range numbers get a static empty pixmap, so the returned reference is always valid.
// faces_ has 53 entries so the card number indexes it directly, with slot 0 unused, and a null
// entry means not drawn yet.
const QPixmap& CardArtwork::Face(int card) {
    static const QPixmap none;
    if (card < 1 || card > 52)
        return none;
    QPixmap& face = faces_[static_cast<std::size_t>(card)];
    if (face.isNull())
        face = Deck() ? RenderDeckFace(card) : DrawPlainFace(card, scale_);
    return face;
}

// Same caching as Face(): index by number, slot 0 unused, draw on the first request.
const QPixmap& CardArtwork::Back(int back) {
    static const QPixmap none;
    if (back < 1 || back > BackCount)
        return none;
    QPixmap& picture = backs_[static_cast<std::size_t>(back)];
    if (picture.isNull())
        picture = DrawBackDesign(back, scale_);
    return picture;
}

// Zero, negative, and near-equal scales are ignored, so repeated calls with the same ratio keep
// the cached pictures.
void CardArtwork::SetScale(double deviceScale) {
    if (deviceScale <= 0 || std::abs(deviceScale - scale_) < 1e-6)
        return;
    scale_ = deviceScale;
    // Drawn again at the new density when next asked for.
    for (QPixmap& face : faces_)
        face = QPixmap();
    for (QPixmap& back : backs_)
        back = QPixmap();
}

}  // namespace dravik
