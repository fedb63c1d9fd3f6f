// The keyboard help (F1), Esc, which closes what lies over the page, and the
// lesson's keys: START, Pause or Weiter and Löschen, the three settings'
// fields and what the run is doing, from wherever the focus is.
// Beyond the designed window: unused, nothing of it shows, and no caption
// shows their letters.

#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "ui/Form1.h"

#include <QCoreApplication>
#include <QShortcut>

#include <functional>

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(KeyHelp)
};

const QColor WindowGrey(65, 65, 65);
const QColor White(255, 255, 255);

// The help's lines; the first is its title.
const char* const HelpLines[]{
    QT_TRANSLATE_NOOP("KeyHelp", "Tastaturhilfe"),
    QT_TRANSLATE_NOOP("KeyHelp", "Tab, Umschalt+Tab: zum nächsten, zum vorigen Bedienelement"),
    QT_TRANSLATE_NOOP("KeyHelp", "Alt+S: START; Alt+P: Pause oder Weiter; Alt+L: Löschen"),
    QT_TRANSLATE_NOOP("KeyHelp", "Alt+U, Alt+B, Alt+F: zum Feld der Spannung, des Magnetfelds, der Frequenz"),
    QT_TRANSLATE_NOOP("KeyHelp", "Alt+A: sagen, wo der Lauf steht (Zeit, Spaltdurchgänge, Energie, Radius)"),
    QT_TRANSLATE_NOOP("KeyHelp", "Pfeiltasten: Schieberegler verstellen (Bild auf, Bild ab: in großen Schritten)"),
    QT_TRANSLATE_NOOP("KeyHelp", "Pfeiltasten: Richtung des Magnetfelds wechseln, Teilchenart wählen"),
    QT_TRANSLATE_NOOP("KeyHelp", "Pfeiltasten: Zoom der Diagramme (rechts vergrößert, links verkleinert)"),
    QT_TRANSLATE_NOOP("KeyHelp", "Leertaste, Eingabetaste: Schaltfläche drücken, Kontrollkästchen umschalten"),
    QT_TRANSLATE_NOOP("KeyHelp", "F11: Vollbild ein und aus"),
    QT_TRANSLATE_NOOP("KeyHelp", "Strg+0: Seite an das Fenster anpassen oder in eigener Größe zeigen"),
    QT_TRANSLATE_NOOP("KeyHelp", "Kontextmenü-Taste: Bild oder Messwerte kopieren und speichern"),
    QT_TRANSLATE_NOOP("KeyHelp", "Esc: Hilfe, Informationsseite oder Diagramme schließen"),
    QT_TRANSLATE_NOOP("KeyHelp",
                      "Strg+M: Messreihe öffnen (Tabelle der Läufe, Diagramme); dort Entf: gewählte Läufe löschen"),
    QT_TRANSLATE_NOOP("KeyHelp", "F1: diese Hilfe öffnen"),
};

}  // namespace

void TForm1::BuildKeyHelp() {
    // Over the whole page, as the information page lies.
    HelpPanel = new Panel(Page, 10, 9, 1018, 737, WindowGrey, true);
    QStringList lines;
    QList<QLabel*> labels;
    int y = 40;
    for (const char* line : HelpLines) {
        const QString text = QCoreApplication::translate("KeyHelp", line);
        const bool title = lines.isEmpty();
        labels << Controls::MakeLabel(HelpPanel, 60, y, text, Toolkit::SansFont(title ? 16 : 13, title), White);
        y += title ? 52 : 38;
        lines << text;
    }
    // The lines are heard from one text over them, once, line by line; the
    // title is its name, heard once, as the panel is a plain container.
    HelpText = Controls::MakeReadingText(HelpPanel, QRect(50, 30, 918, y - 30), lines.mid(1).join('\n'));
    HelpText->setAccessibleName(lines.first());
    for (QLabel* label : labels) Accessibility::SetReadElsewhere(label);
    HelpClose = Controls::MakeButton(HelpPanel, 464, 672, 105, 25, Words::tr("Schließen"),
                                     Toolkit::SansFont(16, true));
    HelpPanel->hide();
    HelpClose->setAccessibleName(Words::tr("Tastaturhilfe schließen"));
    connect(HelpClose, &QPushButton::clicked, HelpPanel, &QWidget::hide);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { HelpPanel->show(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        // The topmost first: the help lies over the information page, which
        // lies over the diagrams.
        if (HelpPanel->isVisible())
            HelpClose->click();
        else if (Panel4->isVisible())
            Button8->click();
        else if (Panel5->isVisible())
            Button5->click();
    });
    BuildLessonKeys();
}

void TForm1::BuildLessonKeys() {
    // Each acts on the page as it is seen: under the information page or
    // the help the page's controls take no key.
    const auto key = [this](Qt::Key letter, std::function<void()> action) {
        auto* shortcut = new QShortcut(QKeyCombination(Qt::AltModifier, letter), this);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    const auto press = [this](QPushButton* button) {
        if (Focus->Seen(button)) button->click();
    };
    key(Qt::Key_S, [=, this] { press(Button6); });
    key(Qt::Key_P, [=, this] { press(Button14->isHidden() ? Button15 : Button14); });
    key(Qt::Key_L, [=, this] { press(Button7); });
    const auto jump = [this](QLineEdit* field) {
        if (!Focus->Seen(field)) return;
        // To be typed over, as Tab leaves it, also when it has the focus already.
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
    };
    key(Qt::Key_U, [=, this] { jump(Edit2); });
    key(Qt::Key_B, [=, this] { jump(Edit3); });
    key(Qt::Key_F, [=, this] { jump(Edit4); });
    key(Qt::Key_A, [this] { Accessibility::Announce(this, RunStatus()); });
}
