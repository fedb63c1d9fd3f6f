// The series window and its controls: the table, its sorting, the chart's
// choices, the kept choices, the window at the page's zoom.

#include "ui/SeriesWindow.h"

#include "toolkit/Accessibility.h"
#include "toolkit/WindowPlacement.h"
#include "toolkit/Zoom.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"
#include "ui/PageScaler.h"
#include "ui/SeriesParts.h"
#include "views/SeriesChart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

using namespace SeriesParts;

namespace {

// A result to be read, not typed over: the focus coming by Tab leaves its
// text unselected, so a screen reader reads it once, whole, as the field's
// text (selected it was read again as a selection, cut short).
class ResultText : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselected);
    }
};

// Calls `action` each time `watched` takes the focus.
class OnFocusIn : public QObject {
public:
    OnFocusIn(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

// A table whose cursor moves without choosing: the arrow keys alone only
// read the rows (as a screen reader user does), and the chart keeps all
// runs; Shift or Ctrl with them, Space and clicks choose.
class ChoiceTable : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        if (event && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool shift = key->modifiers() & Qt::ShiftModifier;
            switch (key->key()) {
            case Qt::Key_Space:
                // Space alone adds the row, as Ctrl+Space toggles it.
                if (!(key->modifiers() & Qt::ControlModifier))
                    return QItemSelectionModel::Select | QItemSelectionModel::Rows;
                break;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (!shift) return QItemSelectionModel::NoUpdate;
                break;
            default: break;
            }
        }
        return QTableView::selectionCommand(index, event);
    }
};

// Five rows of the lesson and the chart's least size, at zoom 1.
constexpr int ShownRows = 5;
constexpr QSize LeastChart(240, 160);

}  // namespace

// A dialog window of the main window, which window managers keep above it,
// also when the main window is brought to the front. (A tool window would be
// kept there too, but Qt lets its parent's shortcuts act while it is active:
// Esc would close the main window's diagrams, not this window.)
SeriesWindow::SeriesWindow(TForm1& form)
    : QWidget(&form, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), form_(form) {
    setWindowTitle(WindowTitle());
    setAccessibleName(WindowTitle());
    resize(PreferredSize);

    Note = new QLabel(this);
    Note->setWordWrap(true);
    Note->hide();

    Sorted = new Series::SortModel(this);
    Sorted->setSourceModel(&form_.Runs);
    Table = new ChoiceTable(this);
    Table->setModel(Sorted);
    Table->setAccessibleName(tr("Tabelle der Läufe"));
    //: Alt+O is the key of "S&ortieren nach:".
    Table->setAccessibleDescription(
        tr("Eine Zeile je Lauf, der den Rand erreicht hat. Sortiert wird mit den Auswahlen „Sortieren nach“ (Alt+O) "
           "und „Reihenfolge“ über der Tabelle."));
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    Table->verticalHeader()->hide();
    Table->setSortingEnabled(true);
    Table->sortByColumn(Series::Number, Qt::AscendingOrder);
    // Rows all of one height, measured once, not per row as they come.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);

    const auto button = [this](const QString& text, const QString& name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setAccessibleName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    CopyButton = button(tr("Tabelle &kopieren"), tr("Tabelle kopieren"), &SeriesWindow::CopyTable);
    SaveButton = button(tr("&Speichern …"), SaveTitle(), &SeriesWindow::Save);
    OpenButton = button(tr("Ö&ffnen …"), OpenTitle(), &SeriesWindow::Open);
    OpenButton->setAccessibleDescription(tr("Ersetzt die Messreihe durch eine gespeicherte"));
    AddButton = button(tr("&Hinzufügen …"), AddTitle(), &SeriesWindow::Add);
    AddButton->setAccessibleDescription(tr("Hängt die Läufe einer gespeicherten Messreihe an"));
    //: Entf is the Delete key's name on German keyboards.
    DeleteButton = button(tr("&Löschen (Entf)"), tr("Gewählte Läufe löschen"), &SeriesWindow::DeleteChosen);
    ClearButton = button(tr("&Alle löschen …"), tr("Alle Läufe löschen"), &SeriesWindow::ClearAll);
    Undo = new QUndoStack(this);
    // Each step may hold a whole series with its curves.
    Undo->setUndoLimit(10);
    UndoButton = button(tr("&Rückgängig"), tr("Rückgängig"), [this] { Undo->undo(); });
    UndoButton->setEnabled(false);
    connect(Undo, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
    connect(Undo, &QUndoStack::undoTextChanged, UndoButton, [this](const QString& text) {
        UndoButton->setAccessibleDescription(text.isEmpty() ? QString() : tr("Macht „%1“ rückgängig").arg(text));
    });
    IncludeButton = button(tr("Veränderte &einbeziehen"), tr("Veränderte Läufe in die Ausgleichsgerade einbeziehen"),
                           &SeriesWindow::ToggleChangedInFit);
    IncludeButton->setAccessibleDescription(
        tr("Läufe, deren Einstellungen während des Laufs verändert wurden, zählen sonst nicht für die Ausgleichsgerade"));
    PdfButton = button(tr("Als &PDF speichern …"), PdfTitle(), &SeriesWindow::SavePdf);
#if ZYK_PRINT
    PrintButton = button(tr("&Drucken …"), PrintTitle(), &SeriesWindow::Print);
#endif
    SortColumn = new QComboBox(this);
    for (int c = 0; c < Series::ColumnCount; ++c) {
        SortColumn->addItem(Series::Title(c), c);
        SortColumn->setItemData(c, Series::SpokenTitle(c), Qt::AccessibleTextRole);
    }
    SortColumn->setAccessibleName(tr("Sortieren nach"));
    SortOrder = new QComboBox(this);
    SortOrder->addItem(tr("aufsteigend"));
    SortOrder->addItem(tr("absteigend"));
    SortOrder->setAccessibleName(tr("Reihenfolge"));
    auto* sortLabel = new QLabel(tr("S&ortieren nach:"), this);
    sortLabel->setBuddy(SortColumn);
    const auto sortFromChoice = [this] {
        Table->sortByColumn(SortColumn->currentIndex(),
                            SortOrder->currentIndex() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    };
    connect(SortColumn, &QComboBox::currentIndexChanged, this, sortFromChoice);
    connect(SortOrder, &QComboBox::currentIndexChanged, this, sortFromChoice);
    // A click on a header shows in the choice, and the arrow is the order's.
    connect(Table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                const QSignalBlocker a(SortColumn), b(SortOrder);
                SortColumn->setCurrentIndex(column);
                SortOrder->setCurrentIndex(order == Qt::DescendingOrder ? 1 : 0);
            });
    XAxis = new QComboBox(this);
    YAxis = new QComboBox(this);
    for (QComboBox* box : {XAxis, YAxis})
        for (int c = 0; c < Series::AllColumnCount; ++c)
            if (Series::IsNumeric(c)) {
                box->addItem(Series::Title(c), c);
                box->setItemData(box->count() - 1, Series::SpokenTitle(c), Qt::AccessibleTextRole);
            }
    XAxis->setAccessibleName(tr("Rechtsachse"));
    YAxis->setAccessibleName(tr("Hochachse"));
    XAxis->setCurrentIndex(XAxis->findData(int(Series::InverseVoltage)));
    YAxis->setCurrentIndex(YAxis->findData(int(Series::Time)));
    auto* xLabel = new QLabel(tr("&x-Achse:"), this);
    auto* yLabel = new QLabel(tr("&y-Achse:"), this);
    xLabel->setBuddy(XAxis);
    yLabel->setBuddy(YAxis);
    FitLine = new QCheckBox(tr("Ausgleichs&gerade"), this);
    FitLine->setAccessibleName(tr("Ausgleichsgerade zeichnen"));
    PlotButton = button(tr("&Zeichnen"), tr("Diagramm zeichnen"), &SeriesWindow::Plot);
    // The chart changes out of the focus's sight: what it shows is said.
    connect(PlotButton, &QPushButton::clicked, this, [this] { Accessibility::Announce(this, Chart->Description()); });
    FitResult = new ResultText(this);
    FitResult->setReadOnly(true);
    FitResult->setAccessibleName(tr("Ausgleichsgerade"));
    CurveKind = new QComboBox(this);
    CurveKind->addItem(QStringLiteral("v(t)"));
    CurveKind->addItem(QStringLiteral("E(t)"));
    CurveKind->setItemData(0, tr("Geschwindigkeit über der Zeit"), Qt::AccessibleTextRole);
    CurveKind->setItemData(1, tr("Energie über der Zeit"), Qt::AccessibleTextRole);
    CurveKind->setAccessibleName(tr("Verlauf"));
    auto* curveLabel = new QLabel(tr("&Verlauf:"), this);
    curveLabel->setBuddy(CurveKind);
    CurvesButton = button(tr("Verläufe zei&chnen"), tr("Verläufe zeichnen"), &SeriesWindow::PlotCurves);
    Chart = new SeriesChart(this);
    // Copied or saved as a picture, as the page's diagrams are.
    Chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        form_.Export->PictureMenu([this] { return Chart->Picture(zoom_); }, tr("Zyklotron-Messreihe.png"), Chart)
            ->popup(Chart->mapToGlobal(at));
    });
    Topic = new QLineEdit(this);
    //: The title line of the printed page, typed by the teacher.
    Topic->setAccessibleName(tr("Thema"));
    Topic->setAccessibleDescription(tr("Die erste Zeile der gedruckten Seite"));
    Topic->setPlaceholderText(tr("Titel der gedruckten Seite"));
    auto* topicLabel = new QLabel(tr("&Thema:"), this);
    topicLabel->setBuddy(Topic);

    // Rows of controls none wider than the band beside a small screen's
    // page controls holds: sorting and undoable changes over the table,
    // files and the printed page under it; the chart's choices over the
    // chart. Table and chart share the height through a splitter.
    auto* layout = new QVBoxLayout(this);
    Split = new QSplitter(Qt::Vertical, this);
    Split->setChildrenCollapsible(false);
    auto* upper = new QWidget(Split);
    auto* lower = new QWidget(Split);
    auto* upperLayout = new QVBoxLayout(upper);
    auto* lowerLayout = new QVBoxLayout(lower);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    const auto addRow = [](QVBoxLayout* to, std::initializer_list<QWidget*> widgets, QWidget* stretching = nullptr) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : widgets)
            if (w) {
                w->setParent(to->parentWidget());
                row->addWidget(w, w == stretching ? 1 : 0);
            }
        if (!stretching) row->addStretch();
        to->addLayout(row);
    };
    layout->addWidget(Note);
    addRow(upperLayout, {sortLabel, SortColumn, SortOrder});
    addRow(upperLayout, {DeleteButton, ClearButton, UndoButton});
    Table->setParent(upper);
    upperLayout->addWidget(Table, 1);
    addRow(upperLayout, {CopyButton, SaveButton, OpenButton, AddButton});
    addRow(upperLayout, {topicLabel, Topic, PdfButton, PrintButton}, Topic);
    addRow(lowerLayout, {xLabel, XAxis, yLabel, YAxis});
    addRow(lowerLayout, {FitLine, IncludeButton, PlotButton});
    FitResult->setParent(lower);
    lowerLayout->addWidget(FitResult);
    addRow(lowerLayout, {curveLabel, CurveKind, CurvesButton});
    Chart->setParent(lower);
    lowerLayout->addWidget(Chart, 1);
    Split->setStretchFactor(0, 2);
    Split->setStretchFactor(1, 3);
    layout->addWidget(Split, 1);
    // Tab goes through the controls as they are seen, row by row.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{SortColumn, SortOrder, DeleteButton, ClearButton, UndoButton,
                                                      Table, CopyButton, SaveButton, OpenButton, AddButton, Topic, PdfButton,
                                                      PrintButton, XAxis, YAxis, FitLine, IncludeButton, PlotButton,
                                                      FitResult, CurveKind, CurvesButton, Chart}) {
        if (!w) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    RestoreChoices();
    // A changed choice is kept, and draws its chart.
    connect(SortColumn, &QComboBox::currentIndexChanged, this, [this](int c) { Keep(Kept::SortColumn, c); });
    connect(SortOrder, &QComboBox::currentIndexChanged, this, [this](int o) { Keep(Kept::SortOrder, o); });
    connect(Table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int c, Qt::SortOrder o) {
        Keep(Kept::SortColumn, c);
        Keep(Kept::SortOrder, o == Qt::DescendingOrder ? 1 : 0);
    });
    connect(XAxis, &QComboBox::currentIndexChanged, this, [this] {
        Keep(Kept::XAxis, XAxis->currentData().toInt());
        Plot();
    });
    connect(YAxis, &QComboBox::currentIndexChanged, this, [this] {
        Keep(Kept::YAxis, YAxis->currentData().toInt());
        Plot();
    });
    connect(FitLine, &QCheckBox::toggled, this, [this](bool on) {
        Keep(Kept::FitLine, on);
        Plot();
    });
    connect(CurveKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        Keep(Kept::CurveKind, kind);
        PlotCurves();
    });
    connect(Topic, &QLineEdit::editingFinished, this, [this] { Keep(Kept::Topic, Topic->text()); });
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Redraw(); });
    // Entering the table says where its cursor is (a screen reader says only
    // the table's size), the first cell when it has none yet; choosing rows
    // says how many are chosen, once for each change of the count.
    new OnFocusIn(Table, [this] {
        const int rows = Sorted->rowCount();
        if (rows == 0) {
            Accessibility::Announce(this, tr("Die Tabelle ist leer: noch kein Lauf hat den Rand erreicht"));
            return;
        }
        QModelIndex at = Table->currentIndex();
        if (!at.isValid()) {
            at = Sorted->index(0, 0);
            Table->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        }
        Accessibility::Announce(this, tr("Zeile %1 von %2: %3; Spalte %4: %5")
                                          .arg(at.row() + 1)
                                          .arg(rows)
                                          .arg(Sorted->headerData(at.row(), Qt::Vertical).toString(),
                                               Series::SpokenTitle(at.column()), at.data().toString()));
    });
    const auto chosen = std::make_shared<qsizetype>(0);
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, chosen] {
        const qsizetype n = Table->selectionModel()->selectedRows().size();
        if (n == *chosen) return;
        *chosen = n;
        Accessibility::Announce(this, n == 0   ? tr("Kein Lauf gewählt: es zählen alle Läufe")
                                      : n == 1 ? tr("1 Lauf gewählt")
                                               : tr("%1 Läufe gewählt").arg(n));
    });
    // The runs changed: the chart follows, the table has its rows already.
    connect(&form_.Runs, &Series::SeriesModel::Changed, this, [this] {
        UpdateNote();
        Redraw();
    });
    // Columns measured on the first rows; later rows do not measure them again.
    connect(&form_.Runs, &QAbstractItemModel::rowsInserted, this, [this] {
        if (form_.Runs.rowCount() <= 3) Table->resizeColumnsToContents();
    });
    connect(&form_.Runs, &QAbstractItemModel::modelReset, this, [this] { Table->resizeColumnsToContents(); });

    auto* del = new QShortcut(QKeySequence::Delete, this);
    connect(del, &QShortcut::activated, this, &SeriesWindow::DeleteChosen);
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, Undo, &QUndoStack::undo);
    auto* redo = new QShortcut(QKeySequence::Redo, this);
    connect(redo, &QShortcut::activated, Undo, &QUndoStack::redo);

    Table->resizeColumnsToContents();
    UpdateNote();
    DescribeFitResult();

    RestorePlace();
    SetZoom(form_.Scaler->Scale());
    // Drawn from the start: the runs there are, as the last choice showed them.
    Redraw();
    connect(form_.Scaler, &PageScaler::ScaleChanged, this, &SeriesWindow::SetZoom);
    Toolkit::KeepOnScreen(this);
}

SeriesWindow::~SeriesWindow() {
    if (isVisible()) RememberPlace();
    // Emptied while the window is whole: clearing the stack tells the undo
    // button, which a child deleted later would find half destroyed.
    delete Undo;
}

void SeriesWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window; an open drop-down takes its own Esc first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SeriesWindow::hideEvent(QHideEvent* event) {
    // Minimised is not closed.
    if (!event->spontaneous()) RememberPlace();
    QWidget::hideEvent(event);
}

void SeriesWindow::SetZoom(double zoom) {
    const QSize unzoomed = Unzoomed();
    const double was = zoom_;
    zoom_ = zoom;
    Zoom::SetWindowZoom(this, zoom);
    // At 1 the window's font is the program's, as it always was.
    setFont(zoom == 1 ? QFont() : Zoom::Scaled(QApplication::font(), zoom));
    // The header of a view with a model misses the first font its window
    // passes down (Qt 6.4); told to inherit again, it takes it.
    Table->horizontalHeader()->setFont(QFont());
    // A combo box keeps the minimum size of its first font; a style change
    // makes it measure again.
    for (QComboBox* box : findChildren<QComboBox*>()) {
        QEvent restyled(QEvent::StyleChange);
        QCoreApplication::sendEvent(box, &restyled);
    }
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + Zoom::Scaled(8, zoom));
    Table->resizeColumnsToContents();
    // The lesson's first rows always in view, and a chart large enough to read.
    const int frame = 2 * Table->frameWidth();
    Table->setMinimumHeight(Table->horizontalHeader()->sizeHint().height() +
                            ShownRows * Table->verticalHeader()->defaultSectionSize() +
                            Table->horizontalScrollBar()->sizeHint().height() + frame);
    Chart->setMinimumSize(ScaledSize(LeastChart, zoom));
    // The window's minimum at the new zoom now, not when the layout gets to
    // it: the splitter's panes first, whose minimums make the splitter's.
    for (int pane = 0; pane < Split->count(); ++pane) Split->widget(pane)->layout()->activate();
    layout()->invalidate();
    layout()->activate();
    if (!isVisible() || zoom == was || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    // Its size grows and shrinks with its contents, and it stays whole on the screen.
    SetPlace(QRect(geometry().topLeft(), ScaledSize(unzoomed, zoom)), unzoomed);
}

Settings SeriesWindow::Choices() const { return Settings(form_.SettingsFile); }

void SeriesWindow::RestoreChoices() {
    if (form_.SettingsFile.isEmpty()) return;
    const Settings kept = Choices();
    const auto choose = [&kept](QComboBox* box, const Setting<int>& setting, bool byData) {
        const int value = kept.Get(setting);
        const int index = byData ? box->findData(value) : value;
        if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
    };
    choose(SortColumn, Kept::SortColumn, false);
    choose(SortOrder, Kept::SortOrder, false);
    choose(XAxis, Kept::XAxis, true);
    choose(YAxis, Kept::YAxis, true);
    choose(CurveKind, Kept::CurveKind, false);
    FitLine->setChecked(kept.Get(Kept::FitLine));
    Topic->setText(kept.Get(Kept::Topic));
    drawn_ = kept.Get(Kept::Shows) == 1 ? Drawn::Curves : Drawn::Plot;
}

void SeriesWindow::UpdateNote() {
    QStringList notes;
    if (const int dropped = form_.Runs.Dropped())
        notes << (dropped == 1 ? tr("Die Messreihe fasst höchstens %1 Läufe; der älteste Lauf wurde entfernt.")
                                     .arg(Series::MaxRuns)
                               : tr("Die Messreihe fasst höchstens %1 Läufe; die %2 ältesten Läufe wurden entfernt.")
                                     .arg(Series::MaxRuns)
                                     .arg(dropped));
    if (!form_.Kept.Error().isEmpty()) notes << form_.Kept.Error();
    Note->setText(notes.join(' '));
    Note->setVisible(!notes.isEmpty());
    Note->setAccessibleName(Note->text());
}

std::vector<const RunRecord*> SeriesWindow::Shown() const {
    std::vector<const RunRecord*> shown;
    for (int row = 0; row < Sorted->rowCount(); ++row)
        if (const RunRecord* r = form_.Runs.Find(Sorted->index(row, 0).data(Series::SeriesModel::IdRole).toULongLong()))
            shown.push_back(r);
    return shown;
}

std::vector<std::uint64_t> SeriesWindow::ChosenIds() const {
    std::vector<std::uint64_t> ids;
    for (const QModelIndex& row : Table->selectionModel()->selectedRows())
        ids.push_back(row.data(Series::SeriesModel::IdRole).toULongLong());
    return ids;
}

std::vector<const RunRecord*> SeriesWindow::Chosen() const {
    const std::vector<std::uint64_t> ids = ChosenIds();
    if (ids.empty()) return Shown();
    std::vector<const RunRecord*> chosen;
    // In the table's order.
    for (const RunRecord* r : Shown())
        if (std::find(ids.begin(), ids.end(), r->Id) != ids.end()) chosen.push_back(r);
    return chosen;
}
