// The window after start-up: values, layout, stacking, focus and tab order.

#include "Measures.h"
#include "Fixture.h"

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "toolkit/WindowPlacement.h"

#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryFile>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {


}  // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void startValues();
    void geometry_data();
    void geometry();
    void visibilityAtStart();
    void stacking();
    void focusAndTabOrder();
    void slidersShowFocus_data();
    void slidersShowFocus();
    void selectedParticleVisible_data();
    void selectedParticleVisible();
    void subscriptFollowsU();
    void contextMenuGerman_data();
    void contextMenuGerman();
    void fixedPageScrolls();
    void boundsFitArea_data();
    void boundsFitArea();
    void restoredWindowOnScreen_data();
    void restoredWindowOnScreen();
    void closeRequestStopsAndAllows();
};

void TestWindow::startValues() {
    auto form = MakeForm();
    const SimulationState& s = form->State;
    QCOMPARE(form->windowTitle(), QString("  Zyklotron"));
    QCOMPARE(form->Edit2->text(), QString("560"));
    QCOMPARE(form->Edit3->text(), QString("0,16"));
    QCOMPARE(form->Edit4->text(), QString("2,4392"));
    for (QLineEdit* e : {form->Edit2, form->Edit3, form->Edit4}) QCOMPARE(Controls::EditColor(e), QColor(Qt::white));
    // Eight blanks, not an empty text, unlike the three fields checked next.
    QCOMPARE(form->Edit1->text(), QString(8, ' '));
    for (QLineEdit* e : {form->Edit5, form->Edit6, form->Edit7}) QCOMPARE(e->text(), QString());
    QVERIFY(!s.InputInvalid && !s.Paused && !s.StopRequested && !s.Cleared);
    QCOMPARE(s.VoltageAmplitude, 560.0L);
    // QCOMPARE compares long double exactly; its tolerance covers only the narrower floating
    // types. The expected value is therefore a long double quotient: 0.16 has no exact binary
    // form, and a plain double literal could differ in the last bits.
    QCOMPARE(s.Field, 1600 / 10000.0L);
    // Compared as text with one decimal, which leaves out the last bits of the product. The 2,4392
    // in Edit4 is in MHz: 2π × 2439200 gives 15325945,6.
    QCOMPARE(Numbers::FormatFixed(s.Omega, 1), QString("15325945,6"));
    QCOMPARE(s.Mass, Model::Proton.Mass);
    QCOMPARE(s.Charge, Model::Proton.Charge);
    QCOMPARE(s.FieldSign, 1);
    QCOMPARE(s.SampleCount, 0);
    QCOMPARE(s.MarkerX, 0);
    QCOMPARE(s.MarkerY, 0);
    QCOMPARE(form->ScrollBar1->value(), 1000);  // the fixture's; the designer value is 700
    QVERIFY(form->RadioButton1->isChecked());
    QVERIFY(form->SpeedButton1->isChecked() && !form->SpeedButton2->isChecked());
    QVERIFY(form->CheckBox1->isChecked());
    QCOMPARE(form->Orbit.OrbitBitmap, form->Image2->Picture());
    QCOMPARE(form->Trace.TraceBitmap, form->Image8->Picture());
    QCOMPARE(form->Charts.TimeAxisLabels[6][8], QString("4,8"));  // built at the first activation
}

// Each rectangle is x, y, width, height, relative to the control's own parent, so equal numbers
// under different parents are different places on the page. The control's name doubles as the row
// name, which lets a single control be run or found in the log.
void TestWindow::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    const QList<std::pair<const char*, QRect>> rows{
        {"Image2", {12, 12, 540, 540}},     {"PaintBox1", {12, 12, 540, 540}}, {"Image8", {23, 561, 1002, 182}},
        {"PaintBox2", {23, 561, 1002, 182}}, {"Panel1", {568, 12, 457, 201}},   {"Panel6", {568, 212, 457, 47}},
        {"Panel3", {568, 267, 457, 134}},   {"Panel2", {568, 408, 457, 144}},  {"Panel14", {472, 24, 62, 62}},
        {"Panel16", {208, 96, 26, 26}},     {"Panel18", {328, 96, 26, 26}},    {"Panel20", {12, 560, 1013, 184}},
        {"Panel5", {12, 12, 1013, 540}},    {"Panel4", {10, 9, 1018, 737}},    {"Button18", {936, 568, 81, 25}},
        {"ScrollBar2", {16, 40, 297, 12}},  {"ScrollBar4", {16, 156, 297, 12}}, {"Edit3", {328, 92, 65, 24}},
        {"Button1", {704, 60, 73, 20}},     {"Button6", {16, 20, 72, 28}},     {"Button15", {104, 20, 72, 28}},
        {"ScrollBar1", {136, 101, 305, 12}}, {"Edit7", {296, 104, 49, 22}},    {"Button9", {296, 24, 113, 41}},
        {"Image4", {20, 8, 470, 470}},      {"Image7", {516, 8, 470, 470}},    {"UpDown4", {246, 12, 33, 17}},
        {"Image5", {32, 32, 954, 606}},     {"Button8", {464, 672, 105, 25}},  {"Button19", {923, 8, 81, 25}},
        {"SpeedButton2", {152, 70, 21, 22}}, {"Image15", {327, 4, 127, 37}},   {"Image1", {208, 24, 25, 19}}};
    for (const auto& [name, rect] : rows) QTest::newRow(name) << QString(name) << rect;
}

void TestWindow::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    auto form = MakeForm();
    auto* w = form->findChild<QWidget*>(name);
    // QFAIL returns from the test function, so the pointer is not used below when the lookup found
    // nothing.
    if (!w) {
        // Members are found by their designer names, set as object names.
        QFAIL(qPrintable("no control named " + name));
    }
    QCOMPARE(w->geometry(), rect);
}

void TestWindow::visibilityAtStart() {
    auto form = MakeForm();
    // The list type is spelled out because the members have different pointer types, from which a
    // bare braced list could not deduce a common one. isHidden() tells whether the widget itself
    // is hidden; a widget that is merely covered, or sits in a hidden parent, does not count.
    for (QWidget* w : std::initializer_list<QWidget*>{form->Panel5, form->Panel4, form->Panel16, form->Panel18,
                                                      form->Panel15, form->Button15, form->Label23, form->Label24,
                                                      form->Label25})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    for (QWidget* w : std::initializer_list<QWidget*>{form->Panel20, form->Panel17, form->Panel19, form->Panel14,
                                                      form->Button14, form->Button18, form->Button6})
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
}

// The panels are shown one after another and stay shown, so each check also proves the newest one
// lies above those before it. show() does not raise a child widget; the order found here is the
// one the form was built with.
void TestWindow::stacking() {
    auto form = MakeForm();
    auto top = [&](int x, int y) {
        // childAt gives the innermost visible widget at a point in page coordinates. The loop
        // climbs from there to the direct child of the page, so a hit on a label inside a panel
        // counts as the panel; a point with no child gives null.
        QWidget* w = form->Page->childAt(x, y);
        while (w && w->parentWidget() != form->Page) w = w->parentWidget();
        return w;
    };
    // The point lies in Button18 (x 936 to 1016, y 568 to 592) and in Panel20 (x 12 to 1024, y 560
    // to 743), so the answer depends on which is on top.
    QCOMPARE(top(940, 570), static_cast<QWidget*>(form->Panel20));  // the cover hides "ausblenden"
    form->Panel16->show();
    QCOMPARE(top(210, 100), static_cast<QWidget*>(form->Panel16));
    // Panel5 covers y 12 to 551. It takes the points at y 100 and 300 but not the one at 600,
    // which only Panel4, reaching down to y 745, takes over.
    form->Panel5->show();
    QCOMPARE(top(210, 100), static_cast<QWidget*>(form->Panel5));
    QCOMPARE(top(600, 300), static_cast<QWidget*>(form->Panel5));
    QCOMPARE(top(600, 600), static_cast<QWidget*>(form->Panel20));  // the overlay leaves the trace uncovered
    form->Panel4->show();
    QCOMPARE(top(600, 600), static_cast<QWidget*>(form->Panel4));
}

void TestWindow::focusAndTabOrder() {
    auto form = MakeForm();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button6));
    form->ScrollBar2->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 29; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        visited << (f->objectName().isEmpty() ? QString(f->metaObject()->className()) : f->objectName());
    }
    // The page from top to bottom, each slider followed by its field and its
    // "optimal" button. The unseen "Null" buttons and "ausblenden" under the
    // trace cover are no stops, nor the covered trace; the field direction is
    // one, at the button that is down; the orbit view follows the results.
    const QStringList expected{"ScrollBar2", "Edit2",      "SpeedButton1", "ScrollBar3", "Edit3",     "Button12",
                               "ScrollBar4", "Edit4",      "Button13",     "RadioButton1", "Button6", "Button14",
                               "Button7",    "Button4",    "ScrollBar1",   "CheckBox1",  "Edit1",     "Edit6",
                               "Edit5",      "Edit7",      "Button9",      "PaintBox1",  "Button19",  "ScrollBar2",
                               "Edit2",      "SpeedButton1", "ScrollBar3", "Edit3",      "Button12",  "ScrollBar4"};
    QCOMPARE(visited, expected);
}

// Reached with the keyboard, each slider shows a mark all around; the rest
// of it, and every slider without the focus, looks as before.
void TestWindow::slidersShowFocus_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("next");  // the tab stop after it

    QTest::newRow("voltage") << "ScrollBar2" << "Edit2";
    QTest::newRow("field strength") << "ScrollBar3" << "Edit3";
    QTest::newRow("frequency") << "ScrollBar4" << "Edit4";
    QTest::newRow("simulation speed") << "ScrollBar1" << "CheckBox1";
}

void TestWindow::slidersShowFocus() {
    QFETCH(QString, slider);
    QFETCH(QString, next);
    auto form = MakeForm();
    auto* s = form->findChild<QScrollBar*>(slider);
    const QList<QScrollBar*> all{form->ScrollBar1, form->ScrollBar2, form->ScrollBar3, form->ScrollBar4};
    QList<QImage> unfocused;
    // Taken while Button6 has the initial focus, so no slider carries a mark yet. The images stand
    // in the same order as the sliders and are matched by index below.
    for (QScrollBar* b : all) unfocused << b->grab().toImage();

    // Stepping back from the following stop brings the focus in by keyboard. Calling setFocus() on
    // the slider itself would give another focus reason, and the test would not show what a
    // keyboard user sees.
    form->findChild<QWidget*>(next)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s));

    for (int i = 0; i < all.size(); ++i) {
        const QImage now = all[i]->grab().toImage();
        if (all[i] != s) {
            QCOMPARE(now, unfocused[i]);
            continue;
        }
        const int w = now.width(), h = now.height();
        int edge = 0, edgeChanged = 0, insideChanged = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Distance to the nearest border: 0 on the outermost ring, 1 on the next. Ring 1
                // is counted on neither side, so the mark may be one or two pixels thick. For a
                // 297 x 12 image the outer ring has 2 × (297 + 12) - 4 = 614 pixels, and each must
                // have changed.
                const int inset = std::min({x, y, w - 1 - x, h - 1 - y});
                const bool changed = now.pixel(x, y) != unfocused[i].pixel(x, y);
                if (inset == 0) {
                    ++edge;
                    edgeChanged += changed;
                } else if (inset >= 2) {
                    insideChanged += changed;
                }
            }
        }
        QCOMPARE(edgeChanged, edge);
        QCOMPARE(insideChanged, 0);
    }
    // Once the focus has left, the slider must look exactly as it did at first, with no remains of
    // the mark.
    form->Button6->setFocus();
    QCOMPARE(s->grab().toImage(), unfocused[all.indexOf(s)]);
}

// The selected particle's mark stands out from the ground of the other's
// indicator, whichever is selected.
void TestWindow::selectedParticleVisible_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 1.41") << 1.41;
    QTest::newRow("zoom 2.8") << 2.8;
}

// On the dark panel the chosen particle carries a filled dot in the caption's
// colour, the other an empty ring on the panel's ground: the chosen one is
// the one with the dot, at every zoom.
void TestWindow::selectedParticleVisible() {
    QFETCH(double, zoom);
    auto form = MakeForm(zoom);
    const QColor ground = form->Panel6->palette().color(QPalette::Window);
    const QColor caption = form->RadioButton1->palette().color(QPalette::WindowText);
    for (QRadioButton* selected : {form->RadioButton1, form->RadioButton2}) {
        QTest::mouseClick(selected, Qt::LeftButton);
        QRadioButton* other = selected == form->RadioButton1 ? form->RadioButton2 : form->RadioButton1;
        QVERIFY(selected->isChecked() && !other->isChecked());
        // The indicator's centre, and the middle of its left edge a little inside.
        auto markAt = [](QRadioButton* r, bool edge) {
            QStyleOptionButton opt;
            opt.initFrom(r);
            const QRect indicator = r->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, r);
            const QPoint at = edge ? QPoint(indicator.left() + indicator.width() / 18, indicator.center().y())
                                   : indicator.center();
            return r->grab().toImage().pixelColor(at);
        };
        const QColor mark = markAt(selected, false), empty = markAt(other, false);
        const double contrast = Contrast(mark, empty);
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: mark %2 on %3, %4 : 1")
                                                 .arg(selected->objectName(), mark.name(), empty.name())
                                                 .arg(contrast)));
        QVERIFY2(Contrast(mark, caption) < 1.5, qPrintable(mark.name()));
        QVERIFY2(Contrast(empty, ground) < 1.5, qPrintable(empty.name()));
        // Both have their ring.
        for (QRadioButton* r : {selected, other})
            QVERIFY2(Contrast(markAt(r, true), ground) >= 3, qPrintable(markAt(r, true).name()));
    }
}

// The "a" of U with index a sits right after the U, with the font's own
// spacing, at its designed height.
void TestWindow::subscriptFollowsU() {
    auto form = MakeForm();
    // The text ends in a blank. It leaves no ink, so the last ink column of this label is the
    // right edge of the U.
    QCOMPARE(form->Label9->text(), QString("Beschleunigungsspannung U "));
    QCOMPARE(form->Label22->text(), QString("a"));
    // Columns of clear ink: more than half the way from the panel's grey to the white text.
    auto inkColumns = [](QLabel* label) {
        const QImage img = label->grab().toImage();
        // The corner pixel stands for the ground. With a ground of 128 the threshold is (128 +
        // 255) / 2 = 191, so faint smoothed edges do not count as ink.
        const int threshold = (qGray(img.pixel(0, 0)) + 255) / 2;
        QList<int> columns;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) > threshold) {
                    // Shifted into the parent's coordinates so that both labels can be compared,
                    // which holds only because they share a parent, as checked at the end. One
                    // bright pixel is enough for a column, and the columns come out in rising
                    // order.
                    columns << label->x() + x;
                    break;
                }
        return columns;
    };
    const QList<int> u = inkColumns(form->Label9), a = inkColumns(form->Label22);
    // first() and last() need a list that is not empty.
    QVERIFY(!u.isEmpty() && !a.isEmpty());
    // Number of blank columns between the letters: an end at 180 and a start at 182 give 1. A
    // negative value means they overlap.
    const int gap = a.first() - u.last() - 1;
    QVERIFY2(gap >= 0 && gap <= 2, qPrintable(QString("U ends at %1, a starts at %2").arg(u.last()).arg(a.first())));
    QCOMPARE(form->Label22->y(), 22);
    QCOMPARE(form->Label22->parentWidget(), form->Label9->parentWidget());
}

// The edit fields' own menu speaks German, shortcuts included.
void TestWindow::contextMenuGerman_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("entries");

    const QStringList editable{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen",
                               "Löschen", "Alles auswählen"};
    QTest::newRow("voltage") << "Edit2" << editable;
    QTest::newRow("frequency") << "Edit4" << editable;
    // The result field is expected to offer only what does not change its text.
    QTest::newRow("result field") << "Edit7" << QStringList{"&Kopieren", "Alles auswählen"};
}

void TestWindow::contextMenuGerman() {
    QFETCH(QString, field);
    QFETCH(QStringList, entries);
    auto form = MakeForm();
    auto* edit = form->findChild<QLineEdit*>(field);
    edit->setText("0,0621");
    // The caller owns the menu that Qt creates here. Declared after the form, it is destroyed
    // before it.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList seen, shortcuts;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        // Qt puts the shortcut behind a tab in the entry's text: "&Kopieren", tab, "Strg+C".
        // Without a tab the second section is empty, which the check below accepts.
        seen << a->text().section('\t', 0, 0);
        shortcuts << a->text().section('\t', 1);
    }
    QCOMPARE(seen, entries);
    for (const QString& s : shortcuts) QVERIFY2(s.isEmpty() || s.startsWith("Strg+"), qPrintable(s));
}

void TestWindow::fixedPageScrolls() {
    auto form = MakeForm();
    form->showNormal();
    form->resize(600, 400);
    // Layout and scroll bars follow the resize through events, so the condition is polled instead
    // of being read once.
    QTRY_VERIFY(form->Scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(form->Page->size(), QSize(1037, 753));
    // The spare room is 263 x 147, which puts the page near (131, 73). The check allows two pixels
    // in total for rounding.
    form->resize(1300, 900);
    QTRY_VERIFY(!form->Scroller->horizontalScrollBar()->isVisible());
    // Larger than the page, the window shows it centred.
    QVERIFY((form->Page->pos() - QPoint((1300 - 1037) / 2, (900 - 753) / 2)).manhattanLength() <= 2);
}

// Bounds keep their place and size where they fit the area, and are moved,
// or shrunk to it, where they do not.
void TestWindow::boundsFitArea_data() {
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");

    // Spans x 53 to 1173 and y 175 to 1390, so it fits a height of 1440 but not 768. There the
    // height is cut to the area and the top moves to the area's top, while x and width, which fit,
    // stay.
    const QRect designed(53, 175, 1120, 1215);
    QTest::newRow("large screen") << designed << QRect(0, 0, 1920, 1440) << designed;
    QTest::newRow("exactly fitting") << designed << QRect(53, 175, 1120, 1215) << designed;
    QTest::newRow("laptop") << designed << QRect(0, 0, 1366, 768) << QRect(53, 0, 1120, 768);
    QTest::newRow("laptop, panel at the top") << designed << QRect(0, 27, 1366, 741) << QRect(53, 27, 1120, 741);
    QTest::newRow("small screen") << designed << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // The right edge would be at 2620; moved back to 1920 it gives x = 1920 - 1120 = 800. The size
    // stays, as it fits.
    QTest::newRow("beyond the right edge") << QRect(1500, 175, 1120, 500) << QRect(0, 0, 1920, 1080)
                                           << QRect(800, 175, 1120, 500);
    QTest::newRow("screen to the right") << designed << QRect(1920, 0, 1366, 768) << QRect(1920, 0, 1120, 768);
    // The area ends at x = 0, so the bounds stop at its right edge, at -1120. For the screen to
    // the right they stop at the left edge, at 1920: they move no further than needed.
    QTest::newRow("screen to the left") << designed << QRect(-1366, 0, 1366, 768) << QRect(-1120, 0, 1120, 768);
    QTest::newRow("above the top") << QRect(10, -40, 300, 200) << QRect(0, 0, 800, 600) << QRect(10, 0, 300, 200);
}

void TestWindow::boundsFitArea() {
    QFETCH(QRect, bounds);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(Toolkit::FitIntoArea(bounds, area), fitted);
}

// Shown normal, and restored after being maximised, the window with its
// frame lies within the screen's available area; where the designed bounds
// fit, it has them. The offscreen platform's frame is 2 pixels wide.
void TestWindow::restoredWindowOnScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("restored");

    // The rectangles are without the frame. Two pixels on each side leave 768 - 4 = 764 for the
    // height, starting at y = 2; likewise 800 - 4 = 796 in the last row.
    QTest::newRow("laptop 1366 x 768") << QSize(1366, 768) << QRect(53, 2, 1120, 764);
    QTest::newRow("large 1920 x 1440") << QSize(1920, 1440) << QRect(53, 175, 1120, 1215);
    QTest::newRow("offscreen default 800 x 800") << QSize(800, 800) << QRect(2, 2, 796, 796);
}

// Runs in two roles. If the present screen has the wanted size, the window is checked here;
// otherwise a child process is started on such a screen and its result is taken over.
void TestWindow::restoredWindowOnScreen() {
    QFETCH(QSize, screen);
    QFETCH(QRect, restored);

    if (QGuiApplication::primaryScreen()->size() != screen) {
        // The variable is set only for the child. If its screen is still a different one, it fails
        // here instead of starting a child of its own without end.
        if (qEnvironmentVariableIsSet("ZYK_SCREEN_CHILD")) QFAIL("the platform did not take the screen");
        // The offscreen platform takes its screens from a file at start, so
        // another screen means this test again in a process of its own.
        QTemporaryFile config;
        QVERIFY(config.open());
        config.write(QString(R"({"screens": [{"name": "", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                         .arg(screen.width())
                         .arg(screen.height())
                         .toUtf8());
        // The child reads the file while it is still open here, so buffered text must be written
        // out first. The file is removed when config goes out of scope, hence the wait for the
        // child before returning.
        config.flush();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Named from the child's folder: a Windows path's drive colon would
        // end the platform's option.
        const QFileInfo file(config.fileName());
        child.setWorkingDirectory(file.absolutePath());
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName());
        env.insert("ZYK_SCREEN_CHILD", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Function and row name go as one argument, so the blanks in the row name do no harm and
        // the child runs just this row. The program's path is absolute and stays valid in the
        // changed working folder.
        child.start(QCoreApplication::applicationFilePath(),
                    {QString("restoredWindowOnScreen:") + QTest::currentDataTag()});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // An exit code of 0 also results when a test is skipped, so the pass line of this very
        // function is required as well.
        QVERIFY2(output.contains("PASS   : TestWindow::restoredWindowOnScreen("), qPrintable(output));
        return;
    }

    auto form = MakeForm();
    const QRect available = form->screen()->availableGeometry();
    QCOMPARE(form->geometry(), restored);
    // frameGeometry() includes the frame, geometry() does not; both are needed to show that the
    // border too lies on the screen.
    QVERIFY(available.contains(form->frameGeometry()));
    form->showMaximized();
    QTRY_VERIFY(form->isMaximized());
    form->showNormal();
    QTRY_VERIFY(!form->isMaximized());
    // The state can change before the size has settled, so the geometry is polled too.
    QTRY_COMPARE(form->geometry(), restored);
    QVERIFY(available.contains(form->frameGeometry()));
}

void TestWindow::closeRequestStopsAndAllows() {
    auto form = MakeForm();
    // Paused and canClose start with the opposite of what is expected, so the checks pass only if
    // FormCloseQuery sets both itself.
    form->State.Paused = true;
    bool canClose = false;
    form->FormCloseQuery(canClose);
    QVERIFY(canClose);
    QVERIFY(form->State.StopRequested);
    QVERIFY(!form->State.Paused);
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in a source file, not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
