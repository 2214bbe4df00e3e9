// Tests of the text sources under data/: every text can be written in Windows-1251 and has no "ё";
// the thirteen textbook sections exist, have no tab and no line over 76 characters (the width the
// textbook window shows without scrolling).
#include <QDir>
#include <QFile>
#include <QtTest>
#include <string>

#include "store/cp1251.h"
#include "store/engine_error.h"

namespace {

const QDir kData(SERMOVOX_DATA_DIR);

const QStringList kTextbook = {
    "01-adjective.txt",   "02-adverb.txt",      "03-alphabet.txt",        "04-numeral.txt",
    "05-preposition.txt", "06-pronoun.txt",     "07-simple-sentence.txt", "08-cases.txt",
    "09-verb-syntax.txt", "10-subjunctive.txt", "11-calendar.txt",        "12-noun.txt",
    "13-verb.txt",
};

QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

class DataTest : public QObject {
    Q_OBJECT

  private slots:
    void textsAreWindows1251_data() {
        QTest::addColumn<QString>("path");
        QStringList files = {"help/summary.txt", "help/guide.txt", "credits.txt"};
        for (const QString& name :
             QDir(kData.filePath("textbook")).entryList({"*.txt"}, QDir::Files, QDir::Name))
            files << "textbook/" + name;
        for (const QString& name : files) QTest::newRow(qPrintable(name)) << kData.filePath(name);
    }
    void textsAreWindows1251() {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QStringList lines = fileLines(path);
        for (int i = 0; i < lines.size(); ++i) {
            QString where = QString("%1:%2").arg(path).arg(i + 1);
            try {
                store::cp1251::fromUtf8(lines[i].toStdString());
            } catch (const store::EngineError&) {
                QFAIL(qPrintable(where + ": a character without a Windows-1251 code"));
            }
            QVERIFY2(!lines[i].contains(QChar(0x0451)) && !lines[i].contains(QChar(0x0401)),
                     qPrintable(where + ": the letter yo"));
        }
    }

    void textbookLayout_data() {
        QTest::addColumn<QString>("path");
        for (const QString& name : kTextbook)
            QTest::newRow(qPrintable(name)) << kData.filePath("textbook/" + name);
    }
    void textbookLayout() {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QStringList lines = fileLines(path);
        QVERIFY2(!lines.isEmpty() && !lines.first().trimmed().isEmpty(),
                 qPrintable(path + ": no heading"));
        for (int i = 0; i < lines.size(); ++i) {
            QString where = QString("%1:%2").arg(path).arg(i + 1);
            QVERIFY2(!lines[i].contains('\t'), qPrintable(where + ": a tab"));
            QVERIFY2(!lines[i].contains('\r'), qPrintable(where + ": a carriage return"));
            QVERIFY2(lines[i].size() <= 76,
                     qPrintable(where + QString(": %1 characters").arg(lines[i].size())));
        }
    }
};

QTEST_MAIN(DataTest)
#include "data_test.moc"
