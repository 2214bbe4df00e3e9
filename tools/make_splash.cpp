// make-splash DATA_DIR: draws the splash picture and the program icon and writes them under
// DATA_DIR:
//   splash.bmp              300 × 150, 24 bits per pixel, uncompressed
//   icons/sermovox-NN.png   NN = 16, 32, 48, 64, 128, 256
// Both come from the same drawing: a bevelled frame on a blue ground with a light diagonal sheen,
// and capitals set on rolled parchment ribbons. Run by hand (QT_QPA_PLATFORM=offscreen is enough);
// the output is committed. The letters use "Liberation Serif".
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

// Blue ground, light diagonal sheen and a raised bevel of `bevel` pixels around `r`.
void drawGround(QPainter& p, const QRectF& r, qreal bevel) {
    QLinearGradient blue(r.topLeft(), r.bottomLeft());
    blue.setColorAt(0.0, QColor(0x2f, 0x62, 0xc4));
    blue.setColorAt(1.0, QColor(0x10, 0x2e, 0x78));
    p.fillRect(r, blue);

    QLinearGradient sheen(r.topLeft(), QPointF(r.left() + r.height(), r.bottom()));
    sheen.setSpread(QGradient::PadSpread);
    sheen.setStart(r.left() + r.width() * 0.18, r.top());
    sheen.setFinalStop(r.left() + r.width() * 0.62, r.bottom());
    sheen.setColorAt(0.00, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.30, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.45, QColor(220, 235, 255, 70));
    sheen.setColorAt(0.50, QColor(230, 240, 255, 95));
    sheen.setColorAt(0.58, QColor(220, 235, 255, 40));
    sheen.setColorAt(0.72, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.00, QColor(255, 255, 255, 0));
    p.fillRect(r, sheen);

    // The bevel: light on the top and left, dark on the bottom and right, then a thin sunken edge
    // inside.
    QRectF in = r.adjusted(bevel, bevel, -bevel, -bevel);
    QPolygonF topLeft(
        {r.bottomLeft(), r.topLeft(), r.topRight(), in.topRight(), in.topLeft(), in.bottomLeft()});
    QPolygonF bottomRight({r.bottomLeft(), r.bottomRight(), r.topRight(), in.topRight(),
                           in.bottomRight(), in.bottomLeft()});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb4, 0xcf, 0xff));
    p.drawPolygon(topLeft);
    p.setBrush(QColor(0x06, 0x14, 0x3c));
    p.drawPolygon(bottomRight);
    if (bevel >= 3) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x08, 0x1a, 0x4a), 1));
        p.drawLine(in.topLeft() + QPointF(0.5, 0.5), in.topRight() + QPointF(-0.5, 0.5));
        p.drawLine(in.topLeft() + QPointF(0.5, 0.5), in.bottomLeft() + QPointF(0.5, -0.5));
        p.setPen(QPen(QColor(0x7f, 0xa6, 0xf0), 1));
        p.drawLine(in.bottomLeft() + QPointF(0.5, -0.5), in.bottomRight() + QPointF(-0.5, -0.5));
        p.drawLine(in.topRight() + QPointF(-0.5, 0.5), in.bottomRight() + QPointF(-0.5, -0.5));
    }
}

// One roll of a ribbon: a small horizontal cylinder across the ribbon's end, with its spiral ends
// showing.
void drawRoll(QPainter& p, const QRectF& roll) {
    QLinearGradient shade(roll.topLeft(), roll.bottomLeft());
    shade.setColorAt(0.0, QColor(0x9a, 0x72, 0x2c));
    shade.setColorAt(0.35, QColor(0xfb, 0xef, 0xc8));
    shade.setColorAt(1.0, QColor(0x7a, 0x55, 0x1c));
    p.setPen(QPen(QColor(0x4a, 0x30, 0x0c), roll.height() / 10));
    p.setBrush(shade);
    qreal radius = roll.height() / 2;
    p.drawRoundedRect(roll, radius, radius);
    p.setBrush(QColor(0x5c, 0x3c, 0x10));
    p.setPen(Qt::NoPen);
    QSizeF end(roll.height() * 0.45, roll.height() * 0.6);
    for (qreal x : {roll.left() + radius, roll.right() - radius})
        p.drawEllipse(QPointF(x, roll.center().y()), end.width() / 2, end.height() / 2);
}

// A capital on a rolled ribbon: a parchment strip `body` rolled at top and bottom, tilted by
// `angle`; the letter's font size is `letterSize` times the strip's height.
void drawRibbonLetter(QPainter& p, const QRectF& body, QChar letter, qreal angle,
                      qreal letterSize) {
    p.save();
    p.translate(body.center());
    p.rotate(angle);
    QRectF strip(-body.width() / 2, -body.height() / 2, body.width(), body.height());

    // A soft shadow on the blue ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 20, 90));
    p.drawRoundedRect(strip.translated(body.width() * 0.09, body.width() * 0.09), 2, 2);

    // The strip, shaded across so that it bends like paper.
    QLinearGradient paper(strip.topLeft(), strip.topRight());
    paper.setColorAt(0.0, QColor(0xd2, 0xab, 0x62));
    paper.setColorAt(0.25, QColor(0xfa, 0xec, 0xc4));
    paper.setColorAt(0.6, QColor(0xf3, 0xdf, 0xaa));
    paper.setColorAt(1.0, QColor(0xc0, 0x96, 0x50));
    p.setBrush(paper);
    p.setPen(QPen(QColor(0x6a, 0x48, 0x16), body.width() / 40));
    p.drawRect(strip);

    qreal rollHeight = body.width() * 0.30;
    qreal overhang = body.width() * 0.08;
    drawRoll(p, QRectF(strip.left() - overhang, strip.top() - rollHeight / 2,
                       strip.width() + 2 * overhang, rollHeight));
    drawRoll(p, QRectF(strip.left() - overhang, strip.bottom() - rollHeight / 2,
                       strip.width() + 2 * overhang, rollHeight));

    // The capital: a deep red with a dark outline and a shadow, filling the strip between the
    // rolls.
    QFont font("Liberation Serif");
    font.setBold(true);
    font.setPixelSize(qRound(body.height() * letterSize));
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString(letter));
    QRectF box = glyph.boundingRect();
    qreal scale = std::min(1.0, strip.width() * 0.84 / box.width());
    QTransform fit;
    fit.scale(scale, 1.0);
    glyph = fit.map(glyph);
    box = glyph.boundingRect();
    glyph.translate(-box.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 0, 110));
    p.drawPath(glyph.translated(body.width() * 0.05, body.width() * 0.05));
    QLinearGradient red(0, -box.height() / 2, 0, box.height() / 2);
    red.setColorAt(0.0, QColor(0xd8, 0x2a, 0x1e));
    red.setColorAt(0.5, QColor(0xa0, 0x10, 0x10));
    red.setColorAt(1.0, QColor(0x5a, 0x06, 0x08));
    p.setBrush(red);
    p.setPen(QPen(QColor(0x30, 0x04, 0x04), std::max(0.6, body.width() / 36)));
    p.drawPath(glyph);
    p.restore();
}

QImage drawSplash() {
    QImage image(300, 150, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawGround(p, QRectF(0, 0, 300, 150), 4);

    const QString name = "SERMOVOX";
    const qreal cell = 34, left = (300 - cell * name.size()) / 2;
    for (int i = 0; i < name.size(); ++i) {
        qreal wave = 3 * std::sin(i * 1.1);
        QRectF body(left + i * cell + 3.5, 20 + wave, cell - 7, 56);
        drawRibbonLetter(p, body, name[i], (i % 2 ? 3.0 : -3.0), 0.62);
    }

    QFont font("Liberation Serif");
    font.setBold(true);
    font.setPixelSize(30);
    QPainterPath version;
    version.addText(0, 0, font, "v 1.2");
    QRectF box = version.boundingRect();
    version.translate(150 - box.center().x(), 121 - box.center().y());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 242, 255, 150), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(version);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(version);
    return image;
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawGround(p, QRectF(0, 0, size, size), std::max(1.0, size / 24.0));
    qreal unit = size / 64.0;
    drawRibbonLetter(p, QRectF(16 * unit, 12 * unit, 32 * unit, 40 * unit), 'S', -4, 0.9);
    return image;
}

// A 24-bit uncompressed BMP: file header, BITMAPINFOHEADER, rows bottom-up padded to 4 bytes.
bool writeBmp24(const QImage& image, const QString& path) {
    const int w = image.width(), h = image.height(), row = (w * 3 + 3) / 4 * 4;
    QByteArray bytes(54 + row * h, '\0');
    auto put = [&](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, bytes.size(), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    put(34, row * h, 4);
    put(38, 3780, 4);  // 96 dpi in pixels per metre
    put(42, 3780, 4);
    for (int y = 0; y < h; ++y) {
        char* out = bytes.data() + 54 + (h - 1 - y) * row;
        for (int x = 0; x < w; ++x) {
            QRgb c = image.pixel(x, y);
            out[3 * x] = char(qBlue(c));
            out[3 * x + 1] = char(qGreen(c));
            out[3 * x + 2] = char(qRed(c));
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-splash DATA_DIR\n");
        return 2;
    }
    QDir data(QString::fromLocal8Bit(argv[1]));
    bool ok = data.mkpath("icons") && writeBmp24(drawSplash(), data.filePath("splash.bmp"));
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = ok &&
             drawIcon(size).save(data.filePath(QString("icons/sermovox-%1.png").arg(size)), "PNG");
    if (!ok) {
        std::fprintf(stderr, "make-splash: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
