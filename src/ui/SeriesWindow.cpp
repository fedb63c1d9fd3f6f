#include "ui/SeriesWindow.h"

#include "series/Csv.h"
#include "series/SeriesStore.h"
#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Language.h"
#include "toolkit/Numbers.h"
#include "toolkit/WindowPlacement.h"
#include "toolkit/Zoom.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"
#include "ui/PageScaler.h"
#include "ui/SeriesSettings.h"
#include "views/SeriesChart.h"
#include "views/SeriesRecordPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>
#if ZYK_PRINT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QString WindowTitle() { return SeriesWindow::tr("Messreihe"); }
QString SaveTitle() { return SeriesWindow::tr("Messreihe speichern"); }
QString OpenTitle() { return SeriesWindow::tr("Messreihe öffnen"); }
QString AddTitle() { return SeriesWindow::tr("Messreihe hinzufügen"); }
QString PdfTitle() { return SeriesWindow::tr("Messreihe als PDF speichern"); }
#if ZYK_PRINT
QString PrintTitle() { return SeriesWindow::tr("Messreihe drucken"); }
#endif
QString CsvFilter() { return SeriesWindow::tr("CSV-Dateien (*.csv)"); }

QString Folder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

// An undo step made of two actions.
class Step : public QUndoCommand {
public:
    Step(const QString& text, std::function<void()> redo, std::function<void()> undo)
        : QUndoCommand(text), redo_(std::move(redo)), undo_(std::move(undo)) {}
    void redo() override { redo_(); }
    void undo() override { undo_(); }

private:
    std::function<void()> redo_, undo_;
};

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

QString RunsText(std::size_t n) { return n == 1 ? SeriesWindow::tr("1 Lauf") : SeriesWindow::tr("%1 Läufe").arg(n); }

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

// The particles' names in the plural, as the page's choice has them.
QString Particles(bool helium) { return helium ? SeriesWindow::tr("Helium-Kerne") : SeriesWindow::tr("Protonen"); }

// The settings that are not on an axis of the chart and differ between the
// runs of one fitted line ("B", "U und f").
QString Differing(const std::vector<const RunRecord*>& runs, int xc, int yc) {
    const auto onAxis = [xc, yc](std::initializer_list<int> columns) {
        return std::find(columns.begin(), columns.end(), xc) != columns.end() ||
               std::find(columns.begin(), columns.end(), yc) != columns.end();
    };
    const auto differs = [&runs](auto get) {
        for (const RunRecord* r : runs)
            if (get(*r) != get(*runs.front())) return true;
        return false;
    };
    QStringList names;
    if (!onAxis({Series::Voltage, Series::InverseVoltage, Series::ChargeTimesVoltage, Series::VoltageTimesPassages}) &&
        differs([](const RunRecord& r) { return r.Voltage; }))
        names << QStringLiteral("U");
    if (!onAxis({Series::Field, Series::InverseField, Series::ResonanceFrequency, Series::RimEnergy}) &&
        differs([](const RunRecord& r) { return r.FieldPosition; }))
        names << QStringLiteral("B");
    if (differs([](const RunRecord& r) { return r.FieldSign; })) names << SeriesWindow::tr("die Feldrichtung");
    if (!onAxis({Series::Frequency}) && differs([](const RunRecord& r) { return r.FrequencyPosition; }))
        names << QStringLiteral("f");
    if (names.size() <= 1) return names.join(QString());
    const QString last = names.takeLast();
    //: The last of several settings: "U, B und f".
    return SeriesWindow::tr("%1 und %2").arg(names.join(QStringLiteral(", ")), last);
}

// Five rows of the lesson and the chart's least size, at zoom 1.
constexpr int ShownRows = 5;
constexpr QSize LeastChart(240, 160);

QSize ScaledSize(QSize size, double by) {
    return {int(std::lround(size.width() * by)), int(std::lround(size.height() * by))};
}

}  // namespace

QRect SeriesPlacement(const QRect& available, const QRect& window, const QRect& page, int controlsLeft, QSize minimum,
                      QSize preferred, const QMargins& frame) {
    const QSize least = minimum.grownBy(frame);
    const QSize wanted = preferred.expandedTo(minimum).grownBy(frame);
    // The part of the main window that is on the screen.
    QRect area = window.intersected(available);
    if (area.isEmpty()) area = available;
    const QRect right(QPoint(page.right() + 1, area.top()), area.bottomRight());
    const QRect left(area.topLeft(), QPoint(page.left() - 1, area.bottom()));
    // The right one first: the page's readouts are on its right.
    QRect placed;
    for (const QRect& band : {right, left})
        if (!placed.isValid() && band.width() >= least.width() && band.height() >= least.height()) placed = band;
    // Else over the orbit view and the trace, left of the controls, as high
    // as the main window.
    const QRect pictures(area.topLeft(), QPoint(controlsLeft - 1, area.bottom()));
    if (placed.isValid()) {
        // Next to the page, level with its top.
        const QSize size = wanted.boundedTo(placed.size());
        const int x = placed == right ? placed.left() : placed.right() + 1 - size.width();
        const int y = std::clamp(page.top(), placed.top(), placed.bottom() + 1 - size.height());
        placed = QRect(QPoint(x, y), size);
    } else if (pictures.width() >= least.width() && pictures.height() >= least.height()) {
        // At the main window's left edge, level with the page's top.
        const QSize size = wanted.boundedTo(pictures.size());
        const int y = std::clamp(page.top(), pictures.top(), pictures.bottom() + 1 - size.height());
        placed = QRect(QPoint(pictures.left(), y), size);
    } else {
        // Over the lower part, centred under the page.
        const int width = std::max(least.width(), std::min(wanted.width(), area.width()));
        const int height = std::max(least.height(), std::min(wanted.height(), area.height() / 2));
        placed = QRect(page.center().x() - width / 2, area.bottom() + 1 - height, width, height);
    }
    return Toolkit::FitIntoArea(placed, available).marginsRemoved(frame);
}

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
    connect(SortColumn, &QComboBox::currentIndexChanged, this, [this](int c) { Keep(SeriesSettings::SortColumn, c); });
    connect(SortOrder, &QComboBox::currentIndexChanged, this, [this](int o) { Keep(SeriesSettings::SortOrder, o); });
    connect(Table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int c, Qt::SortOrder o) {
        Keep(SeriesSettings::SortColumn, c);
        Keep(SeriesSettings::SortOrder, o == Qt::DescendingOrder ? 1 : 0);
    });
    connect(XAxis, &QComboBox::currentIndexChanged, this, [this] {
        Keep(SeriesSettings::XAxis, XAxis->currentData());
        Plot();
    });
    connect(YAxis, &QComboBox::currentIndexChanged, this, [this] {
        Keep(SeriesSettings::YAxis, YAxis->currentData());
        Plot();
    });
    connect(FitLine, &QCheckBox::toggled, this, [this](bool on) {
        Keep(SeriesSettings::FitLine, on);
        Plot();
    });
    connect(CurveKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        Keep(SeriesSettings::CurveKind, kind);
        PlotCurves();
    });
    connect(Topic, &QLineEdit::editingFinished, this, [this] { Keep(SeriesSettings::Topic, Topic->text()); });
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

    if (!form_.SettingsFile.isEmpty()) {
        const QSettings settings(form_.SettingsFile, QSettings::IniFormat);
        const QRect place = settings.value(SeriesSettings::Geometry).toRect();
        if (place.isValid()) place_ = place;
        placeScreen_ = settings.value(SeriesSettings::Screen).toRect();
        placeZoom_ = settings.value(SeriesSettings::Zoom, 0.0).toDouble();
        Split->restoreState(settings.value(SeriesSettings::Splitter).toByteArray());
    }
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

QSize SeriesWindow::Unzoomed() const {
    // Unless the user has resized it since, the size before the screen's edge
    // cut it, so a zoom and its way back leave it as it was.
    return size() == given_ ? unzoomed_ : ScaledSize(size(), 1 / zoom_);
}

void SeriesWindow::SetPlace(const QRect& place, QSize unzoomed) {
    given_ = Toolkit::PlaceOnScreen(this, place, FrameMargins(), form_.screen()).size();
    unzoomed_ = unzoomed;
}

QMargins SeriesWindow::FrameMargins() const {
    const QMargins own = Toolkit::FrameMargins(this);
    return own.isNull() ? Toolkit::FrameMargins(&form_) : own;
}

void SeriesWindow::Place() {
    const QScreen* screen = form_.screen();
    if (place_) {
        // Where it was, at its size at the zoom now, brought back onto the
        // screen if that has changed; and where the screen, its size or the
        // zoom has changed, not over the buttons of a run.
        SetPlace(QRect(place_->topLeft(), ScaledSize(place_->size(), zoom_)), place_->size());
        const bool same = screen && placeScreen_ == screen->availableGeometry() && placeZoom_ == zoom_;
        if (same || !frameGeometry().intersects(RunButtons())) return;
    }
    if (!screen) return;
    const QWidget* view = form_.Scroller->viewport();
    const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QRect page = QRect(form_.Page->mapToGlobal(QPoint(0, 0)), form_.Page->size()).intersected(shown);
    const int controls = form_.Panel1->mapToGlobal(QPoint(0, 0)).x();
    const QRect r = SeriesPlacement(screen->availableGeometry(), form_.geometry(), page, controls, minimumSizeHint(),
                                    ScaledSize(PreferredSize, zoom_), FrameMargins());
    SetPlace(r, ScaledSize(r.size(), 1 / zoom_));
}

QRect SeriesWindow::RunButtons() const {
    QRect buttons;
    for (const QWidget* b : {static_cast<QWidget*>(form_.Button6), static_cast<QWidget*>(form_.Button14),
                             static_cast<QWidget*>(form_.Button7)})
        buttons |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    return buttons;
}

void SeriesWindow::Present() {
    // What the other windows recorded, also where the file's folder is not watched.
    form_.Kept.Refresh();
    if (!isVisible()) Place();
    show();
    raise();
    activateWindow();
}

void SeriesWindow::RememberPlace() {
    if (windowState() & Qt::WindowMinimized) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        place_ = QRect(normalGeometry().topLeft(), ScaledSize(normalGeometry().size(), 1 / zoom_));
    else
        place_ = QRect(geometry().topLeft(), Unzoomed());
    if (const QScreen* screen = form_.screen()) placeScreen_ = screen->availableGeometry();
    placeZoom_ = zoom_;
    Keep(SeriesSettings::Geometry, *place_);
    Keep(SeriesSettings::Screen, placeScreen_);
    Keep(SeriesSettings::Zoom, placeZoom_);
    Keep(SeriesSettings::Splitter, Split->saveState());
    Keep(SeriesSettings::Topic, Topic->text());
}

void SeriesWindow::Keep(const QString& key, const QVariant& value) const {
    if (!form_.SettingsFile.isEmpty()) QSettings(form_.SettingsFile, QSettings::IniFormat).setValue(key, value);
}

void SeriesWindow::RestoreChoices() {
    if (form_.SettingsFile.isEmpty()) return;
    const QSettings kept(form_.SettingsFile, QSettings::IniFormat);
    namespace K = SeriesSettings;
    const auto choose = [&kept](QComboBox* box, const QString& key, int fallback, bool byData) {
        const int value = kept.value(key, fallback).toInt();
        const int index = byData ? box->findData(value) : value;
        if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
    };
    choose(SortColumn, K::SortColumn, K::DefaultSortColumn, false);
    choose(SortOrder, K::SortOrder, K::DefaultSortOrder, false);
    choose(XAxis, K::XAxis, K::DefaultXAxis, true);
    choose(YAxis, K::YAxis, K::DefaultYAxis, true);
    choose(CurveKind, K::CurveKind, K::DefaultCurveKind, false);
    FitLine->setChecked(kept.value(K::FitLine, K::DefaultFitLine).toBool());
    Topic->setText(kept.value(K::Topic).toString());
    drawn_ = kept.value(K::Shows, K::DefaultShows).toInt() == 1 ? Drawn::Curves : Drawn::Plot;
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

void SeriesWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(Series::TableText(Shown(), '\t', QStringLiteral("\n")));
}

void SeriesWindow::Save() {
    form_.Export->SaveData(this, SaveTitle(), tr("Zyklotron-Messreihe.csv"), CsvFilter(), Series::CsvFile(Shown()));
}

bool SeriesWindow::SaveTo(const QString& path) {
    return form_.Export->SaveDataTo(path, SaveTitle(), Series::CsvFile(Shown()));
}

void SeriesWindow::Open() {
    const QString path = QFileDialog::getOpenFileName(this, OpenTitle(), Folder(), CsvFilter());
    if (!path.isEmpty()) OpenFrom(path, true);
}

namespace {

bool Holds(const std::vector<RunRecord>& runs, std::uint64_t id) {
    return std::any_of(runs.begin(), runs.end(), [id](const RunRecord& r) { return r.Id == id; });
}

}  // namespace

bool SeriesWindow::OpenFrom(const QString& path, bool ask) {
    QString error;
    std::optional<std::vector<RunRecord>> runs = Series::ReadCsvFile(path, error);
    if (!runs) {
        Toolkit::ShowWarningBox(tr("Die Datei „%1“ konnte nicht als Messreihe geöffnet werden; die Messreihe bleibt, "
                                   "wie sie war.\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error),
                                OpenTitle());
        return false;
    }
    // Runs of their own, also when the same file is opened in another window.
    for (RunRecord& r : *runs) r.Id = Series::NewId();
    if (ask && form_.Runs.rowCount() > 0) {
        QMessageBox question(QMessageBox::Question, OpenTitle(),
                             tr("Die %1 der Messreihe werden durch die %2 der Datei ersetzt (rückgängig mit Strg+Z). "
                                "Fortfahren?")
                                 .arg(RunsText(form_.Runs.Runs().size()), RunsText(runs->size())),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes) return false;
    }
    //: The undo step's name.
    ReplaceRuns(std::move(*runs), tr("Öffnen"));
    return true;
}

void SeriesWindow::Add() {
    const QString path = QFileDialog::getOpenFileName(this, AddTitle(), Folder(), CsvFilter());
    if (!path.isEmpty()) AddFrom(path);
}

bool SeriesWindow::AddFrom(const QString& path) {
    QString error;
    std::optional<std::vector<RunRecord>> read = Series::ReadCsvFile(path, error);
    if (!read) {
        Toolkit::ShowWarningBox(tr("Die Datei „%1“ konnte nicht als Messreihe gelesen werden; die Messreihe bleibt, "
                                   "wie sie war.\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error),
                                AddTitle());
        return false;
    }
    for (RunRecord& r : *read) r.Id = Series::NewId();
    auto file = std::make_shared<const std::vector<RunRecord>>(std::move(*read));
    // How many found room when it was last done.
    auto added = std::make_shared<std::size_t>(0);
    //: The undo step's name.
    Undo->push(new Step(
        tr("Hinzufügen"),
        [this, file, added] {
            form_.Kept.Change([file, added](std::vector<RunRecord>& runs) {
                int number = 1;
                for (const RunRecord& r : runs) number = std::max(number, r.Number + 1);
                const std::size_t room = std::size_t(Series::MaxRuns) - std::min(runs.size(), std::size_t(Series::MaxRuns));
                *added = std::min(file->size(), room);
                for (std::size_t k = 0; k < *added; ++k) {
                    if (Holds(runs, (*file)[k].Id)) continue;
                    runs.push_back((*file)[k]);
                    runs.back().Number = number++;
                }
            });
        },
        [this, file] {
            form_.Kept.Change([file](std::vector<RunRecord>& runs) {
                std::erase_if(runs, [&](const RunRecord& r) { return Holds(*file, r.Id); });
            });
        }));
    const std::size_t left = file->size() - *added;
    const QString said =
        left == 0   ? tr("%1 hinzugefügt, rückgängig mit Strg+Z").arg(RunsText(*added))
        : left == 1 ? tr("%1 hinzugefügt; 1 Lauf passte nicht mehr hinein, denn die Messreihe fasst höchstens %2 "
                         "Läufe.")
                          .arg(RunsText(*added))
                          .arg(Series::MaxRuns)
                    : tr("%1 hinzugefügt; %2 passten nicht mehr hinein, denn die Messreihe fasst höchstens %3 Läufe.")
                          .arg(RunsText(*added), RunsText(left))
                          .arg(Series::MaxRuns);
    Accessibility::Announce(this, said);
    // What is missing is said where it cannot be missed.
    if (left > 0) Toolkit::ShowMessageBox(said, AddTitle());
    return true;
}

// Every change goes to the series as it is in the file the user's windows
// share; undone, it takes back this window's step and leaves what the other
// windows did since.
void SeriesWindow::ReplaceRuns(std::vector<RunRecord> runs, const QString& what) {
    auto after = std::make_shared<const std::vector<RunRecord>>(std::move(runs));
    auto before = std::make_shared<std::vector<RunRecord>>();
    Undo->push(new Step(
        what,
        [this, after, before] {
            form_.Runs.ForgetDropped();
            form_.Kept.Change([after, before](std::vector<RunRecord>& runs) {
                *before = runs;
                runs = *after;
            });
        },
        [this, after, before] {
            form_.Runs.ForgetDropped();
            form_.Kept.Change([after, before](std::vector<RunRecord>& runs) {
                // The runs it replaced, then those recorded since.
                std::vector<RunRecord> back = *before;
                for (RunRecord& r : runs)
                    if (!Holds(*after, r.Id) && !Holds(back, r.Id)) back.push_back(std::move(r));
                runs = std::move(back);
            });
        }));
}

void SeriesWindow::DeleteChosen() {
    std::vector<std::uint64_t> ids = ChosenIds();
    // Read with the arrow keys and nothing chosen: the row under the cursor.
    if (ids.empty() && Table->hasFocus() && Table->currentIndex().isValid())
        ids.push_back(Table->currentIndex().data(Series::SeriesModel::IdRole).toULongLong());
    if (ids.empty()) return;
    // The runs taken out, with the rows they stood in, to be put back.
    auto removed = std::make_shared<std::vector<Series::SeriesModel::Removed>>();
    Undo->push(new Step(
        ids.size() == 1 ? tr("Lauf löschen") : tr("%1 Läufe löschen").arg(ids.size()),
        [this, ids, removed] {
            form_.Kept.Change([ids, removed](std::vector<RunRecord>& runs) {
                removed->clear();
                for (int row = int(runs.size()) - 1; row >= 0; --row) {
                    if (std::find(ids.begin(), ids.end(), runs[row].Id) == ids.end()) continue;
                    removed->push_back({row, runs[row]});
                    runs.erase(runs.begin() + row);
                }
                std::reverse(removed->begin(), removed->end());
            });
        },
        [this, removed] {
            form_.Kept.Change([removed](std::vector<RunRecord>& runs) {
                for (const Series::SeriesModel::Removed& r : *removed)
                    if (!Holds(runs, r.Run.Id))
                        runs.insert(runs.begin() + std::clamp(r.Row, 0, int(runs.size())), r.Run);
            });
        }));
    Accessibility::Announce(this, tr("%1 gelöscht, rückgängig mit Strg+Z").arg(RunsText(ids.size())));
}

void SeriesWindow::ClearAll() {
    if (form_.Runs.rowCount() == 0) return;
    QMessageBox ask(QMessageBox::Question, WindowTitle(),
                    tr("Sollen alle %1 der Messreihe gelöscht werden? (Rückgängig mit Strg+Z)")
                        .arg(RunsText(form_.Runs.Runs().size())),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return;
    //: The undo step's name.
    const QString step = tr("Alle löschen");
    ReplaceRuns({}, step);
}

void SeriesWindow::ToggleChangedInFit() {
    std::vector<std::uint64_t> ids;
    bool anyLeftOut = false;
    for (const RunRecord* r : Chosen()) {
        if (!r->Changed) continue;
        ids.push_back(r->Id);
        anyLeftOut |= !r->FitIncluded;
    }
    if (!ids.empty())
        form_.Kept.Change([ids, included = anyLeftOut](std::vector<RunRecord>& runs) {
            for (RunRecord& r : runs)
                if (r.Changed && std::find(ids.begin(), ids.end(), r.Id) != ids.end()) r.FitIncluded = included;
        });
    // What it did, also when there was nothing to do.
    Accessibility::Announce(
        this, ids.empty()     ? tr("Keiner der gewählten Läufe wurde während des Laufs verändert: nichts einzubeziehen")
              : anyLeftOut    ? tr("%1 mit veränderten Einstellungen in die Ausgleichsgerade einbezogen")
                                    .arg(RunsText(ids.size()))
                              : tr("%1 mit veränderten Einstellungen aus der Ausgleichsgerade herausgenommen")
                                    .arg(RunsText(ids.size())));
}

void SeriesWindow::DescribeFitResult() {
    // Its text is read as its value; an empty field says how it is filled.
    //: Alt+G and Alt+Z are the keys of "Ausgleichs&gerade" and "&Zeichnen".
    const QString how = tr("Noch keine Ausgleichsgerade: „Ausgleichsgerade“ ankreuzen (Alt+G) und zeichnen (Alt+Z).");
    FitResult->setAccessibleDescription(FitResult->text().isEmpty() ? how : QString());
}

void SeriesWindow::Redraw() {
    if (drawn_ == Drawn::Plot) Plot();
    if (drawn_ == Drawn::Curves) PlotCurves();
}

void SeriesWindow::FillPlot(SeriesChart& chart, QString& fitText, QString& spokenFit,
                            std::optional<Series::Line>& first) const {
    const int xc = XAxis->currentData().toInt(), yc = YAxis->currentData().toInt();
    first.reset();
    fitText.clear();
    spokenFit.clear();
    if (form_.Runs.Runs().empty()) {
        chart.ShowMessage(tr("Noch keine Läufe: Das Diagramm zeigt die Läufe, sobald der erste den Rand erreicht hat."));
        return;
    }
    const std::vector<std::uint64_t> ids = ChosenIds();
    // One set of points, and one line, per particle.
    struct Group {
        std::vector<QPointF> in, out;
        std::vector<QString> inNames, outNames;  // for the ear
        std::vector<double> xs, ys;
        std::vector<const RunRecord*> fitted;
    } groups[2];
    int changed = 0;
    const bool fitting = FitLine->isChecked();
    for (const RunRecord* r : Chosen()) {
        const std::optional<double> x = Series::Value(*r, xc), y = Series::Value(*r, yc);
        if (!x || !y) continue;
        Group& g = groups[r->Helium ? 1 : 0];
        // A run whose settings changed during it belongs to none of them.
        const QString name = tr("Lauf %1").arg(r->Number);
        if (fitting && !r->InFit()) {
            ++changed;
            g.out.emplace_back(*x, *y);
            g.outNames.push_back(name);
            continue;
        }
        g.in.emplace_back(*x, *y);
        g.inNames.push_back(name);
        g.xs.push_back(*x);
        g.ys.push_back(*y);
        g.fitted.push_back(r);
    }
    const bool both = !(groups[0].in.empty() && groups[0].out.empty()) && !(groups[1].in.empty() && groups[1].out.empty());
    std::optional<Series::Line> lines[2];
    if (fitting)
        for (int h : {0, 1}) lines[h] = Series::Fit(groups[h].xs, groups[h].ys);
    const bool anyLine = lines[0] || lines[1];
    first = lines[0] ? lines[0] : lines[1];

    std::vector<SeriesChart::PointSet> sets;
    QStringList lineTexts, spokenTexts;
    int lineless = 0;  // runs of a particle without a line beside another's
    for (int h : {0, 1}) {
        Group& g = groups[h];
        if (g.in.empty() && g.out.empty()) continue;
        SeriesChart::PointSet set;
        // One kind of run alone is named as before: "Läufe".
        set.Name = both ? Particles(h == 1) : tr("Läufe");
        set.Color = SeriesChart::Color(h == 1 ? 2 : 0);
        set.Hollow = std::move(g.out);
        set.HollowNames = std::move(g.outNames);
        if (lines[h]) {
            set.Fit = SeriesChart::Line{lines[h]->Intercept, lines[h]->Slope};
            // The line in its particle's colour; of one kind alone, as before.
            if (both) set.FitColor = set.Color;
            else set.FitColor = SeriesChart::Color(1);
            set.FitName = both ? tr("Gerade %1").arg(Particles(h == 1)) : tr("Ausgleichsgerade");
            QString text = Series::FitText(*lines[h], yc, xc);
            QString spoken = Series::SpokenFitText(*lines[h], yc, xc);
            if (both) {
                text = tr("%1: %2").arg(Particles(h == 1), text);
                spoken = tr("%1: %2").arg(Particles(h == 1), spoken);
            }
            const QString differing = Differing(g.fitted, xc, yc);
            //: Settings off the axes that differ between the runs of one line: "auch B verschieden".
            if (!differing.isEmpty()) {
                text = tr("%1, auch %2 verschieden").arg(text, differing);
                spoken = tr("%1, auch %2 verschieden").arg(spoken, differing);
            }
            lineTexts << text;
            spokenTexts << spoken;
            set.Points = std::move(g.in);
            set.PointNames = std::move(g.inNames);
        } else if (anyLine) {
            lineless += int(g.in.size());
            set.Hollow.insert(set.Hollow.end(), g.in.begin(), g.in.end());
            set.HollowNames.insert(set.HollowNames.end(), g.inNames.begin(), g.inNames.end());
        } else {
            set.Points = std::move(g.in);
            set.PointNames = std::move(g.inNames);
        }
        sets.push_back(std::move(set));
    }

    // What the line leaves out, and over which runs it goes.
    QStringList notes;
    if (!ids.empty())
        notes << (ids.size() == 1 ? tr("über 1 gewählten Lauf") : tr("über %1 gewählte Läufe").arg(ids.size()));
    if (changed > 0) notes << tr("ohne %1 mit während des Laufs veränderten Einstellungen").arg(RunsText(changed));
    if (lineless > 0)
        //: Runs of a particle too few for a line of their own, beside another particle's line.
        notes << tr("ohne %1 eines Teilchens ohne eigene Gerade").arg(RunsText(lineless));
    const auto withNotes = [&notes](const QString& text) {
        return notes.isEmpty() ? text : tr("%1 (%2)").arg(text, notes.join(QStringLiteral(", ")));
    };
    QString chartFit;
    if (fitting) {
        // A line through numbers too large for it is not drawn, and its
        // text shows none of them.
        const bool tooLarge = !anyLine && (Series::DifferentX(groups[0].xs) || Series::DifferentX(groups[1].xs));
        fitText = withNotes(anyLine    ? lineTexts.join(QStringLiteral("; "))
                            : tooLarge ? tr("Keine Ausgleichsgerade: Die Werte sind zu groß, um sie zu berechnen.")
                                       : tr("Für eine Ausgleichsgerade braucht es zwei Läufe mit verschiedenen x-Werten."));
        spokenFit = anyLine ? withNotes(spokenTexts.join(QStringLiteral("; "))) : QString();
        chartFit = anyLine    ? fitText
                   : tooLarge ? withNotes(tr("keine Ausgleichsgerade, die Werte sind zu groß, um sie zu berechnen"))
                              : withNotes(tr("keine Ausgleichsgerade, dafür braucht es zwei Läufe mit verschiedenen "
                                             "x-Werten"));
    } else if (!ids.empty()) {
        chartFit = withNotes(tr("ohne Ausgleichsgerade"));
    }
    //: The chart's title: y over x.
    QString title = tr("%1 über %2").arg(Series::Title(yc), Series::Title(xc));
    //: The chart's title when rows are chosen.
    if (!ids.empty())
        title = ids.size() == 1 ? tr("%1, 1 gewählter Lauf").arg(title) : tr("%1, %2 gewählte Läufe").arg(title).arg(ids.size());
    // The same in words for the ear, with the points as numbers.
    chart.SpeakPointsAs(Series::SpokenTitle(xc), Series::SpokenTitle(yc), anyLine ? spokenFit : chartFit);
    chart.ShowPointSets(title, Series::Title(xc), Series::Title(yc), std::move(sets), chartFit);
}

void SeriesWindow::Plot() {
    if (drawn_ != Drawn::Plot) Keep(SeriesSettings::Shows, 0);
    drawn_ = Drawn::Plot;
    QString fitText, spokenFit;
    FillPlot(*Chart, fitText, spokenFit, LastFit);
    FitResult->setText(fitText);
    FitResult->setCursorPosition(0);
    Accessibility::SetSpokenText(FitResult, spokenFit);
    DescribeFitResult();
}

bool SeriesWindow::FillCurves(SeriesChart& chart) const {
    const bool energy = CurveKind->currentIndex() == 1;
    std::vector<SeriesChart::Curve> curves;
    for (const RunRecord* r : Chosen()) {
        if (r->Samples.empty()) continue;  // read from a file: no samples
        SeriesChart::Curve curve;
        curve.Name = tr("Lauf %1: %2, %3 V").arg(r->Number).arg(Series::Text(*r, Series::Particle)).arg(r->Voltage);
        curve.SpokenName =
            tr("Lauf %1: %2, %3 Volt").arg(r->Number).arg(Series::Text(*r, Series::Particle)).arg(r->Voltage);
        curve.Points.reserve(r->Samples.size());
        for (const CurveSample& s : r->Samples)
            curve.Points.emplace_back(s.Time * 1e6, energy ? Series::SampleEnergy(*r, s) : Series::SampleSpeed(s));
        curves.push_back(std::move(curve));
    }
    if (curves.empty() && !form_.Runs.Runs().empty()) {
        chart.ShowMessage(tr("Keine Verläufe: Läufe aus einer Datei haben keine Messwerte über der Zeit. Verläufe gibt "
                             "es für die Läufe, die seit dem Start des Programms gemessen wurden."));
        return false;
    }
    const bool any = !curves.empty();
    const QString yUnit = energy ? QStringLiteral("keV") : QString::fromUtf8("10⁶ m/s");
    // The units of the curves' ends as they are said, in words.
    chart.ShowCurves(energy ? tr("Kinetische Energie über der Zeit") : tr("Geschwindigkeit über der Zeit"),
                     Series::WithUnit(QStringLiteral("t"), QString::fromUtf8("µs")),
                     Series::WithUnit(energy ? QStringLiteral("E") : QStringLiteral("v"), yUnit),
                     Series::SpokenUnit(Series::Time), Series::SpokenUnit(energy ? Series::Energy : Series::Speed),
                     std::move(curves));
    return any;
}

void SeriesWindow::PlotCurves() {
    if (drawn_ != Drawn::Curves) Keep(SeriesSettings::Shows, 1);
    drawn_ = Drawn::Curves;
    LastFit.reset();
    FitResult->clear();
    Accessibility::SetSpokenText(FitResult, QString());
    DescribeFitResult();
    FillCurves(*Chart);
}

void SeriesWindow::RenderPage(QPainter& p, const QRectF& page) const {
    const std::vector<const RunRecord*> runs = Shown();
    SeriesRecord record;
    record.Topic = Topic->text().trimmed();
    // The month's name in the window's language.
    const QLocale locale = Language::Current() == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                                  : QLocale(Language::Current());
    //: The date on the printed page, in QDate's format: "6. Mai 2024".
    const QString date = locale.toString(QDate::currentDate(), tr("d. MMMM yyyy"));
    //: The printed page's line under the topic: the date and the number of runs.
    record.Heading = tr("Messreihe des Zyklotrons, %1, %2").arg(date, RunsText(runs.size()));
    for (int c = 0; c < Series::ColumnCount; ++c) {
        const QString unit = Series::Unit(c);
        record.Titles << (unit.isEmpty() ? Series::Name(c) : Series::Name(c) + '\n' + unit);
        record.Numeric.push_back(Series::IsNumeric(c));
    }
    for (const RunRecord* r : runs) {
        QStringList row;
        for (int c = 0; c < Series::ColumnCount; ++c) row << Series::Text(*r, c);
        record.Rows.push_back(row);
    }
    // The charts drawn afresh for the page, whichever the window shows: at
    // the program's own font, which the page sets to its size.
    SeriesChart fitChart, curvesChart;
    fitChart.setFont(QApplication::font());
    curvesChart.setFont(QApplication::font());
    QString fitText;
    std::optional<Series::Line> first;
    QString spokenFit;
    FillPlot(fitChart, fitText, spokenFit, first);
    if (!fitText.isEmpty()) record.FitText = tr("Ausgleichsgerade: %1").arg(fitText);
    record.FitChart = &fitChart;
    const bool curves = std::any_of(runs.begin(), runs.end(), [](const RunRecord* r) { return !r->Samples.empty(); });
    if (curves && FillCurves(curvesChart)) record.CurvesChart = &curvesChart;
    const SeriesRecordPage layout(record, page, p.device());
    layout.Paint(p);
}

bool SeriesWindow::WritePdf(QIODevice& out) const {
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Landscape: the table's seventeen columns need the width.
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(tr("Messreihe des Zyklotrons"));
    pdf.setCreator(QStringLiteral("Zyklotron"));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    RenderPage(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    return painter.end();
}

bool SeriesWindow::SavePdfTo(const QString& path) {
    return form_.Export->WriteFile(path, PdfTitle(), [this](QIODevice& out) { return WritePdf(out); });
}

void SeriesWindow::SavePdf() {
    form_.Export->Save(PdfTitle(), tr("Zyklotron-Messreihe.pdf"), tr("PDF-Dateien (*.pdf)"), false,
                       [this](QIODevice& out) { return WritePdf(out); }, this);
}

void SeriesWindow::Print() {
#if ZYK_PRINT
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(tr("Messreihe des Zyklotrons"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Toolkit::ShowWarningBox(tr("Der Drucker konnte nicht angesprochen werden."), PrintTitle());
        return;
    }
    RenderPage(painter, printer.pageLayout().paintRectPixels(printer.resolution()).translated(
                            -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
#endif
}
