/*
 * Paints the program's pointers into transparent 32 x 32 pixmaps and wraps each one as a QCursor
 * with its hot spot. Every shape goes through DrawRaised, which stacks a translucent shadow
 * shifted by (2, 2), a diagonal light-to-dark gradient and a one-pixel black outline. The animated
 * sets return one cursor per frame: twelve for the wait ring, and one per kSwing entry (eight) for
 * the size and move arrows, whose tips move out half a pixel per swing step.
 */
#include "ui/controls/CursorPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace orvanta {

namespace {

// Side of every picture in pixels; Rotated also uses it to shift a turned path back into the
// picture.
constexpr int kSize = 32;
// How far the heads of the animated arrows swing out, frame by frame.
constexpr int kSwing[] = {0, 1, 2, 3, 3, 2, 1, 0};

QPixmap Blank() {
    // A new QPixmap's contents are undefined, so each picture is cleared to transparent and only
    // the painted shape shows as the pointer.
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    return picture;
}

// A raised shape: a soft shadow down and right, a light-to-dark fill, a dark outline.
void DrawRaised(QPainter& p, const QPainterPath& shape, const QColor& light, const QColor& dark) {
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is drawn first so that the fill covers it where they overlap, leaving only the
    // down-right fringe visible.
    p.fillPath(shape.translated(2, 2), QColor(0, 0, 0, 80));
    const QRectF box = shape.boundingRect();
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.fillPath(shape, fill);
    p.setPen(QPen(Qt::black, 1.0));
    p.drawPath(shape);
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // Closing the subpath joins the last point back to the first, so callers list each corner
    // once.
    path.closeSubpath();
    return path;
}

// A double arrow along the vertical axis through (16, 16), heads swung out by `swing`.
QPainterPath VerticalArrow(int swing) {
    // With swing 0 the tips sit at y 2.5 and 29.5; with swing 3 at 1.0 and 31.0, still inside the
    // 32-pixel picture. Each head is 7 deep and 13 wide (9.5 to 22.5), and the shaft is 4 wide (14
    // to 18).
    const double top = 2.5 - swing * 0.5;
    const double bottom = 29.5 + swing * 0.5;
    QPainterPath path = Polygon({{16, top},
                                 {22.5, top + 7},
                                 {18, top + 7},
                                 {18, bottom - 7},
                                 {22.5, bottom - 7},
                                 {16, bottom},
                                 {9.5, bottom - 7},
                                 {14, bottom - 7},
                                 {14, top + 7},
                                 {9.5, top + 7}});
    return path;
}

QPainterPath Rotated(const QPainterPath& path) {
    // The point is rotated first and then shifted, so (x, y) becomes (32 - y, x). The centre (16,
    // 16) stays put, and the top tip (16, 2.5) lands at (29.5, 16), turning the vertical arrow
    // horizontal.
    QTransform quarter;
    quarter.translate(kSize, 0);
    quarter.rotate(90);
    return quarter.map(path);
}

}  // namespace

QCursor DrawArrowCursor() {
    QPixmap picture = Blank();
    QPainter p(&picture);
    const QPainterPath arrow =
        Polygon({{1.5, 1.5}, {1.5, 23}, {6.5, 18}, {10.5, 27}, {14, 25.5}, {10, 16.5}, {17, 16.5}});
    DrawRaised(p, arrow, Qt::white, QColor(150, 150, 160));
    p.end();
    // The hot spot (1, 1) sits at the arrow's tip at (1.5, 1.5).
    return QCursor(picture, 1, 1);
}

QCursor DrawHandCursor() {
    QPixmap picture = Blank();
    QPainter p(&picture);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9, 1.5, 5.5, 17), 2.7, 2.7);   // pointing finger
    hand.addRoundedRect(QRectF(14, 10.5, 4.5, 9), 2.2, 2.2);  // folded fingers
    hand.addRoundedRect(QRectF(18, 11.5, 4.5, 9), 2.2, 2.2);
    hand.addRoundedRect(QRectF(22, 13, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(6, 14, 20, 13), 4.5, 4.5);                      // palm
    hand.addPath(Polygon({{7, 23}, {1.5, 16.5}, {3, 14}, {5, 14}, {9, 18}}));  // thumb
    // The pieces overlap, and the path's default odd-even fill would leave holes where they cross;
    // simplifying merges them into one outline, so the fill is solid and only the hand's edge is
    // stroked.
    hand = hand.simplified();
    DrawRaised(p, hand, QColor(255, 250, 240), QColor(215, 190, 160));
    // The cuff.
    p.fillRect(QRectF(8, 27, 16, 3.5), QColor(0, 0, 160));
    p.setPen(Qt::black);
    p.drawRect(QRectF(8, 27, 16, 3.5));
    p.end();
    // The hot spot (11, 1) is at the top of the pointing finger, whose rectangle spans x 9 to 14.5
    // from y 1.5.
    return QCursor(picture, 11, 1);
}

std::vector<QCursor> DrawWaitFrames() {
    // A ring of twelve beads; the bright one goes round, the ones behind it fade.
    constexpr int kBeads = 12;
    std::vector<QCursor> frames;
    for (int frame = 0; frame < kBeads; ++frame) {
        QPixmap picture = Blank();
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        for (int bead = 0; bead < kBeads; ++bead) {
            // Bead 0 sits at the top (16, 5), and the beads go clockwise, 30 degrees apart, on a
            // radius of 11.
            const double angle = 2 * std::numbers::pi * bead / kBeads;
            const QPointF centre(16 + 11 * std::sin(angle), 16 - 11 * std::cos(angle));
            // How many steps the bead trails the bright one. In frame 5, bead 5 gets 0 (strength
            // 255), bead 4 gets 1 (215) and bead 0 gets 5 (55). From 7 steps on the strength
            // clamps to 0, so the beads just ahead of the bright one stay dark.
            const int behind = (frame - bead + kBeads) % kBeads;
            const int strength = std::max(0, 255 - behind * 40);
            // The gradient's centre is moved up and left of the bead, which puts the highlight on
            // that side.
            QRadialGradient shade(centre - QPointF(1, 1), 3.6);
            shade.setColorAt(0, QColor(230, 240, 255));
            // The edge colour runs from (0, 40, 90) at strength 0 to (0, 125, 255) at full
            // strength.
            shade.setColorAt(1, QColor(0, 40 + strength / 3, 90 + strength * 165 / 255));
            p.setPen(QPen(QColor(0, 0, 0, 140), 0.8));
            p.setBrush(shade);
            p.drawEllipse(centre, 3.2, 3.2);
        }
        p.end();
        // The hot spot is the ring's centre, as for the size and move frames.
        frames.emplace_back(picture, 16, 16);
    }
    return frames;
}

std::vector<QCursor> DrawSizeFrames(Qt::Orientation orientation) {
    std::vector<QCursor> frames;
    for (const int swing : kSwing) {
        QPixmap picture = Blank();
        QPainter p(&picture);
        const QPainterPath arrow = VerticalArrow(swing);
        // The horizontal frames are the vertical arrow turned a quarter, so both orientations
        // pulse alike.
        DrawRaised(p, orientation == Qt::Vertical ? arrow : Rotated(arrow), QColor(200, 230, 255),
                   QColor(0, 60, 160));
        p.end();
        frames.emplace_back(picture, 16, 16);
    }
    return frames;
}

std::vector<QCursor> DrawMoveFrames() {
    std::vector<QCursor> frames;
    for (const int swing : kSwing) {
        // Four arrows from the centre, drawn as one outline so that the arms join cleanly.
        const double t = 13.5 + swing * 0.5;  // tip
        const double b = t - 6;               // base of a head
        const double w = 1.5;                 // half a shaft
        const double h = 4.5;                 // half a head
        QPolygonF outline;
        for (int quarter = 0; quarter < 4; ++quarter) {
            // The arm pointing up, turned by quarter * 90 degrees about the centre.
            const QPointF arm[] = {{-w, -w}, {-w, -b}, {-h, -b}, {0, -t}, {h, -b}, {w, -b}};
            for (const QPointF& point : arm) {
                QPointF turned = point;
                for (int i = 0; i < quarter; ++i) {
                    // With y pointing down, (x, y) to (-y, x) turns a quarter clockwise, so the
                    // arms come out up, right, down, left.
                    turned = QPointF(-turned.y(), turned.x());
                }
                outline << QPointF(16, 16) + turned;
            }
        }
        QPainterPath arrows;
        arrows.addPolygon(outline);
        arrows.closeSubpath();
        QPixmap picture = Blank();
        QPainter p(&picture);
        DrawRaised(p, arrows, QColor(220, 255, 220), QColor(0, 110, 40));
        p.end();
        frames.emplace_back(picture, 16, 16);
    }
    return frames;
}

}  // namespace orvanta
