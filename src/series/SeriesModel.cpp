/*
 * Holds the measured runs in a vector, oldest first, and serves them to Qt views as a table with
 * one row for a run. Runs change either directly, through calls such as Add, Remove and Replace,
 * or through Sync, which compares a wanted list with the present one by Id. Row changes stand
 * between Qt's begin and end calls, so that views and proxies keep step, and one Changed signal
 * follows the whole batch. Samples of runs that Sync takes out wait in a side store until the run
 * returns. The sorting proxy at the end orders rows by the values data gives for SortRole.
 */
#include "series/SeriesModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_set>

namespace Series {

// A table has no rows below a cell, so a valid parent gets 0, as Qt expects of a flat model.
int SeriesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(runs_.size()); }

int SeriesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SeriesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(runs_.size())) return {};
    const RunRecord& r = runs_[index.row()];
    switch (role) {
    case Qt::DisplayRole: return Text(r, index.column());
    // A screen reader reads a row's cells as the cursor moves from row to
    // row, but not its header: the first cell says which run it is.
    case Qt::AccessibleTextRole:
        return index.column() == Number ? QVariant(RowTitle(r)) : QVariant();
    case Qt::TextAlignmentRole:
        return IsNumeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // The type of the answer matters: a double where the cell has a number, else text.
    // SortModel::lessThan tells the two apart by it.
    case SortRole:
        if (const std::optional<double> v = Value(r, index.column())) return *v;
        return Text(r, index.column());
    case IdRole: return QVariant::fromValue<qulonglong>(r.Id);
    default: return {};
    }
}

QVariant SeriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A row's header says which run it is, so that a screen reader moving
    // from row to row names the run before the cell (the header is not shown).
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= int(runs_.size())) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return RowTitle(runs_[section]);
        return {};
    }
    if (section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return Title(section);
    if (role == Qt::AccessibleTextRole) return SpokenTitle(section);
    return {};
}

QString RowTitle(const RunRecord& r) {
    return QCoreApplication::translate("Series", "Lauf %1, %2, %3 Volt")
        .arg(r.Number)
        .arg(ParticleText(r.Helium))
        .arg(r.Voltage);
}

// The pointer goes into runs_ itself, so it holds only until runs are next added, removed or
// replaced. The same goes for the pointers from All.
const RunRecord* SeriesModel::Find(std::uint64_t id) const {
    const int row = RowOf(id);
    return row < 0 ? nullptr : &runs_[row];
}

std::vector<const RunRecord*> SeriesModel::All() const {
    std::vector<const RunRecord*> all;
    for (const RunRecord& r : runs_) all.push_back(&r);
    return all;
}

int SeriesModel::RowOf(std::uint64_t id) const {
    for (std::size_t row = 0; row < runs_.size(); ++row)
        if (runs_[row].Id == id) return int(row);
    return -1;
}

bool SeriesModel::Add(RunRecord r) {
    bool full = false;
    // A loop, since Restore and Replace set no bound and more than one run may have to go before
    // there is room.
    while (runs_.size() >= std::size_t(MaxRuns)) {
        beginRemoveRows({}, 0, 0);
        runs_.erase(runs_.begin());
        endRemoveRows();
        ++dropped_;
        full = true;
    }
    // Id and number are set here whatever the caller put in them.
    r.Id = nextId_++;
    r.Number = nextNumber_++;
    // Taken after the removals above, so that it is the row the run really gets.
    const int row = int(runs_.size());
    beginInsertRows({}, row, row);
    runs_.push_back(std::move(r));
    endInsertRows();
    emit Changed();
    return full;
}

std::vector<SeriesModel::Removed> SeriesModel::Remove(const std::vector<std::uint64_t>& ids) {
    std::vector<Removed> removed;
    // From the end, so the rows before stay where they are; each kept with
    // the row it had, to go back in ascending order.
    for (int row = int(runs_.size()) - 1; row >= 0; --row) {
        if (std::find(ids.begin(), ids.end(), runs_[row].Id) == ids.end()) continue;
        beginRemoveRows({}, row, row);
        removed.push_back({row, std::move(runs_[row])});
        runs_.erase(runs_.begin() + row);
        endRemoveRows();
    }
    // Rows are those from before the removal. Taking B and D out of A B C D collects D at 3, then
    // B at 1; reversed, Restore puts B back at 1 first, and 3 is then right for D.
    std::reverse(removed.begin(), removed.end());
    if (!removed.empty()) emit Changed();
    return removed;
}

void SeriesModel::Restore(std::vector<Removed> removed) {
    for (Removed& r : removed) {
        // The series may have shrunk since: a run that stood in row 5 goes to the end, row 3, when
        // only three runs are left.
        const int row = std::clamp(r.Row, 0, int(runs_.size()));
        beginInsertRows({}, row, row);
        runs_.insert(runs_.begin() + row, std::move(r.Run));
        endInsertRows();
    }
    // The runs have been moved out, but the vector still has its length, so this still tells
    // whether there were any.
    if (!removed.empty()) emit Changed();
}

std::vector<RunRecord> SeriesModel::Replace(std::vector<RunRecord> runs) {
    beginResetModel();
    for (RunRecord& r : runs) {
        // nextId_ starts at 1, so 0 stays free to mark a run without identity.
        if (r.Id == 0) r.Id = nextId_++;
        // Numbering only moves forward: after a run numbered 7 the next Add gives at least 8.
        nextNumber_ = std::max(nextNumber_, r.Number + 1);
    }
    // The swap leaves the former runs, samples included, in the parameter, which is then returned.
    std::swap(runs, runs_);
    dropped_ = 0;
    endResetModel();
    emit Changed();
    return runs;
}

void SeriesModel::SetFitIncluded(const std::vector<std::uint64_t>& ids, bool included) {
    bool any = false;
    for (std::size_t row = 0; row < runs_.size(); ++row) {
        RunRecord& r = runs_[row];
        // Only runs marked Changed can be switched, and those already as wanted are passed over,
        // so a call without effect emits nothing.
        if (!r.Changed || r.FitIncluded == included || std::find(ids.begin(), ids.end(), r.Id) == ids.end()) continue;
        r.FitIncluded = included;
        // Qualified, because inside the class plain Changed names the signal and not the column.
        const QModelIndex cell = index(int(row), Series::Changed);
        emit dataChanged(cell, cell);
        any = true;
    }
    if (any) emit Changed();
}

namespace {

// Beyond this many rows removed and inserted, a change resets the table.
constexpr std::size_t ManyRows = 16;

// Everything a file holds of a run; the samples are only in the window that measured it.
bool SameRecord(const RunRecord& a, const RunRecord& b) {
    // Sync leaves a row alone when this returns true, so a field left out of the comparison would
    // go on showing its old value.
    return static_cast<const RunSettings&>(a) == static_cast<const RunSettings&>(b) && a.Id == b.Id &&
           a.Number == b.Number && a.Changed == b.Changed && a.FitIncluded == b.FitIncluded && a.Time == b.Time &&
           a.Speed == b.Speed && a.Energy == b.Energy && a.Radius == b.Radius && a.Passages == b.Passages;
}

}  // namespace

void SeriesModel::TakeSamples(RunRecord& r, RunRecord* had) {
    if (!r.Samples.empty()) return;
    if (had && !had->Samples.empty()) {
        // Moving is fine here, as Sync overwrites the old record right after.
        r.Samples = std::move(had->Samples);
    } else if (const auto kept = gone_.find(r.Id); kept != gone_.end()) {
        r.Samples = std::move(kept->second);
        gone_.erase(kept);
    }
}

void SeriesModel::Sync(std::vector<RunRecord> runs) {
    std::unordered_set<std::uint64_t> wanted;
    for (const RunRecord& r : runs) wanted.insert(r.Id);
    for (const RunRecord& r : runs) nextNumber_ = std::max(nextNumber_, r.Number + 1);
    // Many rows changed (a file opened, the series cleared): the table starts
    // afresh at once rather than row by row.
    std::size_t gone = 0, kept = 0;
    for (const RunRecord& r : runs_) (wanted.count(r.Id) ? kept : gone) += 1;
    // Rows to remove plus rows to insert. With 20 runs here, 18 of them wanted, and 19 coming,
    // that is 2 + 1 = 3, done row by row; 30 unrelated runs make 20 + 30 = 50 and a reset. The min
    // keeps the unsigned difference from wrapping.
    const std::size_t moved = gone + (runs.size() - std::min(runs.size(), kept));
    bool any = false;
    // Must come before any row is erased or the vector replaced, either of which would destroy the
    // samples.
    for (RunRecord& r : runs_) {
        if (wanted.count(r.Id) || r.Samples.empty()) continue;
        gone_[r.Id] = std::move(r.Samples);
        goneOrder_.push_back(r.Id);
    }
    while (goneOrder_.size() > std::size_t(2 * MaxRuns)) {
        gone_.erase(goneOrder_.front());
        goneOrder_.pop_front();
    }
    for (int row = int(runs_.size()) - 1; row >= 0 && moved <= ManyRows; --row) {
        if (wanted.count(runs_[row].Id)) continue;
        beginRemoveRows({}, row, row);
        runs_.erase(runs_.begin() + row);
        endRemoveRows();
        any = true;
    }
    // The runs left must stand in the order they have there; where they do
    // not (never by the program's own changes), the table starts afresh.
    std::unordered_set<std::uint64_t> here;
    for (const RunRecord& r : runs_) here.insert(r.Id);
    std::vector<std::uint64_t> order, theirs;
    for (const RunRecord& r : runs_) order.push_back(r.Id);
    for (const RunRecord& r : runs)
        if (here.count(r.Id)) theirs.push_back(r.Id);
    // Only runs on both sides are compared: 1 2 3 against 1 4 2 3 passes, against 1 3 2 it resets.
    if (order != theirs || moved > ManyRows) {
        beginResetModel();
        for (RunRecord& r : runs) {
            // Looks in the old runs, so the samples have to be fetched before runs_ is replaced
            // below.
            const int row = RowOf(r.Id);
            TakeSamples(r, row >= 0 ? &runs_[row] : nullptr);
        }
        runs_ = std::move(runs);
        endResetModel();
        emit Changed();
        return;
    }
    // Rows before this one already match. As the shared runs stand in the same order, a differing
    // Id means a new run: with 1 2 3 here and 1 4 2 3 wanted, 4 is inserted at row 1 and 2 then
    // matches at row 2.
    for (std::size_t row = 0; row < runs.size(); ++row) {
        if (row < runs_.size() && runs_[row].Id == runs[row].Id) {
            if (SameRecord(runs_[row], runs[row])) continue;
            TakeSamples(runs[row], &runs_[row]);
            runs_[row] = std::move(runs[row]);
            emit dataChanged(index(int(row), 0), index(int(row), ColumnCount - 1));
        } else {
            TakeSamples(runs[row], nullptr);
            beginInsertRows({}, int(row), int(row));
            runs_.insert(runs_.begin() + std::ptrdiff_t(row), std::move(runs[row]));
            endInsertRows();
        }
        any = true;
    }
    if (any) emit Changed();
}

QVariant SortModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Vertical || !sourceModel())
        return QSortFilterProxyModel::headerData(section, orientation, role);
    // The section is a row as sorted; any cell of it leads to the source row, and column 0 serves.
    const QModelIndex source = mapToSource(index(section, 0));
    return source.isValid() ? sourceModel()->headerData(source.row(), orientation, role) : QVariant();
}

bool SortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(SeriesModel::SortRole), b = right.data(SeriesModel::SortRole);
    const bool an = a.userType() == QMetaType::Double, bn = b.userType() == QMetaType::Double;
    // As numbers 9 comes before 10; as text it would come after.
    if (an && bn) return a.toDouble() < b.toDouble();
    // Exactly one side is a number, and it counts as the smaller.
    if (an != bn) return an;
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

}  // namespace Series
