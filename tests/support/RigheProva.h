#pragma once
// Small writers and readers of archive rows for record-store tests, straight on the
// open archive DbArchivio (no procedure of the program in between).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace stirpo::test {

// A Dati row; prop "" means the record ID (a top-level row).
void Riga(const QString& id, const QString& tipo, qint64 chiave, const QString& prop = {},
          const QVariant& testo = QString(), const QVariant& nota = QVariant());
// A row under the parent key (TagProp = the key in decimal).
void Sotto(const QString& id, const QString& tipo, qint64 genitore, qint64 chiave, const QVariant& testo = QString());
void Persona(const QString& id, const QString& nome, const QVariant& sesso = QVariant());
void ConiugeIn(const QString& persona, const QString& famiglia);
void Figlio(const QString& persona, const QString& famiglia, const QVariant& tipo = QVariant());
// A family written row by row: its spouses (RelConiugi and HUSB/WIFE rows) and its
// children (RelFigli with that link kind, CHIL rows from 40000000 on).
void FamigliaProva(const QString& famiglia, const QString& marito, const QString& moglie, const QStringList& figli = {},
                   const QVariant& tipo = QVariant());
// A tag of the dictionary with its Italian and English names and notes.
void TagDizionario(const QString& tag, const QString& nome1, const QString& nome2, const QString& nota1 = {},
                   const QString& nota2 = {});
void Contatore(const QString& colonna, qint64 valore);
qint64 LeggiContatore(const QString& colonna);

// The record's keys in order.
QList<qint64> Chiavi(const QString& id);
// A column of the row (id, chiave); a null QVariant for Null and for a missing row.
QVariant Campo(const QString& id, qint64 chiave, const QString& colonna);
bool Esiste(const QString& id, qint64 chiave);
qint64 Conta(const QString& sqlCount, const QVariantList& parametri = {});
// "tipo:chiave:prop:testo" per row of the record, in key order (for compact checks).
QStringList Righe(const QString& id);

}  // namespace stirpo::test
