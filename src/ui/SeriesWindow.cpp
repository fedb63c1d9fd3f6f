#include "ui/SeriesWindow.h"

#include "series/Csv.h"
#include "series/SeriesStore.h"
#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Language.h"
#include "toolkit/Numbers.h"
#include "toolkit/Zoom.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"
#include "ui/PageScaler.h"
#include "views/SeriesChart.h"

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
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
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

// Where the window's place is kept between starts: its position, and its
// size at zoom 1.
const QString PlaceKey = QStringLiteral("SeriesWindow/Geometry");

QMargins MarginsOf(const QWidget* window) {
    const QRect client = window->geometry(), frame = window->frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QSize ScaledSize(QSize size, double by) {
    return {int(std::lround(size.width() * by)), int(std::lround(size.height() * by))};
}

}  // namespace

QRect SeriesPlacement(const QRect& available, const QRect& window, const QRect& page, QSize minimum, QSize preferred,
                      const QMargins& frame) {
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
    if (placed.isValid()) {
        // Next to the page, level with its top.
        const QSize size = wanted.boundedTo(placed.size());
        const int x = placed == right ? placed.left() : placed.right() + 1 - size.width();
        const int y = std::clamp(page.top(), placed.top(), placed.bottom() + 1 - size.height());
        placed = QRect(QPoint(x, y), size);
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
    Table = new QTableView(this);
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

    // Three rows of controls, none wider than a small screen holds: sorting
    // and undoable changes over the table; files and the curves under it;
    // then the plot of one column over another.
    auto* layout = new QVBoxLayout(this);
    const auto addRow = [layout](std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : left)
            if (w) row->addWidget(w);
        row->addStretch();
        for (QWidget* w : right) row->addWidget(w);
        layout->addLayout(row);
    };
    layout->addWidget(Note);
    addRow({sortLabel, SortColumn, SortOrder}, {DeleteButton, ClearButton, UndoButton});
    layout->addWidget(Table, 1);
    addRow({CopyButton, SaveButton, OpenButton, PdfButton, PrintButton}, {curveLabel, CurveKind, CurvesButton});
    addRow({xLabel, XAxis, yLabel, YAxis, FitLine, IncludeButton, PlotButton}, {});
    layout->addWidget(FitResult);
    layout->addWidget(Chart, 2);
    // Tab goes through the controls as they are seen, row by row.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{SortColumn, SortOrder, DeleteButton, ClearButton, UndoButton,
                                                      Table, CopyButton, SaveButton, OpenButton, PdfButton,
                                                      PrintButton, CurveKind, CurvesButton, XAxis, YAxis, FitLine,
                                                      IncludeButton, PlotButton, FitResult, Chart}) {
        if (!w) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    // A changed choice draws again what is shown.
    connect(XAxis, &QComboBox::currentIndexChanged, this, [this] { if (drawn_ == Drawn::Plot) Plot(); });
    connect(YAxis, &QComboBox::currentIndexChanged, this, [this] { if (drawn_ == Drawn::Plot) Plot(); });
    connect(FitLine, &QCheckBox::toggled, this, [this] { if (drawn_ == Drawn::Plot) Plot(); });
    connect(CurveKind, &QComboBox::currentIndexChanged, this, [this] { if (drawn_ == Drawn::Curves) PlotCurves(); });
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
        const QRect place = QSettings(form_.SettingsFile, QSettings::IniFormat).value(PlaceKey).toRect();
        if (place.isValid()) place_ = place;
    }
    SetZoom(form_.Scaler->Scale());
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
    // The window's minimum at the new zoom now, not when the layout gets to it.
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
    const QScreen* screen = form_.screen();
    const QMargins frame = FrameMargins();
    QRect r(place.topLeft(), place.size().expandedTo(minimumSizeHint()));
    if (screen) r = Toolkit::FitIntoArea(r.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
    setGeometry(r);
    given_ = r.size();
    unzoomed_ = unzoomed;
}

QMargins SeriesWindow::FrameMargins() const {
    const QMargins own = MarginsOf(this);
    return own.isNull() ? MarginsOf(&form_) : own;
}

void SeriesWindow::Place() {
    if (place_) {
        // Where it was, at its size at the zoom now, brought back onto the
        // screen if that has changed.
        SetPlace(QRect(place_->topLeft(), ScaledSize(place_->size(), zoom_)), place_->size());
        return;
    }
    const QScreen* screen = form_.screen();
    if (!screen) return;
    const QWidget* view = form_.Scroller->viewport();
    const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QRect page = QRect(form_.Page->mapToGlobal(QPoint(0, 0)), form_.Page->size()).intersected(shown);
    const QRect r = SeriesPlacement(screen->availableGeometry(), form_.geometry(), page, minimumSizeHint(),
                                    ScaledSize(PreferredSize, zoom_), FrameMargins());
    SetPlace(r, ScaledSize(r.size(), 1 / zoom_));
}

void SeriesWindow::Present() {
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
    if (!form_.SettingsFile.isEmpty()) QSettings(form_.SettingsFile, QSettings::IniFormat).setValue(PlaceKey, *place_);
}

void SeriesWindow::UpdateNote() {
    QStringList notes;
    if (const int dropped = form_.Runs.Dropped())
        notes << (dropped == 1 ? tr("Die Messreihe fasst höchstens %1 Läufe; der älteste Lauf wurde entfernt.")
                                     .arg(Series::MaxRuns)
                               : tr("Die Messreihe fasst höchstens %1 Läufe; die %2 ältesten Läufe wurden entfernt.")
                                     .arg(Series::MaxRuns)
                                     .arg(dropped));
    if (!form_.SeriesFileError.isEmpty()) notes << form_.SeriesFileError;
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

void SeriesWindow::ReplaceRuns(std::vector<RunRecord> runs, const QString& what) {
    // The runs before and after, swapped on each step.
    auto other = std::make_shared<std::vector<RunRecord>>(std::move(runs));
    const auto swap = [this, other] { *other = form_.Runs.Replace(std::move(*other)); };
    Undo->push(new Step(what, swap, swap));
}

void SeriesWindow::DeleteChosen() {
    const std::vector<std::uint64_t> ids = ChosenIds();
    if (ids.empty()) return;
    auto removed = std::make_shared<std::vector<Series::SeriesModel::Removed>>();
    Undo->push(new Step(
        ids.size() == 1 ? tr("Lauf löschen") : tr("%1 Läufe löschen").arg(ids.size()),
        [this, ids, removed] { *removed = form_.Runs.Remove(ids); },
        [this, removed] { form_.Runs.Restore(std::move(*removed)); }));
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
    form_.Runs.SetFitIncluded(ids, anyLeftOut);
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

void SeriesWindow::Plot() {
    drawn_ = Drawn::Plot;
    const int xc = XAxis->currentData().toInt(), yc = YAxis->currentData().toInt();
    std::vector<QPointF> points;
    std::vector<QString> pointNames;  // for the ear
    std::vector<double> xs, ys;
    int leftOut = 0;
    for (const RunRecord* r : Chosen()) {
        const std::optional<double> x = Series::Value(*r, xc), y = Series::Value(*r, yc);
        if (!x || !y) continue;
        points.emplace_back(*x, *y);
        pointNames.push_back(tr("Lauf %1").arg(r->Number));
        // A run whose settings changed during it belongs to none of them.
        if (!r->InFit()) {
            ++leftOut;
            continue;
        }
        xs.push_back(*x);
        ys.push_back(*y);
    }
    LastFit.reset();
    // The field's text, and the chart's words for the line or for its lack.
    QString fitText, chartFit;
    if (FitLine->isChecked()) {
        LastFit = Series::Fit(xs, ys);
        // The runs left out follow the line or why there is none.
        const auto withLeftOut = [leftOut](const QString& text) {
            return leftOut > 0 ? tr("%1 (ohne %2 mit während des Laufs veränderten Einstellungen)")
                                     .arg(text, RunsText(leftOut))
                               : text;
        };
        fitText = withLeftOut(
            LastFit ? Series::FitText(*LastFit, yc, xc)
                    : tr("Für eine Ausgleichsgerade braucht es zwei Läufe mit verschiedenen x-Werten."));
        chartFit = LastFit ? fitText
                           : withLeftOut(tr("keine Ausgleichsgerade, dafür braucht es zwei Läufe mit verschiedenen "
                                            "x-Werten"));
    }
    FitResult->setText(fitText);
    FitResult->setCursorPosition(0);
    DescribeFitResult();
    std::optional<SeriesChart::Line> line;
    if (LastFit) line = SeriesChart::Line{LastFit->Intercept, LastFit->Slope};
    // The same in words for the ear, with the points as numbers.
    QString spokenFit = chartFit;
    if (LastFit)
        spokenFit = leftOut > 0 ? tr("%1 (ohne %2 mit während des Laufs veränderten Einstellungen)")
                                      .arg(Series::SpokenFitText(*LastFit, yc, xc), RunsText(leftOut))
                                : Series::SpokenFitText(*LastFit, yc, xc);
    Chart->SpeakPointsAs(Series::SpokenTitle(xc), Series::SpokenTitle(yc), spokenFit, std::move(pointNames));
    Accessibility::SetSpokenText(FitResult, LastFit ? spokenFit : QString());
    //: The chart's title: y over x.
    Chart->ShowPoints(tr("%1 über %2").arg(Series::Title(yc), Series::Title(xc)), Series::Title(xc),
                      Series::Title(yc), std::move(points), line, chartFit, tr("Läufe"));
}

void SeriesWindow::PlotCurves() {
    drawn_ = Drawn::Curves;
    const bool energy = CurveKind->currentIndex() == 1;
    LastFit.reset();
    FitResult->clear();
    Accessibility::SetSpokenText(FitResult, QString());
    DescribeFitResult();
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
        Chart->ShowMessage(tr("Keine Verläufe: Läufe aus einer Datei haben keine Messwerte über der Zeit. Verläufe gibt "
                              "es für die Läufe, die seit dem Start des Programms gemessen wurden."));
        return;
    }
    const QString yUnit = energy ? QStringLiteral("keV") : QString::fromUtf8("10⁶ m/s");
    // The units of the curves' ends as they are said, in words.
    Chart->ShowCurves(energy ? tr("Kinetische Energie über der Zeit") : tr("Geschwindigkeit über der Zeit"),
                      Series::WithUnit(QStringLiteral("t"), QString::fromUtf8("µs")),
                      Series::WithUnit(energy ? QStringLiteral("E") : QStringLiteral("v"), yUnit),
                      Series::SpokenUnit(Series::Time), Series::SpokenUnit(energy ? Series::Energy : Series::Speed),
                      std::move(curves));
}

void SeriesWindow::RenderPage(QPainter& p, const QRectF& page) const {
    const std::vector<const RunRecord*> runs = Shown();
    QFont font(QStringLiteral("Liberation Sans"));
    const double unit = page.width() / 270;  // a millimetre of the landscape page
    font.setPixelSize(std::max(1, int(unit * 4.2)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    double y = page.top();
    // The month's name in the window's language.
    const QLocale locale = Language::Current() == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                                  : QLocale(Language::Current());
    //: The date on the printed page, in QDate's format: "6. Mai 2024".
    const QString date = locale.toString(QDate::currentDate(), tr("d. MMMM yyyy"));
    //: The printed page's first line: the date and the number of runs.
    const QString title = tr("Messreihe des Zyklotrons, %1, %2").arg(date, RunsText(runs.size()));
    p.drawText(QRectF(page.left(), y, page.width(), unit * 7), Qt::AlignLeft | Qt::AlignVCenter, title);
    y += unit * 9;

    // The table in the upper half: titles on two lines (name, unit), the
    // text as small as the rows and the page's width need.
    const auto header = [](int c) {
        const QString unit = Series::Unit(c);
        return unit.isEmpty() ? Series::Name(c) : Series::Name(c) + '\n' + unit;
    };
    const double tableHeight = page.height() * 0.45;
    double rowHeight = std::min(unit * 5, tableHeight / double(runs.size() + 2));
    std::vector<double> widths(Series::ColumnCount);
    for (int pass = 0; pass < 2; ++pass) {
        font.setPixelSize(std::max(1, int(rowHeight * 0.75)));
        const QFontMetricsF metrics(font);
        double total = 0;
        for (int c = 0; c < Series::ColumnCount; ++c) {
            widths[c] = 0;
            for (const QString& line : header(c).split('\n')) widths[c] = std::max(widths[c], metrics.horizontalAdvance(line));
            for (const RunRecord* r : runs) widths[c] = std::max(widths[c], metrics.horizontalAdvance(Series::Text(*r, c)));
            total += widths[c] + unit * 1.5;
        }
        if (total <= page.width()) break;
        rowHeight *= page.width() / total;  // smaller text rather than cut cells
    }
    const double gap = unit * 1.5;
    const auto row = [&](const std::function<QString(int)>& cell, bool bold, double height) {
        double x = page.left();
        QFont f = font;
        f.setBold(bold);
        p.setFont(f);
        for (int c = 0; c < Series::ColumnCount; ++c) {
            const Qt::Alignment align = Series::IsNumeric(c) ? Qt::AlignRight : Qt::AlignLeft;
            p.drawText(QRectF(x, y, widths[c], height), align | Qt::AlignVCenter, cell(c));
            x += widths[c] + gap;
        }
        y += height;
    };
    row(header, true, rowHeight * 2);
    p.setPen(QPen(Qt::black, std::max(1.0, unit * 0.2)));
    p.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    for (const RunRecord* r : runs) row([r](int c) { return Series::Text(*r, c); }, false, rowHeight);

    y += unit * 3;
    if (!FitResult->text().isEmpty()) {
        QFont f = font;
        f.setPixelSize(std::max(1, int(unit * 3.5)));
        p.setFont(f);
        p.drawText(QRectF(page.left(), y, page.width(), unit * 6), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("Ausgleichsgerade: %1").arg(FitResult->text()));
        y += unit * 7;
    }
    Chart->Render(p, QRectF(page.left(), y, page.width(), page.bottom() - y));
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

// ---- the main window's side: recording runs, keeping them, opening the window

RunSettings TForm1::CurrentSettings() const {
    RunSettings s;
    s.Helium = State.Mass == Model::Helium.Mass;
    s.Voltage = ScrollBar2->value();
    s.FieldPosition = ScrollBar3->value();
    s.FieldSign = State.FieldSign < 0 ? -1 : 1;
    s.FrequencyPosition = ScrollBar4->value();
    return s;
}

void TForm1::NoteSettingsChange() {
    // Also a change moved back before the end: the run went through both.
    if (RunDepth > 0 && CurrentSettings() != RunStart) RunSettingsChanged = true;
}

bool TForm1::RecordRun() {
    const SimulationState& s = State;
    RunRecord r;
    static_cast<RunSettings&>(r) = RunStart;
    r.Changed = RunSettingsChanged;
    // Exactly what the result fields show.
    r.Time = Edit5->text().trimmed();
    r.Speed = Edit1->text().trimmed();
    r.Energy = Edit6->text().trimmed();
    r.Radius = Edit7->text().trimmed();
    r.Passages = s.GapPassages;
    r.Samples = Series::CurveSamples(s.Samples.data() + 1, std::max(0, s.SampleCount - 1));
    return Runs.Add(std::move(r));
}

QString TForm1::KeepSeriesIn(const QString& path) {
    QString note;
    std::vector<RunRecord> kept = Series::LoadKept(path, note);
    // A file that could not be set aside is not written over.
    SeriesFile = note.isEmpty() || !QFileInfo::exists(path) ? path : QString();
    SeriesFileError.clear();
    if (!kept.empty()) Runs.Replace(std::move(kept));
    connect(&Runs, &Series::SeriesModel::Changed, this, &TForm1::KeepSeries, Qt::UniqueConnection);
    return note;
}

void TForm1::KeepSeries() {
    if (SeriesFile.isEmpty()) return;
    QString error;
    SeriesFileError = Series::Keep(SeriesFile, Runs.All(), error)
                          ? QString()
                          : SeriesWindow::tr("Die Messreihe kann nicht in „%1“ aufbewahrt werden: %2")
                                .arg(QDir::toNativeSeparators(SeriesFile), error);
}

void TForm1::ShowSeries() {
    if (!SeriesView) SeriesView = new SeriesWindow(*this);
    SeriesView->Present();
}

void TForm1::BuildSeriesAccess() {
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(open, &QShortcut::activated, this, [this] { ShowSeries(); });
}
