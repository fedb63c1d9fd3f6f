// The series window's changes to the series, each a step that can be
// undone: replacing, appending, deleting; and counting changed runs in the
// fit or not.

#include "ui/SeriesWindow.h"

#include "series/SeriesStore.h"
#include "toolkit/Accessibility.h"
#include "ui/Form1.h"
#include "ui/SeriesParts.h"

#include <QMessageBox>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <memory>

using namespace SeriesParts;

namespace {

// An undo step made of two actions.
class Step : public QUndoCommand {
public:
    Step(const QString& text, std::function<void()> redo, std::function<void()> undo)
        : QUndoCommand(text), redo_(std::move(redo)), undo_(std::move(undo)) {}
    void redo() override { redo_(); }
    void undo() override { undo_(); }

private:
    std::function<void()> redo_, undo_;
};

bool Holds(const std::vector<RunRecord>& runs, std::uint64_t id) {
    return std::any_of(runs.begin(), runs.end(), [id](const RunRecord& r) { return r.Id == id; });
}

}  // namespace

// Every change goes to the series as it is in the file the user's windows
// share; undone, it takes back this window's step and leaves what the other
// windows did since.
void SeriesWindow::ReplaceRuns(std::vector<RunRecord> runs, const QString& what) {
    auto after = std::make_shared<const std::vector<RunRecord>>(std::move(runs));
    auto before = std::make_shared<std::vector<RunRecord>>();
    Undo->push(new Step(
        what,
        [this, after, before] {
            form_.Runs.ForgetDropped();
            form_.Kept.Change([after, before](std::vector<RunRecord>& runs) {
                *before = runs;
                runs = *after;
            });
        },
        [this, after, before] {
            form_.Runs.ForgetDropped();
            form_.Kept.Change([after, before](std::vector<RunRecord>& runs) {
                // The runs it replaced, then those recorded since.
                std::vector<RunRecord> back = *before;
                for (RunRecord& r : runs)
                    if (!Holds(*after, r.Id) && !Holds(back, r.Id)) back.push_back(std::move(r));
                runs = std::move(back);
            });
        }));
}

std::size_t SeriesWindow::AppendRuns(std::vector<RunRecord> runs) {
    auto file = std::make_shared<const std::vector<RunRecord>>(std::move(runs));
    // How many found room when it was last done.
    auto added = std::make_shared<std::size_t>(0);
    //: The undo step's name.
    Undo->push(new Step(
        tr("Hinzufügen"),
        [this, file, added] {
            form_.Kept.Change([file, added](std::vector<RunRecord>& runs) {
                int number = 1;
                for (const RunRecord& r : runs) number = std::max(number, r.Number + 1);
                const std::size_t room = std::size_t(Series::MaxRuns) - std::min(runs.size(), std::size_t(Series::MaxRuns));
                *added = std::min(file->size(), room);
                for (std::size_t k = 0; k < *added; ++k) {
                    if (Holds(runs, (*file)[k].Id)) continue;
                    runs.push_back((*file)[k]);
                    runs.back().Number = number++;
                }
            });
        },
        [this, file] {
            form_.Kept.Change([file](std::vector<RunRecord>& runs) {
                std::erase_if(runs, [&](const RunRecord& r) { return Holds(*file, r.Id); });
            });
        }));
    return *added;
}

void SeriesWindow::DeleteChosen() {
    std::vector<std::uint64_t> ids = ChosenIds();
    // Read with the arrow keys and nothing chosen: the row under the cursor.
    if (ids.empty() && Table->hasFocus() && Table->currentIndex().isValid())
        ids.push_back(Table->currentIndex().data(Series::SeriesModel::IdRole).toULongLong());
    if (ids.empty()) return;
    // The runs taken out, with the rows they stood in, to be put back.
    auto removed = std::make_shared<std::vector<Series::SeriesModel::Removed>>();
    Undo->push(new Step(
        ids.size() == 1 ? tr("Lauf löschen") : tr("%1 Läufe löschen").arg(ids.size()),
        [this, ids, removed] {
            form_.Kept.Change([ids, removed](std::vector<RunRecord>& runs) {
                removed->clear();
                for (int row = int(runs.size()) - 1; row >= 0; --row) {
                    if (std::find(ids.begin(), ids.end(), runs[row].Id) == ids.end()) continue;
                    removed->push_back({row, runs[row]});
                    runs.erase(runs.begin() + row);
                }
                std::reverse(removed->begin(), removed->end());
            });
        },
        [this, removed] {
            form_.Kept.Change([removed](std::vector<RunRecord>& runs) {
                for (const Series::SeriesModel::Removed& r : *removed)
                    if (!Holds(runs, r.Run.Id))
                        runs.insert(runs.begin() + std::clamp(r.Row, 0, int(runs.size())), r.Run);
            });
        }));
    Accessibility::Announce(this, tr("%1 gelöscht, rückgängig mit Strg+Z").arg(RunsText(ids.size())));
}

void SeriesWindow::ClearAll() {
    if (form_.Runs.rowCount() == 0) return;
    QMessageBox ask(QMessageBox::Question, WindowTitle(),
                    tr("Sollen alle %1 der Messreihe gelöscht werden? (Rückgängig mit Strg+Z)")
                        .arg(RunsText(form_.Runs.Runs().size())),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return;
    //: The undo step's name.
    const QString step = tr("Alle löschen");
    ReplaceRuns({}, step);
}

void SeriesWindow::ToggleChangedInFit() {
    std::vector<std::uint64_t> ids;
    bool anyLeftOut = false;
    for (const RunRecord* r : Chosen()) {
        if (!r->Changed) continue;
        ids.push_back(r->Id);
        anyLeftOut |= !r->FitIncluded;
    }
    if (!ids.empty())
        form_.Kept.Change([ids, included = anyLeftOut](std::vector<RunRecord>& runs) {
            for (RunRecord& r : runs)
                if (r.Changed && std::find(ids.begin(), ids.end(), r.Id) != ids.end()) r.FitIncluded = included;
        });
    // What it did, also when there was nothing to do.
    Accessibility::Announce(
        this, ids.empty()     ? tr("Keiner der gewählten Läufe wurde während des Laufs verändert: nichts einzubeziehen")
              : anyLeftOut    ? tr("%1 mit veränderten Einstellungen in die Ausgleichsgerade einbezogen")
                                    .arg(RunsText(ids.size()))
                              : tr("%1 mit veränderten Einstellungen aus der Ausgleichsgerade herausgenommen")
                                    .arg(RunsText(ids.size())));
}
