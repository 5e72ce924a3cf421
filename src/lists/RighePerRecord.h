#pragma once
// Rows read in the order of a record ID, taken a record at a time.

#include <QString>
#include <functional>
#include <utility>

namespace stirpo {

// Groups rows sorted by their record ID (compared without regard to case): Nuovo(id) is
// true at the first row of another record, once the record before it has gone to chiudi;
// Fine() hands over the last record.
class RighePerRecord {
public:
    explicit RighePerRecord(std::function<void(const QString& id)> chiudi) : chiudi_(std::move(chiudi)) {}

    bool Nuovo(const QString& id) {
        if (aperto_ && id.compare(id_, Qt::CaseInsensitive) == 0) return false;
        Fine();
        aperto_ = true;
        id_ = id;
        return true;
    }

    void Fine() {
        if (!aperto_) return;
        aperto_ = false;
        chiudi_(id_);
    }

private:
    std::function<void(const QString&)> chiudi_;
    QString id_;
    bool aperto_ = false;
};

}  // namespace stirpo
