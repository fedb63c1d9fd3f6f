// The keyboard focus: it stays on what the user can see, a button that hides
// itself hands the focus to the one that takes its place, Tab goes round, the
// arrow keys choose within a group, and every stop shows that it has the
// focus. Each at the page's own size and zoomed.

#include "Fixture.h"
#include "Measures.h"

#include "simulation/Model.h"
#include "toolkit/Zoom.h"

namespace {

QWidget* Focus() { return QApplication::focusWidget(); }

QString NameOf(QWidget* w) { return w ? w->objectName() : QString("(none)"); }

// The controls Tab visits from the focused one, in order, until it comes round.
QStringList TabCycle() {
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        const QString name = NameOf(Focus());
        if (visited.contains(name)) break;
        visited << name;
    }
    visited.sort();
    return visited;
}

}  // namespace

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddZooms(); }
    void pauseAndContinueBySpace();
    void tabGoesRound();
    void arrowsChooseInAGroup_data();
    void arrowsChooseInAGroup();
    void focusIsMarked_data();
    void focusIsMarked();
    void focusMarkStandsOut_data();
    void focusMarkStandsOut();
    void focusFollowsReplacement_data();
    void focusFollowsReplacement();
    void tabSkipsWhatOverlaysCover_data();
    void tabSkipsWhatOverlaysCover();
};

// Space on the focused Pause pauses the run, and the next Space continues
// it; neither reaches the trajectory check box.
void TestFocus::pauseAndContinueBySpace() {
    auto form = MakeForm(GlobalZoom());
    form->ScrollBar2->setValue(0);  // the particle never leaves: the run goes on until Löschen
    QWidget* afterPause = nullptr;
    QWidget* afterContinue = nullptr;
    bool paused = false, continued = false;
    WhileRunning(*form, [&] {
        form->Button14->setFocus();
        QTest::keyClick(Focus(), Qt::Key_Space);
        afterPause = Focus();
        paused = form->State.Paused;
        Soon(form.get(), [&] {  // inside the hold
            QTest::keyClick(Focus(), Qt::Key_Space);
            afterContinue = Focus();
            continued = !form->State.Paused && form->RunDepth > 0;
            Soon(form.get(), [&] { form->Button7->click(); }, 20);
        }, 20);
    });
    form->Button6->click();
    QVERIFY(paused);
    QCOMPARE(NameOf(afterPause), "Button15");
    QVERIFY(continued);
    QCOMPARE(NameOf(afterContinue), "Button14");
    QVERIFY(form->CheckBox1->isChecked());
    QCOMPARE(form->RunDepth, 0);
}

// Space on a button that opens an overlay (or hides itself) moves the focus
// to the button that closes it again, and back.
void TestFocus::focusFollowsReplacement_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("closer");
    QTest::newRow("Info, Zurück") << "Button4" << "Button8";
    QTest::newRow("diagrams, Schließen") << "Button9" << "Button5";
    QTest::newRow("einblenden, ausblenden") << "Button19" << "Button18";
    QTest::newRow("ausblenden, einblenden") << "Button18" << "Button19";
}

void TestFocus::focusFollowsReplacement() {
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    auto form = MakeForm(GlobalZoom());
    if (opener == "Button18") form->Button19->click();  // the trace shown, so "ausblenden" can be pressed
    auto* first = form->findChild<QPushButton*>(opener);
    first->setFocus();
    QCOMPARE(NameOf(Focus()), opener);
    QTest::keyClick(Focus(), Qt::Key_Space);
    // The information page's text takes the focus first; Tab goes on to its button.
    if (NameOf(Focus()) == "InfoText") QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(NameOf(Focus()), closer);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(NameOf(Focus()), opener);
}

// While an overlay is open, Tab visits only what can be seen.
void TestFocus::tabSkipsWhatOverlaysCover_data() {
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("information page") << "Button4" << QStringList{"InfoText", "Button8"};
    QTest::newRow("diagrams") << "Button9"
                              << QStringList{"Button19", "UpDown2", "UpDown1", "Image4",
                                             "Button5",  "UpDown3", "UpDown4", "Image7"};
}

void TestFocus::tabSkipsWhatOverlaysCover() {
    QFETCH(QString, overlay);
    QFETCH(QStringList, cycle);
    auto form = MakeForm(GlobalZoom());
    form->findChild<QPushButton*>(overlay)->click();
    QVERIFY(Focus());
    QStringList expected = cycle;
    expected.sort();
    QCOMPARE(TabCycle(), expected);
    // Keys typed now reach no parameter out of sight.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClicks(Focus(), "9");
    QCOMPARE(form->Edit2->text(), "560");
    QCOMPARE(form->ScrollBar2->value(), 560);
}

// Tab from the last stop comes to the first, Shift+Tab from the first to the
// last, through every control that can be seen.
void TestFocus::tabGoesRound() {
    auto form = MakeForm(GlobalZoom());
    // The page from top to bottom: each setting's slider, field and
    // "optimal" button, the particle, the run's buttons, the results, the views.
    const QStringList stops{"Button14",   "Button7",      "Button4",    "ScrollBar1", "CheckBox1", "Edit1",
                            "Edit6",      "Edit5",        "Edit7",      "Button9",    "PaintBox1", "Button19",
                            "ScrollBar2", "Edit2",        "SpeedButton1", "ScrollBar3", "Edit3",   "Button12",
                            "ScrollBar4", "Edit4",        "Button13",   "RadioButton1", "Button6"};
    form->Button6->setFocus();
    QStringList forward{NameOf(Focus())};
    for (int i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        forward << NameOf(Focus());
    }
    QCOMPARE(forward, QStringList{"Button6"} + stops);
    QStringList backward{NameOf(Focus())};
    for (int i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(NameOf(Focus()));
    }
    QCOMPARE(backward, QStringList{"Button6"} + stops);
}

// The arrow keys choose the particle and the field's direction: the group is
// one Tab stop, so they are the only way there by keyboard.
void TestFocus::arrowsChooseInAGroup_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("back");
    QTest::newRow("particle, Right and Left") << "RadioButton1" << "RadioButton2" << int(Qt::Key_Right)
                                              << int(Qt::Key_Left);
    QTest::newRow("field direction, Right and Left") << "SpeedButton1" << "SpeedButton2" << int(Qt::Key_Right)
                                                     << int(Qt::Key_Left);
}

void TestFocus::arrowsChooseInAGroup() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, key);
    QFETCH(int, back);
    auto form = MakeForm(GlobalZoom());
    auto* one = form->findChild<QAbstractButton*>(first);
    auto* two = form->findChild<QAbstractButton*>(second);
    one->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focus(), Qt::Key(key));
    QCOMPARE(NameOf(Focus()), second);
    QVERIFY(two->isChecked());
    if (second == "RadioButton2") QCOMPARE(form->State.Mass, Model::Helium.Mass);
    if (second == "SpeedButton2") QCOMPARE(form->State.FieldSign, -1);
    QTest::keyClick(Focus(), Qt::Key(back));
    QCOMPARE(NameOf(Focus()), first);
    QVERIFY(one->isChecked());
    if (first == "RadioButton1") QCOMPARE(form->State.Mass, Model::Proton.Mass);
    if (first == "SpeedButton1") QCOMPARE(form->State.FieldSign, +1);
}

// Each stop looks different with the focus than without it, reached by Tab
// from the stop before it.
void TestFocus::focusIsMarked_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    QTest::newRow("Bahnkurve") << "CheckBox1" << "ScrollBar1";
    QTest::newRow("Protonen") << "RadioButton1" << "Button13";
    QTest::newRow("START") << "Button6" << "RadioButton1";
    QTest::newRow("voltage slider") << "ScrollBar2" << "Button19";
    QTest::newRow("field direction") << "SpeedButton1" << "Edit2";
    QTest::newRow("voltage field") << "Edit2" << "ScrollBar2";
}

void TestFocus::focusIsMarked() {
    QFETCH(QString, control);
    QFETCH(QString, before);
    auto form = MakeForm(GlobalZoom());
    auto* c = form->findChild<QWidget*>(control);
    // The control and a margin round it, where rings are drawn.
    const QRect around(c->mapTo(form.get(), QPoint(-6, -6)), c->size() + QSize(12, 12));
    form->findChild<QWidget*>(before)->setFocus();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(NameOf(Focus()), control);
    const QImage with = form->grab(around).toImage();
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(NameOf(Focus()), before);
    const QImage without = form->grab(around).toImage();
    QVERIFY(with != without);
}

// The focus mark shows on light controls and dark grounds alike: across
// each edge, its outer line, as wide as the zoom makes two pixels, stands
// 3 : 1 or more against the ground around the control, and its inner line
// against the control's face: the white result field on the grey panel and
// the orbit view's light face on the teal. At the window's zoom and at twice it.
void TestFocus::focusMarkStandsOut_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    QTest::addColumn<double>("factor");
    for (const double factor : {1.0, 2.0}) {
        QTest::addRow("result field, zoom x %g", factor) << "Edit1" << "CheckBox1" << factor;
        QTest::addRow("orbit view, zoom x %g", factor) << "PaintBox1" << "Button9" << factor;
    }
}

void TestFocus::focusMarkStandsOut() {
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(double, factor);
    const double z = GlobalZoom() * factor;
    auto form = MakeForm(z);
    auto* c = form->findChild<QWidget*>(control);
    form->findChild<QWidget*>(before)->setFocus();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(NameOf(Focus()), control);
    // The whole page, also where it lies beyond the screen at the larger zooms.
    const QImage shown = form->Page->grab().toImage();
    const QRect r(c->mapTo(form->Page, QPoint(0, 0)), c->size());
    const int mark = Zoom::FocusMarkWidth(z), light = Zoom::Scaled(2, z), inset = Zoom::Scaled(3, z);
    // Each edge's middle, and the way out of the control there.
    const QList<std::pair<QPoint, QPoint>> edges{{{r.left(), r.center().y()}, {-1, 0}},
                                                 {{r.right(), r.center().y()}, {1, 0}},
                                                 {{r.center().x(), r.top()}, {0, -1}},
                                                 {{r.center().x(), r.bottom()}, {0, 1}}};
    for (const auto& [edge, out] : edges) {
        const QColor face = shown.pixelColor(edge - out * inset), ground = shown.pixelColor(edge + out * (mark + 1));
        for (int k = 1; k <= mark; ++k) {
            const QColor pixel = shown.pixelColor(edge + out * k);
            const bool outer = k > mark - light;
            const double contrast = outer ? Contrast(pixel, ground) : Contrast(pixel, face);
            QVERIFY2(contrast >= 3, qPrintable(QString("%1 px out at (%2, %3): %4 against %5, %6 : 1")
                                                   .arg(k)
                                                   .arg(edge.x())
                                                   .arg(edge.y())
                                                   .arg(pixel.name(), (outer ? ground : face).name())
                                                   .arg(contrast, 0, 'f', 2)));
        }
    }
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
