#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

// What a write changes in a shop file, kept before it and written back after it, so that a
// benchmark runs the same write on the same rows again and again (the layer and its raw replay
// alike): the rows each update or delete of the write's statements matches, the rows each table
// it inserts into gains (those past its largest key before), and the key counters of
// sqlite_sequence. The statements are the write's own with their values written in
// (StatementTrace::AllOf), read before the write runs on this file: a write caught on a copy.
class RowsBefore
{
public:
    RowsBefore(const QString &path, const std::vector<std::string> &statements);
    ~RowsBefore();
    RowsBefore(const RowsBefore &) = delete;
    RowsBefore &operator=(const RowsBefore &) = delete;

    // Writes the kept rows back and removes the rows added since, in one transaction.
    void Apply() const;
    // Whether the file holds the kept rows again: each table's largest key and every kept row's
    // values as they were, read anew.
    bool Holds() const;

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
};
