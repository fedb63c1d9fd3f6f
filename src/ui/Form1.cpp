/*
 * Builds the main window of the cyclotron simulation and connects its controls to their handlers.
 * The constructor makes the controls first, then names them, connects their signals, chains the
 * Tab order and finally fills State and the fields with the starting values. A user's action
 * reaches a handler method through a signal; the display handlers at the end pass it on to Charts
 * or Trace, which together with Orbit were given pointers to the controls they work on. Because
 * the signals are connected before the starting values are written, the change handlers already
 * run while the window is being built.
 */
#include "ui/Form1.h"

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "toolkit/WindowPlacement.h"
#include "toolkit/Zoom.h"
#include "ui/ExportMenus.h"
#include "ui/PageScaler.h"
#include "ui/SeriesWindow.h"
#include "ui/pictures/Pictures.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScrollArea>

using Toolkit::SansFont;

namespace {
// One grey for the window, the area around the page, both drawing surfaces and the plain panels,
// so that they blend into each other. A change here changes them together.
const QColor WindowGrey(65, 65, 65);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
// The error marks' red: light enough for 4.9 : 1 against the grey panel
// (pure red reaches only 2.6 : 1 there).
const QColor Red(255, 150, 150);
}  // namespace

// The order matters. BuildLayout creates the controls that the later steps use through their
// pointers; BuildKeyHelp comes before NameControls and SetTabOrder because both use HelpText,
// which BuildLayout does not make. FormCreate runs last, when the signals are connected and the
// helpers exist.
TForm1::TForm1() {
    Toolkit::PrepareApplication();
    Accessibility::Install();
    BuildLayout();
    BuildKeyHelp();
    NameControls();
    BindEvents();
    SetTabOrder();
    Scaler = new PageScaler(this, Scroller, Page);
    Export = new ExportMenus(*this);
    BuildSeriesAccess();
    DescribeControls();
    FormCreate();
}

// The body of a destructor runs before the members are destroyed, and Qt deletes child widgets
// later still. Left to a parent, SeriesView would outlive the series it reads. If it is null, the
// delete does nothing.
TForm1::~TForm1() {
    // Before the series it shows, a member, goes.
    delete SeriesView;
}

// Places every control by design coordinates, relative to its parent. Siblings made later lie
// above earlier ones, so the order of creation is also the stacking order: moving a line can bring
// a covered control to the front. Several places hold two controls on purpose, and hiding the
// upper one shows the lower.
void TForm1::BuildLayout() {
    setWindowTitle("  Zyklotron");
    setWindowIcon(QIcon(QPixmap::fromImage(Pictures::WindowIcon())));
    // Restored bounds (the window starts maximised), moved and shrunk onto
    // smaller screens.
    setGeometry(53, 175, 1120, 1215);
    Toolkit::KeepOnScreen(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    // The page in a scroll area, centred: it scrolls only where the window is
    // too small for it even at the smallest zoom (or at its own size).
    Scroller = new QScrollArea(this);
    Scroller->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the Tab chain, so that focus goes only to controls on
    // the page.
    Scroller->setFocusPolicy(Qt::NoFocus);
    // The page keeps its own size instead of being stretched to the viewport; its controls have
    // fixed coordinates and would not follow a stretch.
    Scroller->setWidgetResizable(false);
    Scroller->setAlignment(Qt::AlignCenter);
    // Where the page is smaller than the window, the viewport shows around it, so it needs the
    // same grey.
    Scroller->viewport()->setPalette(pal);
    Scroller->viewport()->setAutoFillBackground(true);
    // A single cell without margins makes the scroll area fill the window at every size. This is
    // the only layout here; the controls on the page are placed by coordinates.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Scroller, 0, 0);
    Page = new QWidget;
    // The design size of the page. Shape3 covers exactly this area, and the positions below are
    // given in these units.
    Zoom::MakePage(Page, QSize(1037, 753));
    Page->setPalette(pal);
    Page->setAutoFillBackground(true);
    // Page was created without a parent; from here on the scroll area owns it and deletes it.
    Scroller->setWidget(Page);

    const QFont f11 = SansFont(11), f11b = SansFont(11, true), f13 = SansFont(13), f13b = SansFont(13, true),
                f16b = SansFont(16, true);
    QWidget* w = Page;

    // Pictures and drawing surfaces on the window, back to front.
    Shape3 = new Shape(w, 0, 0, 1037, 753, QColor(53, 104, 104), White, 4);
    // The picture and the orbit view share the corner (12, 12). PaintBox1 is made second and
    // therefore lies above the picture.
    Image2 = new PictureControl(w, 12, 12, Pictures::DeePicture());
    PaintBox1 = new PaintBox(w, 12, 12, 540, 540, WindowGrey);
    Shape5 = new Shape(w, 12, 560, 1014, 184, WindowGrey, White, 1);
    Image8 = new PictureControl(w, 23, 561, Pictures::TraceBackground());
    // Fits inside the outline of Shape5: it ends at 23 + 1002 = 1025 and 561 + 182 = 743, while
    // Shape5 ends at 1026 and 744, so the white line stays visible.
    PaintBox2 = new PaintBox(w, 23, 561, 1002, 182, WindowGrey);

    // Windowed controls on the window, back to front.
    const QImage plus = Pictures::PlusSign(), minus = Pictures::MinusSign();
    // Two places, (208, 96) and (328, 96), hold a plus and a minus sign each. Panel17 (plus) and
    // Panel19 (minus) lie below and stay visible; Panel16 and Panel18 are made later at the same
    // places with the opposite sign and start hidden. Showing those two swaps both signs, which is
    // why Orbit is given only them.
    Panel19 = new Panel(w, 328, 96, 26, 26, WindowGrey, false);
    Image14 = new PictureControl(Panel19, 0, 0, minus);
    Panel17 = new Panel(w, 208, 96, 26, 26, WindowGrey, false);
    Image12 = new PictureControl(Panel17, 0, 0, plus);

    Panel6 = new Panel(w, 568, 212, 457, 47, WindowGrey, true);
    Image6 = new PictureControl(Panel6, 96, 8, Pictures::ProtonHint());
    Image15 = new PictureControl(Panel6, 327, 4, Pictures::HeliumHint());
    RadioButton1 = Controls::MakeRadio(Panel6, 16, 16, 81, 17, tr("Protonen"), f13b, White);
    RadioButton2 = Controls::MakeRadio(Panel6, 216, 16, 113, 17, tr("Helium-Kerne"), f13b, White);
    // Set before BindEvents, so RadioButton1Click does not run; FormCreate selects the proton
    // itself. The two buttons exclude each other because they share Panel6 as parent.
    RadioButton1->setChecked(true);

    Panel2 = new Panel(w, 568, 408, 457, 144, WindowGrey, true);
    Label15 = Controls::MakeLabel(Panel2, 16, 27, tr("Geschwindigkeit"), f13b, White);
    Label16 = Controls::MakeLabel(Panel2, 234, 28, "m/s", f13b, White);
    Label18 = Controls::MakeLabel(Panel2, 16, 108, tr("Zeit"), f13b, White);
    // The Greek letter and the "s" of Label17 right next to it read together as the unit µs. Unit
    // symbols are not passed through tr() because they stay the same in other languages.
    Label19 = Controls::MakeLabel(Panel2, 208, 104, QString(QChar(0x03BC)), f16b, White);
    Image1 = new PictureControl(Panel2, 208, 24, Pictures::TenToTheSixth());
    Label20 = Controls::MakeLabel(Panel2, 16, 66, tr("kinetische Energie"), f13b, White);
    Label21 = Controls::MakeLabel(Panel2, 208, 66, "keV", f13b, White);
    Label17 = Controls::MakeLabel(Panel2, 219, 104, "s", f16b, White);
    Label28 = Controls::MakeLabel(Panel2, 296, 83, tr("Krümmungsradius"), f13b, White);
    Label29 = Controls::MakeLabel(Panel2, 352, 106, "m", f13b, White);
    // The numbers do not follow the rows: Edit1 is the speed, Edit6 the kinetic energy, Edit5 the
    // time and Edit7 the radius of curvature. The Tab order goes by the rows.
    Edit1 = Controls::MakeResultField(Panel2, 152, 23, 49, 20, f13b, Black);
    Edit5 = Controls::MakeResultField(Panel2, 152, 104, 49, 20, f13b, Black);
    Edit6 = Controls::MakeResultField(Panel2, 152, 62, 49, 20, f13b, Black);
    Edit7 = Controls::MakeResultField(Panel2, 296, 104, 49, 22, f13b, Black);
    Button9 = Controls::MakeButton(Panel2, 296, 24, 113, 41, tr("t-v und t-E\nDiagramme"), f13b);

    Panel1 = new Panel(w, 568, 12, 457, 201, WindowGrey, true);
    Label9 = Controls::MakeLabel(Panel1, 16, 18, tr("Beschleunigungsspannung U "), f13b, White);
    Label10 = Controls::MakeLabel(Panel1, 16, 74, tr("Magnetfeld B"), f13b, White);
    Label6 = Controls::MakeLabel(Panel1, 16, 136, tr("Zyklotronfrequenz"), f13b, White);
    Label7 = Controls::MakeLabel(Panel1, 400, 40, tr("Volt"), f13b, White);
    Label8 = Controls::MakeLabel(Panel1, 400, 98, tr("Tesla"), f13b, White);
    Label11 = Controls::MakeLabel(Panel1, 400, 156, "MHz", f13b, White);
    // The index of the U follows it wherever the font ends it (the designer's
    // face was wider and put it at 216), at every zoom.
    Label22 = Controls::MakeLabel(Panel1, 216, 22, "a", f11b, White);
    // Ignores the zoom factor it is given and measures Label9 as it stands, so Label9 must already
    // have its new font and place when this runs. The caption ends in a space, which is trimmed so
    // that the index sits right at the U.
    const auto placeIndex = [this](double) {
        const int afterU = Label9->x() + Label9->contentsMargins().left() + Label9->margin() +
                           QFontMetrics(Label9->font()).horizontalAdvance(Label9->text().trimmed());
        // Only the height comes from the design rectangle; its x of 216 is replaced by the
        // measured end of the text.
        Label22->move(afterU, Zoom::Inside(Panel1, QRect(216, 22, 1, 1)).y());
    };
    // The first call places the index at the design size, the registration repeats it at each
    // zoom. The lambda captures only the form, no local variable, so it can outlive this method.
    placeIndex(1);
    Zoom::OnZoom(Label22, placeIndex);
    // One error mark for each setting, just below its row: Label23 for the voltage, Label24 for
    // the field, Label25 for the frequency. They start hidden.
    Label23 = Controls::MakeLabel(Panel1, 288, 64, tr("Falscheingabe"), f13b, Red);
    Label24 = Controls::MakeLabel(Panel1, 208, 114, tr("Falscheingabe"), f13b, Red);
    SpeedButton1 = Controls::MakeSpeedButton(Panel1, 120, 70, 21, 22, Pictures::FieldOutGlyph());
    SpeedButton2 = Controls::MakeSpeedButton(Panel1, 152, 70, 21, 22, Pictures::FieldInGlyph());
    // Agrees with the field sign of +1 set in FormCreate and with Panel14, the visible one of the
    // two field pictures. Changing the starting direction means changing all three.
    SpeedButton1->setChecked(true);
    Label25 = Controls::MakeLabel(Panel1, 208, 178, tr("Falscheingabe"), f13b, Red);
    Label26 = Controls::MakeLabel(Panel1, 144, 134, "f", f16b, White);
    // The frequency's symbol keeps a space's distance from a longer caption
    // (in another language); the German one ends well before it.
    const auto placeSymbol = [this](double) {
        const QPoint designed = Zoom::Inside(Panel1, QRect(144, 134, 1, 1)).topLeft();
        const QFontMetrics metrics(Label6->font());
        const int afterCaption = Label6->x() + Label6->contentsMargins().left() + Label6->margin() +
                                 metrics.horizontalAdvance(Label6->text() + u' ');
        // The design position is the lower limit. At the design size a caption ending at 130,
        // space included, leaves the symbol at 144; one ending at 160 moves it to 160.
        Label26->move(std::max(designed.x(), afterCaption), designed.y());
    };
    placeSymbol(1);
    Zoom::OnZoom(Label26, placeSymbol);
    for (QLabel* mark : {Label23, Label24, Label25}) mark->hide();
    ScrollBar2 = Controls::MakeSlider(Panel1, 16, 40, 297, 12, 0, Model::VoltageMaximum, 560, 1, 10);
    ScrollBar3 = Controls::MakeSlider(Panel1, 16, 98, 297, 12, 0, Model::FieldMaximum, 1600, 1, 20);
    Edit2 = Controls::MakeEdit(Panel1, 328, 34, 65, 24, f13b);
    Edit3 = Controls::MakeEdit(Panel1, 328, 92, 65, 24, f13b);
    // At x = 704 these two lie outside the panel, which is 457 wide and clips its children, so
    // they cannot be seen or clicked with the mouse.
    Button1 = Controls::MakeButton(Panel1, 704, 60, 73, 20, tr("Null"), f13b);
    Button3 = Controls::MakeButton(Panel1, 704, 100, 73, 20, tr("Null"), f13b);
    // One step is a ten-thousandth of a MHz: the starting position 24392 appears as 2.4392 in
    // Edit4. The upper limit is the proton's because the proton is selected at the start.
    ScrollBar4 = Controls::MakeSlider(Panel1, 16, 156, 297, 12, Model::FrequencyMinimum,
                                      Model::Proton.FrequencyMaximum, 24392, 1, 10);
    Edit4 = Controls::MakeEdit(Panel1, 328, 150, 65, 24, f13b);
    Button13 = Controls::MakeButton(Panel1, 328, 178, 65, 18, tr("optimal"), f11b);
    Button12 = Controls::MakeButton(Panel1, 328, 120, 65, 18, tr("optimal"), f11b);

    Panel3 = new Panel(w, 568, 267, 457, 134, WindowGrey, true);
    Label5 = Controls::MakeLabel(Panel3, 16, 94, tr("Simulations- geschwindigkeit"), f13b, White);
    // The space after the hyphen in the caption is where the line breaks.
    Label5->setWordWrap(true);
    // The current position can serve as the design position only because no zoom has been applied
    // yet.
    Zoom::Place(Label5, QRect(Label5->pos(), QSize(112, 32)));
    Label1 = Controls::MakeLabel(Panel3, 16, 67, tr("Bahnkurve"), f13b, White);
    Button4 = Controls::MakeButton(Panel3, 280, 20, 72, 28, tr("Info"), f13b);
    Button6 = Controls::MakeButton(Panel3, 16, 20, 72, 28, tr("START"), f13b);
    Button7 = Controls::MakeButton(Panel3, 192, 20, 72, 28, tr("Löschen"), f13b);
    ScrollBar1 = Controls::MakeSlider(Panel3, 136, 101, 305, 12, 0, 1000, 700, 1, 1);
    // Button14 and Button15 share one place. Button15 starts hidden, in step with State.Paused
    // being false at the start.
    Button14 = Controls::MakeButton(Panel3, 104, 20, 72, 28, tr("Pause"), f13b);
    Button15 = Controls::MakeButton(Panel3, 104, 20, 72, 28, tr("Weiter"), f13b);
    Button15->hide();
    // Has no caption of its own; Label1 to its left serves as one. No handler is connected to it
    // in BindEvents; Orbit holds a pointer to it instead.
    CheckBox1 = Controls::MakeCheckBox(Panel3, 96, 67, 25, 17);
    Zoom::SetFont(CheckBox1, f11);
    CheckBox1->setChecked(true);

    // Panel14 and Panel15 share one place, with the field pointing out and in. The upper one,
    // Panel15, starts hidden, so the outward field is seen.
    Panel14 = new Panel(w, 472, 24, 62, 62, WindowGrey, false);
    Image3 = new PictureControl(Panel14, 0, 0, Pictures::FieldOutPicture());
    Panel15 = new Panel(w, 472, 24, 62, 62, WindowGrey, false);
    Image10 = new PictureControl(Panel15, 0, 0, Pictures::FieldInPicture());
    Panel15->hide();
    Panel16 = new Panel(w, 208, 96, 26, 26, WindowGrey, false);
    Image11 = new PictureControl(Panel16, 0, 0, minus);
    Panel16->hide();
    Panel18 = new Panel(w, 328, 96, 26, 26, WindowGrey, false);
    Image13 = new PictureControl(Panel18, 0, 0, plus);
    Panel18->hide();

    Button18 = Controls::MakeButton(w, 936, 568, 81, 25, tr("ausblenden"), f11b);
    // Covers the voltage trace and, unlike the overlays below, is left visible here. Its Button19
    // lies at 12 + 923 = 935 and 560 + 8 = 568 on the page, almost exactly over Button18, so the
    // button to show or hide the trace seems to stay in place.
    Panel20 = new Panel(w, 12, 560, 1013, 184, WindowGrey, true);
    Panel21 = new Panel(Panel20, 738, 8, 177, 25, WindowGrey, true);
    Label2 = Controls::MakeLabel(Panel21, 7, 3, tr("Beschleunigungsspannung"), f13, White);
    Button19 = Controls::MakeButton(Panel20, 923, 8, 81, 25, tr("einblenden"), f11b);

    // Covers the orbit view and the settings down to 12 + 540 = 552, which leaves the voltage
    // trace below, from 560 on, in view.
    Panel5 = new Panel(w, 12, 12, 1013, 540, QColor(102, 102, 102), true);
    Image7 = new PictureControl(Panel5, 516, 8, Pictures::EnergyAxes());
    Image4 = new PictureControl(Panel5, 20, 8, Pictures::SpeedAxes());
    Label13 = Controls::MakeLabel(Panel5, 548, 16, tr("Energie  [keV]"), f13, Black);
    Label12 = Controls::MakeLabel(Panel5, 888, 432, tr("Zeit  [Mikrosek.]"), f13, Black);
    Label4 = Controls::MakeLabel(Panel5, 392, 432, tr("Zeit  [Mikrosek.]"), f13, Black);
    Label3 = Controls::MakeLabel(Panel5, 52, 16, tr("v  [10^6 m/s]"), f13, Black);
    Button5 = Controls::MakeButton(Panel5, 448, 496, 105, 33, tr("Schließen"), f13b);
    Panel7 = new Panel(Panel5, 20, 492, 293, 41, QColor(91, 91, 91), true);
    Label14 = Controls::MakeLabel(Panel7, 8, 12, tr("Zoom:"), f13b, White);
    Label30 = Controls::MakeLabel(Panel7, 72, 12, tr("t-Achse"), f13b, White);
    Label27 = Controls::MakeLabel(Panel7, 184, 12, tr("v-Achse"), f13b, White);
    // The numbering is crossed in the left diagram: UpDown2 belongs to the t axis and UpDown1 to
    // the v axis. On the right, UpDown3 is the t axis and UpDown4 the E axis.
    UpDown2 = new UpDown(Panel7, 128, 12, 33, 17, 1, 10, 5);
    UpDown1 = new UpDown(Panel7, 244, 12, 33, 17, 1, 10, 5);
    Panel8 = new Panel(Panel5, 696, 488, 293, 41, QColor(91, 91, 91), true);
    Label31 = Controls::MakeLabel(Panel8, 8, 12, tr("Zoom:"), f13b, White);
    Label32 = Controls::MakeLabel(Panel8, 72, 12, tr("t-Achse"), f13b, White);
    Label33 = Controls::MakeLabel(Panel8, 184, 12, tr("E-Achse"), f13b, White);
    UpDown3 = new UpDown(Panel8, 128, 12, 33, 17, 1, 10, 5);
    UpDown4 = new UpDown(Panel8, 246, 12, 33, 17, 1, 8, 5);
    Panel5->hide();

    // Made after the other panels of this method, so when shown it lies above them, an open
    // diagram panel included.
    Panel4 = new Panel(w, 10, 9, 1018, 737, WindowGrey, true);
    Image5 = new PictureControl(Panel4, 32, 32, Pictures::InfoPage());
    // The page's words as real text over the same rectangle as the picture. This is the control
    // that takes the focus when the overlay opens.
    InfoText = Controls::MakeReadingText(Panel4, Zoom::Designed(Image5), Pictures::InfoPageText());
    Button8 = Controls::MakeButton(Panel4, 464, 672, 105, 25, tr("Zurück"), f16b);
    Panel4->hide();
}

void TForm1::NameControls() {
    // Designer names as object names, so tools and tests find controls by name.
    const std::pair<QWidget*, const char*> controls[] = {
        {Shape3, "Shape3"}, {Image2, "Image2"}, {PaintBox1, "PaintBox1"}, {Shape5, "Shape5"},
        {Image8, "Image8"}, {PaintBox2, "PaintBox2"}, {Panel19, "Panel19"}, {Image14, "Image14"},
        {Panel17, "Panel17"}, {Image12, "Image12"}, {Panel6, "Panel6"}, {Image6, "Image6"},
        {Image15, "Image15"}, {RadioButton1, "RadioButton1"}, {RadioButton2, "RadioButton2"}, {Panel2, "Panel2"},
        {Label15, "Label15"}, {Label16, "Label16"}, {Label18, "Label18"}, {Label19, "Label19"},
        {Image1, "Image1"}, {Label20, "Label20"}, {Label21, "Label21"}, {Label17, "Label17"},
        {Label28, "Label28"}, {Label29, "Label29"}, {Edit1, "Edit1"}, {Edit5, "Edit5"},
        {Edit6, "Edit6"}, {Edit7, "Edit7"}, {Button9, "Button9"}, {Panel1, "Panel1"},
        {Label9, "Label9"}, {Label10, "Label10"}, {Label6, "Label6"}, {Label7, "Label7"},
        {Label8, "Label8"}, {Label11, "Label11"}, {Label22, "Label22"}, {Label23, "Label23"},
        {Label24, "Label24"}, {SpeedButton1, "SpeedButton1"}, {SpeedButton2, "SpeedButton2"}, {Label25, "Label25"},
        {Label26, "Label26"}, {ScrollBar2, "ScrollBar2"}, {ScrollBar3, "ScrollBar3"}, {Edit2, "Edit2"},
        {Edit3, "Edit3"}, {Button1, "Button1"}, {Button3, "Button3"}, {ScrollBar4, "ScrollBar4"},
        {Edit4, "Edit4"}, {Button13, "Button13"}, {Button12, "Button12"}, {Panel3, "Panel3"},
        {Label5, "Label5"}, {Label1, "Label1"}, {Button4, "Button4"}, {Button6, "Button6"},
        {Button7, "Button7"}, {ScrollBar1, "ScrollBar1"}, {Button14, "Button14"}, {Button15, "Button15"},
        {CheckBox1, "CheckBox1"}, {Panel14, "Panel14"}, {Image3, "Image3"}, {Panel15, "Panel15"},
        {Image10, "Image10"}, {Panel16, "Panel16"}, {Image11, "Image11"}, {Panel18, "Panel18"},
        {Image13, "Image13"}, {Button18, "Button18"}, {Panel20, "Panel20"}, {Panel21, "Panel21"},
        {Label2, "Label2"}, {Button19, "Button19"}, {Panel5, "Panel5"}, {Image7, "Image7"},
        {Image4, "Image4"}, {Label13, "Label13"}, {Label12, "Label12"}, {Label4, "Label4"},
        {Label3, "Label3"}, {Button5, "Button5"}, {Panel7, "Panel7"}, {Label14, "Label14"},
        {Label30, "Label30"}, {Label27, "Label27"}, {UpDown2, "UpDown2"}, {UpDown1, "UpDown1"},
        {Panel8, "Panel8"}, {Label31, "Label31"}, {Label32, "Label32"}, {Label33, "Label33"},
        {UpDown3, "UpDown3"}, {UpDown4, "UpDown4"}, {Panel4, "Panel4"}, {Image5, "Image5"},
        {Button8, "Button8"}, {InfoText, "InfoText"}, {HelpText, "HelpText"},
    };
    // Each pointer is used without a check, so every control in the list must exist by now. A new
    // control gets a name only if it is added to the list.
    for (const auto& [control, name] : controls) control->setObjectName(name);
}

// Apart from the radio buttons, the lambdas drop what the signal carries. valueChanged and
// textChanged are also sent when code changes a slider or a field, so a handler that writes to
// another control sets off that control's handler too; clicked is not sent by setChecked.
void TForm1::BindEvents() {
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
    connect(ScrollBar3, &QScrollBar::valueChanged, this, [this] { ScrollBar3Change(); });
    connect(ScrollBar4, &QScrollBar::valueChanged, this, [this] { ScrollBar4Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    // A switch of particle sends toggled twice, once from the button going off and once from the
    // one going on. The test lets only the newly chosen one act.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton2Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(UpDown1, &UpDown::Click, this, [this] { UpDown1Click(); });
    connect(UpDown2, &UpDown::Click, this, [this] { UpDown2Click(); });
    connect(UpDown3, &UpDown::Click, this, [this] { UpDown3Click(); });
    connect(UpDown4, &UpDown::Click, this, [this] { UpDown4Click(); });
    connect(Button18, &QPushButton::clicked, this, [this] { Button18Click(); });
    connect(Button19, &QPushButton::clicked, this, [this] { Button19Click(); });
}

void TForm1::SetTabOrder() {
    // The page from top to bottom, as a lesson goes through it: each setting
    // with its slider, its field and its "optimal" button (the field
    // direction, one stop whose arrow keys switch, before the field
    // strength), the particle, the run's buttons, the speed and the
    // trajectory, the results, then the views; the diagrams' zoom spinners
    // around "Schließen", left to right, each diagram after its zoom.
    for (QWidget* c : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton2),
                       static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(UpDown2),
                       static_cast<QWidget*>(UpDown3), static_cast<QWidget*>(UpDown4)})
        c->setFocusPolicy(Qt::StrongFocus);
    // The views are heard in Tab navigation, with the description of what they show.
    for (QWidget* view : {static_cast<QWidget*>(PaintBox1), static_cast<QWidget*>(PaintBox2),
                          static_cast<QWidget*>(Image4), static_cast<QWidget*>(Image7)})
        view->setFocusPolicy(Qt::TabFocus);
    // Button14 and Button15 both belong in the list although they share one place: Tab passes over
    // hidden widgets, so it stops at whichever is shown.
    const QList<QWidget*> order{ScrollBar2, Edit2,        Button1,      SpeedButton1, SpeedButton2, ScrollBar3,
                                Edit3,      Button12,     Button3,      ScrollBar4,   Edit4,        Button13,
                                RadioButton1, RadioButton2, Button6,    Button14,     Button15,     Button7,
                                Button4,    ScrollBar1,   CheckBox1,    Edit1,        Edit6,        Edit5,
                                Edit7,      Button9,      PaintBox1,    PaintBox2,    Button18,     Button19,
                                UpDown2,    UpDown1,      Image4,       Button5,      UpDown3,      UpDown4,
                                Image7,     Button8};
    // Each call puts the second widget directly behind the first, so the pairs must be linked from
    // front to back: ScrollBar2 to Edit2, then Edit2 to Button1, and so on.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // The unseen "Null" buttons and whatever an open overlay covers take no
    // focus; closing an overlay gives the focus back to the button that opened it.
    Focus = new FocusKeeper(Page);
    // The arguments are the overlay, the control in it that takes the focus when it opens, and the
    // button that gets the focus back when it closes.
    Focus->AddOverlay(Panel20, Button19, Button18);
    Focus->AddOverlay(Panel5, Button5, Button9);
    // An overlay's words take the focus when it opens; Tab goes on to its button.
    QWidget::setTabOrder(InfoText, Button8);
    QWidget::setTabOrder(HelpText, HelpClose);
    Focus->AddOverlay(Panel4, InfoText, Button4);
    // There is no opening button to return the focus to, hence the null pointer.
    Focus->AddOverlay(HelpPanel, HelpText, nullptr);
}

// ---------------------------------------------------------------- window events

void TForm1::FormCreate() {
    // Qt paints every widget double-buffered already.
    Orbit.Create({.PaintBox1 = PaintBox1, .Image2 = Image2, .CheckBox1 = CheckBox1,
                  .Panel16 = Panel16, .Panel18 = Panel18});
    // The three views get pointers to controls that already exist and are set up before the first
    // text is written below, since writing a text runs change handlers.
    Trace.Create({.PaintBox2 = PaintBox2, .Image8 = Image8, .Panel20 = Panel20});
    Charts.Create({.Panel5 = Panel5, .Image4 = Image4, .Image7 = Image7,
                   .UpDown1 = UpDown1, .UpDown2 = UpDown2, .UpDown3 = UpDown3, .UpDown4 = UpDown4});
    State.Paused = false;
    State.FieldSign = +1;
    // Runs Edit4Change at once, before the particle, the field and Omega are set below.
    Edit4->setText(Numbers::FormatGeneral(ScrollBar4->value() / 10000.0L));
    Edit1->setText("        ");
    State.StopRequested = false;
    // Matches RadioButton1, which was checked before its signal was connected, so no handler has
    // selected the particle yet.
    Model::SelectSpecies(State, Model::Proton);
    State.VoltageAmplitude = Model::VoltageFromPosition(ScrollBar2->value());
    // Takes the direction from FieldSign, which must therefore be set before this line.
    State.Field = Model::FieldFromPosition(ScrollBar3->value(), State.FieldSign);
    State.Omega = Model::OmegaFromPosition(ScrollBar4->value());
    // Both texts are made from State and so come after the values above. Their change handlers run
    // inside setText and find the particle, voltage, field and Omega already set.
    Edit2->setText(Numbers::FormatInt(Model::RoundEven(State.VoltageAmplitude)));
    Edit3->setText(Numbers::FormatGeneral(State.Field));
    // The marker pen of the orbit view: red, 2 pixels.
    PaintBox1->GetCanvas().PenColor = QColor(255, 0, 0);
    PaintBox1->GetCanvas().PenWidth = 2;
}

// Called once, from event(), when the window first becomes active. The focus on Button6 lets a run
// be started from the keyboard straight away.
void TForm1::FormActivate() {
    Charts.BuildAxisLabels();
    Button6->setFocus();
}

// Never refuses; its effect lies in the flags. Paused is cleared along with the stop request, so
// that State does not ask for a wait and a stop at once.
void TForm1::FormCloseQuery(bool& CanClose) {
    State.Paused = false;
    State.StopRequested = true;
    CanClose = true;
}

bool TForm1::event(QEvent* e) {
    // Only the first activation counts: the message box hands the focus back
    // later, and that must not empty the samples again.
    if (e->type() == QEvent::WindowActivate && !activated_) {
        // Set before anything else runs, so that a second activation arriving during the calls
        // below does not count as the first.
        activated_ = true;
        // Qt handles the activation first; only then does FormActivate move the focus.
        const bool result = QWidget::event(e);
        FormActivate();
        return result;
    }
    return QWidget::event(e);
}

// Asks about unsaved runs first and signals the stop only afterwards, so a refused close leaves
// the flags in State untouched.
void TForm1::closeEvent(QCloseEvent* e) {
    // Runs that could not be kept are not lost without a question.
    if (!CloseAllowed && !KeepOrSaveBeforeClose()) {
        e->ignore();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    // Once true it stays true, and the test at the top then skips the question if the window is
    // closed again.
    CloseAllowed = CloseAllowed || canClose;
    if (canClose)
        e->accept();
    else
        e->ignore();
}

// ---------------------------------------------------------------- display handlers

void TForm1::Button9Click() { Charts.Open(); }
void TForm1::Button5Click() { Charts.Close(); }
// The four zoom spinners have no drawing code of their own. They press Button9, so Button9Click
// calls Charts.Open() again, and Charts already holds the spinners. click() does nothing on a
// disabled button, so disabling Button9 would also stop the zoom.
void TForm1::UpDown1Click() { Button9->click(); }
void TForm1::UpDown2Click() { Button9->click(); }
void TForm1::UpDown3Click() { Button9->click(); }
void TForm1::UpDown4Click() { Button9->click(); }
// Button18 lies on the page and Button19 on the covering Panel20, so each can be reached only in
// the state that it ends.
void TForm1::Button18Click() { Trace.Cover(); }
void TForm1::Button19Click() { Trace.Uncover(); }
