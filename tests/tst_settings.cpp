// Every kept value goes through Settings: written and read back under its
// key, its default where nothing or something of another type is kept, and
// nothing kept without a file.

#include "ui/Settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Writes `value`, reads it back, and checks the default first and after a
// value of another type under the same key.
template <typename T>
std::function<void(const QString&)> RoundTrip(const Setting<T>& setting, T value, QVariant foreign) {
    return [&setting, value, foreign](const QString& file) {
        const Settings settings(file);
        QCOMPARE(settings.Get(setting), setting.Default);
        settings.Set(setting, value);
        QCOMPARE(settings.Get(setting), value);
        QCOMPARE(QSettings(file, QSettings::IniFormat).contains(QLatin1String(setting.Key)), true);
        // Kept by the next start, which makes its own Settings.
        QCOMPARE(Settings(file).Get(setting), value);
        if (foreign.isValid()) {
            QSettings(file, QSettings::IniFormat).setValue(QLatin1String(setting.Key), foreign);
            QCOMPARE(Settings(file).Get(setting), setting.Default);
        }
        // Without a file nothing is kept.
        const Settings none{QString()};
        none.Set(setting, value);
        QCOMPARE(none.Get(setting), setting.Default);
    };
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void eachValueKept_data();
    void eachValueKept();
    void keysOnceEach();
};

using Check = std::function<void(const QString&)>;
Q_DECLARE_METATYPE(Check)

void TestSettings::eachValueKept_data() {
    QTest::addColumn<Check>("check");
    const QVariant word(QStringLiteral("viel"));
    QTest::newRow("language") << Check(RoundTrip(Kept::Language, QStringLiteral("en"), QVariant()));
    QTest::newRow("series window's place") << Check(RoundTrip(Kept::SeriesGeometry, QRect(10, 20, 446, 544), word));
    QTest::newRow("its screen") << Check(RoundTrip(Kept::SeriesScreen, QRect(0, 0, 1920, 1048), word));
    QTest::newRow("its zoom") << Check(RoundTrip(Kept::SeriesZoom, 1.41, word));
    QTest::newRow("its splitter") << Check(RoundTrip(Kept::SeriesSplitter, QByteArray("\x00\x01\xff", 3), QVariant()));
    QTest::newRow("sort column") << Check(RoundTrip(Kept::SortColumn, int(Series::Voltage), word));
    QTest::newRow("sort order") << Check(RoundTrip(Kept::SortOrder, 1, word));
    QTest::newRow("x axis") << Check(RoundTrip(Kept::XAxis, int(Series::InverseField), word));
    QTest::newRow("y axis") << Check(RoundTrip(Kept::YAxis, int(Series::Passages), word));
    QTest::newRow("fit line") << Check(RoundTrip(Kept::FitLine, true, QVariant(QRect(1, 2, 3, 4))));
    QTest::newRow("curve kind") << Check(RoundTrip(Kept::CurveKind, 1, word));
    QTest::newRow("chart shown") << Check(RoundTrip(Kept::Shows, 1, word));
    QTest::newRow("record's topic") << Check(RoundTrip(Kept::Topic, QStringLiteral("Klasse 11b: Laufzeit"), QVariant()));
}

void TestSettings::eachValueKept() {
    QFETCH(Check, check);
    QTemporaryDir dir;
    check(dir.filePath("zyklotron.ini"));
}

// No two values share a key.
void TestSettings::keysOnceEach() {
    const QStringList keys{Kept::Language.Key,   Kept::SeriesGeometry.Key, Kept::SeriesScreen.Key, Kept::SeriesZoom.Key,
                           Kept::SeriesSplitter.Key, Kept::SortColumn.Key, Kept::SortOrder.Key,  Kept::XAxis.Key,
                           Kept::YAxis.Key,      Kept::FitLine.Key,        Kept::CurveKind.Key,    Kept::Shows.Key,
                           Kept::Topic.Key};
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
