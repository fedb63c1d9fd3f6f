#pragma once

// The "Messreihe" window: the runs of the lesson in a sortable table, with
// theory beside measurement, copied, saved and opened again as CSV, plotted
// one column over another with a least-squares line, the chosen runs' v(t)
// or E(t) curves overlaid, and the whole put on one A4 page. A window of its
// own beside the main window, above it, at the page's zoom; it reads the
// series the main window records and never touches a run.
//
// One class in several files: the window and its controls
// (SeriesWindow.cpp), its place on the screen (SeriesPlace.cpp), the chart
// (SeriesPlot.cpp), the files and the printed page (SeriesFiles.cpp), the
// changes that can be undone (SeriesChanges.cpp).

#include "series/RunSeries.h"
#include "series/SeriesModel.h"
#include "toolkit/FileBytes.h"
#include "ui/Settings.h"

#include <QMargins>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QSplitter;
class QComboBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTableView;
class QUndoStack;
class SeriesChart;
class TForm1;

// Where the series window opens: beside the page, in the band right of it
// in the main window or else the one left of it, when one takes the window's
// minimum size; else over the page's pictures left of its controls (which
// begin at `controlsLeft` on the screen) when that band takes it; else over
// the main window's lower part; always whole on the screen's `available`
// area with its frame. `window` is the main window's client rectangle and
// `page` the page's part of it on the screen; `minimum` and `preferred` are
// client sizes. Gives the client geometry.
QRect SeriesPlacement(const QRect& available, const QRect& window, const QRect& page, int controlsLeft, QSize minimum,
                      QSize preferred, const QMargins& frame);

class SeriesWindow : public QWidget {
    Q_OBJECT
public:
    // The window's size at zoom 1 when nothing else decides it.
    static constexpr QSize PreferredSize{1100, 760};

    explicit SeriesWindow(TForm1& form);
    ~SeriesWindow() override;

    // Shows the window where it was last, or beside the page the first time,
    // above the main window, active.
    void Present();
    // Texts, table rows and chart at the page's zoom; the window's size too
    // while it is shown.
    void SetZoom(double zoom);
    double ZoomFactor() const { return zoom_; }

    // The runs in the table's order (as sorted), and the chosen ones: the
    // selected rows, or every row when none is selected. Moving through the
    // table with the arrow keys alone selects nothing; Shift or Ctrl with
    // them, Space and clicks do.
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
    // The same for a file already read (a chosen one, or an upload), `name`
    // being what a message calls it.
    bool OpenRead(const QString& name, const Files::Bytes& read, bool ask);
    // Appends the runs of a series file, numbered on, as one step that can
    // be undone, as many as the series has room for; says how many were
    // added and how many did not fit. A file that cannot be read is
    // reported and changes nothing.
    void Add();
    bool AddFrom(const QString& path);
    bool AddRead(const QString& name, const Files::Bytes& file);
    // Both can be undone.
    void DeleteChosen();
    void ClearAll();  // asks first
    // Counts the chosen runs changed during their run in the fitted line, or
    // leaves them out again.
    void ToggleChangedInFit();
    // One column over another, with the least-squares line when asked for.
    void Plot();
    // The chosen runs' v(t) or E(t) curves.
    void PlotCurves();
    // One A4 page: the topic, the date, the table, the fit, its chart and
    // the curves' chart.
    void SavePdf();
    bool SavePdfTo(const QString& path);
    void Print();
    void RenderPage(QPainter& painter, const QRectF& page) const;
    bool WritePdf(QIODevice& out) const;

    QLabel* Note = nullptr;
    QTableView* Table = nullptr;
    Series::SortModel* Sorted = nullptr;
    QLineEdit* Topic = nullptr;  // the printed page's title line
    QComboBox* SortColumn = nullptr;
    QComboBox* SortOrder = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* IncludeButton = nullptr;
    QPushButton* PdfButton = nullptr;
    QPushButton* PrintButton = nullptr;  // only where Qt can print
    QComboBox* XAxis = nullptr;
    QComboBox* YAxis = nullptr;
    QCheckBox* FitLine = nullptr;
    QPushButton* PlotButton = nullptr;
    // The fitted line's result, a read-only text that Tab reaches, named
    // "Ausgleichsgerade".
    QLineEdit* FitResult = nullptr;
    QComboBox* CurveKind = nullptr;
    QPushButton* CurvesButton = nullptr;
    SeriesChart* Chart = nullptr;
    QSplitter* Split = nullptr;  // the table's part above, the chart's below
    QUndoStack* Undo = nullptr;
    // The line of the last plot, when it has one (the first particle's of
    // several).
    std::optional<Series::Line> LastFit;
    // The page's START, Pause and Löschen on the screen, which the window
    // is not put over when it comes back to a changed screen.
    QRect RunButtons() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Drawn { Nothing, Plot, Curves };
    void Redraw();
    // The chart of the fitted lines, or of the curves, into any chart; the
    // fit's text and first line for the field. False: nothing to draw.
    // `spokenFit`: the fit's text in words for the ear (empty without a line).
    void FillPlot(SeriesChart& chart, QString& fitText, QString& spokenFit, std::optional<Series::Line>& first) const;
    bool FillCurves(SeriesChart& chart) const;
    // Keeps a choice for the next start.
    template <typename T>
    void Keep(const Setting<T>& setting, const T& value) const {
        Choices().Set(setting, value);
    }
    // Where the window's choices are kept: the program's settings.
    Settings Choices() const;
    void RestoreChoices();
    void UpdateNote();
    void DescribeFitResult();
    // Replaces the series, undoably; `what` names the step ("Öffnen").
    void ReplaceRuns(std::vector<RunRecord> runs, const QString& what);
    // Appends the runs, numbered on, as many as the series has room for,
    // undoably; gives how many found room.
    std::size_t AppendRuns(std::vector<RunRecord> runs);
    std::vector<std::uint64_t> ChosenIds() const;
    // The frame's margins around the window; the main window's while it has
    // not been shown.
    QMargins FrameMargins() const;
    void Place();
    // Places the window at `place`, at least its minimum size and whole on
    // the screen; `unzoomed` is the size it has at zoom 1.
    void SetPlace(const QRect& place, QSize unzoomed);
    QSize Unzoomed() const;
    // Where the window was at the last start, and its splitter.
    void RestorePlace();
    // Keeps where the window is for the next opening (and the next start).
    void RememberPlace();

    TForm1& form_;
    Drawn drawn_ = Drawn::Plot;
    double zoom_ = 1;
    // Where the window was last, with its size at zoom 1, and the screen's
    // available area and the page's zoom then.
    std::optional<QRect> place_;
    QRect placeScreen_;
    double placeZoom_ = 0;
    // The size last given to the window, and that size at zoom 1.
    QSize given_, unzoomed_;
};
