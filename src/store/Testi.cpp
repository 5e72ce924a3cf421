#include "store/Testi.h"

#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/RiempiLingue.h"

namespace stirpo {

namespace {

bool gReporting = false;     // a failed lookup is being reported: do not report again
bool gModuloGuasto = false;  // the module file could not be opened, and that was reported

// The module file, opened read-only and shared, kept for the run.
jet::Database& modulo() {
    const QString path = PercorsoModulo();
    bool reopen = !DbModulo || !DbModulo->isOpen();
    if (!reopen) {
        try {
            reopen = DbModulo->Name().compare(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive) != 0;
        } catch (const jet::JetError&) {
            reopen = true;
        }
    }
    if (reopen) DbModulo = WsArchivio.OpenDatabase(path, false, true, PasswordArchivio());
    return *DbModulo;
}

// Blank, "#", blank: the blank and "#" become CR LF, the second blank stays.
QString lineBreaks(QString s) {
    qsizetype at = s.indexOf(QLatin1String(" # "));
    while (at >= 0) {
        s[at] = QLatin1Char('\r');
        s[at + 1] = QLatin1Char('\n');
        at = s.indexOf(QLatin1String(" # "), at + 1);
    }
    return s;
}

}  // namespace

QString VocStr(int numero) {
    jet::Database* aperto = nullptr;
    try {
        aperto = &modulo();
        gModuloGuasto = false;
    } catch (const jet::JetError& e) {
        // A missing or unreadable module file is reported once, not at every lookup.
        if (!gModuloGuasto && !gReporting) {
            gModuloGuasto = true;
            gReporting = true;
            ImpostaErrore(e.number(), e.description());
            SegnalaErrore(QStringLiteral("VocStr"), 0);
            gReporting = false;
        }
        return QStringLiteral("?");
    }
    try {
        jet::Database& db = *aperto;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Lingue WHERE IdVoce = ?"), {numero});
        if (rs.Eof()) return QStringLiteral("Missing text");
        QVariant v = rs.Fields(CodiceLingua);
        if (v.isNull()) throw jet::JetError(94, QStringLiteral("Invalid use of Null"));
        return lineBreaks(v.toString());
    } catch (const jet::JetError& e) {
        if (!gReporting) {
            gReporting = true;
            ImpostaErrore(e.number(), e.description());
            SegnalaErrore(QStringLiteral("VocStr"), 0);
            gReporting = false;
        }
        return QStringLiteral("?");
    }
}

QStringList CodiciLingue() {
    QStringList out;
    try {
        auto def = modulo().GetTableDef(QStringLiteral("Lingue"));
        for (int i = 1; i < def.Fields.size(); ++i) out << def.Fields[i].Name;
    } catch (const jet::JetError&) {
    }
    return out;
}

bool LinguaCompleta(const QString& codice) {
    // A column name is no value to bind: only a name the table itself lists is used.
    if (!CodiciLingue().contains(codice) || codice.contains(QLatin1Char(']'))) return false;
    const QString colonna = QStringLiteral("[%1]").arg(codice);
    try {
        return modulo()
                   .Scalar(QStringLiteral("SELECT COUNT(*) FROM Lingue WHERE %1 IS NULL OR %1 = ''").arg(colonna))
                   .toInt() == 0;
    } catch (const jet::JetError&) {
        return false;
    }
}

QStringList NomiLingue() {
    QStringList out;
    try {
        auto rs = modulo().OpenRecordset(QStringLiteral("SELECT * FROM Lingue ORDER BY IdVoce"));
        if (rs.Eof()) return out;
        for (int k = 1; k < rs.FieldCount(); ++k) out << rs.Fields(k).toString();
    } catch (const jet::JetError&) {
    }
    return out;
}

void ChiudiModuloTesti() {
    gModuloGuasto = false;
    if (DbModulo) DbModulo->Close();
    DbModulo.reset();
}

}  // namespace stirpo
