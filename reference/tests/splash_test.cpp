// Tests of the splash picture (a 300 × 150, 24-bit uncompressed BMP), the icons, and the splash
// window.
#include "reference/splash.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QtEndian>
#include <QtTest>

class SplashTest : public QObject {
    Q_OBJECT

  private slots:
    void bmpIs300x150With24BitsUncompressed() {
        QFile file(SERMOVOX_DATA_DIR "/splash.bmp");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bmp = file.readAll();
        QVERIFY(bmp.size() >= 54);
        auto le32 = [&](int at) { return qFromLittleEndian<qint32>(bmp.constData() + at); };
        auto le16 = [&](int at) { return qFromLittleEndian<quint16>(bmp.constData() + at); };
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(le32(2), bmp.size());
        QCOMPARE(le32(18), 300);
        QCOMPARE(std::abs(le32(22)), 150);
        QCOMPARE(le16(28), quint16(24));
        QCOMPARE(le32(30), 0);
        QCOMPARE(bmp.size(), le32(10) + 300 * 3 * 150);
    }

    void iconsHaveTheirSizes() {
        for (int size : {16, 32, 48, 64, 128, 256}) {
            QImage icon(QString(SERMOVOX_DATA_DIR "/icons/sermovox-%1.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    void windowShowsThePictureOnTopFromTheStart() {
        TF_splash w;
        QVERIFY(w.isVisible());
        QCOMPARE(w.size(), QSize(300, 150));
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.Image1->geometry(), QRect(0, 0, 300, 150));
        QCOMPARE(w.Image1->pixmap().size(), QSize(300, 150));
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
