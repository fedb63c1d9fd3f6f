#pragma once

// The one window of the program. It builds the complete layout with the
// designer names as public members, owns the simulation state and the views,
// and holds every handler. The run loop lives inside the START handler and
// processes the window's events itself, so handlers nest inside runs.

#include "simulation/SimulationState.h"
#include "toolkit/EventGate.h"
#include "toolkit/Focus.h"
#include "toolkit/Pacing.h"
#include "toolkit/Widgets.h"
#include "series/SeriesModel.h"
#include "series/SeriesStore.h"
#include "views/Diagrams.h"
#include "views/OrbitView.h"
#include "views/VoltageTrace.h"

#include <QWidget>

class PageScaler;
class QScrollArea;
class ExportMenus;
class SeriesWindow;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    SimulationState State;
    OrbitView Orbit{State};
    VoltageTrace Trace{State};
    Diagrams Charts{State, Orbit};
    // Event processing of the run loop; tests turn it off to act at exact steps.
    EventGate Gate;
    // The pacing delay's arithmetic, calibrated against the clock.
    Pacer Pace;
    // How many runs are active, nested inside each other. Past the bound a
    // run does not start (START has already asked the active runs to stop).
    int RunDepth = 0;
    static constexpr int MaxRunDepth = 100;
    // START handlers can also nest inside START's own reset, which processes
    // events, without starting runs; past this bound START is ignored.
    int StartDepth = 0;
    static constexpr int MaxStartDepth = 2 * MaxRunDepth;
    // Set once a close of the window has been allowed: from then on no run
    // starts, so the program can end.
    bool CloseAllowed = false;
    // Keeps the keyboard focus off controls that cannot be seen.
    FocusKeeper* Focus = nullptr;
    // Right-click menus to copy and save pictures and measurements.
    ExportMenus* Export = nullptr;
    // The lesson's measurement series: every run that reached the rim, and
    // its window (Ctrl+M), made when first opened.
    Series::SeriesModel Runs;
    // The series as kept between starts and shared with the user's other
    // windows: every change of the runs goes through it.
    Series::KeptSeries Kept{Runs};
    SeriesWindow* SeriesView = nullptr;
    // The settings the current run started with, and whether any of them
    // has differed from them since.
    RunSettings RunStart;
    bool RunSettingsChanged = false;
    // Where window places are kept between starts (an INI file; empty:
    // only while the program runs).
    QString SettingsFile;
    // Runs started so far: a run records itself only when no run started
    // inside it has since taken over the state.
    std::uint64_t RunsStarted = 0;
    // Set when a run's record took the oldest run from the full series,
    // until the outermost run has said so.
    bool OldestRunDropped = false;

    // ---- layout (designer names), back to front within each container
    QScrollArea* Scroller = nullptr;
    QWidget* Page = nullptr;  // the 1037 x 753 page inside the scroll area, zoomed
    // Zooms the page to fit the window; F11 and Ctrl+0.
    PageScaler* Scaler = nullptr;
    Shape* Shape3 = nullptr;
    PictureControl* Image2 = nullptr;
    PaintBox* PaintBox1 = nullptr;
    Shape* Shape5 = nullptr;
    PictureControl* Image8 = nullptr;
    PaintBox* PaintBox2 = nullptr;

    Panel* Panel19 = nullptr;
    PictureControl* Image14 = nullptr;
    Panel* Panel17 = nullptr;
    PictureControl* Image12 = nullptr;

    Panel* Panel6 = nullptr;
    PictureControl* Image6 = nullptr;
    PictureControl* Image15 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;

    Panel* Panel2 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    PictureControl* Image1 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    EditField* Edit1 = nullptr;
    EditField* Edit5 = nullptr;
    EditField* Edit6 = nullptr;
    EditField* Edit7 = nullptr;
    QPushButton* Button9 = nullptr;

    Panel* Panel1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QScrollBar* ScrollBar3 = nullptr;
    EditField* Edit2 = nullptr;
    EditField* Edit3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QScrollBar* ScrollBar4 = nullptr;
    EditField* Edit4 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button12 = nullptr;

    Panel* Panel3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

    Panel* Panel14 = nullptr;
    PictureControl* Image3 = nullptr;
    Panel* Panel15 = nullptr;
    PictureControl* Image10 = nullptr;
    Panel* Panel16 = nullptr;
    PictureControl* Image11 = nullptr;
    Panel* Panel18 = nullptr;
    PictureControl* Image13 = nullptr;

    QPushButton* Button18 = nullptr;
    Panel* Panel20 = nullptr;
    Panel* Panel21 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button19 = nullptr;

    Panel* Panel5 = nullptr;
    PictureControl* Image7 = nullptr;
    PictureControl* Image4 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button5 = nullptr;
    Panel* Panel7 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label27 = nullptr;
    UpDown* UpDown2 = nullptr;
    UpDown* UpDown1 = nullptr;
    Panel* Panel8 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    UpDown* UpDown3 = nullptr;
    UpDown* UpDown4 = nullptr;

    Panel* Panel4 = nullptr;
    PictureControl* Image5 = nullptr;
    // The information page's and the keyboard help's words, for the ear.
    QPlainTextEdit* InfoText = nullptr;
    QPlainTextEdit* HelpText = nullptr;
    QPushButton* Button8 = nullptr;

    // ---- keyboard help (F1), over the page like the information page
    Panel* HelpPanel = nullptr;
    QPushButton* HelpClose = nullptr;

    // ---- window events
    void FormCreate();
    void FormActivate();
    void FormCloseQuery(bool& CanClose);

    // ---- run loop and START
    void Button6Click();
    void RunSimulation();
    // The delay of one step: 1000 minus the speed slider's position, in units.
    void PaceStep(int units) { Pace.Delay(units); }
    // True once Löschen has reset the displays and the run ends after this
    // step: the step draws nothing more, so the views stay bare.
    bool ResetWhileEnding() const { return State.StopRequested && State.Cleared; }

    // ---- result fields
    void ShowReadouts();
    void ClearReadouts();

    // ---- measurement series
    // Adds the run that has just reached the rim, as the result fields show
    // it, with the settings it started with; true when the oldest run went.
    bool RecordRun();
    // The settings as the controls hold them now.
    RunSettings CurrentSettings() const;
    // Called by every handler that changes a setting: notes a change during a run.
    void NoteSettingsChange();
    // Keeps the series in the file at `path`, shared with the other windows
    // that keep it there: reads it now and applies every change to it.
    // Returns a note when the file there could not be read (it is then set
    // aside).
    QString KeepSeriesIn(const QString& path);
    // Where keeping the series failed: said at once in a message box (the
    // first time), then at the end of each run.
    void TellKeepingFailed(const QString& error);
    // Before the window closes with runs that could not be kept: asks whether
    // to save them elsewhere. False when the window stays open.
    bool KeepOrSaveBeforeClose();
    // Opens the series window (or brings it to the front).
    void ShowSeries();

    // Where the run stands, in words: its time, gap passages, energy and
    // radius during a run and in a pause, or that there is none (Alt+A).
    QString RunStatus() const;
    // The field a refused START names, the first on the page marked wrong.
    QLineEdit* RefusedField() const;
    // What a screen reader hears of that refusal.
    QString RefusalSpoken() const;
    // Says of each field that was wrong and holds a number again that it is
    // valid, with its value; once, as it is left or a run starts.
    void TellEntriesValidAgain();

    // ---- pause, reset, information page
    void Button7Click();
    void Button14Click();
    void Button15Click();
    void Button4Click();
    void Button8Click();

    // ---- parameter controls
    void ScrollBar2Change();
    void ScrollBar3Change();
    void ScrollBar4Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button12Click();
    void Button13Click();
    void Button1Click();
    void Button3Click();

    // ---- displays
    void Button9Click();
    void Button5Click();
    void UpDown1Click();
    void UpDown2Click();
    void UpDown3Click();
    void UpDown4Click();
    void Button18Click();
    void Button19Click();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void NameControls();
    void BindEvents();
    void SetTabOrder();
    // The keyboard help and the keys F1 and Esc.
    void BuildKeyHelp();
    // The keys of the lesson (Alt+S, Alt+P, Alt+L, Alt+U, Alt+B, Alt+F, Alt+A).
    void BuildLessonKeys();
    // Ctrl+M, which opens the series window.
    void BuildSeriesAccess();
    // Tells a screen reader how the run ended.
    // With `dropped`, also that the full series lost its oldest run.
    void AnnounceRunEnd(bool dropped = false);
    // Names, descriptions and tooltips for screen readers and the keyboard.
    void DescribeControls();
    // Brings what the views' descriptions say about the last run up to date.
    void DescribeViews();
    void DescribeDiagrams();
    bool activated_ = false;
    // Set while the frequency slider writes its own text. The typed limit of
    // 6 MHz lies below the proton maximum of 6,0981 MHz; applied to the
    // slider's text it would pull the slider back to 6 MHz, and the top of its
    // range (the resonance at 0.4 T) could never be reached.
    bool frequencyTextFromSlider_ = false;
    // Set when the field-strength correction has just written the comma after a
    // 0, and cleared by the next change of that field. Typing on with the comma
    // the user meant to type must not give "0,,".
    bool autoComma_ = false;
};
