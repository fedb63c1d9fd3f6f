// The window after start-up: values, layout, stacking, focus and tab order.

#include "Fixture.h"

#include "simulation/Model.h"
#include "toolkit/Numbers.h"

#include <QScrollArea>

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void startValues();
    void geometry_data();
    void geometry();
    void visibilityAtStart();
    void stacking();
    void focusAndTabOrder();
    void fixedPageScrolls();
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
    QCOMPARE(form->Edit1->text(), QString(8, ' '));
    for (QLineEdit* e : {form->Edit5, form->Edit6, form->Edit7}) QCOMPARE(e->text(), QString());
    QVERIFY(!s.InputInvalid && !s.Paused && !s.StopRequested && !s.Cleared);
    QCOMPARE(s.VoltageAmplitude, 560.0L);
    QCOMPARE(s.Field, 1600 / 10000.0L);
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
    if (!w) {
        // Members are found by their designer names, set as object names.
        QFAIL(qPrintable("no control named " + name));
    }
    QCOMPARE(w->geometry(), rect);
}

void TestWindow::visibilityAtStart() {
    auto form = MakeForm();
    for (QWidget* w : std::initializer_list<QWidget*>{form->Panel5, form->Panel4, form->Panel16, form->Panel18,
                                                      form->Panel15, form->Button15, form->Label23, form->Label24,
                                                      form->Label25})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    for (QWidget* w : std::initializer_list<QWidget*>{form->Panel20, form->Panel17, form->Panel19, form->Panel14,
                                                      form->Button14, form->Button18, form->Button6})
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
}

void TestWindow::stacking() {
    auto form = MakeForm();
    auto top = [&](int x, int y) {
        QWidget* w = form->Page->childAt(x, y);
        while (w && w->parentWidget() != form->Page) w = w->parentWidget();
        return w;
    };
    QCOMPARE(top(940, 570), static_cast<QWidget*>(form->Panel20));  // the cover hides "ausblenden"
    form->Panel16->show();
    QCOMPARE(top(210, 100), static_cast<QWidget*>(form->Panel16));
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
    // The unseen "Null" buttons and "ausblenden" under the trace cover are no
    // stops; the field direction is one, at the button that is down.
    const QStringList expected{"ScrollBar2", "SpeedButton1", "ScrollBar3", "Edit2",     "Edit3",    "ScrollBar4",
                               "Edit4",      "Button13",     "Button12",   "Button4",   "Button6",  "Button7",
                               "ScrollBar1", "Button14",     "CheckBox1",  "Edit1",     "Edit5",    "Edit6",
                               "Edit7",      "Button9",      "RadioButton1", "Button19", "ScrollBar2",
                               "SpeedButton1", "ScrollBar3", "Edit2",      "Edit3",     "ScrollBar4", "Edit4",
                               "Button13"};
    QCOMPARE(visited, expected);
}

void TestWindow::fixedPageScrolls() {
    auto form = MakeForm();
    form->showNormal();
    form->resize(600, 400);
    QTRY_VERIFY(form->Scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(form->Page->size(), QSize(1037, 753));
    form->resize(1300, 900);
    QTRY_VERIFY(!form->Scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(form->Page->pos(), QPoint(0, 0));
}

void TestWindow::closeRequestStopsAndAllows() {
    auto form = MakeForm();
    form->State.Paused = true;
    bool canClose = false;
    form->FormCloseQuery(canClose);
    QVERIFY(canClose);
    QVERIFY(form->State.StopRequested);
    QVERIFY(!form->State.Paused);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
