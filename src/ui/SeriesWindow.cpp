#include "ui/SeriesWindow.h"

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#if ZYK_CHARTS
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#endif

#include <algorithm>
#include <limits>

namespace {

const QString WindowTitle = QStringLiteral("Messreihe");
const QString SaveTitle = QStringLiteral("Messreihe speichern");
const QString OpenTitle = QString::fromUtf8("Messreihe öffnen");
const QString CsvFilter = QStringLiteral("CSV-Dateien (*.csv)");

// Row identity and sort key of a cell.
constexpr int NumberRole = Qt::UserRole;
constexpr int SortRole = Qt::UserRole + 1;

// Sorts numbers as numbers, and cells without one after the others.
class Cell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(SortRole), b = other.data(SortRole);
        if (a.userType() == QMetaType::Double && b.userType() == QMetaType::Double) return a.toDouble() < b.toDouble();
        if (a.userType() == QMetaType::Double) return true;
        if (b.userType() == QMetaType::Double) return false;
        return text() < other.text();
    }
};

// "µs/(1/V)": the slope's unit, y's over x's.
QString SlopeUnit(int y, int x) {
    QString yu = Series::Unit(y), xu = Series::Unit(x);
    if (yu.isEmpty()) yu = QStringLiteral("1");
    if (xu.isEmpty()) return yu == QStringLiteral("1") ? QString() : yu;
    if (xu.contains('/') || xu.contains(' ')) xu = '(' + xu + ')';
    return yu + '/' + xu;
}

QString Folder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

}  // namespace

SeriesWindow::SeriesWindow(TForm1& form) : QWidget(&form, Qt::Window), form_(form) {
    setWindowTitle(WindowTitle);
    setAccessibleName(WindowTitle);
    resize(1100, 760);

    Note = new QLabel(this);
    Note->setWordWrap(true);
    Note->hide();

    Table = new QTableWidget(0, Series::ColumnCount, this);
    Table->setAccessibleName(QString::fromUtf8("Tabelle der Läufe"));
    Table->setAccessibleDescription(
        QString::fromUtf8("Eine Zeile je Lauf, der den Rand erreicht hat. Spaltenkopf anklicken sortiert."));
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    Table->verticalHeader()->hide();
    for (int c = 0; c < Series::ColumnCount; ++c) {
        auto* header = new QTableWidgetItem(Series::Title(c));
        header->setData(Qt::AccessibleTextRole, Series::Title(c));
        Table->setHorizontalHeaderItem(c, header);
    }
    Table->setSortingEnabled(true);
    Table->sortByColumn(Series::Number, Qt::AscendingOrder);

    const auto button = [this](const QString& text, const QString& name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setAccessibleName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    CopyButton = button(QStringLiteral("Tabelle &kopieren"), QStringLiteral("Tabelle kopieren"), &SeriesWindow::CopyTable);
    SaveButton = button(QString::fromUtf8("&Speichern …"), QStringLiteral("Messreihe speichern"), &SeriesWindow::Save);
    OpenButton = button(QString::fromUtf8("Ö&ffnen …"), OpenTitle, &SeriesWindow::Open);
    OpenButton->setAccessibleDescription(QString::fromUtf8("Ersetzt die Messreihe durch eine gespeicherte"));
    DeleteButton = button(QString::fromUtf8("Zeilen &löschen"), QString::fromUtf8("Gewählte Läufe löschen"),
                          &SeriesWindow::DeleteChosen);
    DeleteButton->setToolTip(QStringLiteral("Entf"));
    ClearButton = button(QString::fromUtf8("&Alle löschen …"), QString::fromUtf8("Ganze Messreihe löschen"),
                         &SeriesWindow::ClearAll);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CopyButton, SaveButton, OpenButton, DeleteButton, ClearButton}) buttons->addWidget(b);
    buttons->addStretch();

    XAxis = new QComboBox(this);
    YAxis = new QComboBox(this);
    for (QComboBox* box : {XAxis, YAxis})
        for (int c = 0; c < Series::AllColumnCount; ++c)
            if (Series::IsNumeric(c)) box->addItem(Series::Title(c), c);
    XAxis->setAccessibleName(QStringLiteral("Rechtsachse"));
    YAxis->setAccessibleName(QStringLiteral("Hochachse"));
    XAxis->setCurrentIndex(XAxis->findData(int(Series::InverseVoltage)));
    YAxis->setCurrentIndex(YAxis->findData(int(Series::Time)));
    auto* xLabel = new QLabel(QStringLiteral("&x-Achse:"), this);
    auto* yLabel = new QLabel(QStringLiteral("&y-Achse:"), this);
    xLabel->setBuddy(XAxis);
    yLabel->setBuddy(YAxis);
    FitLine = new QCheckBox(QStringLiteral("Ausgleichs&gerade"), this);
    FitLine->setAccessibleName(QStringLiteral("Ausgleichsgerade zeichnen"));
    PlotButton = button(QStringLiteral("&Zeichnen"), QStringLiteral("Diagramm zeichnen"), &SeriesWindow::Plot);
    SlopeLabel = new QLabel(this);
    SlopeLabel->setAccessibleName(QStringLiteral("Steigung"));
    SlopeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    CurveKind = new QComboBox(this);
    CurveKind->addItem(QStringLiteral("v(t)"));
    CurveKind->addItem(QStringLiteral("E(t)"));
    CurveKind->setAccessibleName(QStringLiteral("Verlauf"));
    auto* curveLabel = new QLabel(QStringLiteral("&Verlauf:"), this);
    curveLabel->setBuddy(CurveKind);
    CurvesButton = button(QString::fromUtf8("Verläufe zei&chnen"), QString::fromUtf8("Verläufe zeichnen"),
                          &SeriesWindow::PlotCurves);
    auto* plotRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{xLabel, XAxis, yLabel, YAxis, FitLine, PlotButton, curveLabel,
                                                      CurveKind, CurvesButton})
        plotRow->addWidget(w);
    plotRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Note);
    layout->addWidget(Table, 1);
    layout->addLayout(buttons);
    layout->addLayout(plotRow);
    layout->addWidget(SlopeLabel);
#if ZYK_CHARTS
    // Made with its chart: one the view makes itself is not freed when replaced.
    ChartView = new QChartView(FreshChart(), this);
    ChartView->setAccessibleName(QStringLiteral("Diagramm"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumHeight(300);
    layout->addWidget(ChartView, 2);
#else
    // Without diagrams the line is still fitted and its slope given.
    FitLine->setChecked(true);
    FitLine->hide();
    PlotButton->setText(QStringLiteral("Ausgleichsgerade &berechnen"));
    PlotButton->setAccessibleName(QStringLiteral("Ausgleichsgerade berechnen"));
    for (QWidget* w : std::initializer_list<QWidget*>{curveLabel, CurveKind, CurvesButton}) w->hide();
    auto* missing = new QLabel(QString::fromUtf8("Diagramme fehlen dieser Ausgabe des Programms."), this);
    layout->addWidget(missing);
    layout->addStretch(1);
#endif

    // A changed choice draws again what is shown.
    connect(XAxis, &QComboBox::currentIndexChanged, this, [this] { if (drawn_ == Drawn::Plot) Plot(); });
    connect(YAxis, &QComboBox::currentIndexChanged, this, [this] { if (drawn_ == Drawn::Plot) Plot(); });
    connect(FitLine, &QCheckBox::toggled, this, [this] { if (drawn_ == Drawn::Plot) Plot(); });
    connect(CurveKind, &QComboBox::currentIndexChanged, this, [this] { if (drawn_ == Drawn::Curves) PlotCurves(); });
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Redraw(); });

    auto* del = new QShortcut(QKeySequence::Delete, this);
    connect(del, &QShortcut::activated, this, &SeriesWindow::DeleteChosen);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    Reload();
}

void SeriesWindow::Reload() {
    const Series::RunList& runs = form_.Runs;
    const int dropped = runs.Dropped();
    Note->setText(dropped == 1 ? QString::fromUtf8("Die Messreihe fasst höchstens %1 Läufe; der älteste Lauf "
                                                   "wurde entfernt.")
                                     .arg(Series::MaxRuns)
                               : QString::fromUtf8("Die Messreihe fasst höchstens %1 Läufe; die %2 ältesten Läufe "
                                                   "wurden entfernt.")
                                     .arg(Series::MaxRuns)
                                     .arg(dropped));
    Note->setVisible(dropped > 0);
    Note->setAccessibleName(Note->text());

    // Filled unsorted, then sorted again as the user last chose.
    const int sortColumn = Table->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = Table->horizontalHeader()->sortIndicatorOrder();
    Table->setSortingEnabled(false);
    Table->clearSelection();
    Table->setRowCount(int(runs.Runs().size()));
    int row = 0;
    for (const RunRecord& r : runs.Runs()) {
        for (int c = 0; c < Series::ColumnCount; ++c) {
            auto* cell = new Cell(Series::Text(r, c));
            cell->setData(NumberRole, r.Number);
            if (const std::optional<double> v = Series::Value(r, c)) cell->setData(SortRole, *v);
            if (Series::IsNumeric(c)) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(row, c, cell);
        }
        ++row;
    }
    Table->setSortingEnabled(true);
    Table->sortByColumn(sortColumn, order);
    // Measured once here: a header fitting its columns at every cell set
    // takes seconds for a full series.
    Table->resizeColumnsToContents();
    Redraw();
}

std::vector<const RunRecord*> SeriesWindow::Shown() const {
    std::vector<const RunRecord*> shown;
    for (int row = 0; row < Table->rowCount(); ++row)
        if (const RunRecord* r = form_.Runs.Find(Table->item(row, 0)->data(NumberRole).toInt())) shown.push_back(r);
    return shown;
}

std::vector<const RunRecord*> SeriesWindow::Chosen() const {
    std::vector<const RunRecord*> chosen;
    for (int row = 0; row < Table->rowCount(); ++row) {
        if (!Table->selectionModel()->isRowSelected(row)) continue;
        if (const RunRecord* r = form_.Runs.Find(Table->item(row, 0)->data(NumberRole).toInt())) chosen.push_back(r);
    }
    return chosen.empty() ? Shown() : chosen;
}

void SeriesWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(Series::TableText(Shown(), '\t', QStringLiteral("\n")));
}

void SeriesWindow::Save() {
    form_.Export->SaveData(this, SaveTitle, QStringLiteral("Zyklotron-Messreihe.csv"), CsvFilter,
                           Series::CsvFile(Shown()));
}

bool SeriesWindow::SaveTo(const QString& path) {
    return form_.Export->SaveDataTo(path, SaveTitle, Series::CsvFile(Shown()));
}

void SeriesWindow::Open() {
    const QString path = QFileDialog::getOpenFileName(this, OpenTitle, Folder(), CsvFilter);
    if (!path.isEmpty()) OpenFrom(path, true);
}

bool SeriesWindow::OpenFrom(const QString& path, bool ask) {
    QFile file(path);
    QString error;
    std::optional<std::vector<RunRecord>> runs;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().trimmed();
        if (!error.endsWith('.')) error += '.';
    } else if (file.size() > 16 * 1024 * 1024) {
        error = QStringLiteral("Die Datei ist zu groß für eine Messreihe.");
    } else {
        runs = Series::ParseCsv(file.readAll(), error);
    }
    if (!runs) {
        Toolkit::ShowWarningBox(QString::fromUtf8("Die Datei „%1“ konnte nicht als Messreihe geöffnet werden; die "
                                                  "Messreihe bleibt, wie sie war.\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error),
                                OpenTitle);
        return false;
    }
    if (ask && !form_.Runs.Runs().empty()) {
        QMessageBox question(QMessageBox::Question, OpenTitle,
                             QString::fromUtf8("Die %1 Läufe der Messreihe werden durch die %2 Läufe der Datei "
                                               "ersetzt. Fortfahren?")
                                 .arg(form_.Runs.Runs().size())
                                 .arg(runs->size()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes) return false;
    }
    form_.Runs.Replace(std::move(*runs));
    Reload();
    return true;
}

void SeriesWindow::DeleteChosen() {
    std::vector<int> numbers;
    for (int row = 0; row < Table->rowCount(); ++row)
        if (Table->selectionModel()->isRowSelected(row)) numbers.push_back(Table->item(row, 0)->data(NumberRole).toInt());
    if (numbers.empty()) return;
    form_.Runs.Remove(numbers);
    Reload();
}

void SeriesWindow::ClearAll() {
    if (form_.Runs.Runs().empty()) return;
    QMessageBox ask(QMessageBox::Question, WindowTitle,
                    QString::fromUtf8("Sollen alle %1 Läufe der Messreihe gelöscht werden?")
                        .arg(form_.Runs.Runs().size()),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return;
    form_.Runs.Clear();
    Reload();
}

#if ZYK_CHARTS
QChart* SeriesWindow::FreshChart() {
    auto* chart = new QChart;
    // Decimal comma on the axes, as everywhere in the program.
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

#endif

void SeriesWindow::Redraw() {
    if (drawn_ == Drawn::Plot) Plot();
    if (drawn_ == Drawn::Curves) PlotCurves();
}

#if ZYK_CHARTS

// Axes over the data's range, with a little room around single points.
static void AddAxes(QChart* chart, const QString& xTitle, const QString& yTitle, double x0, double x1, double y0,
                    double y1) {
    const auto widen = [](double& lo, double& hi) {
        if (!(lo <= hi)) lo = 0, hi = 1;
        const double room = hi > lo ? (hi - lo) * 0.05 : lo == 0 ? 1 : std::abs(lo) * 0.05;
        lo -= room;
        hi += room;
    };
    widen(x0, x1);
    widen(y0, y1);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setTitleText(xTitle);
    y->setTitleText(yTitle);
    x->setRange(x0, x1);
    y->setRange(y0, y1);
    // Round tick values, which a class can read off.
    x->applyNiceNumbers();
    y->applyNiceNumbers();
    x->setLabelFormat(QStringLiteral("%.4g"));
    y->setLabelFormat(QStringLiteral("%.4g"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

#endif

void SeriesWindow::Plot() {
    drawn_ = Drawn::Plot;
    const int xc = XAxis->currentData().toInt(), yc = YAxis->currentData().toInt();
    std::vector<double> xs, ys;
    for (const RunRecord* r : Chosen()) {
        const std::optional<double> x = Series::Value(*r, xc), y = Series::Value(*r, yc);
        if (!x || !y) continue;
        xs.push_back(*x);
        ys.push_back(*y);
    }
#if ZYK_CHARTS
    QChart* chart = FreshChart();
    chart->setTitle(Series::Title(yc) + QString::fromUtf8(" über ") + Series::Title(xc));
    auto* points = new QScatterSeries;
    points->setName(QString::fromUtf8("Läufe"));
    points->setMarkerSize(9);
    for (std::size_t i = 0; i < xs.size(); ++i) points->append(xs[i], ys[i]);
    chart->addSeries(points);
#endif
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
        y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
    }
    LastFit.reset();
    SlopeLabel->clear();
    if (FitLine->isChecked()) {
        LastFit = Series::Fit(xs, ys);
        if (LastFit) {
#if ZYK_CHARTS
            auto* line = new QLineSeries;
            line->setName(QStringLiteral("Ausgleichsgerade"));
            line->append(x0, LastFit->Intercept + LastFit->Slope * x0);
            line->append(x1, LastFit->Intercept + LastFit->Slope * x1);
            chart->addSeries(line);
#endif
            const QString unit = SlopeUnit(yc, xc);
            SlopeLabel->setText(QString::fromUtf8("Steigung der Ausgleichsgeraden: %1%2, Achsenabschnitt: %3")
                                    .arg(Numbers::FormatSignificant(LastFit->Slope, 6),
                                         unit.isEmpty() ? QString() : ' ' + unit,
                                         Numbers::FormatSignificant(LastFit->Intercept, 6)));
        } else {
            SlopeLabel->setText(QString::fromUtf8("Für eine Ausgleichsgerade braucht es zwei Läufe mit "
                                                  "verschiedenen x-Werten."));
        }
    }
    SlopeLabel->setAccessibleDescription(SlopeLabel->text());
#if ZYK_CHARTS
    AddAxes(chart, Series::Title(xc), Series::Title(yc), x0, x1, y0, y1);
    QChart* old = ChartView->chart();
    ChartView->setChart(chart);
    delete old;
#endif
}

void SeriesWindow::PlotCurves() {
    drawn_ = Drawn::Curves;
#if ZYK_CHARTS
    const bool energy = CurveKind->currentIndex() == 1;
    QChart* chart = FreshChart();
    chart->setTitle(energy ? QString::fromUtf8("Kinetische Energie über der Zeit")
                           : QString::fromUtf8("Geschwindigkeit über der Zeit"));
    double x1 = 0, y1 = 0;
    for (const RunRecord* r : Chosen()) {
        if (r->Samples.empty()) continue;  // read from a file: no samples
        auto* curve = new QLineSeries;
        curve->setName(QStringLiteral("Lauf %1: %2, %3 V").arg(r->Number).arg(Series::Text(*r, Series::Particle)).arg(r->Voltage));
        QList<QPointF> points;
        points.reserve(qsizetype(r->Samples.size()));
        for (const SpeedSample& s : r->Samples) {
            const double y = energy ? Series::SampleEnergy(*r, s) : Series::SampleSpeed(s);
            points.append(QPointF(s.Time * 1e6, y));
            x1 = std::max(x1, s.Time * 1e6);
            y1 = std::max(y1, y);
        }
        curve->replace(points);
        chart->addSeries(curve);
    }
    LastFit.reset();
    SlopeLabel->clear();
    AddAxes(chart, QString::fromUtf8("Zeit in µs"),
            energy ? QStringLiteral("Kinetische Energie in keV") : QString::fromUtf8("Geschwindigkeit in 10⁶ m/s"), 0,
            x1, 0, y1);
    QChart* old = ChartView->chart();
    ChartView->setChart(chart);
    delete old;
#endif
}

// ---- the main window's side: recording runs, opening the window

void TForm1::RecordRun() {
    const SimulationState& s = State;
    RunRecord r;
    r.Helium = s.Mass == Model::Helium.Mass;
    r.Voltage = ScrollBar2->value();
    r.FieldPosition = ScrollBar3->value();
    r.FieldSign = s.FieldSign < 0 ? -1 : 1;
    r.FrequencyPosition = ScrollBar4->value();
    // Exactly what the result fields show.
    r.Time = Edit5->text().trimmed();
    r.Speed = Edit1->text().trimmed();
    r.Energy = Edit6->text().trimmed();
    r.Radius = Edit7->text().trimmed();
    r.Passages = s.GapPassages;
    r.Samples.assign(s.Samples.begin() + 1, s.Samples.begin() + std::max(1, s.SampleCount));
    Runs.Add(std::move(r));
    if (SeriesView) SeriesView->Reload();
}

void TForm1::ShowSeries() {
    if (!SeriesView) SeriesView = new SeriesWindow(*this);
    SeriesView->show();
    SeriesView->raise();
    SeriesView->activateWindow();
}

void TForm1::BuildSeriesAccess() {
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(open, &QShortcut::activated, this, [this] { ShowSeries(); });
}
