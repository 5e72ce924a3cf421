#pragma once
// The settings of the program, declared once: section, key, default and the rule that
// judges a stored value. ImpostaRegistoIniziale walks the table at start-up; the
// options dialog and the print set-up write the variables back through it.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <variant>

namespace stirpo {

inline const QString AppImpostazioni = QStringLiteral("Tuvo");
inline const QString SezioneGenerale = QStringLiteral("Generale");
inline const QString SezioneGrafica = QStringLiteral("Grafica");
inline const QString SezioneCrono = QStringLiteral("Crono");   // visit history, in write order

// How a stored value is judged.
enum class Regola {
    Testo,       // a non-empty text, else the default
    Uno,         // "1" gives 1 (or True), anything else 0
    Vero,        // "True" gives True, anything else False
    NonZero,     // any non-empty text but "0" gives 1
    Dettaglio,   // a number other than 1 gives 0; empty, not a number or 1 give 1
    Numero,      // a number within [minimo, massimo], rounded for whole variables; else the default
    Speciale,    // judged by the row's own procedure
    NonLetta     // not read at start-up (its owner reads it when needed)
};

// When the default goes back to the store.
enum class Riscrittura {
    Mai,
    SePredefinito,     // when the stored value was missing or unusable
    SeRisultatoPari    // whenever the result equals the default (also for a stored default)
};

// The variable a setting fills (nullptr for keys read elsewhere).
using VariabileImpostazione = std::variant<std::nullptr_t, QString*, bool*, quint8*, qint16*, qint32*, float*>;

struct Impostazione {
    QString sezione;
    QString chiave;
    Regola regola;
    VariabileImpostazione variabile;
    QString predefinito;                 // the default as stored text
    Riscrittura riscrittura = Riscrittura::Mai;
    double minimo = 0;                   // Numero: accepted range, bounds included
    double massimo = 0;
    std::function<void(const QString& valore)> speciale;  // Speciale: reads the value itself
};

// Every setting of "Generale" and "Grafica", in the order start-up reads them, then the
// keys read elsewhere (data folder, file-locations notice, archive folders, passwords).
const QVector<Impostazione>& TabellaImpostazioni();
// The row of a key (nullptr when the key is not declared).
const Impostazione* CercaImpostazione(const QString& sezione, const QString& chiave);

// Reads every setting into its variable, puts defaults where values are missing or
// unusable and writes back the defaults the table marks; shows the unit and the date
// language in status panels 7 and 8.
void ImpostaRegistoIniziale();

// Writes the current value of a setting's variable to the store.
void SalvaImpostazione(const QString& sezione, const QString& chiave);
// The stored form of a setting's variable ("56.7", "True", "1", a path...).
QString TestoImpostazione(const Impostazione& voce);

// Reads a number written with either "." or "," as decimal separator; false when the
// text is not a number.
bool LeggiNumero(const QString& testo, double* valore);
// A number as stored: "." as decimal separator, no grouping, whatever the locale.
QString TestoNumero(double valore);

// The archive folders of settings "dir0".."dir25" that exist now, with their entry
// number; folders that are missing now (an unplugged disk) stay in the store.
QVector<QPair<int, QString>> CartelleArchivioDisponibili();

}  // namespace stirpo
