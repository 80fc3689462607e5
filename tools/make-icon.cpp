// Draws the program's icon at the sizes the desktop uses and writes them as PNG files:
//   g++ -fPIC tools/make-icon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make-icon
//   QT_QPA_PLATFORM=offscreen /tmp/make-icon app/icons
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Paints in a fixed 256 by 256 design space that the painter scales to the requested size, so
// every size is the same drawing: a rounded gradient square with a dark outline, a large bold
// serif letter at upper left, a yellow arrow pointing right and a smaller bold text at lower
// right.
static QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At size 16 the scale is 16 / 256 = 0.0625, so the 240-unit square becomes 15 pixels.
    p.scale(size / 256.0, size / 256.0);

    QLinearGradient background(0, 8, 0, 248);
    background.setColorAt(0, QColor(0x3a, 0x7b, 0xd5));
    background.setColorAt(1, QColor(0x1c, 0x3f, 0x8c));
    p.setPen(QPen(QColor(0x12, 0x30, 0x6e), 6));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(128);
    serif.setBold(true);
    p.setFont(serif);
    p.setPen(Qt::white);
    p.drawText(QRectF(12, 20, 110, 150), Qt::AlignCenter, QString::fromUtf8("Я"));

    // The shaft runs from x 112 to 150 between y 118 and 138, and the head widens to y 98 and 158
    // and meets at its tip at (188, 128).
    const QPolygonF arrow = {{112, 118}, {150, 118}, {150, 98}, {188, 128},
                             {150, 158}, {150, 138}, {112, 138}};
    p.setPen(QPen(QColor(0xb3, 0x8a, 0x00), 3));
    p.setBrush(QColor(0xff, 0xd5, 0x4a));
    p.drawPolygon(arrow);

    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPixelSize(80);
    sans.setBold(true);
    p.setFont(sans);
    p.setPen(QColor(0xe8, 0xf0, 0xff));
    p.drawText(QRectF(120, 150, 120, 90), Qt::AlignCenter, QStringLiteral("Ya"));
    return image;
}

// Text painting needs a QGuiApplication, which is why one is created even though no window opens.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Each size is drawn afresh rather than scaled from one image, and is saved as
    // orvanta-<size>.png in the folder from the first argument, or the current folder when none is
    // given.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        Draw(size).save(folder + QStringLiteral("/orvanta-%1.png").arg(size));
    }
    return 0;
}
