#include "Measures.h"
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "toolkit/Application.h"
#include "toolkit/EventGate.h"
#include "toolkit/Widgets.h"
#include "toolkit/Zoom.h"

enum class SliderAction { SetValue, SetMaximum, Key };
enum class EditAction { Type, Backspace, Delete, SelectAllDelete, Insert, PasteOverAll, CutAll, SetText };
enum class UpDownAction { ClickLeft, ClickRight, KeyLeft, KeyRight, HoldLeft, HoldRight };
enum class Repaint { HideShow, PictureBeneath };
enum class Pending { PostedEvent, DueTimer, Paint };
enum class GateMode { Disabled, Enabled, Opened };
enum class FocusBy { Tab, Backtab, Click };
Q_DECLARE_METATYPE(SliderAction)
Q_DECLARE_METATYPE(EditAction)
Q_DECLARE_METATYPE(UpDownAction)
Q_DECLARE_METATYPE(Repaint)
Q_DECLARE_METATYPE(Pending)
Q_DECLARE_METATYPE(GateMode)
Q_DECLARE_METATYPE(FocusBy)

namespace {

// Shown and active, so focus and keys take the same path as on a desktop.
bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A key through the window system, so it reaches whichever widget has the focus.
void PressKey(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

// What the window system shows of the window (its backing store), not a fresh render.
QColor OnScreen(QWidget* window, int x, int y) {
    return window->screen()->grabWindow(window->winId(), x, y, 1, 1).toImage().pixelColor(0, 0);
}


// A window in the colour of the program's panels.
void PaintGrey(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(65, 65, 65));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

// Reports each region a widget is asked to paint.
struct PaintWatch : QObject {
    PaintWatch(QWidget* w, std::function<void(const QRegion&)> seen) : seen_(std::move(seen)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) seen_(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
    std::function<void(const QRegion&)> seen_;
};

struct PaintCounter : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void zoomedPaintBoxScalesOnlyWhatChanged_data();
    void zoomedPaintBoxScalesOnlyWhatChanged();
    void paintBoxRepaintsAlongTheStrokes_data();
    void paintBoxRepaintsAlongTheStrokes();
    void slider_data();
    void slider();
    void sliderFocusMark_data();
    void sliderFocusMark();
    void radioMark_data();
    void radioMark();
    void edit_data();
    void edit();
    void changeEventsNest();
    void upDown_data();
    void upDown();
    void speedButtons_data();
    void speedButtons();
    void transparentGlyph_data();
    void transparentGlyph();
    void paintBox_data();
    void paintBox();
    void processMessages_data();
    void processMessages();
    void waitForNextEvent_data();
    void waitForNextEvent();
    void eventGate_data();
    void eventGate();
    void eventGateDue();
    void messageBoxes_data();
    void messageBoxes();
    void builtInFonts();
    void builtInTranslation();
};

void TestToolkit::initTestCase() {
    // As in the program, the built-in fonts come before anything asks for a
    // font. main() hid the machine's fonts but for its stand-in.
    Toolkit::PrepareApplication();
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
}

// ---------------------------------------------------------------- rule: sliders

void TestToolkit::slider_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<SliderAction>("action");
    QTest::addColumn<int>("arg");  // value, maximum or key
    QTest::addColumn<int>("expected");

    // Range 10..100, small step 1, large step 20.
    using A = SliderAction;
    QTest::newRow("set inside") << 50 << A::SetValue << 70 << 70;
    QTest::newRow("set same") << 50 << A::SetValue << 50 << 50;
    QTest::newRow("set above max") << 50 << A::SetValue << 150 << 100;
    QTest::newRow("set below min") << 50 << A::SetValue << -5 << 10;
    QTest::newRow("set above max at max") << 100 << A::SetValue << 101 << 100;
    QTest::newRow("set below min at min") << 10 << A::SetValue << 0 << 10;
    QTest::newRow("max below position") << 80 << A::SetMaximum << 60 << 60;
    QTest::newRow("max to position") << 80 << A::SetMaximum << 80 << 80;
    QTest::newRow("max above position") << 80 << A::SetMaximum << 200 << 80;
    QTest::newRow("right") << 50 << A::Key << int(Qt::Key_Right) << 51;
    QTest::newRow("left") << 50 << A::Key << int(Qt::Key_Left) << 49;
    QTest::newRow("right at max") << 100 << A::Key << int(Qt::Key_Right) << 100;
    QTest::newRow("left at min") << 10 << A::Key << int(Qt::Key_Left) << 10;
    // As on a native scroll bar: PageUp pages towards the minimum.
    QTest::newRow("page up") << 50 << A::Key << int(Qt::Key_PageUp) << 30;
    QTest::newRow("page down") << 50 << A::Key << int(Qt::Key_PageDown) << 70;
    QTest::newRow("page up near min") << 20 << A::Key << int(Qt::Key_PageUp) << 10;
    QTest::newRow("page down near max") << 90 << A::Key << int(Qt::Key_PageDown) << 100;
    QTest::newRow("home") << 50 << A::Key << int(Qt::Key_Home) << 10;
    QTest::newRow("end") << 50 << A::Key << int(Qt::Key_End) << 100;
    QTest::newRow("home at min") << 10 << A::Key << int(Qt::Key_Home) << 10;
}

void TestToolkit::slider() {
    QFETCH(int, start);
    QFETCH(SliderAction, action);
    QFETCH(int, arg);
    QFETCH(int, expected);

    QWidget window;
    window.resize(300, 80);
    QLineEdit* before = Controls::MakeEdit(&window, 4, 4, 60, 20, Toolkit::SansFont(11));
    QScrollBar* s = Controls::MakeSlider(&window, 4, 40, 200, 12, 10, 100, start, 1, 20);
    QCOMPARE(s->value(), start);

    if (action == SliderAction::Key) {
        QVERIFY(ShowActive(&window));
        QTest::mouseClick(s, Qt::LeftButton);
        QVERIFY(s->hasFocus());
        before->setFocus();
        PressKey(&window, Qt::Key_Tab);
        QVERIFY(s->hasFocus());
        s->setValue(start);  // the click may have paged
    }

    QSignalSpy changed(s, &QScrollBar::valueChanged);
    switch (action) {
    case SliderAction::SetValue: s->setValue(arg); break;
    case SliderAction::SetMaximum: s->setMaximum(arg); break;
    case SliderAction::Key: PressKey(&window, Qt::Key(arg)); break;
    }
    QCOMPARE(s->value(), expected);
    if (expected == start) {
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), expected);
    }
}

// A focused slider shows a mark all around its edge; the inside (arrows,
// thumb) stays readable, and an unfocused slider looks as Qt draws it.
void TestToolkit::sliderFocusMark_data() {
    QTest::addColumn<FocusBy>("by");

    QTest::newRow("tab") << FocusBy::Tab;
    QTest::newRow("backtab") << FocusBy::Backtab;
    QTest::newRow("click on the thumb") << FocusBy::Click;
}

void TestToolkit::sliderFocusMark() {
    QFETCH(FocusBy, by);

    QWidget window;
    window.resize(330, 90);
    PaintGrey(&window);
    QLineEdit* before = Controls::MakeEdit(&window, 4, 4, 60, 20, Toolkit::SansFont(11));
    QScrollBar* s = Controls::MakeSlider(&window, 16, 40, 297, 12, 0, 1200, 560, 1, 10);
    QLineEdit* after = Controls::MakeEdit(&window, 4, 60, 60, 20, Toolkit::SansFont(11));
    QScrollBar plain(Qt::Horizontal, &window);
    plain.setGeometry(16, 40, 297, 12);
    plain.setRange(0, 1200);
    plain.setValue(560);
    plain.hide();
    before->setFocus();
    QVERIFY(ShowActive(&window));

    const QImage unfocused = s->grab().toImage();
    QCOMPARE(unfocused, plain.grab().toImage());

    switch (by) {
    case FocusBy::Tab: PressKey(&window, Qt::Key_Tab); break;
    case FocusBy::Backtab:
        after->setFocus();
        PressKey(&window, Qt::Key_Backtab);
        break;
    case FocusBy::Click: {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = opt.sliderValue = s->value();
        opt.singleStep = s->singleStep();
        opt.pageStep = s->pageStep();
        const QRect thumb = s->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, s);
        QTest::mouseClick(s, Qt::LeftButton, {}, thumb.center());
        break;
    }
    }
    QVERIFY(s->hasFocus());
    QCOMPARE(s->value(), 560);

    const QImage focused = s->grab().toImage();
    const int w = focused.width(), h = focused.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int inset = std::min({x, y, w - 1 - x, h - 1 - y});
            if (inset == 0)
                QVERIFY2(focused.pixel(x, y) != unfocused.pixel(x, y), qPrintable(QString("edge %1, %2").arg(x).arg(y)));
            else if (inset >= 2)
                QVERIFY2(focused.pixel(x, y) == unfocused.pixel(x, y), qPrintable(QString("inside %1, %2").arg(x).arg(y)));
        }
    }
    // Clear against the groove it lies on.
    QVERIFY(Contrast(focused.pixelColor(1, h / 2), unfocused.pixelColor(1, h / 2)) >= 3);

    // The screen follows the focus both ways.
    const QPoint edge = s->mapTo(&window, QPoint(0, h / 2));
    QTRY_COMPARE(OnScreen(&window, edge.x(), edge.y()), focused.pixelColor(0, h / 2));
    after->setFocus();
    QTRY_COMPARE(OnScreen(&window, edge.x(), edge.y()), unfocused.pixelColor(0, h / 2));
    QCOMPARE(s->grab().toImage(), unfocused);
}

// The mark of the selected radio button stands out from the indicator's
// ground; the caption keeps its own colour.
void TestToolkit::radioMark_data() {
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<QColor>("caption");

    QTest::newRow("white caption on grey") << QColor(65, 65, 65) << QColor(Qt::white);
    QTest::newRow("black caption on light grey") << QColor(212, 208, 200) << QColor(Qt::black);
}

void TestToolkit::radioMark() {
    QFETCH(QColor, panel);
    QFETCH(QColor, caption);

    QWidget window;
    window.resize(300, 60);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, panel);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    const QFont font = Toolkit::SansFont(13, true);
    QRadioButton* on = Controls::MakeRadio(&window, 16, 16, 113, 17, "Helium-Kerne", font, caption);
    QRadioButton* off = Controls::MakeRadio(&window, 150, 16, 113, 17, "Helium-Kerne", font, caption);
    QVERIFY(ShowActive(&window));
    QTest::mouseClick(on, Qt::LeftButton);
    QVERIFY(on->isChecked() && !off->isChecked());

    QStyleOptionButton opt;
    opt.initFrom(on);
    const QRect indicator = on->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, on);
    const QImage onImage = on->grab().toImage(), offImage = off->grab().toImage();
    const QColor mark = onImage.pixelColor(indicator.center());
    const QColor ground = offImage.pixelColor(indicator.center());
    const double contrast = Contrast(mark, ground);
    QVERIFY2(contrast >= 4.5, qPrintable(QString("mark %1 on %2: %3 : 1").arg(mark.name(), ground.name()).arg(contrast)));

    // The caption is drawn in its colour, the same in both buttons.
    const QRect text(indicator.right() + 1, 0, onImage.width() - indicator.right() - 1, onImage.height());
    QCOMPARE(onImage.copy(text), offImage.copy(text));
    bool captionColour = false;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x) captionColour = captionColour || onImage.pixelColor(x, y) == caption;
    QVERIFY(captionColour);
}

// ---------------------------------------------------------------- rule: edit fields

void TestToolkit::edit_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<EditAction>("action");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QStringList>("events");  // the text at each change event, in order

    using A = EditAction;
    QTest::newRow("type") << "" << A::Type << "ab" << QStringList{"a", "ab"};
    QTest::newRow("type after text") << "12" << A::Type << "3" << QStringList{"123"};
    QTest::newRow("backspace") << "12" << A::Backspace << "" << QStringList{"1"};
    QTest::newRow("backspace on empty") << "" << A::Backspace << "" << QStringList{};
    QTest::newRow("delete at end") << "12" << A::Delete << "" << QStringList{};
    QTest::newRow("select all, delete") << "12" << A::SelectAllDelete << "" << QStringList{""};
    QTest::newRow("insert") << "1" << A::Insert << "234" << QStringList{"1234"};
    QTest::newRow("paste over all") << "12" << A::PasteOverAll << "3,5" << QStringList{"3,5"};
    QTest::newRow("cut all") << "12" << A::CutAll << "" << QStringList{""};
    QTest::newRow("set other") << "12" << A::SetText << "13" << QStringList{"13"};
    QTest::newRow("set same") << "12" << A::SetText << "12" << QStringList{};
    QTest::newRow("set empty on empty") << "" << A::SetText << "" << QStringList{};
    QTest::newRow("set empty") << "12" << A::SetText << "" << QStringList{""};
}

void TestToolkit::edit() {
    QFETCH(QString, start);
    QFETCH(EditAction, action);
    QFETCH(QString, arg);
    QFETCH(QStringList, events);

    QWidget window;
    QLineEdit* e = Controls::MakeEdit(&window, 4, 4, 80, 22, Toolkit::SansFont(13, true));
    e->setText(start);

    QStringList seen;
    connect(e, &QLineEdit::textChanged, e, [&](const QString& t) {
        QCOMPARE(e->text(), t);  // the handler sees the new text
        seen << t;
    });
    switch (action) {
    case EditAction::Type: QTest::keyClicks(e, arg); break;
    case EditAction::Backspace: QTest::keyClick(e, Qt::Key_Backspace); break;
    case EditAction::Delete: QTest::keyClick(e, Qt::Key_Delete); break;
    case EditAction::SelectAllDelete:
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        break;
    case EditAction::Insert: e->insert(arg); break;
    case EditAction::PasteOverAll:
        QApplication::clipboard()->setText(arg);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        break;
    case EditAction::CutAll:
        e->selectAll();
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
        break;
    case EditAction::SetText: e->setText(arg); break;
    }
    QCOMPARE(seen, events);
    QCOMPARE(e->text(), events.isEmpty() ? start : events.last());
}

// ---------------------------------------------------------------- rule: change events run at once

void TestToolkit::changeEventsNest() {
    // The window's pattern: slider and edit field mirror each other. Here the
    // edit field's handler also caps the value at 50, so its write-back nests
    // one level deeper.
    QWidget window;
    QScrollBar* s = Controls::MakeSlider(&window, 4, 40, 200, 12, 0, 100, 10, 1, 10);
    QLineEdit* e = Controls::MakeEdit(&window, 4, 4, 80, 22, Toolkit::SansFont(13, true));
    QStringList log;
    connect(s, &QScrollBar::valueChanged, &window, [&](int v) {
        log << QString("slider %1 {").arg(v);
        e->setText(QString::number(v));
        log << QString("} slider %1, now %2").arg(v).arg(s->value());
    });
    connect(e, &QLineEdit::textChanged, &window, [&](const QString& t) {
        log << QString("edit %1 {").arg(t);
        s->setValue(std::min(t.toInt(), 50));
        log << QString("} edit %1").arg(t);
    });

    s->setValue(80);
    log << "caller continues";

    const QStringList expected{
        "slider 80 {",
        "edit 80 {",
        "slider 50 {",
        "edit 50 {",
        "} edit 50",  // 50 is already the position: nothing more fires
        "} slider 50, now 50",
        "} edit 80",
        "} slider 80, now 50",
        "caller continues",
    };
    QCOMPARE(log, expected);
    QCOMPARE(e->text(), "50");
}

// ---------------------------------------------------------------- rule: up-down

void TestToolkit::upDown_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<UpDownAction>("action");
    QTest::addColumn<int>("expected");

    // Range 1..10, as in the window.
    using A = UpDownAction;
    QTest::newRow("click right") << 5 << A::ClickRight << 6;
    QTest::newRow("click left") << 5 << A::ClickLeft << 4;
    QTest::newRow("click right at max") << 10 << A::ClickRight << 10;
    QTest::newRow("click left at min") << 1 << A::ClickLeft << 1;
    QTest::newRow("key right") << 5 << A::KeyRight << 6;
    QTest::newRow("key left") << 5 << A::KeyLeft << 4;
    QTest::newRow("key right at max") << 10 << A::KeyRight << 10;
    QTest::newRow("key left at min") << 1 << A::KeyLeft << 1;
    QTest::newRow("hold right to max") << 7 << A::HoldRight << 10;
    QTest::newRow("hold left to min") << 4 << A::HoldLeft << 1;
}

void TestToolkit::upDown() {
    QFETCH(int, start);
    QFETCH(UpDownAction, action);
    QFETCH(int, expected);

    QWidget window;
    window.resize(200, 60);
    QLineEdit* first = Controls::MakeEdit(&window, 4, 4, 50, 20, Toolkit::SansFont(11));
    auto* ud = new UpDown(&window, 60, 4, 33, 17, 1, 10, start);
    QLineEdit* last = Controls::MakeEdit(&window, 100, 4, 50, 20, Toolkit::SansFont(11));
    QVERIFY(ShowActive(&window));

    first->setFocus();
    PressKey(&window, Qt::Key_Tab);
    QVERIFY(last->hasFocus());  // no Tab stop

    QSignalSpy clicks(ud, &UpDown::Click);
    using A = UpDownAction;
    QToolButton* arrow = (action == A::ClickLeft || action == A::HoldLeft) ? ud->LeftArrow() : ud->RightArrow();
    switch (action) {
    case A::ClickLeft:
    case A::ClickRight:
        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(ud->hasFocus());  // so the arrow keys work after a click
        break;
    case A::KeyLeft:
    case A::KeyRight:
        ud->setFocus();
        PressKey(&window, action == A::KeyLeft ? Qt::Key_Left : Qt::Key_Right);
        break;
    case A::HoldLeft:
    case A::HoldRight:
        QTest::mousePress(arrow, Qt::LeftButton);
        QTRY_COMPARE(ud->Position(), expected);
        // Held on past the limit: no wrap, no further event.
        QTest::qWait(arrow->autoRepeatInterval() * 4);
        QTest::mouseRelease(arrow, Qt::LeftButton);
        break;
    }
    QCOMPARE(ud->Position(), expected);
    QCOMPARE(clicks.count(), std::abs(expected - start));
}

// ---------------------------------------------------------------- rule: speed buttons, glyphs

void TestToolkit::speedButtons_data() {
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("click");

    QTest::newRow("another") << 0 << 2;
    QTest::newRow("the one down") << 1 << 1;
}

void TestToolkit::speedButtons() {
    QFETCH(int, down);
    QFETCH(int, click);

    QWidget window;
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QList<QToolButton*> buttons;
    for (int i = 0; i < 3; ++i) buttons << Controls::MakeSpeedButton(&window, 4 + 30 * i, 4, 21, 22, glyph);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    buttons[down]->setChecked(true);
    QSignalSpy clicked(buttons[click], &QToolButton::clicked);
    QTest::mouseClick(buttons[click], Qt::LeftButton);

    QCOMPARE(clicked.count(), 1);
    for (int i = 0; i < 3; ++i) QCOMPARE(buttons[i]->isChecked(), i == click);
}

void TestToolkit::transparentGlyph_data() {
    QTest::addColumn<QColor>("key");

    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("olive") << QColor(128, 128, 0);
}

void TestToolkit::transparentGlyph() {
    QFETCH(QColor, key);

    QImage glyph(4, 3, QImage::Format_RGB32);
    glyph.fill(key);  // bottom-left included
    glyph.setPixelColor(0, 0, Qt::black);
    glyph.setPixelColor(1, 1, Qt::red);
    glyph.setPixelColor(2, 1, QColor(key.red(), key.green(), key.blue() ^ 1));  // next to the key, not it
    glyph.setPixelColor(3, 2, QColor(0, 0, 255));

    const QImage g = Controls::TransparentGlyph(glyph);
    QCOMPARE(g.size(), glyph.size());
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QColor in = glyph.pixelColor(x, y);
            const QColor out = g.pixelColor(x, y);
            if (in == key)
                QCOMPARE(out.alpha(), 0);
            else
                QCOMPARE(out, in);
        }
    }
}

// ---------------------------------------------------------------- rule: paint box over a picture

void TestToolkit::paintBox_data() {
    QTest::addColumn<bool>("flush");
    QTest::addColumn<Repaint>("repaint");

    // Updating the common parent is no test: Qt leaves the area under an
    // opaque child (the picture) alone then.
    QTest::newRow("flushed, hide and show") << true << Repaint::HideShow;
    QTest::newRow("flushed, picture beneath repainted") << true << Repaint::PictureBeneath;
    QTest::newRow("not flushed, hide and show") << false << Repaint::HideShow;
    QTest::newRow("not flushed, picture beneath repainted") << false << Repaint::PictureBeneath;
}

void TestToolkit::paintBox() {
    QFETCH(bool, flush);
    QFETCH(Repaint, repaint);

    const QColor blue(0, 0, 255), yellow(255, 255, 0), red(255, 0, 0), green(0, 160, 0), grey(192, 192, 192);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(blue);
    picture.setPixelColor(0, 0, yellow);
    picture.setPixelColor(59, 39, red);

    QWidget window;
    window.resize(100, 80);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, grey);
    window.setPalette(pal);
    auto* image = new PictureControl(&window, 10, 10, picture);
    auto* box = new PaintBox(&window, 10, 10, 60, 40, grey);
    QVERIFY(ShowActive(&window));

    // Unscaled: the picture's own size, its corner pixels at the control's corners.
    QCOMPARE(image->size(), picture.size());
    QTRY_COMPARE(OnScreen(&window, 10, 10), yellow);
    QCOMPARE(OnScreen(&window, 69, 49), red);
    QCOMPARE(OnScreen(&window, 70, 50), grey);

    Canvas& c = box->GetCanvas();
    c.PenColor = green;
    c.BrushColor = green;
    c.Rectangle(5, 5, 15, 15);
    QVERIFY(!box->IsClear());
    if (flush) box->Flush();
    switch (repaint) {
    case Repaint::HideShow:
        window.hide();
        QVERIFY(ShowActive(&window));
        break;
    case Repaint::PictureBeneath: image->update(); break;
    }
    QTRY_COMPARE(OnScreen(&window, 20, 20), green);
    QCOMPARE(OnScreen(&window, 40, 30), blue);  // nothing drawn there: the picture shows
    QCOMPARE(window.grab().toImage().pixelColor(20, 20), green);

    box->Refresh();
    QVERIFY(box->IsClear());
    QTRY_COMPARE(OnScreen(&window, 20, 20), blue);

    // The picture's own canvas shows at the next paint, through the cleared box.
    image->GetCanvas().SetPixel(30, 20, red);
    QTRY_COMPARE(OnScreen(&window, 40, 30), red);
}

// ---------------------------------------------------------------- rule: event processing

void TestToolkit::processMessages_data() {
    QTest::addColumn<Pending>("pending");

    QTest::newRow("posted event") << Pending::PostedEvent;
    QTest::newRow("due timer") << Pending::DueTimer;
    QTest::newRow("paint") << Pending::Paint;
}

void TestToolkit::processMessages() {
    QFETCH(Pending, pending);

    PaintCounter widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(widget.paints > 0);
    Toolkit::ProcessMessages();

    bool done = false;
    switch (pending) {
    case Pending::PostedEvent:
        QMetaObject::invokeMethod(&widget, [&] { done = true; }, Qt::QueuedConnection);
        break;
    case Pending::DueTimer: QTimer::singleShot(0, &widget, [&] { done = true; }); break;
    case Pending::Paint:
        widget.paints = 0;
        widget.update();
        break;
    }
    Toolkit::ProcessMessages();
    QVERIFY(pending == Pending::Paint ? widget.paints > 0 : done);
}

void TestToolkit::waitForNextEvent_data() {
    QTest::addColumn<bool>("fromThread");

    QTest::newRow("timer") << false;
    QTest::newRow("posted from another thread") << true;
}

void TestToolkit::waitForNextEvent() {
    QFETCH(bool, fromThread);
#ifdef _WIN32
    // Under Wine the dispatcher's wake-up message from another thread fails
    // ("Failed to post a message (Invalid thread ID.)") and the wait never ends.
    if (fromThread && GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        QSKIP("Wine does not deliver the wake-up posted from another thread");
#endif

    Toolkit::ProcessMessages();
    QObject receiver;
    bool arrived = false;
    std::thread poster;
    if (fromThread) {
        poster = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            QMetaObject::invokeMethod(&receiver, [&] { arrived = true; }, Qt::QueuedConnection);
        });
    } else {
        QTimer::singleShot(30, &receiver, [&] { arrived = true; });
    }
    // Without the wait these few passes would be over long before the event comes.
    for (int i = 0; i < 50 && !arrived; ++i) Toolkit::WaitForNextEvent();
    if (poster.joinable()) poster.join();
    QVERIFY(arrived);
}

void TestToolkit::eventGate_data() {
    QTest::addColumn<GateMode>("mode");

    QTest::newRow("disabled") << GateMode::Disabled;
    QTest::newRow("enabled") << GateMode::Enabled;
    QTest::newRow("opened") << GateMode::Opened;
}

void TestToolkit::eventGate() {
    QFETCH(GateMode, mode);

    EventGate gate;
    gate.Enabled = mode != GateMode::Disabled;
    gate.Pass();  // a fresh gate lets the first call through

    QObject receiver;
    bool arrived = false;
    QMetaObject::invokeMethod(&receiver, [&] { arrived = true; }, Qt::QueuedConnection);
    switch (mode) {
    case GateMode::Disabled:
        gate.Pass();
        QVERIFY(arrived);
        break;
    case GateMode::Opened:
        gate.Open();
        gate.Pass();
        QVERIFY(arrived);
        break;
    case GateMode::Enabled:
        gate.Pass();
        QVERIFY(!arrived);  // right after a pass, the next call is held back
        for (long i = 0; i < 500'000'000 && !arrived; ++i) gate.Pass();
        QVERIFY(arrived);
        break;
    }
}

// Due() tells, cheaply, whether a pass would process events: the first call
// of a fresh gate does, and then the clock is not even read for a few dozen
// calls; a turned-off gate always does.
void TestToolkit::eventGateDue() {
    EventGate gate;
    QVERIFY(gate.Due());
    gate.Process();
    for (int i = 0; i < 31; ++i) QVERIFY(!gate.Due());
    gate.Open();
    QVERIFY(gate.Due());
    gate.Enabled = false;
    for (int i = 0; i < 3; ++i) QVERIFY(gate.Due());
}

// ---------------------------------------------------------------- rule: message boxes

void TestToolkit::messageBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::newRow("message") << false << QMessageBox::NoIcon;
    QTest::newRow("error") << true << QMessageBox::Critical;
}

void TestToolkit::messageBoxes() {
    QFETCH(bool, error);
    QFETCH(QMessageBox::Icon, icon);

    const QString text = "Die Spannung ist zu groß.\nBitte einen kleineren Wert eingeben.";
    const QString title = "Zyklotron";
    QMessageBox* seen = nullptr;
    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon{};
    QList<QAbstractButton*> seenButtons;
    bool modal = false, closed = false;

    // Polls until the box is up, then answers it the way a user would.
    std::function<void()> answer = [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen) {
            QTimer::singleShot(5, answer);
            return;
        }
        seenText = seen->text();
        seenTitle = seen->windowTitle();
        seenIcon = seen->icon();
        seenButtons = seen->buttons();
        modal = seen->isModal();
        closed = true;
        QTest::mouseClick(seen->button(QMessageBox::Ok), Qt::LeftButton);
    };
    QTimer::singleShot(0, answer);

    if (error)
        Toolkit::ShowErrorBox(text);
    else
        Toolkit::ShowMessageBox(text, title);

    QVERIFY(closed);  // returned only after the box was answered
    QCOMPARE(seenText, text);
    if (!error) QCOMPARE(seenTitle, title);
    QCOMPARE(seenIcon, icon);
    QVERIFY(modal);
    QCOMPARE(seenButtons.size(), 1);
    QVERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr);
}

// ---------------------------------------------------------------- rule: built-in fonts

void TestToolkit::builtInFonts() {
    Toolkit::PrepareApplication();  // the second call, after initTestCase's

    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(Toolkit::SansFamily));
    QVERIFY(families.contains(Toolkit::SerifFamily));
    QCOMPARE(QFontInfo(Toolkit::SansFont(13, true)).family(), Toolkit::SansFamily);
    QCOMPARE(QFontInfo(Toolkit::SerifFont(13, false, true)).family(), Toolkit::SerifFamily);
    QCOMPARE(QApplication::font().family(), Toolkit::SansFamily);
    QCOMPARE(QApplication::font().pixelSize(), 11);

    // The machine's font of the same family and style (main's stand-in, as
    // another version of Liberation installed beside the program) does not
    // take the built-in one's place: the font drawn is the built-in file.
    for (const auto& [font, file] : {std::pair{Toolkit::SerifFont(23, true), "LiberationSerif-Bold.ttf"},
                                     std::pair{Toolkit::SansFont(11), "LiberationSans-Regular.ttf"}}) {
        const QRawFont own(QStringLiteral(":/fonts/") + file, font.pixelSize());
        QVERIFY2(own.isValid(), file);
        QCOMPARE(QRawFont::fromFont(font).fontTable("head"), own.fontTable("head"));
        QCOMPARE(QRawFont::fromFont(font).fontTable("name"), own.fontTable("name"));
    }
}

// Qt's own texts come in German from the program itself.
void TestToolkit::builtInTranslation() {
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString::fromUtf8("&Rückgängig"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QString::fromUtf8("Alles auswählen"));
    QCOMPARE(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText), QString("Strg+V"));
}

int main(int argc, char** argv) {
    // A font configuration of the test's own hides the machine's fonts, so
    // that what the tests find can only come from the program itself, but
    // for one stand-in: a font that claims the built-in serif's family and
    // bold style, as another version of the Liberation fonts installed on the
    // machine does (its sans, renamed as it is read).
    Q_INIT_RESOURCE(fonts);
    QTemporaryDir machineFonts;
    if (!machineFonts.isValid() ||
        !QFile::copy(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"), machineFonts.filePath("stand-in.ttf")))
        return 1;
    QFile fontConfig(machineFonts.filePath("fonts.conf"));
    if (!fontConfig.open(QIODevice::WriteOnly)) return 1;
    fontConfig.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>" +
                     machineFonts.path().toUtf8() +
                     "</dir>\n<match target=\"scan\"><test name=\"family\"><string>Liberation Sans</string></test>"
                     "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Liberation Serif</string></edit>"
                     "</match>\n</fontconfig>\n");
    fontConfig.close();
    qputenv("FONTCONFIG_FILE", fontConfig.fileName().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    TestToolkit test;
    return QTest::qExec(&test, argc, argv);
}

// A zoomed paint box keeps its surface scaled and scales again only what
// was drawn since it was last shown; it shows what scaling the whole
// surface afresh shows, also for what is drawn and not yet flushed.
static int LargestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

void TestToolkit::zoomedPaintBoxScalesOnlyWhatChanged_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("1.41") << 1.41;
    QTest::newRow("0.66") << 0.66;
    QTest::newRow("2.84") << 2.84;
}

void TestToolkit::zoomedPaintBoxScalesOnlyWhatChanged() {
    QFETCH(double, zoom);
    QWidget page;
    Zoom::Place(&page, QRect(0, 0, 200, 120));
    auto* stepwise = new PaintBox(&page, 0, 0, 200, 120, Qt::white);
    Zoom::Apply(&page, zoom);
    const auto draw = [](Canvas& c, int i) {
        c.PenColor = QColor(200, 30 * i, 0);
        c.MoveTo(10 + 20 * i, 10);
        c.LineTo(30 + 20 * i, 100 - 7 * i);
    };
    for (int i = 0; i < 6; ++i) {
        draw(stepwise->GetCanvas(), i);
        if (i != 5) stepwise->Flush();  // the last stroke shown before its flush
        stepwise->grab();
    }
    QWidget freshPage;
    Zoom::Place(&freshPage, QRect(0, 0, 200, 120));
    auto* whole = new PaintBox(&freshPage, 0, 0, 200, 120, Qt::white);
    Zoom::Apply(&freshPage, zoom);
    for (int i = 0; i < 6; ++i) draw(whole->GetCanvas(), i);
    whole->Flush();
    // Smoothing a part rounds a little differently from smoothing the whole:
    // one level of a colour channel at most.
    const int difference = LargestChannelDifference(stepwise->grab().toImage(), whole->grab().toImage());
    QVERIFY2(difference <= 1, qPrintable(QString("a colour channel differs by %1").arg(difference)));
    // Cleared, it shows nothing of before.
    stepwise->Refresh();
    whole->Refresh();
    QCOMPARE(stepwise->grab().toImage(), whole->grab().toImage());
}

void TestToolkit::paintBoxRepaintsAlongTheStrokes_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

// A run draws the orbit in short strokes, each flushed, and the window
// repaints now and then: the repaint covers the strokes, not the box
// around a whole turn of them.
void TestToolkit::paintBoxRepaintsAlongTheStrokes() {
    QFETCH(double, zoom);
    QWidget page;
    Zoom::Place(&page, QRect(0, 0, 300, 300));
    QImage picture(280, 280, QImage::Format_RGB32);
    picture.fill(Qt::white);
    new PictureControl(&page, 10, 10, picture);
    auto* box = new PaintBox(&page, 10, 10, 280, 280, Qt::white);
    Zoom::Apply(&page, zoom);
    QVERIFY(ShowActive(&page));
    qint64 painted = 0;
    PaintWatch watch(box, [&](const QRegion& r) {
        for (const QRect& rect : r) painted += qint64(rect.width()) * rect.height();
    });
    Canvas& c = box->GetCanvas();
    c.PenColor = Qt::red;
    c.MoveTo(260, 140);
    for (int i = 1; i <= 100; ++i) {
        const double a = i * 2 * M_PI / 100;
        c.LineTo(int(140 + 120 * std::cos(a)), int(140 - 120 * std::sin(a)));
        box->Flush();
    }
    QTRY_VERIFY(painted > 0);
    const qint64 whole = qint64(box->width()) * box->height();
    QVERIFY2(painted * 3 < whole, qPrintable(QString("repainted %1 of %2 pixels").arg(painted).arg(whole)));
    // All of the circle shows.
    const QImage shown = box->grab().toImage();
    for (int deg = 0; deg < 360; deg += 45) {
        const double a = deg * M_PI / 180;
        const QPoint p(int((140 + 120 * std::cos(a)) * zoom), int((140 - 120 * std::sin(a)) * zoom));
        bool red = false;
        for (int dx = -3; dx <= 3 && !red; ++dx)
            for (int dy = -3; dy <= 3 && !red; ++dy) red = shown.pixelColor(p + QPoint(dx, dy)).red() > 200 &&
                                                           shown.pixelColor(p + QPoint(dx, dy)).green() < 100;
        QVERIFY2(red, qPrintable(QString("no stroke at %1 degrees").arg(deg)));
    }
}

#include "tst_toolkit.moc"
