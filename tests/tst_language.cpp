#include "Fixture.h"
#include "Texts.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Language.h"
#include "ui/ExportMenus.h"
#include "ui/SeriesWindow.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtTest>

// The window's languages. German is the program's own: its every text and,
// on the platform the pictures were taken on, every pixel of the page at
// zoom 1 stay as they were before the program had a second language. Set
// ZYK_WRITE_GERMAN to a folder to write the German texts and pictures there.

namespace {

QString DataDir() { return QStringLiteral(ZYK_TEST_DATA) + QStringLiteral("/german"); }

// The window in the states a lesson meets, each as its texts and (page or
// window) picture: at start, with the keyboard help, the information page,
// after the reference run, with the diagrams, the series window with its
// chart, the context menu, and a wrong entry refused.
struct Tour {
    TextWalk texts;
    std::vector<std::pair<QString, QImage>> pictures;
};

Tour TakeTour() {
    Tour tour;
    auto form = MakeForm();
    Heard heard(form.get());
    auto state = [&](const QString& name, QWidget* window) {
        tour.texts.Lines << QStringLiteral("== ") + name;
        tour.texts.Window(window);
        tour.pictures.emplace_back(name, window == form.get() ? form->Page->grab().toImage() : window->grab().toImage());
    };
    state("start", form.get());
    QTest::keyClick(form.get(), Qt::Key_F1);
    state("help", form.get());
    form->HelpClose->click();
    form->Button4->click();
    state("info", form.get());
    form->Button8->click();
    form->Button6->click();
    state("run", form.get());
    form->Button9->click();
    state("diagrams", form.get());
    form->Button5->click();

    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    SeriesWindow* series = form->SeriesView;
    if (series) {
        Heard seriesHeard(series);
        series->PlotButton->click();
        state("series", series);
        tour.texts.Lines << QStringLiteral("== series heard");
        tour.texts.Add(seriesHeard.Sentences());
        series->close();
    }

    QMenu* menu = form->Export->MenuFor(ExportMenus::None, form.get());
    tour.texts.Lines << QStringLiteral("== menu");
    tour.texts.Menu(QStringLiteral("menu"), menu);
    delete menu;

    form->Edit2->setFocus();
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, QStringLiteral("x"));
    QString boxText, boxTitle;
    AnswerMessageBox(form.get(), &boxText, &boxTitle);
    form->Button6->click();
    state("refused", form.get());
    tour.texts.Lines << QStringLiteral("== box");
    tour.texts.Add({boxTitle, boxText});
    tour.texts.Lines << QStringLiteral("== heard");
    tour.texts.Add(heard.Sentences());
    return tour;
}

// The texts and pictures were taken with Qt 6.4 on Linux. Other Qt versions
// word some of Qt's own accessible texts differently; other systems draw
// fonts and styles a little differently, and Windows has no printing here.
bool Comparable() {
#ifdef Q_OS_LINUX
    return QLatin1String(qVersion()).startsWith(QLatin1String("6.4."));
#else
    return false;
#endif
}

// The words of the German window that English does not share.
QSet<QString> GermanWords() {
    QFile file(DataDir() + QStringLiteral("/texts.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QSet<QString> shared{
        "Alt",    "Esc",    "Tab",     "PDF",      "MHz",   "keV",   "START", "Pause", "Info", "Zoom",
        "optimal", "Proton", "Protons", "Helium", "Radius", "Simulation", "Zyklotron", "Tesla", "Volt", "res",
        "qBR",    "also",   "Diagramm"};
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{3,}"));
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String("== "))) continue;
        if (const qsizetype colon = line.indexOf(QLatin1String(": ")); colon >= 0) line = line.mid(colon + 2);
        line.replace(QLatin1String("\\n"), QLatin1String(" "));
        for (const QRegularExpressionMatch& m : word.globalMatch(line))
            if (!shared.contains(m.captured())) words.insert(m.captured());
    }
    return words;
}

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(UseEmptyHome()); }
    void germanUnchanged();
    void englishHasNoGerman();
};

void TestLanguage::germanUnchanged() {
    const Tour tour = TakeTour();
    const QString out = qEnvironmentVariable("ZYK_WRITE_GERMAN");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        QFile file(out + QStringLiteral("/texts.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tour.texts.Lines.join(u'\n').toUtf8() + '\n');
        for (const auto& [name, picture] : tour.pictures) QVERIFY(picture.save(out + u'/' + name + ".png"));
        return;
    }
    if (!Comparable()) QSKIP("the German texts and pictures were taken with Qt 6.4 on Linux");
    QFile file(DataDir() + QStringLiteral("/texts.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(expected.size(), tour.texts.Lines.size()); ++i)
        QCOMPARE(tour.texts.Lines[i], expected[i]);
    QCOMPARE(tour.texts.Lines.size(), expected.size());

    for (const auto& [name, picture] : tour.pictures) {
        const QImage want(DataDir() + u'/' + name + ".png");
        QVERIFY2(!want.isNull(), qPrintable(name));
        QCOMPARE(picture.size(), want.size());
        QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) == want.convertToFormat(QImage::Format_RGB32),
                 qPrintable(name));
    }
}

// In English every text of the tour is English: no umlaut or ß, no word of
// the German window; and the reference run reads with decimal points.
void TestLanguage::englishHasNoGerman() {
    const QSet<QString> german = GermanWords();
    QVERIFY(german.contains("Beschleunigungsspannung") && german.contains("und"));
    Language::Use(Language::English);
    const Tour tour = TakeTour();
    Language::Use(Language::German);

    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{3,}"));
    QStringList left;
    for (qsizetype i = 0; i < tour.texts.Texts.size(); ++i) {
        const QString& text = tour.texts.Texts[i];
        bool isGerman = text.contains(QRegularExpression(QStringLiteral("[äöüßÄÖÜ]")));
        for (const QRegularExpressionMatch& m : word.globalMatch(text)) isGerman = isGerman || german.contains(m.captured());
        if (isGerman && !left.contains(text)) left << text;
    }
    for (const QString& text : left) qWarning().noquote() << "still German:" << text;
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1 texts still German").arg(left.size())));
    for (const char* reading : {"Panel2/Edit1: 0.951", "Panel2/Edit6: 4.73", "Panel2/Edit5: 1.72", "Panel2/Edit7: 0.0621"})
        QVERIFY2(tour.texts.Lines.contains(QLatin1String(reading)), reading);
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
