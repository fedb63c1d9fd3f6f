// The page fitted to the window: zoomed natively in both directions, centred,
// every control an ordinary child of the window where it is drawn; at its
// own size nothing changes; F11 and Ctrl+0.

#include "Fixture.h"

#include "toolkit/Zoom.h"
#include "ui/ExportMenus.h"
#include "ui/PageScaler.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

namespace {

QImage PageImage(TForm1& form) { return form.Page->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The page's pixels as the window shows them.
QImage Shown(TForm1& form) {
    const QPoint at = form.Page->mapTo(&form, QPoint(0, 0));
    return form.grab(QRect(at, form.Page->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window, fitting the page to it as it does outside the tests.
std::unique_ptr<TForm1> MakeFittingForm() {
    auto form = MakeForm();
    form->Scaler->SetFitting(true);
    return form;
}

void ResizeTo(TForm1& form, QSize size) {
    form.showNormal();
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
}

// A click where the user sees `widget`'s centre, sent to whatever the window
// has under that point.
QWidget* ClickAsSeen(TForm1& form, QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint inWindow = widget->mapTo(&form, widget->rect().center());
    QWidget* target = form.childAt(inWindow);
    if (target) QTest::mouseClick(target, button, {}, target->mapFrom(&form, inWindow));
    return target;
}

// The sizes a popup of `kind` shows its text at: its font's pixel size, and
// for a menu the height of an entry. Each is opened as the user opens it and
// closed again.
void PopupSizes(TForm1& form, const QString& kind, QList<int>& sizes) {
    if (kind == "context menu") {
        // A right click on the orbit view.
        const QPoint at = form.PaintBox1->geometry().center();
        QContextMenuEvent ask(QContextMenuEvent::Mouse, at, form.Page->mapToGlobal(at));
        QApplication::sendEvent(form.Page, &ask);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = form.Page->findChild<QMenu*>()) && menu->isVisible());
        sizes << QFontInfo(menu->font()).pixelSize() << menu->actionGeometry(menu->actions().first()).height();
        const QPointer<QMenu> closing(menu);
        menu->close();
        QTRY_VERIFY(!closing);  // deleted on close
    } else if (kind == "message box") {
        // START with an invalid entry; its reset passes events before the
        // box opens, so the box is looked for until it is there.
        form.Edit2->setText("x");
        auto* watch = new QTimer(&form);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, watch, [&sizes, watch] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            watch->stop();
            watch->deleteLater();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == box->text()) sizes << QFontInfo(label->font()).pixelSize();
            box->button(QMessageBox::Ok)->click();
        });
        watch->start();
        form.Button6->click();
        form.Edit2->setText("560");
    } else {
        // Resting the pointer on the field direction's button.
        QWidget* button = form.SpeedButton1;
        const QPoint at = button->rect().center();
        QHelpEvent ask(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &ask);
        QTRY_VERIFY(QToolTip::isVisible());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) sizes << QFontInfo(w->font()).pixelSize();
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

}  // namespace

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddZooms(); }
    void fitScale_data();
    void fitScale();
    void atOwnSizeUnchanged_data();
    void atOwnSizeUnchanged();
    void fitsAndCentres();
    void controlsAtTheirZoomedPlaces();
    void clickAndKeysLandWhereSeen();
    void boxesAndMenus();
    void popupsTakeTheZoom_data();
    void popupsTakeTheZoom();
    void picturesKeepTheirDesignedPixels();
    void fitOrOwnSizeWithCtrl0();
    void fullScreenWithF11();
};

void TestScaling::fitScale_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("scale");
    QTest::newRow("maximised on 1920 x 1080") << QSize(1920, 1048) << 1048 / 753.0;
    QTest::newRow("maximised on 3840 x 2160") << QSize(3840, 2108) << 2108 / 753.0;
    QTest::newRow("wide and low") << QSize(3000, 900) << 900 / 753.0;
    QTest::newRow("narrow and high") << QSize(1300, 2000) << 1300 / 1037.0;
    QTest::newRow("the page's size") << QSize(1037, 753) << 1.0;
    QTest::newRow("maximised on 1366 x 768") << QSize(1366, 705) << 705 / 753.0;
    QTest::newRow("maximised on 1024 x 768") << QSize(1024, 705) << 705 / 753.0;
    QTest::newRow("wider, lower") << QSize(1500, 700) << 700 / 753.0;
    QTest::newRow("at the smallest zoom") << QSize(622, 452) << 0.6;
    QTest::newRow("smaller still: scrolls") << QSize(600, 400) << 0.6;
}

void TestScaling::fitScale() {
    QFETCH(QSize, area);
    QFETCH(double, scale);
    QCOMPARE(PageScaler::FitScale(area.width(), area.height(), 1037, 753), scale);
}

// At zoom 1 (the window the page's size, or Ctrl+0) the window shows the
// page's designed pixels; a detour through another zoom leaves nothing behind.
void TestScaling::atOwnSizeUnchanged_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ownSize");
    QTest::newRow("the page's size") << QSize(1037, 753) << false;
    QTest::newRow("smaller, own size chosen: scrolled") << QSize(700, 500) << true;
    QTest::newRow("large, own size chosen") << QSize(1920, 1048) << true;
}

void TestScaling::atOwnSizeUnchanged() {
    QFETCH(QSize, size);
    QFETCH(bool, ownSize);
    auto form = MakeForm();
    form->Button6->click();  // something drawn on every view
    form->Button19->click();
    const QImage designed = PageImage(*form);
    QCOMPARE(designed.size(), QSize(1037, 753));
    form->Scaler->SetZoom(GlobalZoom());
    QCOMPARE(form->Page->size(), Zoom::Scaled(QRect(0, 0, 1037, 753), GlobalZoom()).size());
    form->Scaler->SetFitting(!ownSize);
    ResizeTo(*form, size);
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QCOMPARE(form->Page->size(), QSize(1037, 753));
    QCOMPARE(PageImage(*form), designed);
    if (size.width() >= 1037) {
        QCOMPARE(Shown(*form), designed);
    } else {
        // Scrolled to the bottom right, the window shows the page's corner.
        form->Scroller->horizontalScrollBar()->setValue(form->Scroller->horizontalScrollBar()->maximum());
        form->Scroller->verticalScrollBar()->setValue(form->Scroller->verticalScrollBar()->maximum());
        const QRect visible = form->Scroller->viewport()->rect();
        const QPoint corner = form->Page->mapFrom(form->Scroller->viewport(), QPoint(0, 0));
        QCOMPARE(form->Scroller->viewport()->grab(visible).toImage().convertToFormat(QImage::Format_RGB32),
                 designed.copy(QRect(corner, visible.size())));
    }
}

// Fitting zooms the page in both directions to the largest size at which it
// fits, centred, with no scroll bar; below the smallest zoom it scrolls.
void TestScaling::fitsAndCentres() {
    auto form = MakeFittingForm();
    for (const QSize size : {QSize(1920, 1048), QSize(1366, 705), QSize(1024, 705), QSize(3840, 2108),
                             QSize(1300, 900), QSize(900, 600)}) {
        ResizeTo(*form, size);
        const double z = PageScaler::FitScale(size.width(), size.height(), 1037, 753);
        QCOMPARE(form->Scaler->Scale(), z);
        QCOMPARE(Zoom::Of(form->Page), z);
        const QSize page = Zoom::Scaled(QRect(0, 0, 1037, 753), z).size();
        QCOMPARE(form->Page->size(), page);
        QVERIFY(!form->Scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!form->Scroller->verticalScrollBar()->isVisible());
        const QPoint at = form->Page->mapTo(form.get(), QPoint(0, 0));
        QVERIFY(qAbs(at.x() - (size.width() - page.width()) / 2) <= 1);
        QVERIFY(qAbs(at.y() - (size.height() - page.height()) / 2) <= 1);
        QVERIFY(size.width() - page.width() <= 1 || size.height() - page.height() <= 1);  // fills one way
        // The band around the page is the window's grey.
        if (at.x() > 0) QCOMPARE(form->grab(QRect(0, size.height() / 2, 1, 1)).toImage().pixelColor(0, 0),
                                 QColor(65, 65, 65));
    }
    ResizeTo(*form, QSize(500, 400));
    QCOMPARE(form->Scaler->Scale(), PageScaler::MinimumZoom);
    QTRY_VERIFY(form->Scroller->horizontalScrollBar()->isVisible());
}

// Every control lies at its designed rectangle times the zoom, with its font
// times the zoom; where two designed rectangles meet, the zoomed ones meet
// too (no seam), and the index of the U still follows the U.
void TestScaling::controlsAtTheirZoomedPlaces() {
    const double z = GlobalZoom();
    auto form = MakeForm(z);
    QCOMPARE(form->Button6->geometry(), Zoom::Scaled(QRect(16, 20, 72, 28), z));
    QCOMPARE(form->Button6->font().pixelSize(), Zoom::Scaled(13, z));
    QCOMPARE(form->PaintBox1->geometry(), Zoom::Scaled(QRect(12, 12, 540, 540), z));
    QCOMPARE(form->PaintBox1->Surface().size(), QSize(540, 540));  // drawing stays at the designed pixels
    int touching = 0;
    const QList<QWidget*> controls = form->Page->findChildren<QWidget*>();
    for (QWidget* a : controls)
        for (QWidget* b : controls) {
            if (a->parentWidget() != b->parentWidget() || a == b) continue;
            const QRect da = Zoom::Designed(a), db = Zoom::Designed(b);
            if (da.right() + 1 == db.left() && da.top() < db.bottom() && db.top() < da.bottom()) {
                ++touching;
                QCOMPARE(a->geometry().right() + 1, b->geometry().left());
            }
            if (da.bottom() + 1 == db.top() && da.left() < db.right() && db.left() < da.right()) {
                ++touching;
                QCOMPARE(a->geometry().bottom() + 1, b->geometry().top());
            }
        }
    QVERIFY(touching > 0);
    const int afterU = form->Label9->x() + form->Label9->contentsMargins().left() +
                       QFontMetrics(form->Label9->font()).horizontalAdvance("Beschleunigungsspannung U");
    QCOMPARE(form->Label22->x(), afterU);
}

// Clicks land on the control under the pointer, and keys typed then go there.
void TestScaling::clickAndKeysLandWhereSeen() {
    auto form = MakeForm(GlobalZoom());
    QCOMPARE(ClickAsSeen(*form, form->Edit2), static_cast<QWidget*>(form->Edit2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(form->Edit2->text(), QString("56"));
    QCOMPARE(form->ScrollBar2->value(), 56);
    QTest::keyClicks(QApplication::focusWidget(), "0");
    QCOMPARE(form->Edit2->text(), QString("560"));

    QCOMPARE(ClickAsSeen(*form, form->Button6), static_cast<QWidget*>(form->Button6));
    QCOMPARE(form->State.SampleCount - 1, 1723);
    QCOMPARE(form->Edit1->text(), QString("0,951"));
    QCOMPARE(form->Edit7->text(), QString("0,0621"));
}

// START's message box belongs to the window, and a text field's context
// menu opens where it was asked for, with the field's own entries.
void TestScaling::boxesAndMenus() {
    auto form = MakeForm(GlobalZoom());
    form->Edit2->setText("x");
    QString text;
    QWidget* boxParent = nullptr;
    auto* watch = new QTimer(form.get());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watch->stop();
        text = box->text();
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    watch->start();
    ClickAsSeen(*form, form->Button6);
    QCOMPARE(text, QString("   Falsche Eingabe. Eingabe wiederholen"));
    QCOMPARE(boxParent, static_cast<QWidget*>(form.get()));
    form->Edit2->setText("560");

    const QPoint at(10, 10);
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, form->Edit2->mapToGlobal(at));
    QApplication::sendEvent(form->Edit2, &ask);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = form->Edit2->findChild<QMenu*>()) && menu->isVisible());
    QVERIFY((menu->pos() - form->Edit2->mapToGlobal(at)).manhattanLength() <= 2);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text();
    QVERIFY2(entries.size() >= 5, qPrintable(entries.join(", ")));  // undo, redo, cut, copy, paste, ...
    menu->close();
    QCOMPARE(form->Edit2->text(), QString("560"));
}

// Menus, message boxes and tooltips take the page's zoom: at the window's
// zoom and on a 3840 x 2160 screen (2.84) their text is about that many
// times its size at zoom 1, which is the same again after the detour.
void TestScaling::popupsTakeTheZoom_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"context menu", "message box", "tooltip"}) QTest::newRow(kind) << QString(kind);
}

void TestScaling::popupsTakeTheZoom() {
    QFETCH(QString, kind);
    auto form = MakeForm();
    QList<int> designed;
    PopupSizes(*form, kind, designed);
    QVERIFY(!designed.isEmpty());
    for (const double z : {GlobalZoom(), 2.84}) {
        form->Scaler->SetZoom(z);
        QList<int> zoomed;
        PopupSizes(*form, kind, zoomed);
        QCOMPARE(zoomed.size(), designed.size());
        for (qsizetype i = 0; i < zoomed.size(); ++i) {
            const double ratio = double(zoomed[i]) / designed[i];
            QVERIFY2(qAbs(ratio - z) <= 0.12 * z, qPrintable(QString("%1 of %2 at zoom %3").arg(zoomed[i]).arg(designed[i]).arg(z)));
            if (z > 2.8) QVERIFY(ratio >= 2.5);
        }
    }
    form->Scaler->SetZoom(1);
    QList<int> again;
    PopupSizes(*form, kind, again);
    QCOMPARE(again, designed);
}

// Copied and saved pictures come at the designed size with the designed
// pixels, whatever the zoom, and leave the window as it was.
void TestScaling::picturesKeepTheirDesignedPixels() {
    auto form = MakeForm();
    form->Button6->click();
    form->Button19->click();
    QList<QImage> designed;
    for (auto area : {ExportMenus::Orbit, ExportMenus::Trace}) designed << form->Export->Picture(area);
    form->Scaler->SetZoom(GlobalZoom());
    const QRect startAt = form->Button6->geometry();
    QCOMPARE(form->Export->Picture(ExportMenus::Orbit), designed[0]);
    QCOMPARE(form->Export->Picture(ExportMenus::Trace), designed[1]);
    QCOMPARE(Zoom::Of(form->Page), GlobalZoom());
    QCOMPARE(form->Button6->geometry(), startAt);
}

// Ctrl+0 switches between fitting the window and the page's own size, also
// while a text field has the focus, which keeps it and its text.
void TestScaling::fitOrOwnSizeWithCtrl0() {
    auto form = MakeFittingForm();
    ResizeTo(*form, QSize(1920, 1048));
    const double fit = form->Scaler->Scale();
    QVERIFY(fit > 1);
    ClickAsSeen(*form, form->Edit3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
    QTest::keyClick(form->Edit3, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!form->Scaler->Fitting());
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
    QTest::keyClick(form->Edit3, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(form->Scaler->Fitting());
    QCOMPARE(form->Scaler->Scale(), fit);
    QCOMPARE(form->Edit3->text(), QString("0,16"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
}

void TestScaling::fullScreenWithF11() {
    auto form = MakeForm(GlobalZoom());
    form->Edit2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    QCOMPARE(form->Edit2->text(), QString("560"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(!form->isFullScreen());
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
