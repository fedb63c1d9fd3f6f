// The page on screens scaled by the system (Windows' 100 to 200 %): each
// scaling is a screen of its own DPI, so each runs in a process of its own
// (this program, started again with --page-at), which shows the window
// maximised as the program does, takes its picture and looks it over, and
// copies a diagram as a picture after a run.

#include "toolkit/Application.h"
#include "toolkit/Widgets.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"
#include "ui/PageScaler.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

QStringList faults;

void Fault(const QString& what) { faults << what; }

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// `w`'s rectangle in the picture's device pixels.
QRect OnPicture(const QWidget* w, const QWidget* window, double ratio) {
    const QRectF r(QPointF(w->mapTo(window, QPoint(0, 0))), QSizeF(w->size()));
    return QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
}

// A row where most of the picture is black: a band the page does not cover.
void LookForBands(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        int black = 0;
        for (int x = 0; x < image.width(); ++x) black += qGray(image.pixel(x, y)) < 16;
        if (black > image.width() / 2) return Fault(QString("row %1 is black").arg(y));
    }
}

// Each raised panel shows its bevel at the middle of each edge: a pixel of
// the outermost few unlike the panel's fill.
void LookForBorders(const QImage& image, TForm1& form, double ratio) {
    const int reach = std::max(2, int(std::ceil(ratio * form.Scaler->Scale())) + 1);
    for (Panel* panel : {form.Panel1, form.Panel6, form.Panel3, form.Panel2, form.Panel20, form.Panel21}) {
        if (!panel->isVisible()) continue;
        const QRect r = OnPicture(panel, &form, ratio);
        const QRgb fill = image.pixel(r.center());
        const struct {
            const char* edge;
            QPoint from, step;
        } edges[] = {{"left", {r.left(), r.center().y()}, {1, 0}},
                     {"right", {r.right(), r.center().y()}, {-1, 0}},
                     {"top", {r.center().x(), r.top()}, {0, 1}},
                     {"bottom", {r.center().x(), r.bottom()}, {0, -1}}};
        for (const auto& e : edges) {
            bool seen = false;
            for (int i = 0; i < reach && !seen; ++i) {
                const QPoint at = e.from + e.step * i;
                seen = image.rect().contains(at) && Distance(image.pixel(at), fill) > 24;
            }
            if (!seen) Fault(QString("%1 has no %2 border").arg(panel->objectName(), e.edge));
        }
    }
}

// Pictures shown zoomed keep their own edge colour to the last device pixel:
// no dark line where the smoothing reached outside the picture.
void LookForStrayLines(const QImage& image, TForm1& form, double ratio) {
    for (PictureControl* picture : {form.Image6, form.Image15}) {
        const QRect r = OnPicture(picture, &form, ratio).adjusted(0, 0, -1, -1);
        const QImage& own = picture->Picture();
        const QRgb corner = own.pixel(0, own.height() - 1);
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y : {r.top(), r.bottom()})
                if (Distance(image.pixel(x, y), corner) > 40)
                    return Fault(QString("%1 has a stray line at (%2, %3)").arg(picture->objectName()).arg(x).arg(y));
    }
}

// Text drawn smoothly has levels between its ink and its ground.
void LookForSmoothText(const QImage& image, TForm1& form, double ratio) {
    const QRect r = OnPicture(form.Label9, &form, ratio);
    QSet<int> levels;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) levels.insert(qGray(image.pixel(x, y)));
    if (levels.size() < 8) Fault(QString("Label9 shows %1 grey levels, not smoothed").arg(levels.size()));
}

// In the started process: the window maximised, its picture saved to `path`,
// what is wrong with it on standard output.
int TakePageAt(int argc, char** argv, const char* path) {
    Toolkit::PrepareScreenScaling();
    QApplication app(argc, argv);
    TForm1 form;
    form.showMaximized();
    QElapsedTimer waited;
    waited.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed() && form.isMaximized()) &&
           waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    const double ratio = form.devicePixelRatioF();
    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    LookForBands(image);
    LookForBorders(image, form, ratio);
    LookForStrayLines(image, form, ratio);
    LookForSmoothText(image, form, ratio);
    // The diagrams copied as pictures, after a run at the top speed.
    form.ScrollBar1->setValue(1000);
    form.Button6->click();
    form.Button9->click();
    const QImage diagram = form.Export->Picture(ExportMenus::SpeedDiagram);
    std::printf("ratio %g zoom %g\n", ratio, form.Scaler->Scale());
    if (!diagram.save(QString::fromLocal8Bit(path) + ".t-v.png")) return 2;
    for (const QString& f : faults) std::printf("fault: %s\n", qPrintable(f));
    return image.save(QString::fromLocal8Bit(path)) ? 0 : 2;
}

}  // namespace

class TestScreenScaling : public QObject {
    Q_OBJECT
private slots:
    void pageWholeAndClean_data();
    void pageWholeAndClean();

private:
    // The page's picture on a 1920 x 1080 screen of `dpi`, and what the
    // process reported of it.
    QImage PageAt(int dpi, QString& report);
    QTemporaryDir dir_;
};

QImage TestScreenScaling::PageAt(int dpi, QString& report) {
    const QString screen = dir_.filePath(QString("screen-%1.json").arg(dpi));
    QFile file(screen);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QString("{\"screens\": [{\"name\": \"\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1080, "
                       "\"logicalDpi\": %1}]}\n")
                   .arg(dpi)
                   .toUtf8());
    file.close();
    const QString picture = dir_.filePath(QString("page-%1.png").arg(dpi));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Named from the process's folder: a Windows path's drive colon would end
    // the platform's argument.
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + QFileInfo(screen).fileName());
    process.setWorkingDirectory(dir_.path());
    env.remove("QT_SCALE_FACTOR");
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {"--page-at", picture});
    if (!process.waitForFinished(120000)) return {};
    report = QString::fromLocal8Bit(process.readAllStandardOutput()) +
             QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode() == 0 ? QImage(picture) : QImage();
}

void TestScreenScaling::pageWholeAndClean_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("125 %") << 120;
    QTest::newRow("150 %") << 144;
    QTest::newRow("200 %") << 192;
}

// At 125 and 150 % the page is, pixel for pixel, the page at ratio 1 (its
// own zoom fits it to the screen); at 200 % it is drawn at twice the detail,
// whole: no band, every border, no stray line, smooth text.
void TestScreenScaling::pageWholeAndClean() {
    QFETCH(int, dpi);
    QVERIFY(dir_.isValid());
    QString plainReport, report;
    const QImage plain = PageAt(96, plainReport);
    QVERIFY2(!plain.isNull(), qPrintable(plainReport));
    QVERIFY2(!plainReport.contains("fault:"), qPrintable(plainReport));
    const QImage scaled = PageAt(dpi, report);
    QVERIFY2(!scaled.isNull(), qPrintable(report));
    QVERIFY2(!report.contains("fault:"), qPrintable(report));
    QCOMPARE(scaled.size(), plain.size());
    if (dpi < 168) QVERIFY2(scaled == plain, qPrintable(report));
    // A copied diagram has its designed pixels on every screen; at 200 %,
    // where Qt leaves the fonts unhinted, its texts' edges may differ.
    const QImage plainDiagram =
        QImage(dir_.filePath("page-96.png.t-v.png")).convertToFormat(QImage::Format_RGB32);
    const QImage scaledDiagram =
        QImage(dir_.filePath(QString("page-%1.png.t-v.png").arg(dpi))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(plainDiagram.size(), QSize(470, 470));
    QCOMPARE(scaledDiagram.size(), plainDiagram.size());
    int differ = 0;
    for (int y = 0; y < plainDiagram.height(); ++y)
        for (int x = 0; x < plainDiagram.width(); ++x) differ += plainDiagram.pixel(x, y) != scaledDiagram.pixel(x, y);
    QVERIFY2(dpi < 168 ? differ == 0 : differ < plainDiagram.width() * plainDiagram.height() / 50,
             qPrintable(QString("%1 pixels differ").arg(differ)));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--page-at") == 0) return TakePageAt(argc, argv, argv[2]);
    QApplication app(argc, argv);
    TestScreenScaling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenscaling.moc"
