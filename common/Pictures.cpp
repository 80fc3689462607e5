/*
 * Draws the program's own pictures. DrawGlyph traces each button glyph with vector paths in a 16 x
 * 16 design grid. Render scales that grid to the requested pixel size. Greyed derives the disabled
 * picture from the normal one through Tinted, and ButtonGlyph does this at 16 and 32 pixels. The
 * size grip and the scaled label picture are drawn directly onto pixmaps.
 */
#include "common/Pictures.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

#include "common/NamedColors.h"

namespace orvanta {

namespace {

// Round caps and joins keep stroke ends and corners smooth once the grid is scaled up.
QPen Stroke(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawCheck(QPainter& p, qreal dx, qreal dy, qreal width) {
    QPainterPath check;
    check.moveTo(2.5 + dx, 8.5 + dy);
    check.lineTo(6.0 + dx, 12.0 + dy);
    check.lineTo(13.5 + dx, 3.5 + dy);
    // A wider, darker stroke goes down first and the brighter one over it, so the check keeps a
    // dark rim 0.6 units wide on each side.
    p.setPen(Stroke(colors::Green.darker(150), width + 1.2));
    p.drawPath(check);
    p.setPen(Stroke(QColor(0, 170, 0), width));
    p.drawPath(check);
}

// The head is a filled triangle whose tip is at the origin and which points along +x. The rotation
// turns it to angleDegrees, and save/restore undoes the translate and rotate for the next drawing.
void DrawArrowHead(QPainter& p, QPointF tip, qreal angleDegrees, const QColor& color) {
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-4.5, -3.0);
    head.lineTo(-4.5, 3.0);
    head.closeSubpath();
    p.fillPath(head, color);
    p.restore();
}

// One glyph in a 16 x 16 design grid.
void DrawGlyph(QPainter& p, ButtonGlyphKind kind) {
    switch (kind) {
        case ButtonGlyphKind::Ok:
        case ButtonGlyphKind::Yes:
            DrawCheck(p, 0, 0, kind == ButtonGlyphKind::Yes ? 2.6 : 2.0);
            break;
        case ButtonGlyphKind::All:
            // Two thinner checks offset by 1.5 units up-left and down-right overlap into a double
            // check.
            DrawCheck(p, -1.5, -1.5, 1.6);
            DrawCheck(p, 1.5, 1.5, 1.6);
            break;
        case ButtonGlyphKind::Cancel:
            // As with the check, a wide maroon cross under a narrower red one gives the red cross
            // a dark edge.
            p.setPen(Stroke(colors::Maroon, 3.4));
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
            p.setPen(Stroke(colors::Red, 2.2));
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
            break;
        case ButtonGlyphKind::Abort: {
            // The gradient centre sits up and left of the circle's centre (8, 8), so the disc
            // looks lit from the top-left.
            QRadialGradient shade(QPointF(6, 5), 9);
            shade.setColorAt(0, QColor(255, 120, 120));
            shade.setColorAt(1, QColor(190, 0, 0));
            p.setPen(Stroke(colors::Maroon, 1.0));
            p.setBrush(shade);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setPen(Stroke(Qt::white, 2.0));
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            break;
        }
        case ButtonGlyphKind::No:
            p.setPen(Stroke(colors::Red, 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            p.drawLine(QPointF(4.6, 11.4), QPointF(11.4, 4.6));
            break;
        case ButtonGlyphKind::Close: {
            // An open door in its frame.
            p.setPen(Stroke(QColor(96, 64, 0), 1.0));
            // The frame is drawn first; the door path then covers its left half, slanting outwards
            // to show it open.
            p.setBrush(QColor(230, 230, 230));
            p.drawRect(QRectF(3.5, 1.5, 9, 13));
            QPainterPath door;
            door.moveTo(3.5, 1.5);
            door.lineTo(8.5, 3.0);
            door.lineTo(8.5, 15.5);
            door.lineTo(3.5, 14.5);
            door.closeSubpath();
            p.setBrush(QColor(176, 112, 32));
            p.drawPath(door);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 0));
            p.drawEllipse(QPointF(7.2, 9.0), 0.9, 0.9);
            break;
        }
        case ButtonGlyphKind::Help: {
            QRadialGradient shade(QPointF(6, 5), 9);
            shade.setColorAt(0, QColor(255, 255, 180));
            shade.setColorAt(1, QColor(230, 190, 0));
            p.setPen(Stroke(QColor(150, 120, 0), 1.0));
            p.setBrush(shade);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            // The "?" relies on the font substitution that maps Times New Roman to an installed
            // face; 12 pixels in grid units, scaled with the rest.
            QFont font(QStringLiteral("Times New Roman"));
            font.setPixelSize(12);
            font.setBold(true);
            p.setFont(font);
            p.setPen(colors::Navy);
            p.drawText(QRectF(0, 0.5, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case ButtonGlyphKind::Ignore: {
            // An arrow leaping over a bar.
            p.setPen(Stroke(colors::Grey, 2.0));
            p.drawLine(QPointF(8, 9), QPointF(8, 14.5));
            QPainterPath leap;
            leap.moveTo(2, 13);
            leap.cubicTo(3, 2, 12, 2, 12.5, 10);
            p.setPen(Stroke(QColor(0, 0, 200), 1.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(leap);
            DrawArrowHead(p, QPointF(12.8, 13.2), 80, QColor(0, 0, 200));
            break;
        }
        case ButtonGlyphKind::Retry: {
            p.setPen(Stroke(colors::Green, 2.0));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in sixteenths of a degree: this arc starts at 60 degrees and runs
            // 280, leaving a 20-degree gap at the top-right where the arrow head sits.
            p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
            DrawArrowHead(p, QPointF(11.2, 2.0), 20, colors::Green);
            break;
        }
    }
}

QPixmap Render(ButtonGlyphKind kind, int size) {
    QPixmap picture(size, size);
    // Starting transparent keeps everything outside the glyph's strokes see-through, which Tinted
    // and Greyed rely on.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A size of 32 gives a factor of 2, so every grid coordinate and stroke width doubles.
    p.scale(size / 16.0, size / 16.0);
    DrawGlyph(p, kind);
    return picture;
}

QPixmap Tinted(const QPixmap& shape, const QColor& color) {
    QPixmap tinted(shape.size());
    tinted.fill(Qt::transparent);
    QPainter p(&tinted);
    p.drawPixmap(0, 0, shape);
    // SourceIn keeps only the alpha of the shape and replaces every colour with the given one: a
    // silhouette of the glyph.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(tinted.rect(), color);
    return tinted;
}

// The greyed state: the outline in grey over a white copy one pixel down and right.
QPixmap Greyed(const QPixmap& normal) {
    // The shadow offset grows with the picture: 1 pixel at size 16, 2 at size 32.
    const int offset = std::max(1, normal.width() / 16);
    QPixmap greyed(normal.size());
    greyed.fill(Qt::transparent);
    QPainter p(&greyed);
    // The white copy goes down first so the grey silhouette lies on top of it.
    p.drawPixmap(offset, offset, Tinted(normal, Qt::white));
    p.drawPixmap(0, 0, Tinted(normal, colors::Grey));
    return greyed;
}

}  // namespace

QIcon ButtonGlyph(ButtonGlyphKind kind) {
    QIcon icon;
    // Both states are added at each size, so QIcon can pick a sharp picture for small and large
    // buttons.
    for (const int size : {16, 32}) {
        const QPixmap normal = Render(kind, size);
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(Greyed(normal), QIcon::Disabled);
    }
    return icon;
}

QPixmap SizeGripPicture() {
    QPixmap grip(16, 16);
    grip.fill(Qt::transparent);
    QPainter p(&grip);
    // Each ridge is a white highlight line followed by two grey lines one and two pixels further
    // towards the corner, at diagonals starting 3, 7 and 11 pixels in.
    for (const int start : {3, 7, 11}) {
        p.setPen(Qt::white);
        p.drawLine(start, 15, 15, start);
        p.setPen(colors::Grey);
        p.drawLine(start + 1, 15, 15, start + 1);
        p.drawLine(start + 2, 15, 15, start + 2);
    }
    return grip;
}

void DrawIconScaled(const QIcon& icon, QLabel* image, bool transparent) {
    if (image == nullptr || icon.isNull() || image->width() <= 0 || image->height() <= 0) {
        return;
    }
    const QList<QSize> sizes = icon.availableSizes();
    // The tallest available size wins. For example, sizes 16 and 32 on a label 48 high give a
    // natural size of 32, a scale of 1.5 and a target of 48 x 48.
    QSize natural = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    for (const QSize& size : sizes) {
        if (size.height() > natural.height()) {
            natural = size;
        }
    }
    if (natural.height() <= 0) {
        return;
    }
    const double scale = static_cast<double>(image->height()) / natural.height();
    const QSize target(static_cast<int>(std::lround(natural.width() * scale)),
                       static_cast<int>(std::lround(natural.height() * scale)));
    QPixmap canvas(image->size());
    // Without transparency the canvas is white, covering whatever the label would show around the
    // picture.
    canvas.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Asking the icon for the target size draws its sharpest picture for it.
    p.drawPixmap(QRect(QPoint(0, 0), target), icon.pixmap(target));
    // The painter must finish before the canvas is handed to the label.
    p.end();
    image->setPixmap(canvas);
}

}  // namespace orvanta
