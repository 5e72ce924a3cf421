#pragma once
// An any-typed value that tells Empty (never set), Null (a database null) and a value
// apart, as the date and key procedures test the three cases separately.

#include <QString>
#include <QVariant>

namespace stirpo {

class Variante {
public:
    enum class Tipo { Empty, Null, Valore };

    Variante() = default;                                  // Empty
    static Variante Null() { Variante v; v.tipo_ = Tipo::Null; return v; }
    // A database value: an invalid QVariant is Null.
    static Variante DaDb(const QVariant& v) { return v.isValid() && !v.isNull() ? Variante(v) : Null(); }

    Variante(const QVariant& v) : tipo_(v.isValid() ? Tipo::Valore : Tipo::Empty), valore_(v) {}
    Variante(int v) : Variante(QVariant(v)) {}
    Variante(qlonglong v) : Variante(QVariant(v)) {}
    Variante(double v) : Variante(QVariant(v)) {}
    Variante(const QString& v) : Variante(QVariant(v)) {}
    Variante(const char* v) : Variante(QVariant(QString::fromUtf8(v))) {}

    Tipo tipo() const { return tipo_; }
    bool isEmpty() const { return tipo_ == Tipo::Empty; }
    bool isNull() const { return tipo_ == Tipo::Null; }
    bool haValore() const { return tipo_ == Tipo::Valore; }

    // The value for a database parameter: Empty and Null both write Null.
    QVariant perDb() const { return haValore() ? valore_ : QVariant(); }
    const QVariant& valore() const { return valore_; }
    QString toString() const { return haValore() ? valore_.toString() : QString(); }
    double toDouble() const { return haValore() ? valore_.toDouble() : 0.0; }
    qlonglong toLongLong() const { return haValore() ? valore_.toLongLong() : 0; }
    int toInt() const { return int(toLongLong()); }

    bool operator==(const Variante& o) const {
        return tipo_ == o.tipo_ && (tipo_ != Tipo::Valore || valore_ == o.valore_);
    }

private:
    Tipo tipo_ = Tipo::Empty;
    QVariant valore_;
};

}  // namespace stirpo
