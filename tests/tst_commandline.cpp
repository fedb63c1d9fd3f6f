// The program's command line, run as a user runs it: --help and --version
// in German, Qt's own options still taken, unknown options and extra
// arguments refused (also where there is no display), and the window opening
// when the program starts normally.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run of the program left behind. An exit code of -1 with empty texts stands for a run
// that did not end normally.
struct Answer {
    int exitCode;
    QString out, err;
};

// Starts the program with the given environment and blocks until it ends, for two minutes at most.
Answer Run(const QStringList& args, const QProcessEnvironment& env) {
    QProcess program;
    program.setProcessEnvironment(env);
    // Text: Windows ends the lines with CR LF.
    program.start(ZYK_PROGRAM, args, QIODevice::ReadWrite | QIODevice::Text);
    // Covers a program that does not start, hangs or crashes. The steps expect only 0 or 1, so -1
    // fails their check.
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit) return {-1, {}, {}};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

}  // namespace

// Both tests start the built program as a separate process and judge it by its exit code and its
// two output streams. answers() treats each row as an independent run, while
// languageChosenAndKept() is a chain in which each start finds what the earlier ones stored.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void languageChosenAndKept();
};

// A row gives the arguments and what must come back. For exactOut a null string and an empty one
// differ: QString() skips the comparison, as the help rows do, while QString("") demands that
// nothing at all is written to standard output.
void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("exactOut");  // null: not compared as a whole
    QTest::addColumn<QStringList>("outHas");
    QTest::addColumn<QStringList>("outLacks");
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<bool>("display");  // false: no display and no Qt platform named

    // The literals are joined at compile time, so ZYK_VERSION has to be a string literal.
    const QString version = QStringLiteral("Zyklotron " ZYK_VERSION "\n");
    // Fragments, not the whole text, so line wrapping and column widths may change. The program's
    // name is taken from its path because it can carry an ending such as .exe.
    const QStringList help{"Aufruf: ",
                           QFileInfo(ZYK_PROGRAM).fileName() + " [Optionen]\n",
                           "Zyklotron – Lehrsimulation eines klassischen Zyklotrons.",
                           "Optionen:",
                           "-h, --help",
                           "Zeigt Hilfe zu den Kommandozeilenoptionen an.",
                           "-v, --version",
                           "Zeigt Versionsinformation an."};
    // --self-test is accepted but must not be listed in the help. The other two words would show
    // that English text had slipped into the German one.
    const QStringList notInHelp{"self-test", "Usage", "Displays"};

    const QStringList none;
    const QString noErr;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << none << none << noErr << true;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << none << none << noErr << true;
    QTest::newRow("Qt's options before --version")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "--version"} << 0 << version << none << none
        << noErr << true;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QString() << help << notInHelp << noErr << true;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << QString() << help << notInHelp << noErr << true;
#ifdef _WIN32
    // Windows' own way to ask for help.
    QTest::newRow("-?") << QStringList{"-?"} << 0 << QString() << help << notInHelp << noErr << true;
#endif
    // The Qt options' column is wider, so the descriptions wrap differently.
    QTest::newRow("--help-all")
        << QStringList{"--help-all"} << 0 << QString()
        << QStringList{"Aufruf: ", "Optionen:", "--help-all", "Zeigt Versionsinformation an.",
                       "Zeigt Hilfe einschließlich", "-platform"}
        << notInHelp << noErr << true;
    // A refusal means exit code 1, the message on standard error and nothing on standard output.
    QTest::newRow("unknown option") << QStringList{"--gibt-es-nicht"} << 1 << QString("") << none << none
                                    << QString("Zyklotron: Unbekannte Option 'gibt-es-nicht'.") << true;
    // One dash followed by several letters is read as several short options, so both are named and
    // the message uses the plural.
    QTest::newRow("unknown short options") << QStringList{"-xy"} << 1 << QString("") << none << none
                                           << QString("Zyklotron: Unbekannte Optionen: x, y.") << true;
    // The program has to end by itself here; if the window stayed open, the wait in answers()
    // would run out.
    QTest::newRow("the window opens") << QStringList{"--self-test"} << 0 << QString("") << none << none << noErr
                                      << true;
    // -style takes the next argument as its value and -reverse takes none, so --self-test must
    // still be recognised after them.
    QTest::newRow("the window opens with Qt's options")
        << QStringList{"-style", "fusion", "-reverse", "--self-test"} << 0 << QString("") << none << none << noErr
        << true;
    QTest::newRow("--version without a display")
        << QStringList{"--version"} << 0 << version << none << none << noErr << false;
    QTest::newRow("--help without a display")
        << QStringList{"--help"} << 0 << QString() << help << notInHelp << noErr << false;

    // Every answer that needs no window comes without a display too: the
    // whole command line is read before the window system starts.
    struct Refused {
        const char* name;
        QStringList args;
        const char* err;
    };
    // "-?" is listed only off Windows, where it is an unknown option; on Windows a row above
    // expects the help for it. After "--" even --self-test is a plain argument and is refused as
    // one.
    const Refused refused[] = {
        {"unknown option", {"--bogus"}, "Zyklotron: Unbekannte Option 'bogus'."},
        {"German --hilfe", {"--hilfe"}, "Zyklotron: Unbekannte Option 'hilfe'."},
#ifndef _WIN32
        {"-?", {"-?"}, "Zyklotron: Unbekannte Option '?'."},
#endif
        {"unknown short options", {"-xy"}, "Zyklotron: Unbekannte Optionen: x, y."},
        {"unknown option after Qt's",
         {"-style", "fusion", "-reverse", "--bogus"},
         "Zyklotron: Unbekannte Option 'bogus'."},
        {"unknown option before --version", {"--bogus", "--version"}, "Zyklotron: Unbekannte Option 'bogus'."},
        {"value given to --version", {"--version=1"}, "Zyklotron: Wert unerwartet nach '--version'."},
        {"extra argument", {"foo"}, "Zyklotron: Unerwartetes Argument 'foo'."},
        {"extra arguments", {"foo", "bar"}, "Zyklotron: Unerwartete Argumente: foo, bar."},
        {"extra argument after Qt's",
         {"-platform", "offscreen", "foo"},
         "Zyklotron: Unerwartetes Argument 'foo'."},
        {"extra argument after --", {"--", "--self-test"}, "Zyklotron: Unerwartetes Argument '--self-test'."},
        {"Qt's option without its value",
         {"--self-test", "-platform"},
         "Zyklotron: Nach '-platform' fehlt der Wert."},
    };
    // The ending keeps these names apart from rows above that would otherwise be called the same,
    // such as "unknown option".
    for (const Refused& r : refused)
        QTest::addRow("%s without a display", r.name)
            << r.args << 1 << QString("") << none << none << QString(r.err) << false;
    // Qt's options also come with the value joined by "=" and with two dashes; in both forms the
    // value must not be taken for an extra argument.
    QTest::newRow("Qt's options before --version without a display")
        << QStringList{"-platform", "offscreen", "-style=fusion", "--qwindowtitle", "T", "--version"} << 0 << version
        << none << none << noErr << false;
    QTest::newRow("--help-all without a display")
        << QStringList{"--help-all"} << 0 << QString()
        << QStringList{"Aufruf: ", "Optionen:", "--help-all", "Zeigt Versionsinformation an.", "-platform"}
        << notInHelp << noErr << false;
}

void TestCommandLine::answers() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, exactOut);
    QFETCH(QStringList, outHas);
    QFETCH(QStringList, outLacks);
    QFETCH(QString, errHas);
    QFETCH(bool, display);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window rows run on a machine without a screen. Rows without
    // a display take the variable out again, so neither a display nor a platform is named.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!display)
        for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(var);
    program.setProcessEnvironment(env);
    // Text: Windows ends the lines with CR LF.
    program.start(ZYK_PROGRAM, args, QIODevice::ReadWrite | QIODevice::Text);
    // Fails for a program that did not start as well as for one still running after two minutes.
    QVERIFY(program.waitForFinished(120000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // QCOMPARE reports only the two numbers and leaves the function when they differ, so both
    // streams are printed first.
    if (program.exitCode() != exitCode) qWarning().noquote() << "stdout:" << out << "\nstderr:" << err;
    QCOMPARE(program.exitCode(), exitCode);
    // isNull() and not isEmpty(): an expected empty output has to be compared too.
    if (!exactOut.isNull()) QCOMPARE(out, exactOut);
    for (const QString& text : outHas) QVERIFY2(out.contains(text), qPrintable(text + " missing in:\n" + out));
    for (const QString& text : outLacks) QVERIFY2(!out.contains(text), qPrintable(text + " found in:\n" + out));
    // Only a part has to match, which leaves room for other lines on standard error.
    if (!errHas.isEmpty()) QVERIFY2(err.contains(errHas), qPrintable(err));
}

// --sprache and --language choose the language of the window, the help and
// the errors, and the choice holds for the next starts. The steps run in
// order; the last ones put German back (on Windows the choice is kept in
// the user's profile, which the test cannot give a folder of its own).
void TestCommandLine::languageChosenAndKept() {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Off Windows, Qt keeps settings under XDG_CONFIG_HOME or, without it, under .config in HOME.
    // Setting one and removing the other keeps the test away from the user's own settings and
    // makes it start without a stored language.
    env.insert("HOME", home.path());
    env.remove("XDG_CONFIG_HOME");
    // None of the steps opens a window, so they have to work without a display.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(var);
    struct Step {
        QStringList args;
        int exitCode;
        QStringList outHas;
        QString errHas;
    };
    // The first step stores English, and the plain --help after it proves that the choice was
    // kept. The refused "fr" must not change it: the error for "foo" is still in English.
    // --language=de then switches back, checked in the same way. Both option names work in either
    // language, while the help lists the one that fits the language.
    const Step steps[] = {
        {{"--sprache", "en", "--help"},
         0,
         {"Usage: ", "[options]\n", "Options:", "Displays version information.", "--language <language>",
          "Language of the window: de, en", "Zyklotron – a teaching simulation of a classical cyclotron."},
         {}},
        {{"--help"}, 0, {"Usage: ", "--language <language>"}, {}},
        {{"--sprache", "fr"}, 1, {}, "Zyklotron: Unknown language 'fr'. Available: de, en."},
        {{"foo"}, 1, {}, "Zyklotron: Unexpected argument 'foo'."},
        {{"--language=de", "--help"}, 0, {"Aufruf: ", "--sprache <Sprache>", "Sprache des Fensters: de, en"}, {}},
        {{"--help"}, 0, {"Aufruf: ", "Zeigt Versionsinformation an."}, {}},
        {{"--language", "fr"}, 1, {}, "Zyklotron: Unbekannte Sprache 'fr'. Möglich sind: de, en."},
        {{"--sprache"}, 1, {}, "Zyklotron: Nach '--sprache' fehlt der Wert."},
    };
    for (const Step& step : steps) {
        const Answer answer = Run(step.args, env);
        // Shows the arguments and both streams, since the steps have no row names to tell which
        // one failed.
        const QString where = step.args.join(u' ') + QStringLiteral("\nstdout: ") + answer.out +
                              QStringLiteral("\nstderr: ") + answer.err;
        QVERIFY2(answer.exitCode == step.exitCode, qPrintable(where));
        for (const QString& text : step.outHas) QVERIFY2(answer.out.contains(text), qPrintable(text + " missing: " + where));
        // An empty errHas is contained in any text, so steps without an expected error do not
        // check standard error.
        QVERIFY2(answer.err.contains(step.errHas), qPrintable(where));
    }
}

// The test itself needs no window system, so it gets an application object without a GUI and runs
// without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
