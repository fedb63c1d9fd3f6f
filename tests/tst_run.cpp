// START, the run loop and the result fields, through the real window.

#include "Fixture.h"

#include "simulation/Model.h"

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void referenceRuns_data();
    void referenceRuns();
};

void TestRun::referenceRuns_data() {
    QTest::addColumn<int>("fieldSign");
    QTest::addColumn<long long>("steps");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QStringList>("readouts");
    QTest::newRow("out of the plane") << +1 << 861260LL << 1723 << QStringList{"0,951", "4,73", "1,72", "0,0621"};
    QTest::newRow("into the plane") << -1 << 503363LL << 1007 << QStringList{"0,692", "2,50", "1,01", "0,0452"};
}

void TestRun::referenceRuns() {
    QFETCH(int, fieldSign);
    QFETCH(long long, steps);
    QFETCH(int, samples);
    QFETCH(QStringList, readouts);
    auto form = MakeForm();
    if (fieldSign < 0) form->SpeedButton2->click();
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    const SimulationState& s = form->State;
    QCOMPARE(s.SampleCount - 1, samples);
    QCOMPARE(static_cast<long long>(std::llrint(s.SimTime / Model::TimeStep)), steps);
    QCOMPARE((QStringList{form->Edit1->text(), form->Edit6->text(), form->Edit5->text(), form->Edit7->text()}),
             readouts);
    QCOMPARE(form->RunDepth, 0);
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
