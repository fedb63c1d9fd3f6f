#include "series/SeriesModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace Series {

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
    while (runs_.size() >= std::size_t(MaxRuns)) {
        beginRemoveRows({}, 0, 0);
        runs_.erase(runs_.begin());
        endRemoveRows();
        ++dropped_;
        full = true;
    }
    r.Id = nextId_++;
    r.Number = nextNumber_++;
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
    std::reverse(removed.begin(), removed.end());
    if (!removed.empty()) emit Changed();
    return removed;
}

void SeriesModel::Restore(std::vector<Removed> removed) {
    for (Removed& r : removed) {
        const int row = std::clamp(r.Row, 0, int(runs_.size()));
        beginInsertRows({}, row, row);
        runs_.insert(runs_.begin() + row, std::move(r.Run));
        endInsertRows();
    }
    if (!removed.empty()) emit Changed();
}

std::vector<RunRecord> SeriesModel::Replace(std::vector<RunRecord> runs) {
    beginResetModel();
    for (RunRecord& r : runs) {
        if (r.Id == 0) r.Id = nextId_++;
        nextNumber_ = std::max(nextNumber_, r.Number + 1);
    }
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
        if (!r.Changed || r.FitIncluded == included || std::find(ids.begin(), ids.end(), r.Id) == ids.end()) continue;
        r.FitIncluded = included;
        const QModelIndex cell = index(int(row), Series::Changed);
        emit dataChanged(cell, cell);
        any = true;
    }
    if (any) emit Changed();
}

QVariant SortModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Vertical || !sourceModel())
        return QSortFilterProxyModel::headerData(section, orientation, role);
    const QModelIndex source = mapToSource(index(section, 0));
    return source.isValid() ? sourceModel()->headerData(source.row(), orientation, role) : QVariant();
}

bool SortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(SeriesModel::SortRole), b = right.data(SeriesModel::SortRole);
    const bool an = a.userType() == QMetaType::Double, bn = b.userType() == QMetaType::Double;
    if (an && bn) return a.toDouble() < b.toDouble();
    if (an != bn) return an;
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

}  // namespace Series
