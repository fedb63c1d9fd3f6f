// Zyklotron: a teaching simulation of a classical cyclotron.

#include "toolkit/Console.h"
#include "series/SeriesStore.h"
#include "toolkit/Application.h"
#include "toolkit/Browser.h"
#include "toolkit/Language.h"
#include "ui/Form1.h"
#include "ui/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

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
            // Qt 6.8's wording of the same
            {"Displays help, including generic Qt options.",
             "Zeigt Hilfe einschließlich der generischen Qt-Optionen an."},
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

// Qt's own options, which QGuiApplication, QApplication and the X11 plugin
// take out of the command line (with one dash or two), and whether each is
// followed by a value. -style and -stylesheet also come as -style=value.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"style", true}, {"stylesheet", true}, {"display", true}, {"name", true},
    {"visual", true}, {"geometry", true}, {"icon", true}, {"title", true},
    {"reverse", false}, {"testability", false}, {"widgetcount", false}, {"nograb", false},
    {"dograb", false},
};

[[noreturn]] void Fail(const QString& message) {
    Console::Write(QCoreApplication::applicationName() + QStringLiteral(": ") + message + u'\n', true);
    ::exit(EXIT_FAILURE);
}

// The arguments without Qt's own options; a Qt option that lacks its value
// ends the program with the parser's message.
QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QStringView name(arg);
        if (i == 0 || !name.startsWith(u'-')) {
            rest << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {  // the rest is not options
            rest << arguments.mid(i);
            break;
        }
        name = name.mid(name.startsWith(u"--") ? 2 : 1);
        if (name.startsWith(u"style=") || name.startsWith(u"stylesheet=")) continue;
        const auto* option = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                          [&](const QtOption& o) { return name == QLatin1String(o.name); });
        if (option == std::end(kQtOptions)) {
            rest << arg;
        } else if (option->takesValue) {
            if (++i == arguments.size())
                Fail(QCoreApplication::translate("QCommandLineParser", "Missing value after '%1'.").arg(arg));
        }
    }
    return rest;
}

// For install checks: the window opens and closes again once it is on screen.
QCommandLineOption SelfTestOption() {
    QCommandLineOption selfTest(QStringLiteral("self-test"));
    selfTest.setFlags(QCommandLineOption::HiddenFromHelp);
    return selfTest;
}

// --sprache and --language are the same; the help shows the one of its own
// language, so the options' column stays narrow.
QCommandLineOption LanguageOption(const char* name) {
    QCommandLineOption option(QLatin1String(name),
                              Words::tr("Sprache des Fensters: %1 (gilt auch für die nächsten Starts).")
                                  .arg(Language::Available().join(QStringLiteral(", "))),
                              Words::tr("Sprache"));
    const bool own = (Language::Current() == Language::German) == (qstrcmp(name, "sprache") == 0);
    if (!own) option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}
const char* const kLanguageOptions[] = {"sprache", "language"};

void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(Words::tr("Zyklotron – Lehrsimulation eines klassischen Zyklotrons.\n"
                                               "Ohne Optionen öffnet sich das Programmfenster."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const char* name : kLanguageOptions) parser.addOption(LanguageOption(name));
    parser.addOption(SelfTestOption());
}


// The language asked for on the command line (its last --sprache or
// --language, also as --sprache=en), looked at before the parser so that the
// help and its errors are in it too; else the one kept from the last time.
QString ChosenLanguage(const QStringList& arguments) {
    QString chosen;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--")) break;
        for (const char* name : {"--sprache", "--language", "-sprache", "-language"}) {
            const QLatin1String option(name);
            if (arg == option && i + 1 < arguments.size())
                chosen = arguments[i + 1];
            else if (arg.startsWith(option + u'='))
                chosen = arg.mid(option.size() + 1);
        }
    }
    if (Language::IsAvailable(chosen)) return chosen;
    const QString kept = Settings(Settings::UserFile()).Get(Kept::Language);
    return Language::IsAvailable(kept) ? kept : Language::German;
}

enum class Start { Window, SelfTest, HelpAll };

// The whole command line, read before the window system is started, so that
// help, version and every error need no display (over ssh, in a script).
// Answers --help, --version and errors itself and ends the program there;
// --help-all lists the window system's options, which only a QApplication
// knows, so it is answered by AnswerHelpAll.
Start ParseCommandLine(int& argc, char** argv) {
    QCoreApplication app(argc, argv);
    Language::Use(ChosenLanguage(QCoreApplication::arguments()));
    ParserWordsDe words;
    if (Language::Current() == Language::German) QCoreApplication::installTranslator(&words);
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(WithoutQtOptions(QCoreApplication::arguments()))) Fail(parser.errorText());
    for (const char* name : kLanguageOptions) {
        if (!parser.isSet(QLatin1String(name))) continue;
        const QString asked = parser.value(QLatin1String(name));
        if (!Language::IsAvailable(asked))
            Fail(Words::tr("Unbekannte Sprache '%1'. Möglich sind: %2.")
                     .arg(asked, Language::Available().join(QStringLiteral(", "))));
        // Kept for the next starts, which need not ask again.
        Settings(Settings::UserFile()).Set(Kept::Language, Language::Current());
    }
    if (parser.isSet(QStringLiteral("help-all"))) return Start::HelpAll;
    // Written here rather than by the parser, which on Windows writes only to
    // a console or to handles its starter passed explicitly, and else shows
    // a message box (as it still does when there is nowhere to write).
    if (parser.isSet(QStringLiteral("version"))) {
        if (!Console::Write(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n'))
            parser.showVersion();
        ::exit(EXIT_SUCCESS);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        if (!Console::Write(parser.helpText())) parser.showHelp(EXIT_SUCCESS);
        ::exit(EXIT_SUCCESS);
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        Fail(extra.size() == 1 ? Words::tr("Unerwartetes Argument '%1'.").arg(extra.first())
                               : Words::tr("Unerwartete Argumente: %1.").arg(extra.join(QStringLiteral(", "))));
    return parser.isSet(SelfTestOption()) ? Start::SelfTest : Start::Window;
}

// On the offscreen platform, which needs no display.
int AnswerHelpAll(char* program) {
    char platform[] = "-platform", offscreen[] = "offscreen", helpAll[] = "--help-all";
    char* args[] = {program, platform, offscreen, helpAll, nullptr};
    int count = 4;
    QApplication app(count, args);
    Language::Use(Language::Current());
    ParserWordsDe words;
    if (Language::Current() == Language::German) QCoreApplication::installTranslator(&words);
    QCommandLineParser parser;
    AddOptions(parser);
    parser.process(app);  // shows the help and ends the program
    return EXIT_FAILURE;
}

// The four result fields' texts, as a line.
QString Results(const TForm1& form) {
    return QStringList{form.Edit1->text(), form.Edit6->text(), form.Edit5->text(), form.Edit7->text()}.join(u' ');
}

// In the browser the page has no command line to answer: it is told when
// the window is first on screen and, on the console, the results of each run
// that has ended and the number of runs in the series. Its self-test is the
// reference run at top speed, started as START starts it, with the results
// also as the page's title.
void WatchInBrowser(TForm1& form, bool selfTest) {
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, selfTest] {
        if (!form.windowHandle() || !form.windowHandle()->isExposed()) return;
        poll->stop();
        Browser::NoteShown();
        if (!selfTest) return;
        form.ScrollBar1->setValue(form.ScrollBar1->maximum());
        form.Button6->click();
        const QString results = Results(form);
        Console::Write(QStringLiteral("Selbsttest: ") + results + u'\n');
        Browser::SetPageTitle(results);
    });
    poll->start(10);
    // The run's state as it changes: running, paused or ready (with the
    // results of the run that ended).
    auto* watch = new QTimer(&form);
    QObject::connect(watch, &QTimer::timeout, &form, [&form, last = QString()]() mutable {
        const QString now = form.RunDepth == 0 ? QStringLiteral("bereit ") + Results(form)
                            : form.State.Paused ? QStringLiteral("Pause ") + Results(form)
                                                : QStringLiteral("läuft");
        if (now == last) return;
        last = now;
        Console::Write(QStringLiteral("Zustand: ") + now + u'\n');
    });
    watch->start(100);
    // The series' size as it changes (a run recorded, the series cleared,
    // opened or added to), for the page's check of saving and opening it.
    auto* series = new QTimer(&form);
    QObject::connect(series, &QTimer::timeout, &form, [&form, last = -1]() mutable {
        const int now = form.Runs.rowCount();
        if (now == last) return;
        last = now;
        Console::Write(QStringLiteral("Messreihe: %1\n").arg(now));
    });
    series->start(100);
}

}  // namespace

int main(int argc, char** argv) {
    Console::AttachToParent();
    QCoreApplication::setApplicationName("Zyklotron");
    QCoreApplication::setApplicationVersion(ZYK_VERSION);
    // In the browser, what the last visit kept (settings, the series).
    const QStringList keptFiles{Settings::UserFile(), Series::KeptFilePath()};
    if (Browser::InBrowser) Browser::RestoreKeptFiles(keptFiles);
    const Start start = ParseCommandLine(argc, argv);
    if (start == Start::HelpAll) return AnswerHelpAll(argv[0]);
    Console::Detach();
    Toolkit::PrepareScreenScaling();
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(ZYK_APP_ID);
    if (Browser::InBrowser) Browser::KeepFiles(keptFiles);
    TForm1 form;
    // The lesson's series goes on where the last start left it.
    const QString keptNote = form.KeepSeriesIn(Series::KeptFilePath());
    // Where its windows were, in the user's configuration folder.
    form.SettingsFile = Settings::UserFile();
    form.showMaximized();
    if (!keptNote.isEmpty())
        QTimer::singleShot(0, &form, [keptNote] { Toolkit::ShowWarningBox(keptNote, Words::tr("Messreihe")); });
    if (Browser::InBrowser) WatchInBrowser(form, start == Start::SelfTest);
    else if (start == Start::SelfTest) {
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
