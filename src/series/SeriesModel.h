#pragma once

// The runs of the lesson as a table model: the window's table shows it
// through a sorting proxy, the chart and the files read it. A recorded run
// appends one row; nothing is rebuilt for it.

#include "series/RunSeries.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace Series {

class SeriesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A cell's number (or its text where it has none), and the row's identity.
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int IdRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Oldest first.
    const std::vector<RunRecord>& Runs() const { return runs_; }
    const RunRecord* Find(std::uint64_t id) const;
    std::vector<const RunRecord*> All() const;

    // Adds a run, numbered after the last one and given its identity. When
    // the series is full the oldest goes: then returns true.
    bool Add(RunRecord r);

    // Runs taken out, with the rows they stood in, to be put back.
    struct Removed {
        int Row;
        RunRecord Run;
    };
    std::vector<Removed> Remove(const std::vector<std::uint64_t>& ids);
    void Restore(std::vector<Removed> removed);
    // Replaces every run (a file opened, an undo); returns the runs it
    // replaced. Runs without an identity get one.
    std::vector<RunRecord> Replace(std::vector<RunRecord> runs);
    // Whether changed runs count for the fitted line.
    void SetFitIncluded(const std::vector<std::uint64_t>& ids, bool included);
    // Shows `runs` (each with its identity) in place of the runs now, by as
    // few row changes as take it there: a run appended is one row inserted,
    // a run read again unchanged changes nothing. A run that comes without
    // samples keeps those it has here, also when it comes back after it was
    // taken out (a deletion undone).
    void Sync(std::vector<RunRecord> runs);
    // Counts runs removed because the series was full (a change of what
    // the window says), or forgets them (the series replaced).
    void NoteDropped(int count) {
        if (count <= 0) return;
        dropped_ += count;
        emit Changed();
    }
    void ForgetDropped() { dropped_ = 0; }

    // Runs removed because the series was full, since it was last replaced.
    int Dropped() const { return dropped_; }

signals:
    // After every change to the runs; the series is kept on disk on it.
    void Changed();

private:
    int RowOf(std::uint64_t id) const;

    // Gives `r` the samples its run had here, if it has none.
    void TakeSamples(RunRecord& r, RunRecord* had);

    std::vector<RunRecord> runs_;
    // The samples of runs taken out by Sync, the latest few hundred.
    std::unordered_map<std::uint64_t, std::vector<CurveSample>> gone_;
    std::deque<std::uint64_t> goneOrder_;
    std::uint64_t nextId_ = 1;
    int nextNumber_ = 1;
    int dropped_ = 0;
};

// A row's title for the ear: "Lauf 3, Proton, 560 Volt".
QString RowTitle(const RunRecord& r);

// Sorts numbers as numbers, cells without a number after the others.
class SortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // A row's header goes with its row (Qt's proxy keeps it in place when sorted).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace Series
