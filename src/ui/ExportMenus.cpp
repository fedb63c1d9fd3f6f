#include "ui/ExportMenus.h"

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "toolkit/Files.h"
#include "toolkit/Numbers.h"
#include "toolkit/Zoom.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStorageInfo>

namespace {

// Titles of the areas in the keyboard's menu, and the default file names.
QString Title(ExportMenus::Area area) {
    switch (area) {
    case ExportMenus::Orbit: return ExportMenus::tr("Bahn");
    case ExportMenus::Trace: return ExportMenus::tr("Spannungsverlauf");
    case ExportMenus::SpeedDiagram: return ExportMenus::tr("t-v-Diagramm");
    case ExportMenus::EnergyDiagram: return ExportMenus::tr("t-E-Diagramm");
    default: return ExportMenus::tr("Ergebnisse");
    }
}

QString FileName(ExportMenus::Area area) {
    switch (area) {
    case ExportMenus::Orbit: return ExportMenus::tr("Zyklotron-Bahn.png");
    case ExportMenus::Trace: return ExportMenus::tr("Zyklotron-Spannung.png");
    case ExportMenus::SpeedDiagram: return ExportMenus::tr("Zyklotron-t-v-Diagramm.png");
    default: return ExportMenus::tr("Zyklotron-t-E-Diagramm.png");
    }
}

// A CSV file's column separator: not the decimal separator of the numbers in it.
QChar CsvSeparator() { return Numbers::DecimalSeparator() == u',' ? u';' : u','; }

// Enough digits to keep neighbouring samples apart.
constexpr int Digits = 6;

}  // namespace

ExportMenus::ExportMenus(TForm1& form) : QObject(&form), form_(form) {
    // Context-menu events that no control takes reach the page.
    form_.Page->installEventFilter(this);
    // The result fields keep their own menu, with the readings added.
    for (QLineEdit* field : {form_.Edit1, form_.Edit6, form_.Edit5, form_.Edit7}) field->installEventFilter(this);
}

bool ExportMenus::Shown(Area area) const {
    if (!form_.Panel4->isHidden()) return false;  // the information page covers everything
    const bool diagrams = !form_.Panel5->isHidden();
    switch (area) {
    case Orbit:
    case Results: return !diagrams;
    case Trace: return true;
    case SpeedDiagram:
    case EnergyDiagram: return diagrams;
    default: return false;
    }
}

QRect ExportMenus::AreaRect(Area area) const {
    const auto onPage = [this](const QWidget* w) { return QRect(w->mapTo(form_.Page, QPoint(0, 0)), w->size()); };
    switch (area) {
    case Orbit: return onPage(form_.PaintBox1);
    case Trace: return onPage(form_.PaintBox2);
    case SpeedDiagram: return onPage(form_.Image4);
    case EnergyDiagram: return onPage(form_.Image7);
    case Results: return onPage(form_.Panel2);
    default: return {};
    }
}

ExportMenus::Area ExportMenus::AreaAt(QPoint pagePos) const {
    for (Area area : {SpeedDiagram, EnergyDiagram, Orbit, Results})
        if (Shown(area) && AreaRect(area).contains(pagePos)) return area;
    // The trace's frame and its cover count as the trace.
    if (Shown(Trace) && QRect(form_.Shape5->geometry()).contains(pagePos)) return Trace;
    return None;
}

QImage ExportMenus::Picture(Area area) const {
    // Drawn from the widgets as they stand, so signs, marker, cover, labels
    // and curve come out as the user sees them, and at the page's designed
    // size whatever its zoom, so the views keep their own pixels.
    // Drawn into a picture of its own pixels, not grabbed: on a screen scaled
    // by the system a grab has the screen's pixels.
    Zoom::DesignedSize designed(form_.Page);
    const QRect at = AreaRect(area);
    QImage picture(at.size(), QImage::Format_RGB32);
    picture.fill(form_.Page->palette().color(QPalette::Window));
    form_.Page->render(&picture, QPoint(), QRegion(at));
    if (area != Trace) return picture;
    // A picture of the trace shows the trace, not the button lying on it.
    QPainter p(&picture);
    if (form_.Panel20->isHidden()) {
        const QRect button = form_.Button18->geometry();
        const QRect onPicture = button.translated(-at.topLeft());
        const QRect onTrace = button.translated(-form_.Image8->pos());
        p.drawImage(onPicture.topLeft(), form_.Image8->Picture(), onTrace);
        if (!form_.PaintBox2->IsClear()) {
            const QRect onSurface = button.translated(-form_.PaintBox2->pos());
            p.drawImage(onPicture.topLeft(), form_.PaintBox2->Surface(), onSurface);
        }
    } else {
        // Covered: the cover without its button.
        const QRect button(form_.Button19->mapTo(form_.Page, QPoint(0, 0)), form_.Button19->size());
        p.fillRect(button.translated(-at.topLeft()), form_.Panel20->palette().color(QPalette::Window));
    }
    return picture;
}

bool ExportMenus::HasMeasurements() const { return form_.State.SampleCount > 1; }

QString ExportMenus::Measurements(QChar separator, const QString& lineEnd) const {
    const SimulationState& s = form_.State;
    QString text =
        QStringList{tr("Zeit in µs"), tr("Geschwindigkeit in 10⁶ m/s"), tr("Kinetische Energie in keV")}.join(
            separator) +
        lineEnd;
    // As the result fields compute them, with the particle selected now.
    for (int k = 1; k <= s.SampleCount - 1; ++k) {
        const SpeedSample& sample = s.Samples[k];
        const long double v = sample.Speed;
        text += Numbers::FormatSignificant(sample.Time * 1000000.0L, Digits) + separator +
                Numbers::FormatSignificant(v / 1000000, Digits) + separator +
                Numbers::FormatSignificant(Model::KineticEnergyKeV(s.Mass, v), Digits) + lineEnd;
    }
    return text;
}

QString ExportMenus::ReadingsText() const {
    const struct {
        QLabel* name;
        QLineEdit* field;
        QString unit;
    } rows[] = {{form_.Label15, form_.Edit1, QString::fromUtf8("10⁶ m/s")},
                {form_.Label20, form_.Edit6, QStringLiteral("keV")},
                {form_.Label18, form_.Edit5, QString::fromUtf8("µs")},
                {form_.Label28, form_.Edit7, QStringLiteral("m")}};
    QString text;
    for (const auto& row : rows) text += row.name->text() + '\t' + row.field->text().trimmed() + '\t' + row.unit + '\n';
    return text;
}

void ExportMenus::AddEntries(QMenu* menu, Area area) {
    if (area == Results) {
        menu->addAction(tr("Ergebnisse kopieren"), this, [this] { CopyReadings(); });
        return;
    }
    AddPictureEntries(menu, [this, area] { return Picture(area); }, FileName(area), nullptr);
    if (area != SpeedDiagram && area != EnergyDiagram) return;
    // Before any run there is nothing to take.
    menu->addAction(tr("Messwerte kopieren"), this, [this] { CopyMeasurements(); })->setEnabled(HasMeasurements());
    menu->addAction(tr("Messwerte speichern …"), this, [this] { SaveMeasurements(); })
        ->setEnabled(HasMeasurements());
}

void ExportMenus::AddPictureEntries(QMenu* menu, const std::function<QImage()>& picture, const QString& fileName,
                                    QWidget* parent) {
    menu->addAction(tr("Bild kopieren"), this, [picture] { QGuiApplication::clipboard()->setImage(picture()); });
    menu->addAction(tr("Bild speichern …"), this,
                    [this, picture, fileName, parent] { SavePicture(picture(), fileName, parent); });
}

QMenu* ExportMenus::PictureMenu(const std::function<QImage()>& picture, const QString& fileName, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddPictureEntries(menu, picture, fileName, parent ? parent->window() : nullptr);
    return menu;
}

QMenu* ExportMenus::MenuFor(Area area, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (area != None) {
        AddEntries(menu, area);
        return menu;
    }
    for (Area a : {Orbit, Trace, SpeedDiagram, EnergyDiagram, Results}) {
        if (!Shown(a)) continue;
        if (a == Results) {
            AddEntries(menu, a);
        } else {
            AddEntries(menu->addMenu(Title(a)), a);
        }
    }
    return menu;
}

bool ExportMenus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return false;
    auto* e = static_cast<QContextMenuEvent*>(event);
    QMenu* menu = nullptr;
    if (watched != form_.Page) {
        // A result field: its own entries, then the readings.
        auto* field = static_cast<QLineEdit*>(watched);
        menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        AddEntries(menu, Results);
        menu->addAction(tr("Messreihe …"), &form_, [this] { form_.ShowSeries(); });
    } else {
        const Area area = e->reason() == QContextMenuEvent::Mouse ? AreaAt(e->pos()) : None;
        if (area == None && e->reason() == QContextMenuEvent::Mouse) return false;
        menu = MenuFor(area, form_.Page);
    }
    // Not exec(): the run goes on while the menu is open.
    menu->popup(e->globalPos());
    return true;
}

void ExportMenus::CopyPicture(Area area) { QGuiApplication::clipboard()->setImage(Picture(area)); }

void ExportMenus::CopyMeasurements() {
    QGuiApplication::clipboard()->setText(Measurements('\t', QStringLiteral("\n")));
}

void ExportMenus::CopyReadings() { QGuiApplication::clipboard()->setText(ReadingsText()); }

void ExportMenus::SavePicture(Area area) {
    SavePicture(Picture(area), FileName(area), nullptr);  // what is shown now, not after the dialog
}

void ExportMenus::SavePicture(const QImage& picture, const QString& fileName, QWidget* parent) {
    Save(tr("Bild speichern"), fileName, tr("PNG-Bilder (*.png)"), Files::Folder::Pictures,
         [&picture](QIODevice& out) { return picture.save(&out, "PNG"); }, parent);
}

QByteArray ExportMenus::MeasurementsFile() const {
    // UTF-8 with a byte-order mark, and semicolons beside decimal commas: a
    // spreadsheet of the language opens it with the numbers in columns and
    // the µ intact.
    return "\xEF\xBB\xBF" + Measurements(CsvSeparator(), QStringLiteral("\r\n")).toUtf8();
}

// Writes all of `data`.
static std::function<bool(QIODevice&)> Bytes(const QByteArray& data) {
    return [data](QIODevice& out) { return out.write(data) == data.size(); };
}

void ExportMenus::SaveMeasurements() {
    Save(tr("Messwerte speichern"), tr("Zyklotron-Messwerte.csv"), tr("CSV-Dateien (*.csv)"), Files::Folder::Documents,
         Bytes(MeasurementsFile()));
}

bool ExportMenus::SaveMeasurementsTo(const QString& path) {
    return WriteFile(path, tr("Messwerte speichern"), Bytes(MeasurementsFile()));
}

bool ExportMenus::SaveData(QWidget* parent, const QString& title, const QString& defaultName, const QString& filter,
                           const QByteArray& data) {
    return Save(title, defaultName, filter, Files::Folder::Documents, Bytes(data), parent);
}

bool ExportMenus::SaveDataTo(const QString& path, const QString& title, const QByteArray& data) {
    return WriteFile(path, title, Bytes(data));
}

bool ExportMenus::Save(const QString& title, const QString& defaultName, const QString& filter, Files::Folder folder,
                       const std::function<bool(QIODevice&)>& write, QWidget* parent) {
    QByteArray data;
    if (!Make(write, data)) {
        Toolkit::ShowWarningBox(tr("Die Daten ließen sich nicht zusammenstellen."), title);
        return false;
    }
    const Files::Saved saved = Files::Save(parent ? parent : &form_, title, defaultName, filter, data, folder);
    if (saved.Result == Files::Saved::Failed) TellNotSaved(saved.Path, title, data.size(), saved.Reason);
    return saved.Result == Files::Saved::Written;
}

// Why a file of `size` bytes could not be written to `path`, in a sentence:
// the common causes named from what the folder and its drive say now, the
// rest in the system's words.
static QString FailureReason(const QString& path, qint64 size, QString systemReason) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return ExportMenus::tr("Den Ordner „%1“ gibt es nicht.").arg(QDir::toNativeSeparators(folder.filePath()));
    const QStorageInfo drive(folder.filePath());
    if (drive.isValid() && drive.isReadOnly())
        return ExportMenus::tr("Der Datenträger ist schreibgeschützt.");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return ExportMenus::tr("Es fehlt die Berechtigung, hier zu speichern.");
    // File systems without a size (such as /proc) are never full.
    if (drive.isValid() && drive.bytesTotal() > 0 && drive.bytesAvailable() < size + drive.blockSize())
        return ExportMenus::tr("Auf dem Datenträger ist kein Platz mehr.");
    systemReason = systemReason.trimmed();
    if (!systemReason.endsWith('.')) systemReason += '.';
    return systemReason;
}

bool ExportMenus::Make(const std::function<bool(QIODevice&)>& write, QByteArray& data) {
    // Made in memory first, so its size is known when a failure is explained.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return write(buffer);
}

void ExportMenus::TellNotSaved(const QString& path, const QString& title, qint64 size, const QString& reason) {
    Toolkit::ShowWarningBox(tr("Die Datei „%1“ konnte nicht gespeichert werden.\n\n%2")
                                .arg(QDir::toNativeSeparators(path), FailureReason(path, size, reason)),
                            title);
}

bool ExportMenus::WriteFile(const QString& path, const QString& title, const std::function<bool(QIODevice&)>& write) {
    QByteArray data;
    if (!Make(write, data)) {
        const QString reason = tr("Die Daten ließen sich nicht zusammenstellen.");
        Toolkit::ShowWarningBox(
            tr("Die Datei „%1“ konnte nicht gespeichert werden.\n\n%2").arg(QDir::toNativeSeparators(path), reason),
            title);
        return false;
    }
    QString reason;
    if (Files::Write(path, data, &reason)) return true;
    TellNotSaved(path, title, data.size(), reason);
    return false;
}
