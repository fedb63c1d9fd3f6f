// Zyklotron: a teaching simulation of a classical cyclotron.

#include "toolkit/Console.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <utility>

namespace {

// The command-line parser's own words in German, worded as Qt's German
// translation has them, so --help and its errors read German without it.
class ParserWordsDe final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        static constexpr std::pair<const char*, const char*> kWords[] = {
            {"Usage: %1", "Aufruf: %1"},
            {"[options]", "[Optionen]"},
            {"Options:", "Optionen:"},
            {"Arguments:", "Argumente:"},
            {"Displays help on commandline options.", "Zeigt Hilfe zu den Kommandozeilenoptionen an."},
            {"Displays help including Qt specific options.",
             "Zeigt Hilfe einschließlich Qt-spezifischer Optionen an."},
            {"Displays version information.", "Zeigt Versionsinformation an."},
            {"Unknown option '%1'.", "Unbekannte Option '%1'."},
            {"Unknown options: %1.", "Unbekannte Optionen: %1."},
            {"Missing value after '%1'.", "Nach '%1' fehlt der Wert."},
            {"Unexpected value after '%1'.", "Wert unerwartet nach '%1'."},
        };
        if (qstrcmp(context, "QCommandLineParser") != 0) return {};
        for (const auto& [english, german] : kWords)
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(german);
        return {};
    }
};

// Answers --help and --version (and ends the program there) or reports an
// unknown option; QApplication has already taken out Qt's own options
// (-platform, -style, ...). Returns whether the hidden --self-test was given.
bool ParseCommandLine(const QApplication& app) {
    ParserWordsDe words;
    QCoreApplication::installTranslator(&words);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Zyklotron – Lehrsimulation eines klassischen Zyklotrons.\n"
        "Ohne Optionen öffnet sich das Programmfenster."));
    parser.addHelpOption();
    parser.addVersionOption();
    // For install checks: the window opens and closes again once it is on screen.
    QCommandLineOption selfTest(QStringLiteral("self-test"));
    selfTest.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(selfTest);
    parser.process(app);
    QCoreApplication::removeTranslator(&words);
    return parser.isSet(selfTest);
}

// --help and --version only print text: where no window could open (over
// ssh, in a script), they run on the offscreen platform instead of failing.
void AnswerTextWithoutDisplay(int argc, char** argv) {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(var)) return;
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (qstrcmp(argv[i], option) == 0) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
                return;
            }
}

}  // namespace

int main(int argc, char** argv) {
    Console::AttachToParent();
    AnswerTextWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zyklotron");
    QApplication::setApplicationVersion(ZYK_VERSION);
    QApplication::setDesktopFileName(ZYK_APP_ID);
    const bool selfTest = ParseCommandLine(app);
    TForm1 form;
    form.showMaximized();
    if (selfTest) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, [&form, poll] {
            if (!form.windowHandle() || !form.windowHandle()->isExposed()) return;
            poll->stop();
            form.close();
        });
        poll->start(10);
    }
    return app.exec();
}
