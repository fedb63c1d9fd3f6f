// The page filling a larger window: at its own size nothing changes; scaled
// up, clicks and keys land where the user sees the controls; F11 and Ctrl+0.

#include "Fixture.h"

#include "ui/PageScaler.h"

#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMenu>
#include <QScrollArea>

namespace {

// The page's pixels as the window shows them at scale 1.
QImage Shown(TForm1& form) {
    const QPoint at = form.Page->mapTo(&form, QPoint(0, 0));
    return form.grab(QRect(at, form.Page->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage PageImage(TForm1& form) { return form.Page->grab().toImage().convertToFormat(QImage::Format_RGB32); }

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

// A click where the user sees `widget`'s centre, sent to the window's
// widget under that point (the view while the page is scaled).
void ClickAsSeen(TForm1& form, QWidget* widget) {
    const QPoint inWindow = form.Scaler->MapToWindow(widget, widget->rect().center());
    QWidget* target = form.childAt(inWindow);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, inWindow));
}

}  // namespace

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void fitScale_data();
    void fitScale();
    void atOwnSizeUnchanged_data();
    void atOwnSizeUnchanged();
    void scaledFollowsTheWindow();
    void clickAndKeysLandWhereSeen();
    void boxesAndMenusWhenScaled();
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
    QTest::newRow("smaller") << QSize(600, 400) << 1.0;
    QTest::newRow("wider, lower") << QSize(1500, 700) << 1.0;
}

void TestScaling::fitScale() {
    QFETCH(QSize, area);
    QFETCH(double, scale);
    QCOMPARE(PageScaler::FitScale(area.width(), area.height(), 1037, 753), scale);
}

// At scale 1 (the window no larger than the page, or Ctrl+0) the page lies
// in the scroll area and the window shows its pixels exactly; a detour
// through the scaled view leaves nothing behind.
void TestScaling::atOwnSizeUnchanged_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ownSize");
    QTest::newRow("the page's size") << QSize(1037, 753) << false;
    QTest::newRow("smaller, scrolled") << QSize(700, 500) << false;
    QTest::newRow("large, own size chosen") << QSize(1920, 1048) << true;
}

void TestScaling::atOwnSizeUnchanged() {
    QFETCH(QSize, size);
    QFETCH(bool, ownSize);
    auto form = MakeFittingForm();
    form->Button6->click();  // something drawn on every view
    form->Button19->click();
    ResizeTo(*form, QSize(1920, 1048));
    const QImage scaledPage = PageImage(*form);
    if (ownSize) form->Scaler->SetFitting(false);
    ResizeTo(*form, size);
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QVERIFY(form->Scroller->isVisible());
    QVERIFY(!form->Scaler->View()->isVisible());
    QCOMPARE(form->Page->parentWidget(), form->Scroller->viewport());
    QCOMPARE(form->Page->size(), QSize(1037, 753));
    const QImage page = PageImage(*form);
    QCOMPARE(page, scaledPage);  // the page itself never changes with the scale
    if (size.width() >= 1037) {
        QCOMPARE(Shown(*form), page);
    } else {
        // Scrolled to the bottom right, the window shows the page's corner.
        form->Scroller->horizontalScrollBar()->setValue(form->Scroller->horizontalScrollBar()->maximum());
        form->Scroller->verticalScrollBar()->setValue(form->Scroller->verticalScrollBar()->maximum());
        const QRect visible = form->Scroller->viewport()->rect();
        const QPoint corner = form->Page->mapFrom(form->Scroller->viewport(), QPoint(0, 0));
        QCOMPARE(form->Scroller->viewport()->grab(visible).toImage().convertToFormat(QImage::Format_RGB32),
                 page.copy(QRect(corner, visible.size())));
    }
}

void TestScaling::scaledFollowsTheWindow() {
    auto form = MakeFittingForm();
    const QRect start = form->Button6->geometry();
    for (const QSize size : {QSize(1920, 1048), QSize(3840, 2108), QSize(1300, 900)}) {
        ResizeTo(*form, size);
        const double scale = PageScaler::FitScale(size.width(), size.height(), 1037, 753);
        QCOMPARE(form->Scaler->Scale(), scale);
        QVERIFY(form->Scaler->View()->isVisible());
        QVERIFY(!form->Scroller->isVisible());
        // The page keeps its designer geometry; only the view scales it.
        QCOMPARE(form->Page->size(), QSize(1037, 753));
        QCOMPARE(form->Button6->geometry(), start);
        const QPoint corner = form->Scaler->MapToWindow(form->Page, QPoint(1036, 752));
        QVERIFY(corner.x() < size.width() && corner.y() < size.height());
        QVERIFY(corner.x() >= size.width() - 2 || corner.y() >= size.height() - 2);  // fills one way
    }
    ResizeTo(*form, QSize(800, 600));
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QVERIFY(form->Scroller->isVisible());
}

// Scaled up, a click on START where the user sees it starts the run, and a
// click into a text field followed by keys types there.
void TestScaling::clickAndKeysLandWhereSeen() {
    auto form = MakeFittingForm();
    ResizeTo(*form, QSize(1920, 1048));
    QVERIFY(form->Scaler->Scale() > 1.3);
    QGraphicsView* view = form->Scaler->View();
    // Where START lies unscaled, the scaled page shows something else.
    // (Unscaled, the page lies at the window's top-left corner.)
    QVERIFY(form->Scaler->MapToWindow(form->Button6, QPoint(0, 0)) != form->Button6->mapTo(form->Page, QPoint(0, 0)));

    ClickAsSeen(*form, form->Edit2);
    QVERIFY(view->hasFocus());
    QCOMPARE(form->Page->focusWidget(), static_cast<QWidget*>(form->Edit2));
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(form->Edit2->text(), QString("56"));
    QCOMPARE(form->ScrollBar2->value(), 56);
    QTest::keyClicks(view, "0");
    QCOMPARE(form->Edit2->text(), QString("560"));
    QCOMPARE(form->ScrollBar2->value(), 560);

    ClickAsSeen(*form, form->Button6);
    QCOMPARE(form->State.SampleCount - 1, 1723);
    QCOMPARE(form->Edit1->text(), QString("0,951"));
    QCOMPARE(form->Edit7->text(), QString("0,0621"));
}

// Scaled up, START's message box still belongs to the window, and a text
// field's context menu opens where it was asked for.
void TestScaling::boxesAndMenusWhenScaled() {
    auto form = MakeFittingForm();
    ResizeTo(*form, QSize(1920, 1048));
    QVERIFY(form->Scaler->Scale() > 1.3);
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

    QGraphicsView* view = form->Scaler->View();
    const QPoint at = view->viewport()->mapFrom(form.get(), form->Scaler->MapToWindow(form->Edit2, QPoint(10, 10)));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(view->scene()->isActive());
    // A right click, as the window system delivers it: the button, then the menu request.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &ask);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = form->Edit2->findChild<QMenu*>()) && menu->isVisible());
    // The menu opens in the view, scaled with the page, at the point asked.
    QVERIFY(menu->graphicsProxyWidget());
    const QPoint menuAt = view->mapFromScene(menu->graphicsProxyWidget()->scenePos());
    QVERIFY((menuAt - at).manhattanLength() <= 2);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text();
    QVERIFY2(entries.size() >= 5, qPrintable(entries.join(", ")));  // undo, redo, cut, copy, paste, ...
    menu->close();
    QCOMPARE(form->Edit2->text(), QString("560"));
}

// Ctrl+0 switches between fitting the window and the page's own size, also
// while a text field has the focus, which keeps its text.
void TestScaling::fitOrOwnSizeWithCtrl0() {
    auto form = MakeFittingForm();
    ResizeTo(*form, QSize(1920, 1048));
    const double fit = form->Scaler->Scale();
    QVERIFY(fit > 1);
    ClickAsSeen(*form, form->Edit3);
    QCOMPARE(form->Page->focusWidget(), static_cast<QWidget*>(form->Edit3));
    QTest::keyClick(form->Scaler->View(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!form->Scaler->Fitting());
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QVERIFY(form->Scroller->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
    QTest::keyClick(form->Edit3, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(form->Scaler->Fitting());
    QCOMPARE(form->Scaler->Scale(), fit);
    QCOMPARE(form->Edit3->text(), QString("0,16"));
    QVERIFY(form->Scaler->View()->hasFocus());
    QCOMPARE(form->Page->focusWidget(), static_cast<QWidget*>(form->Edit3));
}

void TestScaling::fullScreenWithF11() {
    auto form = MakeForm();
    form->Edit2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    QCOMPARE(form->Edit2->text(), QString("560"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(!form->isFullScreen());
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
