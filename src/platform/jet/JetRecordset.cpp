#include "platform/jet/JetInterno.h"

#include <sqlite3.h>

namespace stirpo::jet {

using namespace detail;

void Recordset::MoveNext() {
    if (Eof()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    ++pos_;
}

void Recordset::MovePrevious() {
    if (BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    --pos_;
}

void Recordset::MoveFirst() { pos_ = 0; }

void Recordset::MoveLast() { pos_ = rows_.empty() ? 0 : qsizetype(rows_.size()) - 1; }

QString Recordset::FieldName(int index) const {
    if (index < 0 || index >= names_.size())
        throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    return names_[index];
}

int Recordset::FieldIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    // "Table.Field" finds "Field"
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) return FieldIndex(name.mid(dot + 1));
    return -1;
}

const QVariant& Recordset::cell(int index) const {
    if (index < 0 || index >= names_.size())
        throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    if (mode_ != Mode::None) return buffer_[index];
    if (Eof() || BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    return rows_[pos_][index];
}

QVariant Recordset::Fields(const QString& name) const {
    int i = FieldIndex(name);
    if (i < 0) throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return cell(i);
}

QVariant Recordset::Fields(int index) const { return cell(index); }

void Recordset::AddNew() {
    if (table_.isEmpty()) throw JetError(Err::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    mode_ = Mode::Adding;
    buffer_ = QVector<QVariant>(names_.size());
    touched_ = QVector<bool>(names_.size(), false);
}

void Recordset::Edit() {
    if (table_.isEmpty()) throw JetError(Err::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    if (Eof() || BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    mode_ = Mode::Editing;
    buffer_ = rows_[pos_];
    touched_ = QVector<bool>(names_.size(), false);
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    int i = FieldIndex(name);
    if (i < 0) throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    SetField(i, value);
}

void Recordset::SetField(int index, const QVariant& value) {
    if (mode_ == Mode::None) throw JetError(Err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (index < 0 || index >= names_.size())
        throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    buffer_[index] = value;
    touched_[index] = true;
}

void Recordset::Update() {
    if (mode_ == Mode::None) throw JetError(Err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    auto db = owner_.lock();
    if (!db || !db->isOpen()) throw JetError(Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < names_.size(); ++i) {
        if (!touched_[i]) continue;
        cols << quoteId(names_[i]);
        vals << buffer_[i];
    }
    if (mode_ == Mode::Adding) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table_));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteId(table_), cols.join(','), marks.join(','));
        }
        db->Execute(sql, vals);
        // The new row joins the set at its end; the current row does not move.
        Statement read(*db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg([&] {
                                    QStringList q;
                                    for (const auto& n : names_) q << quoteId(n);
                                    return q.join(',');
                                }(),
                                     quoteId(table_)));
        qint64 rowid = db->LastInsertRowid();
        read.bind(0, rowid);
        QVector<QVariant> row(names_.size());
        if (read.step())
            for (int i = 0; i < names_.size(); ++i) row[i] = read.value(i);
        rows_.push_back(row);
        rowids_.push_back(rowid);
    } else {
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const auto& c : cols) sets << c + QStringLiteral(" = ?");
            vals << rowids_[pos_];
            db->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteId(table_), sets.join(',')), vals);
        }
        rows_[pos_] = buffer_;
    }
    mode_ = Mode::None;
}

void Recordset::CancelUpdate() { mode_ = Mode::None; }

void Recordset::Delete() {
    if (table_.isEmpty()) throw JetError(Err::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    if (Eof() || BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    auto db = owner_.lock();
    if (!db || !db->isOpen()) throw JetError(Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    db->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteId(table_)), {rowids_[pos_]});
    rows_.erase(rows_.begin() + pos_);
    rowids_.erase(rowids_.begin() + pos_);
}

void Recordset::Close() {
    rows_.clear();
    rowids_.clear();
    names_.clear();
    db_ = nullptr;
    owner_.reset();
    mode_ = Mode::None;
}

}  // namespace stirpo::jet
