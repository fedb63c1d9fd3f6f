// The layering check (scripts/check-layers.sh, run by CTest as "layers") on
// small source trees: what it lets pass, and that it names the file and line
// of an include that runs upwards in every spelling the compiler would take.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The parent folders are made first, because QFile::open creates a file but no folder. True means
// that the whole text was accepted, as a short write fails the size comparison.
bool Write(const QString& root, const QString& path, const QByteArray& text) {
    const QString full = root + "/" + path;
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

void TestLayers::check_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("include");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("views: window by folder") << "views/Extra.cpp" << "#include \"ui/Form1.h\"" << false;
    // The line names no folder, so only the header's place in the tree, ui/Form1.h, tells that it
    // runs upwards. The row "views: a view" has the same form and passes, since OrbitView.h lies
    // in views/.
    QTest::newRow("views: window by name") << "views/Extra.cpp" << "#include \"Form1.h\"" << false;
    QTest::newRow("views: window relative") << "views/Extra.cpp" << "#include \"../ui/Form1.h\"" << false;
    QTest::newRow("views: window in brackets") << "views/Extra.cpp" << "#include <ui/Form1.h>" << false;
    // The preprocessor accepts blanks before and after the #, so a plain search for "#include"
    // would pass over this line.
    QTest::newRow("views: window, spaced") << "views/Extra.cpp" << "  #  include \"ui/Form1.h\"" << false;
    QTest::newRow("views: pictures") << "views/Extra.cpp" << "#include \"pictures/Pictures.h\"" << false;
    QTest::newRow("views: toolkit") << "views/Extra.cpp" << "#include \"toolkit/Canvas.h\"" << true;
    QTest::newRow("views: model") << "views/Extra.cpp" << "#include \"simulation/Model.h\"" << true;
    QTest::newRow("views: a view") << "views/Extra.cpp" << "#include \"OrbitView.h\"" << true;
    QTest::newRow("views: Qt") << "views/Extra.cpp" << "#include <QImage>" << true;
    QTest::newRow("toolkit: model") << "toolkit/Extra.cpp" << "#include \"simulation/Model.h\"" << false;
    QTest::newRow("toolkit: view relative") << "toolkit/Extra.cpp" << "#include \"../views/OrbitView.h\"" << false;
    QTest::newRow("toolkit: itself") << "toolkit/Extra.cpp" << "#include \"Canvas.h\"" << true;
    QTest::newRow("toolkit: Qt") << "toolkit/Extra.cpp" << "#include <QPainter>" << true;
    QTest::newRow("simulation: Qt") << "simulation/Extra.cpp" << "#include <QString>" << false;
    QTest::newRow("simulation: toolkit") << "simulation/Extra.cpp" << "#include \"toolkit/Canvas.h\"" << false;
    QTest::newRow("simulation: itself") << "simulation/Extra.cpp" << "#include \"SimulationState.h\"" << true;
    QTest::newRow("simulation: standard") << "simulation/Extra.cpp" << "#include <cmath>" << true;
    // ui/pictures lies inside ui/ yet counts as a layer below the window: it may not include
    // Form1.h, while the window may include Pictures.h.
    QTest::newRow("pictures: window") << "ui/pictures/Extra.cpp" << "#include \"ui/Form1.h\"" << false;
    QTest::newRow("pictures: toolkit") << "ui/pictures/Extra.cpp" << "#include \"toolkit/Canvas.h\"" << true;
    QTest::newRow("window: view") << "ui/Extra.cpp" << "#include \"views/OrbitView.h\"" << true;
    QTest::newRow("window: pictures") << "ui/Extra.cpp" << "#include \"pictures/Pictures.h\"" << true;
    QTest::newRow("main: window") << "main.cpp" << "#include \"ui/Form1.h\"" << true;
}

void TestLayers::check() {
    QFETCH(QString, file);
    QFETCH(QString, include);
    QFETCH(bool, allowed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString src = dir.filePath("src");
    // These six give every project header named in the table a real place, whichever row runs.
    for (const char* header : {"toolkit/Canvas.h", "simulation/Model.h", "simulation/SimulationState.h",
                               "views/OrbitView.h", "ui/Form1.h", "ui/pictures/Pictures.h"})
        QVERIFY(Write(src, header, "#pragma once\n"));
    QVERIFY(Write(src, file, "// the file under test\n" + include.toUtf8() + "\n"));

    QProcess check;
    check.start("bash", {ZYK_LAYER_CHECK, src});
    // False comes back on a timeout after 60 seconds and also when bash could not be started.
    QVERIFY(check.waitForFinished(60000));
    const QString errors = QString::fromUtf8(check.readAllStandardError());
    QVERIFY2(check.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    // Any non-zero code counts as a refusal here, even one from a script that broke; the message
    // check below tells the two apart.
    QVERIFY2((check.exitCode() == 0) == allowed, qPrintable(errors));
    // Refused rows need the place first on stderr, such as "src/views/Extra.cpp:2: ", with free
    // text after it; allowed rows need stderr empty.
    if (allowed)
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.startsWith("src/" + file + ":2: "), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
