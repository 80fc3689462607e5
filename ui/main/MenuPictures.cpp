/*
 * Draws the menu, toolbar, Go-button and result-list pictures at run time as 16x16 antialiased
 * pixmaps, so no image files are needed. Every picture starts from the transparent canvas of
 * Canvas, is painted with the shared shape helpers (sheet, folder, arrow, lettered badge) or with
 * shapes of its own, and is wrapped in a QIcon. MenuPicture draws by index through Draw's switch,
 * and an index it has no case for gives a blank, fully transparent picture. Nothing is cached, so
 * each call paints a new pixmap.
 */
#include "ui/main/MenuPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orvanta {

namespace {

QPixmap Canvas() {
    // The size every coordinate below is chosen for. The fill is needed because a new QPixmap's
    // pixels are uninitialised.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Sheet(QPainter& p, const QColor& fill) {
    p.setPen(QColor(90, 90, 90));
    p.setBrush(fill);
    // Corners on .5 put one-pixel outlines on pixel centres, so antialiasing keeps them sharp. The
    // edge from (10.5, 1.5) to (13.5, 4.5) cuts the top-right corner at 45 degrees to form the
    // folded corner.
    const QPointF sheet[] = {{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}};
    p.drawPolygon(sheet, 5);
}

void Folder(QPainter& p) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(250, 210, 90));
    QPainterPath path;
    // The left part's top edge at y 4.5 sits one pixel above the rest at 5.5, which forms the tab.
    path.moveTo(1.5, 4.5);
    path.lineTo(6.5, 4.5);
    path.lineTo(7.5, 5.5);
    path.lineTo(14.5, 5.5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.drawPath(path);
}

void Arrow(QPainter& p, const QColor& colour, bool leftToRight) {
    // The outline is the fill made darker, so one colour argument gives both.
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // Points right: a shaft from x 1.5 to 8.5, then a head from y 2.5 to 13.5 whose tip is at
    // (14.5, 8).
    QPolygonF arrow = {{1.5, 5.5},  {8.5, 5.5},  {8.5, 2.5}, {14.5, 8},
                       {8.5, 13.5}, {8.5, 10.5}, {1.5, 10.5}};
    if (!leftToRight) {
        for (QPointF& point : arrow) {
            // Mirrors about the canvas centre. The tip at x 14.5 becomes 1.5 and the tail at 1.5
            // becomes 14.5, so the arrow points left in the same box.
            point.setX(16 - point.x());
        }
    }
    p.drawPolygon(arrow);
}

void Letters(QPainter& p, const QString& text, const QColor& background, const QColor& ink) {
    p.setPen(background.darker(150));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    // The text box is centred on the badge, which runs from y 2.5 to 13.5. Text wider than the
    // canvas is clipped by the pixmap's edges.
    p.drawText(QRectF(0, 2, 16, 12), Qt::AlignCenter, text);
}

QPixmap Draw(int index) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0:  // exit: an open door
            p.setPen(QColor(120, 60, 20));
            p.setBrush(QColor(200, 140, 80));
            p.drawRect(QRectF(3.5, 1.5, 9, 13));
            p.setBrush(QColor(250, 240, 220));
            // The open leaf is drawn over the frame. Its lower edge reaches y 15.5, below the
            // frame's 14.5, which gives the door its swing.
            p.drawPolygon(QPolygonF({{3.5, 1.5}, {8.5, 3.5}, {8.5, 15.5}, {3.5, 14.5}}));
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(7.3, 8.5), 0.7, 0.7);
            break;
        case 1:  // about: an "i" in a blue disc
            p.setPen(QColor(20, 60, 160));
            p.setBrush(QColor(60, 120, 220));
            p.drawEllipse(QRectF(1, 1, 14, 14));
            // A 2-pixel pen turns drawPoint into the dot of the "i". The line below it is the
            // stem.
            p.setPen(QPen(Qt::white, 2));
            p.drawPoint(QPointF(8, 4.5));
            p.drawLine(QPointF(8, 7), QPointF(8, 12));
            break;
        case 2:
            Letters(p, QStringLiteral("EN"), QColor(220, 230, 250), QColor(20, 40, 140));
            break;
        case 3:
            Letters(p, QStringLiteral("RU"), QColor(250, 225, 225), QColor(160, 20, 20));
            break;
        case 4:  // new list: a blank sheet
            Sheet(p, Qt::white);
            break;
        case 5:  // open files: a sheet over a folder
            Folder(p);
            // Drawn after the folder so it lies on top. Its alpha of 230 lets the folder show
            // faintly through.
            Sheet(p, QColor(255, 255, 255, 230));
            break;
        case 6:
            Folder(p);
            break;
        case 7:
            Arrow(p, QColor(40, 170, 40), true);
            break;
        case 8: {  // options: a cog
            p.setPen(QColor(70, 70, 70));
            p.setBrush(QColor(170, 170, 170));
            // Moves the origin to the canvas centre. Each tooth is a 3x3 square from 4.5 to 7.5
            // pixels out, and eight turns of 45 degrees make a full turn. The body disc of radius
            // 5 then covers the teeth's inner ends, and the white disc is the hole.
            p.translate(8, 8);
            for (int i = 0; i < 8; ++i) {
                p.drawRect(QRectF(-1.5, -7.5, 3, 3));
                p.rotate(45);
            }
            p.drawEllipse(QPointF(0, 0), 5, 5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(0, 0), 2, 2);
            break;
        }
        case 9:  // conversion: Cyrillic to Latin
            Letters(p, QStringLiteral("Я›Y"), QColor(225, 245, 225), QColor(20, 110, 20));
            break;
        case 10:  // restore: Latin back to Cyrillic
            Letters(p, QStringLiteral("Y›Я"), QColor(245, 235, 215), QColor(140, 80, 10));
            break;
        default:
            break;
    }
    return pixmap;
}

}  // namespace

QIcon MenuPicture(int index) {
    return QIcon(Draw(index));
}

QIcon GoButtonPicture() {
    // The normal state is menu picture 7, the green arrow.
    QIcon icon(Draw(7));
    QPixmap grey = Canvas();
    {
        // The braces end this painter before the grey pixmap is handed to the icon.
        QPainter p(&grey);
        p.setRenderHint(QPainter::Antialiasing);
        Arrow(p, QColor(175, 175, 175), true);
    }
    // Registered as the Disabled mode, so Qt shows this grey arrow rather than deriving its own
    // disabled look.
    icon.addPixmap(grey, QIcon::Disabled);
    return icon;
}

QIcon ErrorResultIcon() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 0, 0));
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    // Round caps keep the ends of the cross soft. The two lines join opposite corners of a 6x6
    // square centred on the disc.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return QIcon(pixmap);
}

QIcon DoneResultIcon() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 110, 0));
    p.setBrush(QColor(40, 170, 40));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    // The round join rounds the bend of the tick at (7, 11.5).
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{4, 8.5}, {7, 11.5}, {12, 5}}));
    return QIcon(pixmap);
}

}  // namespace orvanta

namespace orvanta {

QIcon WarningResultIcon() {
    // An amber triangle with an exclamation mark: the rename will fail.
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 80, 0));
    p.setBrush(QColor(250, 170, 20));
    // The apex is at (8, 1) and the base runs along y 15 almost the full width.
    p.drawPolygon(QPolygonF({{8, 1}, {15.5, 15}, {0.5, 15}}));
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
    // With the 2-pixel round-cap pen, this point is the dot under the stroke above.
    p.drawPoint(QPointF(8, 12.8));
    return QIcon(pixmap);
}

}  // namespace orvanta
