#include "views/AlberoTagRegole.h"

#include "store/Confronti.h"

namespace stirpo {

QString ChiaveNodo(const QString& id, qint64 chiave) { return id + SeparatoreChiave + QString::number(chiave); }

QString ChiaveGenitoreNodo(const QString& id, const QString& prop) {
    if (prop.compare(id, Qt::CaseInsensitive) == 0) return prop;
    return id + SeparatoreChiave + prop;
}

RegolaValore RegolaDiValore(const QString& tipo, bool personeUnite) {
    if (UnoDi(tipo, {"NOTE", "SOUR", "TEXT", "FILE"})) return RegolaValore::TestoLungo;
    if (personeUnite && UnoDi(tipo, {"HUSB", "WIFE", "CHIL"})) return RegolaValore::Persona;
    if (UnoDi(tipo, {"DATE"})) return RegolaValore::Data;
    if (UnoDi(tipo, {"_HIST"})) return RegolaValore::Evento;
    return RegolaValore::Testo;
}

QString TestoDaValore(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

QString ValoreTestoLungo(const QVariant& nota, const QVariant& testo, int soglia, const QString& segue) {
    if (!nota.isValid() || nota.isNull()) return TestoDaValore(testo);
    const QString t = nota.toString();
    if (t.size() < soglia) return t;
    return t.left(InizioTestoLungo) + QStringLiteral(" ... (") + segue + QLatin1Char(')');
}

QString TestoNodo(const QString& tipo, const QVariant& nomeTag, const QString& valore, const QString& sconosciuto) {
    const QString nome = TestoDaValore(nomeTag);
    if (!nome.isEmpty()) return nome + QStringLiteral(": ") + valore;
    return tipo + QStringLiteral(": ") + valore + QLatin1Char(' ') + sconosciuto;
}

}  // namespace stirpo
