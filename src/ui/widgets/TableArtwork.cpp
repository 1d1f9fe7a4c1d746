#include "ui/widgets/TableArtwork.h"

#include "ui/widgets/CardArtwork.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dravik::TableArtwork {

namespace {

const QColor Gold(222, 190, 100);
const QColor PaleGold(240, 220, 150);

QFont ArialPixels(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Text printed along an arc of a circle round `centre`, letters upright to the arc.
void PrintOnArc(QPainter& painter, const QString& text, QPointF centre, double radius,
                double middleX, const QFont& font, const QColor& colour) {
    const QFontMetricsF metrics(font);
    const double total = metrics.horizontalAdvance(text);
    // The angle of the arc's point below the centre at middleX.
    const double middleAngle = std::asin((middleX - centre.x()) / radius);
    double travelled = -total / 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    for (const QChar letter : text) {
        const double advance = metrics.horizontalAdvance(letter);
        const double angle = middleAngle + (travelled + advance / 2) / radius;
        const QPointF at(centre.x() + radius * std::sin(angle),
                         centre.y() + radius * std::cos(angle));
        painter.save();
        painter.translate(at);
        painter.rotate(-angle * 180.0 / std::numbers::pi);
        painter.drawText(QPointF(-advance / 2, metrics.ascent() / 2 - 1), QString(letter));
        painter.restore();
        travelled += advance;
    }
    painter.restore();
}

QSize DeviceSize(QSize size, double scale) {
    return QSize(static_cast<int>(std::ceil(size.width() * scale)),
                 static_cast<int>(std::ceil(size.height() * scale)));
}

QPixmap Blank(QSize size, double scale) {
    QPixmap pixmap(DeviceSize(size, scale));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The felt's cloth: a lit centre fading to darker edges, with a fine woven grain, one grain
// to a device pixel.
QImage Cloth(QSize size) {
    // Lit in the middle and darker towards the rails, with a fixed weave, so the felt looks the
    // same at every start. It is made for every device pixel of a table that may fill the
    // screen, so a pixel costs a few instructions: its light comes from a table of colours by
    // distance and its weave from a table of small offsets, picked by a shift-register
    // generator that gives four at a time. (A painted gradient and a library random engine took
    // longer than the rest of the table's first picture.)
    struct Stop {
        double At;
        double Red, Green, Blue;
    };
    constexpr Stop Stops[] = {{0, 28, 122, 62}, {0.6, 18, 98, 48}, {1, 8, 62, 30}};
    // The weave moves green by -5..6 and red and blue by half that. Every colour of the light
    // lies far enough inside 0..255 that a channel never runs over into its neighbour, so the
    // light is kept lowered by Lift and the weave raised by it, and a pixel is one addition.
    constexpr int Lift = 6;
    // Indexed by the square of the distance, which spares a square root a pixel; the steps
    // stay finer than one level of colour even at the centre, where they are widest.
    constexpr int Steps = 4096;
    std::array<QRgb, Steps + 1> light{};
    for (int i = 0; i <= Steps; ++i) {
        const double t = std::sqrt(double(i) / Steps);
        const Stop& from = t < Stops[1].At ? Stops[0] : Stops[1];
        const Stop& to = t < Stops[1].At ? Stops[1] : Stops[2];
        const double f = (t - from.At) / (to.At - from.At);
        const auto mix = [f](double a, double b) {
            return int(std::lround(a + (b - a) * f)) - Lift;
        };
        light[static_cast<std::size_t>(i)] = QRgb(0xff000000u) | QRgb(mix(from.Red, to.Red)) << 16 |
                                             QRgb(mix(from.Green, to.Green)) << 8 |
                                             QRgb(mix(from.Blue, to.Blue));
    }
    // By a byte of the generator and whether the pixel lies on the weave's diagonal.
    std::array<std::array<QRgb, 256>, 2> weave{};
    for (int diagonal = 0; diagonal < 2; ++diagonal)
        for (int byte = 0; byte < 256; ++byte) {
            const int n = byte % 11 - 5 + diagonal;
            weave[static_cast<std::size_t>(diagonal)][static_cast<std::size_t>(byte)] =
                QRgb(n / 2 + Lift) << 16 | QRgb(n + Lift) << 8 | QRgb(n / 2 + Lift);
        }

    const double centreX = size.width() * 0.42;
    const double centreY = size.height() * 0.5;
    const double radius = size.width() * 0.72;
    const double stepsPerSquare = Steps / (radius * radius);
    QImage cloth(size, QImage::Format_RGB32);
    std::uint32_t grain = 1973;
    std::uint32_t bytes = 0;
    int left = 0;  // bytes of `bytes` not yet used
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(cloth.scanLine(y));
        const double dy = y + 0.5 - centreY;
        int phase = y % 3;  // (x + y) % 3, kept as x goes
        for (int x = 0; x < size.width(); ++x) {
            if (left == 0) {
                grain ^= grain << 13;
                grain ^= grain >> 17;
                grain ^= grain << 5;
                bytes = grain;
                left = 4;
            }
            const double dx = x + 0.5 - centreX;
            const int step = std::min(Steps, int((dx * dx + dy * dy) * stepsPerSquare));
            line[x] =
                light[static_cast<std::size_t>(step)] + weave[phase == 0 ? 1 : 0][bytes & 0xffu];
            bytes >>= 8;
            --left;
            phase = phase == 2 ? 0 : phase + 1;
        }
    }
    return cloth;
}

// The printing lies on arcs round the dealer that follow the player's rail, centred on the
// player's betting circle.
constexpr QPointF ArcCentre(CircleCentre.x(), -560);

// A circle's line, `width` table pixels wide and antialiased, drawn straight into `image` at its
// density. The arcs printed on the felt belong to circles so large that the painter's stroker
// spent longer on them than on the rest of the table's first picture; here only the pixels
// near the line are visited.
void DrawRing(QImage& image, QPointF centre, double radius, double width, const QColor& colour) {
    const double scale = image.devicePixelRatio();
    const QPointF c = centre * scale;
    const double r = radius * scale;
    const double half = width * scale / 2;
    const double outer = r + half + 1;
    const double inner = std::max(0.0, r - half - 1);
    const double alpha = colour.alphaF();
    for (int y = 0; y < image.height(); ++y) {
        const double dy = y + 0.5 - c.y();
        if (std::abs(dy) >= outer)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The line crosses this row in two runs, left and right of the centre, which become
        // one near the circle's foot: no pixel may be blended twice.
        const double reach = std::sqrt(outer * outer - dy * dy);
        const double gap = std::abs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : 0;
        const auto column = [&](double x) {
            return std::clamp(static_cast<int>(std::floor(x)), 0, image.width() - 1);
        };
        const int leftEnd = column(c.x() - gap);
        int rightStart = column(c.x() + gap);
        if (rightStart <= leftEnd)
            rightStart = leftEnd + 1;
        for (const auto& [first, last] : {std::pair(column(c.x() - reach), leftEnd),
                                          std::pair(rightStart, column(c.x() + reach))}) {
            for (int x = first; x <= last; ++x) {
                const double dx = x + 0.5 - c.x();
                const double off = std::abs(std::sqrt(dx * dx + dy * dy) - r);
                const double cover = std::clamp(half + 0.5 - off, 0.0, 1.0) * alpha;
                if (cover <= 0)
                    continue;
                const QRgb under = line[x];
                const auto blend = [cover](int a, int b) {
                    return static_cast<int>(std::lround(a + (b - a) * cover));
                };
                line[x] =
                    qRgb(blend(qRed(under), colour.red()), blend(qGreen(under), colour.green()),
                         blend(qBlue(under), colour.blue()));
            }
        }
    }
}

void PaintShoe(QPainter& painter) {
    const QRectF box = ShoeRect;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawRoundedRect(box.translated(3, 3), 6, 6);

    // The body, in dark lacquered wood with brass trim.
    QLinearGradient wood(box.topLeft(), box.bottomLeft());
    wood.setColorAt(0, QColor(104, 56, 30));
    wood.setColorAt(1, QColor(48, 24, 10));
    painter.setBrush(wood);
    painter.setPen(QPen(QColor(30, 14, 6), 1));
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(QPen(Gold, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), 4.5, 4.5);

    // The slanted smoked front through which the dealer slides the cards out.
    const QRectF front(box.left() + 6, box.top() + 7, 34, box.height() - 14);
    QPainterPath plate;
    plate.moveTo(front.left() + 8, front.top());
    plate.lineTo(front.right(), front.top());
    plate.lineTo(front.right(), front.bottom());
    plate.lineTo(front.left(), front.bottom());
    plate.closeSubpath();
    QLinearGradient smoke(front.topLeft(), front.bottomRight());
    smoke.setColorAt(0, QColor(60, 60, 70));
    smoke.setColorAt(1, QColor(12, 12, 16));
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(smoke);
    painter.drawPath(plate);
    // The top card's back showing in the mouth, under a finger notch.
    const QRectF peek(front.left() + 4, front.bottom() - 14, front.width() - 6, 10);
    painter.setBrush(QColor(170, 24, 36));
    painter.setPen(QPen(QColor(250, 250, 245), 1.2));
    painter.drawRect(peek);
    painter.setPen(QPen(QColor(245, 160, 160), 0.7));
    for (double x = peek.left() + 2; x < peek.right() - 1; x += 3)
        painter.drawLine(QPointF(x, peek.top() + 1.5), QPointF(x + 2, peek.bottom() - 1.5));
    // A glint on the glass.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 2));
    painter.drawLine(QPointF(front.left() + 14, front.top() + 4),
                     QPointF(front.left() + 9, front.bottom() - 20));
    // The stack of cards seen along the top of the box.
    for (int i = 0; i < 5; ++i) {
        painter.setPen(QPen(i % 2 ? QColor(200, 196, 188) : QColor(250, 248, 242), 1));
        const double y = box.top() + 9 + i * 1.6;
        painter.drawLine(QPointF(front.right() + 3, y), QPointF(box.right() - 6, y));
    }
    painter.setBrush(QColor(200, 168, 80));
    painter.setPen(QPen(QColor(120, 90, 30), 0.8));
    painter.drawRoundedRect(QRectF(front.right() + 6, box.top() + 30, 26, 12), 2, 2);
}

void PaintBettingCircle(QPainter& painter) {
    const QPointF centre = CircleCentre;
    painter.setPen(Qt::NoPen);
    QRadialGradient inner(centre, 42);
    inner.setColorAt(0, QColor(22, 108, 54));
    inner.setColorAt(1, QColor(14, 84, 40));
    painter.setBrush(inner);
    painter.drawEllipse(centre, 42, 42);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 3));
    painter.drawEllipse(centre + QPointF(1, 1.5), 43, 43);
    painter.setPen(QPen(PaleGold, 2.2));
    painter.drawEllipse(centre, 43, 43);
    painter.setPen(QPen(Gold, 0.8));
    painter.drawEllipse(centre, 38.5, 38.5);

    // The red dollar sign the player clicks to place the bet.
    QFont font(QStringLiteral("Georgia"));
    font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setPixelSize(54);
    font.setBold(true);
    QPainterPath dollar;
    const QFontMetricsF metrics(font);
    const QString sign = QStringLiteral("$");
    dollar.addText(centre.x() - metrics.horizontalAdvance(sign) / 2,
                   centre.y() + metrics.capHeight() / 2 + 1, font, sign);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawPath(dollar.translated(1.5, 1.5));
    QLinearGradient red(centre.x(), centre.y() - 28, centre.x(), centre.y() + 28);
    red.setColorAt(0, QColor(236, 52, 52));
    red.setColorAt(1, QColor(160, 14, 20));
    painter.setBrush(red);
    painter.setPen(QPen(QColor(90, 0, 0), 0.8));
    painter.drawPath(dollar);
}

QColor ChipBody(int denomination) {
    switch (denomination) {
        case 1:
            return QColor(238, 236, 228);
        case 5:
            return QColor(200, 28, 32);
        case 25:
            return QColor(24, 134, 62);
        case 100:
            return QColor(28, 28, 30);
        default:
            return QColor(112, 42, 156);
    }
}

QColor ChipStripe(int denomination) {
    switch (denomination) {
        case 1:
            return QColor(40, 90, 190);
        case 1000:
            return QColor(246, 208, 64);
        default:
            return QColor(246, 244, 238);
    }
}

QString ChipText(int denomination) {
    return denomination == 1000 ? QStringLiteral("1K") : QString::number(denomination);
}

void PaintButton(QPainter& painter, int button, bool lit) {
    const QRectF rect = QRectF(ActionButtonRect(button)).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(rect.topLeft(), rect.bottomLeft());
    if (lit) {
        face.setColorAt(0, QColor(70, 170, 96));
        face.setColorAt(1, QColor(22, 110, 50));
    } else {
        face.setColorAt(0, QColor(36, 104, 60));
        face.setColorAt(1, QColor(14, 62, 32));
    }
    painter.setPen(QPen(lit ? PaleGold : QColor(150, 126, 60), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(rect, 3, 3);
    painter.setFont(ArialPixels(button == 5 ? 13 : 14, true));
    painter.setPen(QColor(0, 0, 0, 150));
    painter.drawText(rect.translated(1, 1), Qt::AlignCenter,
                     QString::fromLatin1(ActionButtonCaption(button)));
    painter.setPen(lit ? QColor(255, 250, 225) : PaleGold);
    painter.drawText(rect, Qt::AlignCenter, QString::fromLatin1(ActionButtonCaption(button)));
}

}  // namespace

QPixmap Part(const QPixmap& whole, const QRect& rect) {
    const double scale = whole.devicePixelRatio();
    const QRect device(QPoint(static_cast<int>(std::lround(rect.x() * scale)),
                              static_cast<int>(std::lround(rect.y() * scale))),
                       DeviceSize(rect.size(), scale));
    QPixmap part = whole.copy(device);
    part.setDevicePixelRatio(scale);
    return part;
}

QImage FeltCloth(double deviceScale) {
    QImage cloth = Cloth(DeviceSize(TableSize, deviceScale));
    cloth.setDevicePixelRatio(deviceScale);
    for (const double radius : {715.0, 741.0})
        DrawRing(cloth, ArcCentre, radius, 1.6, QColor(232, 206, 120, 210));
    return cloth;
}

QPixmap Felt(double deviceScale, QImage cloth) {
    if (cloth.isNull() || cloth.devicePixelRatio() != deviceScale)
        cloth = FeltCloth(deviceScale);
    QPixmap felt = QPixmap::fromImage(std::move(cloth), Qt::NoFormatConversion);
    QPainter painter(&felt);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PrintOnArc(painter, QStringLiteral("INSURANCE"), ArcCentre, 728, 336, ArialPixels(13, true),
               QColor(240, 220, 150));
    PrintOnArc(painter, QStringLiteral("BLACKJACK PAYS 3 TO 2"), ArcCentre, 596, 212,
               ArialPixels(16, true), QColor(240, 220, 150));
    // The house's name, faintly woven into the cloth below the betting circle.
    QFont name = ArialPixels(22, true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(name);
    painter.setPen(QColor(222, 190, 100, 70));
    painter.drawText(QRectF(272 - 120, 388, 240, 30), Qt::AlignCenter, QStringLiteral("DRAVIK"));

    PaintBettingCircle(painter);
    PaintShoe(painter);
    return felt;
}

QPixmap Chip(int denomination, QSize size, double deviceScale) {
    QPixmap chip = Blank(size, deviceScale);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width() - 1;
    const double thickness = std::round(size.height() * 6.0 / 23.0);
    const double faceHeight = size.height() - thickness - 1;
    const QRectF top(0.5, 0.5, w, faceHeight);
    const QColor body = ChipBody(denomination);
    const QColor stripe = ChipStripe(denomination);
    const QColor edge = body.darker(denomination == 100 ? 100 : 150);

    // The rim: the lower half of the chip's outline, drawn down by its thickness.
    QPainterPath rim;
    rim.moveTo(top.left(), top.center().y());
    rim.arcTo(top.translated(0, thickness), 180, 180);
    rim.lineTo(top.right(), top.center().y());
    rim.arcTo(top, 0, -180);
    rim.closeSubpath();
    QLinearGradient rimShade(top.left(), 0, top.right(), 0);
    rimShade.setColorAt(0, body.darker(140));
    rimShade.setColorAt(0.4, body);
    rimShade.setColorAt(1, body.darker(170));
    painter.setPen(QPen(denomination == 100 ? QColor(90, 90, 90) : edge, 0.8));
    painter.setBrush(rimShade);
    painter.drawPath(rim);
    // The rim's stripes, spaced round the chip's edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(stripe);
    const double rx = w / 2, cx = top.center().x();
    for (const double degrees : {200.0, 250.0, 290.0, 340.0}) {
        const double a0 = (degrees - 9) * std::numbers::pi / 180;
        const double a1 = (degrees + 9) * std::numbers::pi / 180;
        const double x0 = cx + rx * std::cos(a0), x1 = cx + rx * std::cos(a1);
        const double y0 = top.center().y() - faceHeight / 2 * std::sin(a0);
        const double y1 = top.center().y() - faceHeight / 2 * std::sin(a1);
        QPolygonF band;
        band << QPointF(x0, y0) << QPointF(x1, y1) << QPointF(x1, y1 + thickness)
             << QPointF(x0, y0 + thickness);
        painter.drawPolygon(band);
    }

    // The top face with its edge spots, an inlay ring and the value.
    painter.setPen(QPen(denomination == 100 ? QColor(90, 90, 90) : edge, 0.8));
    painter.setBrush(body);
    painter.drawEllipse(top);
    painter.setPen(Qt::NoPen);
    painter.setBrush(stripe);
    for (int spot = 0; spot < 8; ++spot) {
        QPainterPath wedge;
        const double start = spot * 45.0 + 10;
        wedge.arcMoveTo(top, start);
        wedge.arcTo(top, start, 20);
        wedge.arcTo(top.adjusted(w * 0.14, faceHeight * 0.14, -w * 0.14, -faceHeight * 0.14),
                    start + 20, -20);
        wedge.closeSubpath();
        painter.drawPath(wedge);
    }
    const QRectF inlay = top.adjusted(w * 0.2, faceHeight * 0.2, -w * 0.2, -faceHeight * 0.2);
    painter.setBrush(denomination == 1 ? QColor(255, 255, 255) : body.lighter(115));
    painter.setPen(QPen(stripe, 0.8));
    painter.drawEllipse(inlay);
    QFont font = ArialPixels(std::max(6, int(std::round(faceHeight * 0.62))), true);
    font.setStretch(denomination >= 100 ? 85 : 100);
    painter.setFont(font);
    painter.setPen(denomination == 1      ? QColor(30, 60, 140)
                   : denomination == 1000 ? QColor(255, 226, 110)
                                          : QColor(255, 255, 255));
    painter.drawText(inlay.adjusted(-3, 0, 3, 0), Qt::AlignCenter, ChipText(denomination));
    return chip;
}

QPixmap ActionPanel(const QPixmap& felt, bool lit) {
    QPixmap panel = Part(felt, ActionRect);
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame(4.5, 4.5, ActionRect.width() - 9, ActionRect.height() - 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawRoundedRect(frame.translated(2, 2), 8, 8);
    QLinearGradient leather(frame.topLeft(), frame.bottomLeft());
    leather.setColorAt(0, QColor(70, 40, 22));
    leather.setColorAt(1, QColor(40, 22, 10));
    painter.setBrush(leather);
    painter.setPen(QPen(Gold, 1.2));
    painter.drawRoundedRect(frame, 8, 8);
    for (int button = 1; button <= 5; ++button)
        PaintButton(painter, button, lit);
    // The empty corner beside Surrender carries the four suits.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(222, 190, 100, lit ? 200 : 160));
    const QRectF corner = QRectF(ActionButtonRect(4)).translated(0, 29);
    for (int suit = 1; suit <= 4; ++suit)
        painter.drawPath(SuitPath(
            suit, QRectF(corner.left() + 3 + (suit - 1) * 11.5, corner.center().y() - 4.5, 9, 9)));
    return panel;
}

QRect ActionButtonRect(int button) {
    // Left, top, right and bottom, with the right and bottom edges outside the button.
    static constexpr int edges[5][4] = {{17, 14, 120, 41},
                                        {122, 14, 171, 41},
                                        {17, 43, 120, 70},
                                        {122, 43, 171, 70},
                                        {17, 72, 120, 99}};
    if (button < 1 || button > 5)
        return {};
    const int* e = edges[button - 1];
    return QRect(QPoint(e[0], e[1]), QPoint(e[2] - 1, e[3] - 1));
}

const char* ActionButtonCaption(int button) {
    static const char* const captions[] = {"Hit", "Stand", "Double", "Split", "Surrender"};
    return button >= 1 && button <= 5 ? captions[button - 1] : "";
}

QPixmap Arrow(double deviceScale) {
    QPixmap arrow = Blank(ArrowSize, deviceScale);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.moveTo(16, 30);
    shape.lineTo(3, 15);
    shape.lineTo(11, 15);
    shape.lineTo(11, 2);
    shape.lineTo(21, 2);
    shape.lineTo(21, 15);
    shape.lineTo(29, 15);
    shape.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawPath(shape.translated(1.5, 1.5));
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0, QColor(255, 236, 120));
    fill.setColorAt(1, QColor(230, 150, 20));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(110, 60, 0), 1.2));
    painter.drawPath(shape);
    return arrow;
}

QPixmap StatusWindow(const QPixmap& felt) {
    QPixmap status = Part(felt, StatusRect);
    QPainter painter(&status);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole frame lies on the felt, with the same margin of felt all round it.
    const QRectF frame(4.5, 4.5, StatusRect.width() - 9, StatusRect.height() - 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(frame.translated(-1.5, 2), 9, 9);
    QLinearGradient panel(0, 0, 0, StatusRect.height());
    panel.setColorAt(0, QColor(16, 42, 28));
    panel.setColorAt(1, QColor(6, 22, 14));
    painter.setBrush(panel);
    painter.setPen(QPen(Gold, 1.5));
    painter.drawRoundedRect(frame, 9, 9);
    painter.setPen(QPen(QColor(222, 190, 100, 110), 1));
    painter.drawLine(QPointF(12, 27.5), QPointF(StatusRect.width() - 12, 27.5));
    return status;
}

QPixmap CutCard(double deviceScale) {
    QPixmap card = Blank(CutCardRect.size(), deviceScale);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient plastic(0, 0, CutCardRect.width(), 0);
    plastic.setColorAt(0, QColor(255, 236, 60));
    plastic.setColorAt(1, QColor(220, 180, 0));
    painter.setBrush(plastic);
    painter.setPen(QPen(QColor(120, 90, 0), 0.8));
    painter.drawRoundedRect(QRectF(0.5, 0.5, CutCardRect.width() - 1, CutCardRect.height() - 1),
                            1.5, 1.5);
    return card;
}

namespace {

// The dark panel with its gold edge that both side-bet panels share.
QPixmap SideBetBase(const QPixmap& felt) {
    QPixmap panel = Part(felt, SideBetRect);
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(1.5, 1.5, SideBetRect.width() - 3, SideBetRect.height() - 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(frame.translated(1.5, 1.5), 7, 7);
    QLinearGradient fill(0, 0, 0, SideBetRect.height());
    fill.setColorAt(0, QColor(20, 52, 34));
    fill.setColorAt(1, QColor(8, 28, 18));
    painter.setBrush(fill);
    painter.setPen(QPen(Gold, 1.2));
    painter.drawRoundedRect(frame, 7, 7);
    return panel;
}

void PaintSpot(QPainter& painter, const QRectF& spot, const QString& caption, int pixels) {
    painter.setPen(QPen(PaleGold, 1.2));
    painter.setBrush(QColor(14, 84, 40));
    painter.drawRoundedRect(spot.adjusted(1, 1, -1, -1), 4, 4);
    painter.setFont(ArialPixels(pixels, true));
    painter.setPen(PaleGold);
    // The word keeps the top of the spot; the player's mark goes below it.
    painter.drawText(spot.adjusted(0, 3, 0, -spot.height() / 2.0 - 1), Qt::AlignCenter, caption);
}

}  // namespace

QPixmap SuperSevensPanel(const QPixmap& felt) {
    QPixmap panel = SideBetBase(felt);
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArialPixels(10, true));
    painter.setPen(PaleGold);
    painter.drawText(QRectF(4, 6, 52, 14), Qt::AlignCenter, QStringLiteral("SUPER"));
    QFont sevens(QStringLiteral("Georgia"));
    sevens.setFamilies({QStringLiteral("Georgia"), QStringLiteral("Liberation Serif"),
                        QStringLiteral("DejaVu Serif")});
    sevens.setPixelSize(24);
    sevens.setBold(true);
    painter.setFont(sevens);
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawText(QRectF(5, 21, 52, 28), Qt::AlignCenter, QStringLiteral("777"));
    painter.setPen(QColor(230, 40, 40));
    painter.drawText(QRectF(4, 20, 52, 28), Qt::AlignCenter, QStringLiteral("777"));
    painter.setFont(ArialPixels(9, true));
    painter.setPen(PaleGold);
    painter.drawText(QRectF(4, 49, 52, 13), Qt::AlignCenter, QStringLiteral("$1 BET"));
    // The chip spot.
    const QRectF spot = SevensSpot;
    painter.setPen(QPen(PaleGold, 1.6));
    painter.setBrush(QColor(14, 84, 40));
    painter.drawEllipse(spot.center(), 16.5, 16.5);
    painter.setPen(QPen(Gold, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(spot.center(), 13, 13);
    painter.setFont(ArialPixels(13, true));
    painter.setPen(QColor(222, 190, 100, 150));
    painter.drawText(spot, Qt::AlignCenter, QStringLiteral("7"));
    return panel;
}

QPixmap OverUnderPanel(const QPixmap& felt) {
    QPixmap panel = SideBetBase(felt);
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArialPixels(9, true));
    painter.setPen(PaleGold);
    painter.drawText(QRectF(4, 6, 68, 13), Qt::AlignCenter, QStringLiteral("OVER/UNDER"));
    painter.setFont(ArialPixels(30, true));
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawText(QRectF(5, 20, 68, 34), Qt::AlignCenter, QStringLiteral("13"));
    painter.setPen(QColor(240, 220, 150));
    painter.drawText(QRectF(4, 19, 68, 34), Qt::AlignCenter, QStringLiteral("13"));
    painter.setFont(ArialPixels(8, false));
    painter.drawText(QRectF(4, 52, 68, 12), Qt::AlignCenter, QStringLiteral("PAYS 1 TO 1"));
    PaintSpot(painter, OverSpot, QStringLiteral("OVER"), 8);
    PaintSpot(painter, UnderSpot, QStringLiteral("UNDER"), 7);
    return panel;
}

void PaintLamp(QPainter& painter, QPoint centre, bool lit, bool winner, const QString& caption) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(centre) - QPointF(1.5, 1.5), 6);
    if (!lit) {
        glow.setColorAt(0, QColor(120, 120, 112));
        glow.setColorAt(1, QColor(36, 36, 32));
    } else if (winner) {
        glow.setColorAt(0, QColor(180, 255, 170));
        glow.setColorAt(1, QColor(20, 170, 40));
    } else {
        glow.setColorAt(0, QColor(255, 150, 140));
        glow.setColorAt(1, QColor(200, 20, 20));
    }
    painter.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(centre), 5, 5);
    painter.setFont(ArialPixels(9, true));
    painter.setPen(PaleGold);
    painter.drawText(QRectF(centre.x() + 8, centre.y() - 7, 40, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
}

}  // namespace dravik::TableArtwork
