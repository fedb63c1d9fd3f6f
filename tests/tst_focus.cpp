// The keyboard focus: it stays on what the user can see, and a button that
// hides itself hands the focus to the one that takes its place.

#include "Fixture.h"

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
    void pauseAndContinueBySpace();
    void focusFollowsReplacement_data();
    void focusFollowsReplacement();
    void tabSkipsWhatOverlaysCover_data();
    void tabSkipsWhatOverlaysCover();
};

// Space on the focused Pause pauses the run, and the next Space continues
// it; neither reaches the trajectory check box.
void TestFocus::pauseAndContinueBySpace() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);  // the particle never leaves: the run goes on until Löschen
    QWidget* afterPause = nullptr;
    QWidget* afterContinue = nullptr;
    bool paused = false, continued = false;
    Soon(form.get(), [&] {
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
    }, 20);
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
    auto form = MakeForm();
    if (opener == "Button18") form->Button19->click();  // the trace shown, so "ausblenden" can be pressed
    auto* first = form->findChild<QPushButton*>(opener);
    first->setFocus();
    QCOMPARE(NameOf(Focus()), opener);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(NameOf(Focus()), closer);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(NameOf(Focus()), opener);
}

// While an overlay is open, Tab visits only what can be seen.
void TestFocus::tabSkipsWhatOverlaysCover_data() {
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("information page") << "Button4" << QStringList{"Button8"};
    QTest::newRow("diagrams") << "Button9"
                              << QStringList{"Button19", "UpDown2", "UpDown1", "Button5", "UpDown3", "UpDown4"};
}

void TestFocus::tabSkipsWhatOverlaysCover() {
    QFETCH(QString, overlay);
    QFETCH(QStringList, cycle);
    auto form = MakeForm();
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

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
