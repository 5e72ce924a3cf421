#include "support/RigheProva.h"

#include "store/Condivise.h"

#include <QStringList>

namespace stirpo::test {

void Riga(const QString& id, const QString& tipo, qint64 chiave, const QString& prop, const QVariant& testo,
          const QVariant& nota) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)"),
                        {id, tipo, prop.isEmpty() ? id : prop, chiave, testo, nota});
}

void Sotto(const QString& id, const QString& tipo, qint64 genitore, qint64 chiave, const QVariant& testo) {
    Riga(id, tipo, chiave, QString::number(genitore), testo);
}

void Persona(const QString& id, const QString& nome, const QVariant& sesso) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)"), {nome, id, sesso});
}

void ConiugeIn(const QString& persona, const QString& famiglia) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)"), {persona, famiglia});
}

void Figlio(const QString& persona, const QString& famiglia, const QVariant& tipo) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, TipoFamId) VALUES (?, ?, ?)"),
                        {persona, famiglia, tipo});
}

void FamigliaProva(const QString& famiglia, const QString& marito, const QString& moglie, const QStringList& figli,
                   const QVariant& tipo) {
    if (!marito.isEmpty()) {
        ConiugeIn(marito, famiglia);
        Riga(famiglia, "HUSB", 10000000, {}, marito);
    }
    if (!moglie.isEmpty()) {
        ConiugeIn(moglie, famiglia);
        Riga(famiglia, "WIFE", 20000000, {}, moglie);
    }
    qint64 chiave = 40000000;
    for (const QString& c : figli) {
        Figlio(c, famiglia, tipo);
        Riga(famiglia, "CHIL", chiave, {}, c);
        chiave += 10000000;
    }
}

void TagDizionario(const QString& tag, const QString& nome1, const QString& nome2, const QString& nota1,
                   const QString& nota2) {
    DbArchivio->Execute(QStringLiteral("DELETE FROM Tags WHERE TagId = ?"), {tag});
    DbArchivio->Execute(QStringLiteral("INSERT INTO Tags (TagId, TagNome1, TagNota1, TagNome2, TagNota2) VALUES (?, ?, ?, ?, ?)"),
                        {tag, nome1, nota1.isEmpty() ? QVariant() : QVariant(nota1), nome2,
                         nota2.isEmpty() ? QVariant() : QVariant(nota2)});
}

void Contatore(const QString& colonna, qint64 valore) {
    DbArchivio->Execute(QStringLiteral("UPDATE Principale SET %1 = ?").arg(colonna), {valore});
}

qint64 LeggiContatore(const QString& colonna) {
    return DbArchivio->Scalar(QStringLiteral("SELECT %1 FROM Principale").arg(colonna)).toLongLong();
}

QList<qint64> Chiavi(const QString& id) {
    auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId = ? ORDER BY TagKey"), {id});
    QList<qint64> out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toLongLong();
    return out;
}

QVariant Campo(const QString& id, qint64 chiave, const QString& colonna) {
    auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT %1 FROM Dati WHERE TagIndiId = ? AND TagKey = ?").arg(colonna),
                                        {id, chiave});
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

bool Esiste(const QString& id, qint64 chiave) {
    return Conta(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagKey = ?"), {id, chiave}) > 0;
}

qint64 Conta(const QString& sqlCount, const QVariantList& parametri) {
    return DbArchivio->Scalar(sqlCount, parametri).toLongLong();
}

QStringList Righe(const QString& id) {
    auto rs = DbArchivio->OpenRecordset(
        QStringLiteral("SELECT TagTipo, TagKey, TagProp, TagTesto FROM Dati WHERE TagIndiId = ? ORDER BY TagKey"), {id});
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << QStringLiteral("%1:%2:%3:%4").arg(rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(),
                                                 rs.Fields(3).isNull() ? QStringLiteral("<null>") : rs.Fields(3).toString());
    return out;
}

}  // namespace stirpo::test
