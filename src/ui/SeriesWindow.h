#pragma once

// The "Messreihe" window: the runs of the lesson in a sortable table, with
// theory beside measurement, copied, saved and opened again as CSV, plotted
// one column over another with a least-squares line, and the chosen runs'
// v(t) or E(t) curves overlaid. A window of its own beside the main window;
// it reads the series the main window records and never touches a run.

#include "ui/RunSeries.h"

#include <QWidget>

#include <optional>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TForm1;

class SeriesWindow : public QWidget {
    Q_OBJECT
public:
    explicit SeriesWindow(TForm1& form);

    // Shows the series as it stands now; called after every change to it.
    void Reload();

    // The runs in the table's order (as sorted), and the chosen ones: the
    // selected rows, or every row when none is selected.
    std::vector<const RunRecord*> Shown() const;
    std::vector<const RunRecord*> Chosen() const;

    void CopyTable();
    void Save();
    bool SaveTo(const QString& path);
    void Open();
    // Reads a series from `path` and replaces the current one (with `ask`,
    // after a question when there is one); a file that cannot be read is
    // reported in a message box and changes nothing.
    bool OpenFrom(const QString& path, bool ask = false);
    void DeleteChosen();
    // Asks first.
    void ClearAll();
    // One column over another, with the least-squares line when asked for.
    void Plot();
    // The chosen runs' v(t) or E(t) curves.
    void PlotCurves();

    QLabel* Note = nullptr;
    QTableWidget* Table = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QComboBox* XAxis = nullptr;
    QComboBox* YAxis = nullptr;
    QCheckBox* FitLine = nullptr;
    QPushButton* PlotButton = nullptr;
    QLabel* SlopeLabel = nullptr;
    QComboBox* CurveKind = nullptr;
    QPushButton* CurvesButton = nullptr;
    QChartView* ChartView = nullptr;
    // The line of the last plot, when it has one.
    std::optional<Series::Line> LastFit;

private:
    enum class Drawn { Nothing, Plot, Curves };
    void Redraw();
    QChart* FreshChart();

    TForm1& form_;
    Drawn drawn_ = Drawn::Nothing;
};
