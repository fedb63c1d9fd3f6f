#pragma once

// Right-click menus that take results out of the window: the orbit view, the
// voltage trace and the two diagrams as pictures (copied, or saved as PNG),
// the stored samples as a table (copied tab-separated, or saved as CSV), and
// the four readings. The context-menu key opens one menu with every area
// that can be seen. Menus open without stopping a run; a file dialog holds
// it until the dialog closes.

#include "toolkit/Files.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class TForm1;

class ExportMenus : public QObject {
    Q_OBJECT
public:
    enum Area { None, Orbit, Trace, SpeedDiagram, EnergyDiagram, Results };

    explicit ExportMenus(TForm1& form);

    // The area under a point of the page, as the user sees it.
    Area AreaAt(QPoint pagePos) const;
    // Where an area lies on the page.
    QRect AreaRect(Area area) const;
    // The area's picture exactly as shown, at the page's own size.
    QImage Picture(Area area) const;
    // A header line and one line per stored sample: time in µs, speed in
    // 10^6 m/s, kinetic energy in keV, with the language's decimal separator.
    QString Measurements(QChar separator, const QString& lineEnd) const;
    // The four readings with their names and units, one per line.
    QString ReadingsText() const;
    bool HasMeasurements() const;

    // The menu the right mouse button opens on an area, or with `None` the
    // one the context-menu key opens. Deletes itself when closed.
    QMenu* MenuFor(Area area, QWidget* parent);

    // A menu over another window's picture (the series chart): copied, or
    // saved as PNG under `fileName`, as `picture` makes it when an entry is
    // chosen. Deletes itself when closed.
    QMenu* PictureMenu(const std::function<QImage()>& picture, const QString& fileName, QWidget* parent);

    void CopyPicture(Area area);
    void SavePicture(Area area);
    void CopyMeasurements();
    void SaveMeasurements();
    void CopyReadings();
    // Writes the measurements' CSV file to `path` without asking; a failure
    // is reported in a message box. Returns whether the file was written.
    bool SaveMeasurementsTo(const QString& path);
    // The same for other data (the series window's CSV): asks for a file name
    // with a dialog over `parent`, or writes to `path` without asking.
    // Returns whether it was saved.
    bool SaveData(QWidget* parent, const QString& title, const QString& defaultName, const QString& filter,
                  const QByteArray& data);
    bool SaveDataTo(const QString& path, const QString& title, const QByteArray& data);
    // Makes the file's bytes with `write` and saves them through Files::Save
    // (a download in a browser); reports a failure in a message box and
    // leaves no file behind. Returns whether it was saved.
    bool Save(const QString& title, const QString& defaultName, const QString& filter, Files::Folder folder,
              const std::function<bool(QIODevice&)>& write, QWidget* parent = nullptr);
    bool WriteFile(const QString& path, const QString& title, const std::function<bool(QIODevice&)>& write);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Shown(Area area) const;
    void AddEntries(QMenu* menu, Area area);
    void AddPictureEntries(QMenu* menu, const std::function<QImage()>& picture, const QString& fileName,
                           QWidget* parent);
    void SavePicture(const QImage& picture, const QString& fileName, QWidget* parent);
    QByteArray MeasurementsFile() const;
    static bool Make(const std::function<bool(QIODevice&)>& write, QByteArray& data);
    void TellNotSaved(const QString& path, const QString& title, qint64 size, const QString& reason);

    TForm1& form_;
};
